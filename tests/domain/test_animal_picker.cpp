// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_builder.h"
#include "herd/animal_picker.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

// Registered so that AnimalShow can be a column of QTest data rows.
Q_DECLARE_METATYPE(hutch::AnimalShow)

namespace {

/** Three does in each breeding state, a plain doe with a status, a buck with the same one. */
int buildHerd(TestFarm &farm)
{
    // The herd: Вера mated 5 days ago; Галя and Дина mated 40 days ago with a later date 10 days
    // ago, Галя with 7 and Дина with 0; Алла with no mating; Борис with sex 0; Списан written off.
    // Вера, Дина, Алла and Борис get the status.
    FarmBuilder b(farm);
    const int status = b.status(u"Ремонт"_s, 1);
    const QDate d = QDate::currentDate();
    const int mated = b.animal({.name = u"Вера"_s, .statusId = status});
    b.mating(mated, 0, d.addDays(-5));
    const int kindled = b.animal({.name = u"Галя"_s});
    b.mating(kindled, 0, d.addDays(-40), d.addDays(-10), 7);
    const int barren = b.animal({.name = u"Дина"_s, .statusId = status});
    b.mating(barren, 0, d.addDays(-40), d.addDays(-10), 0);
    b.animal({.name = u"Алла"_s, .statusId = status});
    b.animal({.name = u"Борис"_s, .sex = 0, .statusId = status});
    b.animal({.name = u"Списан"_s, .writtenOff = d, .writeOffReason = 1});
    // The status id is returned, so the tests can filter by it.
    return status;
}

} // namespace

class TestAnimalPicker : public QObject
{
    Q_OBJECT

private slots:
    void filters_data()
    {
        QTest::addColumn<AnimalShow>("show");
        QTest::addColumn<bool>("byStatus");
        QTest::addColumn<QStringList>("names");
        // The lists are in alphabetical order, and QCOMPARE checks that order; Списан appears in
        // no list, so written-off animals are left out.
        QTest::newRow("all") << AnimalShow::All << false
                             << QStringList{u"Алла"_s, u"Борис"_s, u"Вера"_s, u"Галя"_s, u"Дина"_s};
        QTest::newRow("does") << AnimalShow::Does << false
                              << QStringList{u"Алла"_s, u"Вера"_s, u"Галя"_s, u"Дина"_s};
        QTest::newRow("bucks") << AnimalShow::Bucks << false << QStringList{u"Борис"_s};
        QTest::newRow("mated") << AnimalShow::Mated << false << QStringList{u"Вера"_s};
        QTest::newRow("kindled") << AnimalShow::Kindled << false << QStringList{u"Галя"_s};
        QTest::newRow("barren") << AnimalShow::Barren << false << QStringList{u"Дина"_s};
        // Галя is the only one left out, because she has no status.
        QTest::newRow("all of status")
            << AnimalShow::All << true << QStringList{u"Алла"_s, u"Борис"_s, u"Вера"_s, u"Дина"_s};
        QTest::newRow("does of status")
            << AnimalShow::Does << true << QStringList{u"Алла"_s, u"Вера"_s, u"Дина"_s};
        QTest::newRow("bucks of status") << AnimalShow::Bucks << true << QStringList{u"Борис"_s};
        QTest::newRow("mated of status") << AnimalShow::Mated << true << QStringList{u"Вера"_s};
        // Empty, because the only kindled doe, Галя, has no status.
        QTest::newRow("kindled of status") << AnimalShow::Kindled << true << QStringList{};
        QTest::newRow("barren of status") << AnimalShow::Barren << true << QStringList{u"Дина"_s};
    }

    void filters()
    {
        QFETCH(AnimalShow, show);
        QFETCH(bool, byStatus);
        QFETCH(QStringList, names);
        TestFarm farm;
        const int status = buildHerd(farm);
        const Result<RowSet> rows = readPickerAnimals(
            farm.dm(), show, byStatus ? std::optional<int>(status) : std::nullopt);
        QVERIFY2(rows.ok(), qPrintable(rows.error()));
        QStringList got;
        for (int i = 0; i < rows->size(); ++i)
            got << rows->value(i, u"IMYA"_s).toString().trimmed();
        QCOMPARE(got, names);
    }

    void statusZeroIsNoFilter()
    {
        TestFarm farm;
        buildHerd(farm);
        // Status 0 is passed as a value rather than an empty optional, and all five animals still
        // come back.
        QCOMPARE(readPickerAnimals(farm.dm(), AnimalShow::All, 0)->size(), 5);
        const Result<RowSet> statuses = readPickerStatuses(farm.dm());
        QVERIFY2(statuses.ok(), qPrintable(statuses.error()));
        // Checks only that the status list has the STRPOL column.
        QVERIFY(statuses->column(u"STRPOL"_s) >= 0);
    }
};

QTEST_GUILESS_MAIN(TestAnimalPicker)
#include "test_animal_picker.moc"
