// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/work_types.h"
#include "farm_builder.h"
#include "herd/breeding_record.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Days from mating to the expected kindling. With kMated, expectedKindling and the reopened
// reminder both land 30 days after the mating.
constexpr int kWait = 30;
// The last day after kindling on which setLitterMark still accepts a date.
constexpr int kLactEnd = 35;
// The mating and kindling dates of the doe's litter. Marks and fosterings are dated relative to
// kKindled.
const QDate kMated(2026, 1, 1);
const QDate kKindled(2026, 2, 1);

/** A doe with a buck, an open mating, a barren result and a kindling of 8. */
struct Doe
{
    int doe = 0;
    int buck = 0;
    // open, barren and litter hold OPER ids of the doe's three matings.
    int open = 0;
    int barren = 0;
    int litter = 0;
};

// Builds three matings, oldest first. The first has no buck and a kindling of 0 kits (the barren
// result), the second has the buck and 8 kits, and the third has no result yet. readDoeMatings is
// expected to list them newest first: row 0 is the open mating, row 1 the litter and row 2 the
// barren one.
Doe buildDoe(TestFarm &farm)
{
    FarmBuilder b(farm);
    Doe d;
    d.doe = b.animal({.name = u"Ночка"_s});
    d.buck = b.animal({.name = u"Буян"_s, .sex = 0});
    d.barren = b.mating(d.doe, 0, QDate(2025, 9, 1), QDate(2025, 10, 5), 0);
    d.litter = b.mating(d.doe, d.buck, kMated, kKindled, 8, 1);
    d.open = b.mating(d.doe, d.buck, QDate(2026, 3, 1));
    return d;
}

// Reads one integer from a query, either a count(*) or a column such as DONE.
int count(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    return farm.value(sql, params).toInt();
}

} // namespace

class TestBreedingRecord : public QObject
{
    Q_OBJECT

private slots:
    // Each row touches the litter in one way. Any such touch makes the kindling no longer
    // untouched, so its result can no longer be deleted.
    void doeMatingsShowResultsAndWhatMayBeUndone_data()
    {
        QTest::addColumn<QString>("touch");
        QTest::addColumn<bool>("untouched");
        QTest::newRow("nothing done") << QString() << true;
        QTest::newRow("kits fostered out") << u"out"_s << false;
        QTest::newRow("kits fostered in") << u"in"_s << false;
        QTest::newRow("kits weaned") << u"weaned"_s << false;
        QTest::newRow("kits vaccinated") << u"vaccinated"_s << false;
    }

    // The nurse's own litter is the other side of the fostering rows.
    void doeMatingsShowResultsAndWhatMayBeUndone()
    {
        QFETCH(QString, touch);
        QFETCH(bool, untouched);
        TestFarm farm;
        FarmBuilder b(farm);
        const Doe d = buildDoe(farm);
        const int nurse = b.animal({.name = u"Кормилица"_s});
        const int nurseLitter = b.mating(nurse, 0, kMated, kKindled, 4);
        if (touch == u"out")
            b.fostering(d.litter, nurseLitter, 2, kKindled.addDays(3));
        else if (touch == u"in")
            b.fostering(nurseLitter, d.litter, 2, kKindled.addDays(3));
        else if (touch == u"weaned")
            b.youngGroup(d.litter, d.doe, kKindled.addDays(40), 6);
        else if (touch == u"vaccinated")
            b.kitVaccination(b.vaccine(u"ВГБК"_s), kKindled.addDays(10), {}, d.doe, d.litter);

        const Result<RowSet> rows = readDoeMatings(farm.dm(), d.doe);
        QVERIFY2(rows.ok(), qPrintable(rows.error()));
        QCOMPARE(rows->size(), 3);
        QCOMPARE(rows->value(1, u"ID"_s).toInt(), d.litter);
        QCOMPARE(rows->value(1, u"IMYA"_s).toString(), u"Буян"_s);
        // The barren mating was built with buck 0 and shows "иск.осеменение" in place of a buck
        // name.
        QCOMPARE(rows->value(2, u"IMYA"_s).toString(), u"иск.осеменение"_s);
        // The UNTOUCHED column and litterUntouched must agree. valueOr(!untouched) turns a failed
        // call into a wrong value, so a failure also fails the compare.
        QCOMPARE(rows->value(1, u"UNTOUCHED"_s).toInt() == 1, untouched);
        QCOMPARE(litterUntouched(farm.dm(), d.litter).valueOr(!untouched), untouched);
        // Only the 0-kit result counts as barren; the open mating (row 0) does not. A barren row
        // has no expected kindling, while the litter's is kMated plus 30 days.
        QVERIFY(isBarren(*rows, 2));
        QVERIFY(!isBarren(*rows, 1) && !isBarren(*rows, 0));
        QVERIFY(!expectedKindling(*rows, 2, kWait).isValid());
        QCOMPARE(expectedKindling(*rows, 1, kWait), kMated.addDays(kWait));

        // deleteResult succeeds only on an untouched litter. DT2 is NULL after a success and kept
        // after a refusal.
        const Status deleted = deleteResult(farm.dm(), d.litter, kWait);
        QCOMPARE(deleted.ok(), untouched);
        QCOMPARE(farm.value(u"select DT2 from OPER where ID = ?"_s, {d.litter}).isNull(),
                 untouched);
    }

    // After the kindling result is deleted, every result column of the mating must be NULL. Its
    // two reminders are replaced by one kindling-due reminder dated kMated plus kWait. Work tied
    // to the open mating is not affected.
    void deletingAKindlingReopensTheMating()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Doe d = buildDoe(farm);
        farm.exec(u"update OPER set NOTKUK = ?, LOSSLACT = ? where ID = ?"_s,
                  {kKindled.addDays(5), kKindled.addDays(6), d.litter});
        // What the kindling left: the next-mating and weaning reminders; the due one is gone.
        b.matingWork(0, kKindled.addDays(27), d.doe, d.litter);
        b.matingWork(worktype::kWeaningDue, kKindled.addDays(40), d.doe, d.litter);
        // This reminder belongs to the open mating, not the litter, and must survive the delete.
        const int otherWork = b.matingWork(0, kKindled, d.doe, d.open);

        QVERIFY(deleteResult(farm.dm(), d.litter, kWait).ok());
        const QString mating = u"select %1 from OPER where ID = ?"_s;
        // The assertion message names the column, so a failure shows which result field was left
        // set.
        for (const QString &column :
             {u"DT2"_s, u"DETI"_s, u"DEAD"_s, u"PROP"_s, u"NOTKUK"_s, u"LOSSLACT"_s})
            QVERIFY2(farm.value(mating.arg(column), {d.litter}).isNull(), qPrintable(column));
        // One row means both old reminders were removed and only the new kindling-due reminder
        // exists.
        QCOMPARE(count(farm, u"select count(*) from JOURNAL where ID_OPER = ?"_s, {d.litter}), 1);
        QCOMPARE(farm.value(u"select DT from JOURNAL where ID_OPER = ? and ID_WORK = ?"_s,
                            {d.litter, worktype::kKindlingDue})
                     .toDate(),
                 kMated.addDays(kWait));
        QCOMPARE(count(farm, u"select count(*) from JOURNAL where ID = ?"_s, {otherWork}), 1);
    }

    // The barren mating's reminder is stored with the trailing true. After its result is deleted,
    // the only JOURNAL row for that mating must have DONE 0.
    void deletingABarrenResultReopensItsReminder()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Doe d = buildDoe(farm);
        b.matingWork(worktype::kKindlingDue, QDate(2025, 10, 1), d.doe, d.barren, true);
        QVERIFY(deleteResult(farm.dm(), d.barren, kWait).ok());
        QCOMPARE(count(farm, u"select count(*) from JOURNAL where ID_OPER = ?"_s, {d.barren}), 1);
        QCOMPARE(count(farm, u"select DONE from JOURNAL where ID_OPER = ?"_s, {d.barren}), 0);
        QVERIFY(!deleteResult(farm.dm(), d.barren, kWait).ok()); // now open: nothing to delete
    }

    // deleteMating refuses a mating that has a result. On the open mating it removes the OPER row
    // and its kindling-due reminder, leaving only the doe's plain work 1001 in JOURNAL.
    void onlyAnOpenMatingIsDeleted()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Doe d = buildDoe(farm);
        b.matingWork(worktype::kKindlingDue, QDate(2026, 3, 31), d.doe, d.open);
        b.work(1001, QDate(2026, 3, 31), d.doe);
        QVERIFY(!deleteMating(farm.dm(), d.litter).ok());
        QCOMPARE(count(farm, u"select count(*) from OPER where ID = ?"_s, {d.litter}), 1);
        QVERIFY(deleteMating(farm.dm(), d.open).ok());
        QCOMPARE(count(farm, u"select count(*) from OPER where ID = ?"_s, {d.open}), 0);
        QCOMPARE(count(farm, u"select count(*) from JOURNAL"_s), 1);
    }

    // The accepted window runs from the day after kindling to kindling plus kLactEnd, inclusive.
    // Day 0 and day 36 get the markDateRefusal(35) text, and a missing date gets kMarkDateMissing.
    void marks_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("refusal");
        const QString span = markDateRefusal(kLactEnd);
        QTest::newRow("no date") << QDate() << kMarkDateMissing;
        QTest::newRow("the kindling day") << kKindled << span;
        QTest::newRow("the day after") << kKindled.addDays(1) << QString();
        QTest::newRow("the last day") << kKindled.addDays(kLactEnd) << QString();
        QTest::newRow("one day late") << kKindled.addDays(kLactEnd + 1) << span;
    }

    // Each mark has its own OPER column. After a refusal the column stays NULL, whose toDate() is
    // the invalid QDate the test expects. clearLitterMark must succeed and leave NULL whether or
    // not a date was set.
    void marks()
    {
        QFETCH(QDate, date);
        QFETCH(QString, refusal);
        TestFarm farm;
        const Doe d = buildDoe(farm);
        for (LitterMark mark : {LitterMark::NotToMate, LitterMark::LactationLost}) {
            const QString column = mark == LitterMark::NotToMate ? u"NOTKUK"_s : u"LOSSLACT"_s;
            const Status set = setLitterMark(farm.dm(), d.litter, mark, date, kLactEnd);
            QCOMPARE(set.error(), refusal);
            const QVariant stored =
                farm.value(u"select %1 from OPER where ID = ?"_s.arg(column), {d.litter});
            QCOMPARE(stored.toDate(), refusal.isEmpty() ? date : QDate());
            QVERIFY(clearLitterMark(farm.dm(), d.litter, mark).ok());
            QVERIFY(
                farm.value(u"select %1 from OPER where ID = ?"_s.arg(column), {d.litter}).isNull());
        }
        // The refusal text embeds the day limit it was built with.
        QCOMPARE(
            markDateRefusal(35),
            u"Дата не может быть меньше даты окрола или максимального количества дней (35) после окрола!"_s);
    }

    // readDoeResults lists only matings that have a result: the litter first, then the barren one.
    // marksOpen is true on kindling plus 34 days and already false on plus 35, although
    // setLitterMark accepts day 35. An empty RowSet gives false.
    void marksStayOpenForTheLactation()
    {
        TestFarm farm;
        const Doe d = buildDoe(farm);
        const RowSet results = *readDoeResults(farm.dm(), d.doe);
        QCOMPARE(results.size(), 2);
        QCOMPARE(results.value(0, u"ID"_s).toInt(), d.litter);
        QVERIFY(marksOpen(results, kKindled.addDays(kLactEnd - 1), kLactEnd));
        QVERIFY(!marksOpen(results, kKindled.addDays(kLactEnd), kLactEnd));
        QVERIFY(!marksOpen(RowSet(), kKindled, kLactEnd));
    }

    // readLitters returns one row for the 8-kit kindling. Two kits went to the nurse (KOL_PODK 2)
    // and three came from the giver (KOL_PRIEM 3). KOL_JUNIOR is 7: the group of 4 plus the 3
    // weaned by hand below.
    void littersAndTheirKits()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Doe d = buildDoe(farm);
        const int giver = b.animal({.name = u"Дающая"_s});
        const int given = b.mating(giver, 0, kMated, kKindled, 6);
        const int nurse = b.animal({.name = u"Кормилица"_s});
        const int nursed = b.mating(nurse, 0, kMated, kKindled, 3);
        b.fostering(d.litter, nursed, 2, kKindled.addDays(2));
        const int in = b.fostering(given, d.litter, 3, kKindled.addDays(3));
        b.youngGroup(d.litter, d.doe, kKindled.addDays(40), 4);
        // This young group of 3 comes from the giver's litter but names the doe in ID_PASP_OT. It
        // adds to the doe's young, so readLitterYoung returns 2 rows.
        farm.exec(u"insert into MOLODYE (ID, DT, ID_OPER, KOL, OWN, SELF, ID_PASP_OT, FLAG) "
                  "values (gen_id(GEN_DICT_ID, 1), ?, ?, 3, 1, 0, ?, 1)"_s,
                  {kKindled.addDays(41), given, d.doe});

        const Result<RowSet> litters = readLitters(farm.dm(), d.doe);
        QVERIFY2(litters.ok(), qPrintable(litters.error()));
        QCOMPARE(litters->size(), 1);
        QCOMPARE(litters->value(0, u"DETI"_s).toInt(), 8);
        QCOMPARE(litters->value(0, u"PROPALO"_s).toInt(), 1);
        QCOMPARE(litters->value(0, u"KOL_PODK"_s).toInt(), 2);
        QCOMPARE(litters->value(0, u"KOL_PRIEM"_s).toInt(), 3);
        QCOMPARE(litters->value(0, u"KOL_JUNIOR"_s).toInt(), 7);
        QCOMPARE(readFosteredOut(farm.dm(), d.litter)->value(0, u"IMYA"_s).toString(),
                 u"Кормилица"_s);
        QCOMPARE(readFosteredOut(farm.dm(), d.litter)->value(0, u"PID"_s).toInt(), nurse);
        QCOMPARE(readFosteredIn(farm.dm(), d.litter)->value(0, u"IMYA"_s).toString(), u"Дающая"_s);
        QCOMPARE(readLitterYoung(farm.dm(), d.doe, d.litter)->size(), 2);
        // The doe (false) and her buck (true) both total the 8 kits. The nurse looked up as a buck
        // has no matings, so the total is NULL.
        QCOMPARE(kitsTotal(farm.dm(), d.doe, false)->toInt(), 8);
        QCOMPARE(kitsTotal(farm.dm(), d.buck, true)->toInt(), 8);
        QVERIFY(kitsTotal(farm.dm(), nurse, true)->isNull());
        QCOMPARE(readBuckMatings(farm.dm(), d.buck)->value(0, u"IMYA_M"_s).toString(), u"Ночка"_s);

        // Kits of the giving litter were weaned here: that fostering stays.
        QCOMPARE(noYoungFrom(farm.dm(), given).valueOr(true), false);
        // The fostering stays, so both PODKID rows remain.
        QVERIFY(!undoFostering(farm.dm(), in).ok());
        QCOMPARE(count(farm, u"select count(*) from PODKID"_s), 2);
    }

    // The litter has no young group yet, so noYoungFrom is true and the fostering out may be
    // undone. Undoing it removes the PODKID row and the nurse's vaccination of those kits but
    // keeps the doe's. A second undo finds nothing and fails.
    void undoingAFosteringTakesItsVaccinationsAlong()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Doe d = buildDoe(farm);
        const int nurse = b.animal({.name = u"Кормилица"_s});
        const int nursed = b.mating(nurse, 0, kMated, kKindled, 3);
        const int out = b.fostering(d.litter, nursed, 2, kKindled.addDays(2));
        const int vaccine = b.vaccine(u"ВГБК"_s);
        b.kitVaccination(vaccine, kKindled.addDays(5), {}, nurse, d.litter);
        b.kitVaccination(vaccine, kKindled.addDays(5), {}, d.doe, d.litter);
        QCOMPARE(noYoungFrom(farm.dm(), d.litter).valueOr(false), true);
        QVERIFY(undoFostering(farm.dm(), out).ok());
        QCOMPARE(count(farm, u"select count(*) from PODKID"_s), 0);
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII where ID_PASP = ?"_s, {nurse}), 0);
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII where ID_PASP = ?"_s, {d.doe}), 1);
        QVERIFY(!undoFostering(farm.dm(), out).ok());
    }
};

QTEST_GUILESS_MAIN(TestBreedingRecord)
#include "test_breeding_record.moc"
