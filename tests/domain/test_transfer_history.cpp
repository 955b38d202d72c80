// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_builder.h"
#include "herd/transfer_history.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

struct History
{
    int animal = 0;
};

/**
 * An adult made from a young group: the group's two moves, the row that
 * brought the animal into the herd, and its own moves, among them one to
 * cage 0 and one out of any cage.  Another animal's and another group's
 * rows must not leak in, nor a sibling's leaving the same group, nor the
 * group's moves after the animal left it.
 */
History buildHistory(TestFarm &farm)
{
    FarmBuilder b(farm);
    const int c1 = b.cage(u"10"_s, b.cageType(u"Маточная"_s));
    const int c2 = b.cage(u"11"_s);
    const int c3 = b.cage(u"12"_s);
    const int doe = b.animal({.name = u"Мать"_s, .cageId = c1});
    const int litter = b.mating(doe, 0, QDate(2025, 12, 1), QDate(2026, 1, 1), 6);
    const int group = b.youngGroup(litter, doe, QDate(2026, 2, 10), 6, c1);
    const int otherGroup = b.youngGroup(litter, doe, QDate(2026, 2, 10), 2, c2);

    History h;
    h.animal = b.animal({.name = u"Сын"_s, .sex = 0, .cageId = c2});
    const int other = b.animal({.name = u"Чужой"_s, .cageId = c3});

    b.move(QDate(2026, 2, 10), c1, std::nullopt, group);
    b.move(QDate(2026, 2, 10), c2, std::nullopt, otherGroup);
    b.move(QDate(2026, 3, 1), c2, std::nullopt, group);
    b.move(QDate(2026, 4, 1), c3, h.animal, group);
    b.move(QDate(2026, 4, 2), 0, h.animal);
    b.move(QDate(2026, 4, 5), c2, h.animal);
    b.move(QDate(2026, 4, 6), std::nullopt, h.animal);
    b.move(QDate(2026, 4, 7), c1, other);
    const int sibling = b.animal({.name = u"Брат"_s, .sex = 0, .cageId = c1});
    b.move(QDate(2026, 4, 8), c1, sibling, group);
    b.move(QDate(2026, 4, 9), c3, std::nullopt, group);
    return h;
}

QStringList listed(const TransferHistory &history)
{
    QStringList out;
    for (const TransferRow &r : history.rows())
        out << r.date.toString(u"dd.MM"_s) + u' ' + r.cage + u'/' + r.cageType;
    return out;
}

} // namespace

class TestTransferHistory : public QObject
{
    Q_OBJECT

private slots:
    void listsOwnAndGroupMovesNewestFirst()
    {
        TestFarm farm;
        const History h = buildHistory(farm);
        TransferHistory history(farm.dm());
        const Status loaded = history.load(h.animal);
        QVERIFY2(loaded.ok(), qPrintable(loaded.error()));
        QCOMPARE(listed(history), (QStringList{u"05.04 11/"_s, u"01.04 12/"_s, u"01.03 11/"_s,
                                               u"10.02 10/Маточная"_s}));
        QVERIFY(!history.isChanged());
    }

    void correctedDatesAreStored()
    {
        TestFarm farm;
        const History h = buildHistory(farm);
        TransferHistory history(farm.dm());
        QVERIFY(history.load(h.animal).ok());
        const int ownRow = history.rows().at(0).id;
        const int groupRow = history.rows().at(2).id;
        history.setDate(0, QDate(2026, 4, 4));
        history.setDate(1, QDate()); // an empty date is not taken
        // The group's move is the group's, and its other animals': not the animal's to correct.
        QVERIFY(!history.rows().at(2).own);
        history.setDate(2, QDate(2026, 3, 3));
        QVERIFY(history.isChanged());
        const Status saved = history.save();
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QVERIFY(!history.isChanged());

        QCOMPARE(farm.value(u"select DT from TRANS_HISTORY where ID = ?"_s, {ownRow}).toDate(),
                 QDate(2026, 4, 4));
        QCOMPARE(farm.value(u"select DT from TRANS_HISTORY where ID = ?"_s, {groupRow}).toDate(),
                 QDate(2026, 3, 1));
        TransferHistory again(farm.dm());
        QVERIFY(again.load(h.animal).ok());
        QCOMPARE(listed(again), (QStringList{u"04.04 11/"_s, u"01.04 12/"_s, u"01.03 11/"_s,
                                             u"10.02 10/Маточная"_s}));
    }

    void headingCarriesTheEarCode()
    {
        QCOMPARE(TransferHistory::heading(u"Сын"_s, u"К-12"_s), u"Сын (К-12)"_s);
        QCOMPARE(TransferHistory::heading(u"Сын"_s, u"  "_s), u"Сын"_s);
    }
};

QTEST_GUILESS_MAIN(TestTransferHistory)
#include "test_transfer_history.moc"
