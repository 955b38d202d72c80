// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The fixture rows must look to the program's views exactly like rows its
// windows write, or every test built on them proves nothing.
#include "farm_builder.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace hutch::test {

// Each test builds a fresh farm, adds rows through FarmBuilder and reads them back through the
// program's own views rather than the tables, so a builder row that a view would drop or show
// differently fails here.
class TestFarmBuilder : public QObject
{
    Q_OBJECT

private slots:
    void herdViewSeesBuiltRows()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const QDate today = QDate::currentDate();
        const int breed = b.breed(u"Тестовая"_s);
        const int cage = b.cage(u"A-1"_s);
        // Sex 0 is used for the buck and 1 for the doe, which is why the doe's S_O_P is expected
        // to read "1" below.
        const int buck = b.animal({.name = u"Барс"_s, .sex = 0, .breedId = breed});
        const int doe = b.animal({.name = u"Мурка"_s, .sex = 1, .breedId = breed, .cageId = cage});
        b.mating(doe, buck, today.addDays(-3));

        const Result<RowSet> rows = farm.dm().select(
            u"select ID, S_O_P, PORODA, KLETKA from v_glavny where id = ?"_s, {doe});
        QVERIFY(rows);
        QCOMPARE(rows->size(), 1);
        QCOMPARE(rows->value(0, u"S_O_P"_s).toString(), u"1"_s);
        // The view's text columns are trimmed before comparing, so padding in the column does not
        // fail the check.
        QCOMPARE(rows->value(0, u"PORODA"_s).toString().trimmed(), u"Тестовая"_s);
        QCOMPARE(rows->value(0, u"KLETKA"_s).toString().trimmed(), u"A-1"_s);
    }

    void youngStockViewSeesBuiltGroup()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const QDate today = QDate::currentDate();
        const int buck = b.animal({.name = u"Барс"_s, .sex = 0});
        const int doe = b.animal({.name = u"Мурка"_s, .sex = 1});
        // The litter records 8 kits born 50 days ago. Moving 6 of them into a young-stock group 5
        // days ago leaves kitsLeft at 8 - 6 = 2.
        const int litter = b.mating(doe, buck, today.addDays(-80), today.addDays(-50), 8);
        QCOMPARE(*farm.dm().kitsLeft(doe), 8);
        const int group = b.youngGroup(litter, doe, today.addDays(-5), 6);
        QCOMPARE(*farm.dm().kitsLeft(doe), 2);

        // There is no where clause because the farm is new: the one group built above must be the
        // view's only row.
        const Result<RowSet> rows = farm.dm().select(u"select ID, KOL from v_molodye"_s);
        QVERIFY(rows);
        QCOMPARE(rows->size(), 1);
        QCOMPARE(rows->value(0, u"ID"_s).toInt(), group);
        QCOMPARE(rows->value(0, u"KOL"_s).toInt(), 6);
    }
};

} // namespace hutch::test

QTEST_GUILESS_MAIN(hutch::test::TestFarmBuilder)
#include "test_farm_builder.moc"
