// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm/mating_list.h"
#include "farm/sale_candidates.h"
#include "farm_builder.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Every birth date is taken from this one value, so the ages the view computes stay the same
// however long the test runs.
const QDate kToday = QDate::currentDate();

/** Names of the listed animals, in list order. */
QStringList names(const RowSet &rows)
{
    QStringList list;
    for (int r = 0; r < rows.size(); ++r)
        list << rows.value(r, u"IMYACODE"_s).toString();
    return list;
}

/** Marked animals of every kind: for slaughter, for breeding sale, both, neither. */
void buildCandidates(TestFarm &farm)
{
    // FLAG is read as bits: bit 1 marks an animal for slaughter and bit 2 marks it for breeding
    // sale, as the herd-view conditions in the data rows show. Values 3 and 5 set extra bits, and
    // 4 sets neither of the two.
    FarmBuilder b(farm);
    const int breed = b.breed(u"Серый великан"_s);
    const int cage = b.cage(u"01"_s, b.cageType(u"Маточная"_s));
    const int status = b.status(u"Ремонтная"_s, 1);
    b.animal({.name = u"Аза"_s,
              .born = kToday.addMonths(-5),
              .breedId = breed,
              .statusId = status,
              .cageId = cage,
              .flag = 1,
              .code = u"К-1"_s});
    // Буран is one day short of five months old, so it is listed for slaughter but gets no
    // highlight.
    b.animal({.name = u"Буран"_s, .sex = 0, .born = kToday.addMonths(-5).addDays(1), .flag = 1});
    b.animal(
        {.name = u"Вега"_s, .born = kToday.addMonths(-3), .cageId = b.cage(u"02"_s), .flag = 2});
    b.animal({.name = u"Гроза"_s, .born = kToday.addMonths(-8), .flag = 3});
    b.animal({.name = u"Дымка"_s, .born = kToday.addMonths(-8), .flag = 5});
    // Ель has flag 4, which has neither bit 1 nor bit 2 set, so it appears in no list.
    b.animal({.name = u"Ель"_s, .flag = 4});
    // Жук is written off yesterday, so it is missing from every list even though it is marked for
    // slaughter.
    b.animal({.name = u"Жук"_s, .flag = 1, .writtenOff = kToday.addDays(-1)});
    // Зима has no birth date. It is still listed for breeding sale, but it can never be
    // highlighted.
    b.animal({.name = u"Зима"_s, .born = QDate(), .flag = 2});
}

} // namespace

// These metatypes let the enums be used as QTest data columns.
Q_DECLARE_METATYPE(SaleFilter)
Q_DECLARE_METATYPE(SaleHighlight)

class TestFarmLists : public QObject
{
    Q_OBJECT

private slots:
    void candidatesByMark_data()
    {
        QTest::addColumn<SaleFilter>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("herdViewCondition");

        // The expected names are in alphabetical order, the same order the herd view gives them
        // with order by IMYACODE.
        QTest::newRow("all") << SaleFilter::All
                             << QStringList{u"Аза (К-1)"_s, u"Буран"_s, u"Вега"_s,
                                            u"Гроза"_s,     u"Дымка"_s, u"Зима"_s}
                             << u"bin_and(FLAG,1)=1 or bin_and(FLAG,2)=2"_s;
        QTest::newRow("for slaughter")
            << SaleFilter::Slaughter
            << QStringList{u"Аза (К-1)"_s, u"Буран"_s, u"Гроза"_s, u"Дымка"_s}
            << u"bin_and(FLAG,1)=1"_s;
        QTest::newRow("for breeding sale")
            << SaleFilter::BreedingSale << QStringList{u"Вега"_s, u"Гроза"_s, u"Зима"_s}
            << u"bin_and(FLAG,2)=2"_s;
    }

    void candidatesByMark()
    {
        QFETCH(SaleFilter, filter);
        QFETCH(QStringList, expected);
        QFETCH(QString, herdViewCondition);

        TestFarm farm;
        buildCandidates(farm);
        const Result<RowSet> rows = readSaleCandidates(farm.dm(), filter);
        QVERIFY2(rows.ok(), qPrintable(rows.error()));
        QCOMPARE(names(*rows), expected);

        // Row for row the texts the herd view gives the same animals.
        const QStringList fields{u"IMYACODE"_s, u"PORODA"_s, u"VOZRAST"_s, u"KLETKA"_s,
                                 u"STATUS"_s,   u"STRPOL"_s, u"FLAG"_s};
        const Result<RowSet> view =
            farm.dm().select(u"select %1 from v_glavny where %2 order by IMYACODE"_s.arg(
                fields.join(u','), herdViewCondition));
        // The sizes are compared first, so the loop below compares the same number of rows on each
        // side.
        QCOMPARE(view->size(), rows->size());
        for (int r = 0; r < rows->size(); ++r) {
            for (const QString &field : fields)
                QCOMPARE(rows->value(r, field), view->value(r, field));
        }
    }

    void highlightsAndMarks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<SaleHighlight>("highlight");
        QTest::addColumn<QString>("mark");

        QTest::newRow("slaughter at 5 months")
            << u"Аза (К-1)"_s << SaleHighlight::Slaughter << u"На убой"_s;
        // Буран, one day short of five months, still shows the slaughter mark text but gets no
        // highlight.
        QTest::newRow("slaughter a day short") << u"Буран"_s << SaleHighlight::None << u"На убой"_s;
        QTest::newRow("breeding sale at 3 months")
            << u"Вега"_s << SaleHighlight::BreedingSale << u"Плем.продажа"_s;
        // An animal marked both ways (flag 3) gets no highlight and an empty mark text.
        QTest::newRow("marked both ways") << u"Гроза"_s << SaleHighlight::None << QString();
        // Flag 5 has bit 1 set but also bit 4. The expected result is no highlight and no mark
        // text.
        QTest::newRow("slaughter and on the staff")
            << u"Дымка"_s << SaleHighlight::None << QString();
        QTest::newRow("no birth date") << u"Зима"_s << SaleHighlight::None << u"Плем.продажа"_s;
    }

    void highlightsAndMarks()
    {
        QFETCH(QString, name);
        QFETCH(SaleHighlight, highlight);
        QFETCH(QString, mark);

        TestFarm farm;
        buildCandidates(farm);
        const Result<RowSet> rows = readSaleCandidates(farm.dm());
        // indexOf gives -1 for a name that is not listed. The QVERIFY stops the test before that
        // row is used.
        const int row = int(names(*rows).indexOf(name));
        QVERIFY(row >= 0);
        const QVariant flag = rows->value(row, u"FLAG"_s);
        // The highlight is worked out from the VOZRAST text the list shows, together with the
        // flag, not from a birth date.
        QCOMPARE(saleHighlight(rows->value(row, u"VOZRAST"_s).toString(), flag), highlight);
        QCOMPARE(saleMarkText(flag), mark);
    }

    void matingsMadeOrEndedInThePeriod()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Белка"_s});
        const int buck = b.animal({.name = u"Гром"_s, .sex = 0});
        // The arguments after the dates are kits born and kits dead: this doe kindled on 2 January
        // with 8 born and 1 dead.
        b.mating(doe, buck, QDate(2024, 12, 20), QDate(2025, 1, 2), 8, 1);
        // This mating, on 21 December with no end, lies outside every period asked below.
        b.mating(doe, buck, QDate(2024, 12, 21));
        const int lost = b.mating(doe, buck, QDate(2025, 1, 10), QDate(2025, 2, 10), 6);
        // With DEAD cleared, this kindling's lost kits are held only in PROP = 2. The yearly total
        // of 3 dead (1 + 2) shows that PROP is counted.
        farm.exec(u"update OPER set DEAD = null, PROP = 2 where ID = ?"_s, {lost});
        // Passing 0 for the buck leaves O null. With 0 kits born, this mating adds no kindling to
        // the totals.
        b.mating(doe, 0, QDate(2025, 3, 1), QDate(2025, 4, 1), 0);

        const Result<RowSet> rows = readMatingList(farm.dm(), QDate(2025, 1, 1), QDate(2025, 4, 1));
        QVERIFY2(rows.ok(), qPrintable(rows.error()));
        // For 1 January to 1 April, three matings were made or ended in the period: 20 Dec (ended
        // 2 Jan), 10 Jan and 1 Mar. The rows come latest mating date first.
        QCOMPARE(rows->size(), 3);
        QCOMPARE(rows->value(0, u"DT_SLUCH"_s).toDate(), QDate(2025, 3, 1));
        QCOMPARE(rows->value(0, u"M"_s).toString(), u"Белка"_s);
        QVERIFY(rows->value(0, u"O"_s).isNull());
        QCOMPARE(rows->value(1, u"O"_s).toString(), u"Гром"_s);
        QCOMPARE(rows->value(2, u"DT_SLUCH"_s).toDate(), QDate(2024, 12, 20));
        // Both ends of the period count.
        QCOMPARE(readMatingList(farm.dm(), QDate(2025, 1, 3), QDate(2025, 3, 1))->size(), 2);

        const Result<MatingTotals> totals =
            readMatingTotals(farm.dm(), QDate(2025, 1, 1), QDate(2025, 12, 31));
        // Two kindlings, on 2 January (8 born) and 10 February (6 born), give 14 born. The dead
        // are 1 + 2 = 3.
        QCOMPARE(matingTotalsText(*totals),
                 u"Всего окролов: 2\nВсего рождено: 14\nВсего погибло: 3"_s);
        // A period whose kindlings record no lost kits still adds up their dead.
        QCOMPARE(
            matingTotalsText(*readMatingTotals(farm.dm(), QDate(2025, 1, 1), QDate(2025, 1, 31))),
            u"Всего окролов: 1\nВсего рождено: 8\nВсего погибло: 1"_s);
        // A period with no kindlings shows "---" for born and dead instead of 0.
        QCOMPARE(
            matingTotalsText(*readMatingTotals(farm.dm(), QDate(2026, 1, 1), QDate(2026, 12, 31))),
            u"Всего окролов: 0\nВсего рождено: ---\nВсего погибло: ---"_s);
    }
};

QTEST_GUILESS_MAIN(TestFarmLists)
#include "test_farm_lists.moc"
