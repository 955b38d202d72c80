// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Writing off animals and young-stock groups, and undoing write-offs and
// moves into the herd from the archive.
#include "core/young_stock.h"
#include "database/write_transaction.h"
#include "farm_builder.h"
#include "herd/write_off.h"
#include "herd/write_off_archive.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Fixed once at startup, so dates built in helpers and in tests name the same day.
const QDate kToday = QDate::currentDate();

/** A buck, a doe nursing kits, a doe without, and two young-stock groups of her earlier litter. */
struct Herd
{
    int buck = 0;
    int nursing = 0;
    int doe = 0;
    int litter = 0;
    // Plain group IDs of the doe's earlier litter. Journal addresses for them add
    // kGroupAddressBase.
    QList<int> groups;
    // The smallest ID in VID_SPISANIA, used as the write-off reason throughout.
    int reason = 0;
};

Herd herd(FarmBuilder &b, TestFarm &farm)
{
    Herd h;
    h.buck = b.animal({.name = u"Барс"_s, .sex = 0});
    h.nursing = b.animal({.name = u"Зорька"_s});
    h.doe = b.animal({.name = u"Ночка"_s});
    // The recent six-kit litter makes this doe nursing, so she should be left out of candidates
    // and refused a write-off.
    b.mating(h.nursing, h.buck, kToday.addDays(-40), kToday.addDays(-10), 6);
    h.litter = b.mating(h.doe, h.buck, kToday.addDays(-100), kToday.addDays(-70), 9);
    // Two groups of 5 and 4 kits from the doe's older litter of 9.
    h.groups = {b.youngGroup(h.litter, h.doe, kToday.addDays(-20), 5),
                b.youngGroup(h.litter, h.doe, kToday.addDays(-20), 4)};
    h.reason = farm.value(u"select min(ID) from VID_SPISANIA"_s).toInt();
    // Reminders of work type 321 five days ahead for the buck, the doe and the first group. The
    // nursing doe and the second group have none. Tests count which of these get marked done.
    for (const int address : {h.buck, h.doe, kGroupAddressBase + h.groups.at(0)})
        b.work(321, kToday.addDays(5), address, u"ВГБК"_s);
    return h;
}

/** A young animal moved from a group into the herd `daysAgo` days ago, as the distribution leaves
 * it. */
struct Move
{
    // row is the MOLODYE row that takes the kit out of the group, and passport is the new animal
    // it became.
    int row = 0;
    int passport = 0;
};

Move moveIntoHerd(FarmBuilder &b, TestFarm &farm, const Herd &h, int daysAgo)
{
    const QDate day = kToday.addDays(-daysAgo);
    Move m;
    m.passport = b.animal({.name = u"Кроха-1"_s, .motherId = h.doe, .fatherId = h.buck});
    // Takes the next generator value first, so the inserted row's ID is known to the caller.
    m.row = farm.value(u"select gen_id(GEN_DICT_ID, 1) from RDB$DATABASE"_s).toInt();
    // KOL -1 with FLAG 2 takes one kit from the first group and links the row to the new passport.
    // The group's sum drops from 5 to 4.
    farm.exec(u"insert into MOLODYE (ID, DT, ID_OPER, ID_PASP, OWN, KOL, FLAG) "
              "values (?, ?, ?, ?, ?, -1, 2)"_s,
              {m.row, day, h.litter, m.passport, h.groups.at(0)});
    const int vaccine = b.vaccine(u"ВГБК"_s, 180);
    // The group keeps its own dose, which undoing the move must leave in place.
    const int groupDose =
        b.vaccination(vaccine, day.addDays(-5), day.addDays(175), {}, h.groups.at(0));
    Q_UNUSED(groupDose);
    // The passport gets a copy of the group's dose, and a reminder at its due date points to that
    // copy through ID_OPER. Undoing the move must remove both.
    const int copy = b.vaccination(vaccine, day.addDays(-5), day.addDays(175), m.passport);
    farm.exec(u"insert into JOURNAL (ID_WORK, DT, ID_PASP, ID_OPER, NOTE, F) "
              "values (321, ?, ?, ?, 'ВГБК', 1)"_s,
              {day.addDays(175), m.passport, copy});
    b.move(day, std::nullopt, m.passport, h.groups.at(0));
    return m;
}

// Reads the first value as an int. A NULL, such as sum over no rows, gives 0.
int count(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    return farm.value(sql, params).toInt();
}

int groupSize(TestFarm &farm, int group)
{
    // Sums KOL over every row the group owns, so write-off and move rows with negative KOL lower
    // it. A group of 5 with one kit moved out reads 4.
    return count(farm, u"select sum(KOL) from MOLODYE where OWN = ?"_s, {group});
}

} // namespace

class TestWriteOff : public QObject
{
    Q_OBJECT

private slots:
    // The default list holds adults and groups alike, told apart by MLD. Here that is the buck,
    // the non-nursing doe and the two groups, 4 in all.
    void candidatesLeaveOutNursingDoes()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Herd h = herd(b, farm);
        const Result<RowSet> all = readWriteOffCandidates(farm.dm());
        QVERIFY2(all, qPrintable(all.error()));
        QList<int> ids;
        for (int i = 0; i < all->size(); ++i)
            ids.append(all->value(i, u"ID"_s).toInt());
        QVERIFY(!ids.contains(h.nursing));
        QVERIFY(ids.contains(h.doe) && ids.contains(h.buck));
        QCOMPARE(all->size(), 4);
        // With the young-only flag, just the two groups are listed, with MLD 1.
        const Result<RowSet> young = readWriteOffCandidates(farm.dm(), true);
        QCOMPARE(young->size(), 2);
        QCOMPARE(young->value(0, u"MLD"_s).toInt(), 1);
    }

    void nursingDoesAreThoseTheKitCountSaysSo()
    {
        // The list counts kits its own way for speed; it must agree with SP_DETI_OSTATOK.
        TestFarm farm;
        FarmBuilder b(farm);
        const int buck = b.animal({.name = u"Барс"_s, .sex = 0});
        QList<int> does;
        const auto doe = [&](const QString &name) {
            does.append(b.animal({.name = name}));
            return does.last();
        };
        const int own = doe(u"Свои"_s);
        const int nurse = doe(u"Кормилица"_s);
        const int giver = doe(u"Отдала всех"_s);
        const int weanedFostered = doe(u"Отсадила чужих"_s);
        const int barren = doe(u"Прохолост"_s);
        const int earlier = doe(u"Старый окрол"_s);
        doe(u"Без случек"_s);
        // 5 kits with the extra argument 1. kitsLeft is expected to be 4 below.
        b.mating(own, buck, kToday.addDays(-50), kToday.addDays(-20), 5, 1);
        const int nurseLitter = b.mating(nurse, buck, kToday.addDays(-50), kToday.addDays(-20), 3);
        const int giverLitter = b.mating(giver, buck, kToday.addDays(-50), kToday.addDays(-20), 4);
        // The giver hands all four kits to the nurse, leaving her 3 + 4 = 7 and the giver none.
        b.fostering(giverLitter, nurseLitter, 4, kToday.addDays(-18));
        const int wfLitter =
            b.mating(weanedFostered, buck, kToday.addDays(-60), kToday.addDays(-30), 2);
        const int source = b.mating(giver, buck, kToday.addDays(-62), kToday.addDays(-31), 6);
        b.fostering(source, wfLitter, 3, kToday.addDays(-29));
        b.youngGroup(wfLitter, weanedFostered, kToday.addDays(-2), 2);
        // Takes the three fostered kits away from the weaned doe into a group of their own, marked
        // by SELF 0 and ID_PASP_OT. Together with her two-kit group this leaves her no kits.
        farm.exec(u"insert into MOLODYE (ID, DT, ID_OPER, KOL, OWN, SELF, ID_PASP_OT, FLAG) "
                  "values (gen_id(GEN_DICT_ID, 1), ?, ?, 3, gen_id(GEN_DICT_ID, 1), 0, ?, 1)"_s,
                  {kToday.addDays(-2), source, weanedFostered});
        b.mating(barren, buck, kToday.addDays(-40), kToday.addDays(-9), 0);
        // A litter 200 days old with no group taken from it, then a newer mating without a birth.
        // The old litter still counts 6.
        b.mating(earlier, buck, kToday.addDays(-200), kToday.addDays(-170), 6);
        b.mating(earlier, buck, kToday.addDays(-20));

        const Result<RowSet> listed = readWriteOffCandidates(farm.dm());
        QVERIFY(listed);
        QSet<int> adults;
        for (int i = 0; i < listed->size(); ++i) {
            if (listed->value(i, u"MLD"_s).toInt() == 0)
                adults.insert(listed->value(i, u"ID"_s).toInt());
        }
        // For each doe, she is listed as an adult candidate exactly when the procedure's kit count
        // is 0.
        for (const int id : std::as_const(does))
            QCOMPARE(adults.contains(id), *farm.dm().kitsLeft(id) == 0);
        QCOMPARE(*farm.dm().kitsLeft(own), 4);
        QCOMPARE(*farm.dm().kitsLeft(nurse), 7);
        QCOMPARE(*farm.dm().kitsLeft(earlier), 6);
        QCOMPARE(*farm.dm().kitsLeft(weanedFostered), 0);
    }

    void adultAndTwoGroupsInOneGo()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Herd h = herd(b, farm);
        const QDate day = kToday.addDays(-1);
        // One call writes off the doe and both groups, dated yesterday.
        const Status done = writeOff(
            farm.dm(), {.date = day, .reasonId = h.reason, .animals = {h.doe}, .groups = h.groups});
        QVERIFY2(done, qPrintable(done.error()));
        QCOMPARE(farm.value(u"select DT_SPIS from PASPORTA where ID = ?"_s, {h.doe}).toDate(), day);
        QCOMPARE(farm.value(u"select ID_PR_SPIS from PASPORTA where ID = ?"_s, {h.doe}).toInt(),
                 h.reason);
        // Each group gets one FLAG 3 closing row with the date, the reason and the litter as
        // ID_OPER, and its sum falls to 0.
        QCOMPARE(count(farm,
                       u"select count(*) from MOLODYE where FLAG = 3 and DT = ? and "
                       "ID_PR_SPIS = ? and ID_OPER = ?"_s,
                       {day, h.reason, h.litter}),
                 2);
        QCOMPARE(groupSize(farm, h.groups.at(0)), 0);
        QCOMPARE(groupSize(farm, h.groups.at(1)), 0);
        // The reminders of the doe and the first group are marked done. The buck, who was not
        // written off, keeps his open.
        QCOMPARE(count(farm, u"select count(*) from JOURNAL where DONE = 1"_s), 2);
        QCOMPARE(
            count(farm, u"select count(*) from JOURNAL where ID_PASP = ? and DONE = 1"_s, {h.buck}),
            0);
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("reason");
        QTest::addColumn<QString>("whom"); // "", "doe", "nursing", "gone"
        QTest::addColumn<QString>("message");
        QTest::newRow("no reason") << false << u"doe"_s << kNoWriteOffReason;
        QTest::newRow("nobody") << true << QString() << kNobodyToWriteOff;
        QTest::newRow("nursing doe")
            << true << u"nursing"_s
            << u"У самки «Зорька» есть подсосные: списать её можно после их отсадки."_s;
        QTest::newRow("already gone") << true << u"gone"_s << u"Животное «Ночка» уже списано."_s;
    }

    void refusals()
    {
        QFETCH(bool, reason);
        QFETCH(QString, whom);
        QFETCH(QString, message);
        TestFarm farm;
        FarmBuilder b(farm);
        const Herd h = herd(b, farm);
        // reasonId stays unset unless the row asks for a reason.
        WriteOff w{.date = kToday, .groups = {}};
        if (reason)
            w.reasonId = h.reason;
        // The "gone" case marks the doe written off three days earlier.
        if (whom == u"gone"_s)
            farm.exec(u"update PASPORTA set DT_SPIS = ?, ID_PR_SPIS = ? where ID = ?"_s,
                      {kToday.addDays(-3), h.reason, h.doe});
        if (!whom.isEmpty()) {
            // The buck is listed first, so rows written for him before the refusal must be undone
            // as well.
            w.animals = {h.buck, whom == u"nursing"_s ? h.nursing : h.doe};
            w.groups = {h.groups.at(0)};
        }
        QCOMPARE(writeOff(farm.dm(), w).error(), message);
        // Nothing of a refused write-off stays, not even the rows written before the refusal.
        QVERIFY(farm.value(u"select DT_SPIS from PASPORTA where ID = ?"_s, {h.buck}).isNull());
        QCOMPARE(count(farm, u"select count(*) from MOLODYE where FLAG = 3"_s), 0);
        QCOMPARE(count(farm, u"select count(*) from JOURNAL where DONE = 1"_s), 0);
    }

    void undoIsAllowedForMaxDayAfterSpisDays_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("7 days ago") << 7 << true;
        QTest::newRow("8 days ago") << 8 << false;
    }

    void undoIsAllowedForMaxDayAfterSpisDays()
    {
        QFETCH(int, daysAgo);
        QFETCH(bool, allowed);
        TestFarm farm;
        FarmBuilder b(farm);
        const Herd h = herd(b, farm);
        // With the limit at 7, a write-off 7 days old can be undone and one 8 days old cannot.
        farm.dm().options().maxDayAfterSpis = 7;
        const QDate day = kToday.addDays(-daysAgo);
        QVERIFY(
            writeOff(
                farm.dm(),
                {.date = day, .reasonId = h.reason, .animals = {h.doe}, .groups = {h.groups.at(0)}})
                .ok());
        // The closing FLAG 3 row of the first group, which undoing the young write-off takes back.
        const int closing = farm.value(u"select ID from MOLODYE where FLAG = 3"_s).toInt();

        const Status adult = undoAdultWriteOff(farm.dm(), h.doe);
        const Status young = undoYoungWriteOff(farm.dm(), closing);
        QCOMPARE(adult.ok(), allowed);
        QCOMPARE(young.ok(), allowed);
        if (!allowed) {
            QCOMPARE(adult.error(), writeOffTooOldMessage(7));
            QCOMPARE(
                adult.error(),
                u"Разрешено отменять списание, которое было не ранее 7 дней от текущей даты"_s);
            // A refused undo leaves the group closed at 0.
            QCOMPARE(groupSize(farm, h.groups.at(0)), 0);
            return;
        }
        // Back in the herd, reminders of the animal still done; the group's open again.
        QCOMPARE(count(farm, u"select count(*) from V_GLAVNY where ID = ?"_s, {h.doe}), 1);
        QCOMPARE(
            count(farm, u"select count(*) from JOURNAL where ID_PASP = ? and DONE = 1"_s, {h.doe}),
            1);
        // The group's sum is 5 again, and its reminder's DONE is NULL once more, while the doe's
        // stays 1.
        QCOMPARE(groupSize(farm, h.groups.at(0)), 5);
        QVERIFY(farm.value(u"select DONE from JOURNAL where ID_PASP = ?"_s,
                           {kGroupAddressBase + h.groups.at(0)})
                    .isNull());
    }

    void archiveListsFromItsDate()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Herd h = herd(b, farm);
        // The doe and the first group three days ago, the buck 30 days ago. Only the doe falls
        // within a seven-day start date.
        QVERIFY(writeOff(farm.dm(), {.date = kToday.addDays(-3),
                                     .reasonId = h.reason,
                                     .animals = {h.doe},
                                     .groups = {h.groups.at(0)}})
                    .ok());
        QVERIFY(writeOff(farm.dm(), {.date = kToday.addDays(-30),
                                     .reasonId = h.reason,
                                     .animals = {h.buck},
                                     .groups = {}})
                    .ok());
        // An animal whose reason is gone from the book is not listed.
        b.animal({.name = u"Без причины"_s, .writtenOff = kToday, .writeOffReason = 99999});
        moveIntoHerd(b, farm, h, 2);

        QCOMPARE(readWrittenOffAdults(farm.dm(), kToday.addDays(-7))->size(), 1);
        // From 60 days back both adults are listed, the doe first, with POL as Ж and М.
        const Result<RowSet> adults = readWrittenOffAdults(farm.dm(), kToday.addDays(-60));
        QVERIFY2(adults, qPrintable(adults.error()));
        QCOMPARE(adults->size(), 2);
        QCOMPARE(adults->value(0, u"IMYA"_s).toString(), u"Ночка"_s);
        QCOMPARE(adults->value(0, u"POL"_s).toString(), u"Ж"_s);
        QCOMPARE(adults->value(1, u"POL"_s).toString(), u"М"_s);
        QCOMPARE(arrivalText(*adults, 0), u"ферма"_s);

        const Result<RowSet> young = readWrittenOffYoung(farm.dm(), kToday.addDays(-7));
        QVERIFY2(young, qPrintable(young.error()));
        QCOMPARE(young->size(), 1);
        QCOMPARE(young->value(0, u"KOL"_s).toInt(), 5);
        // 67 is the span from the litter's second date, today − 70, to the write-off at today − 3.
        QCOMPARE(young->value(0, u"AGE"_s).toInt(), 67);

        const Result<RowSet> moved = readMovedIntoHerd(farm.dm(), kToday.addDays(-7));
        QVERIFY2(moved, qPrintable(moved.error()));
        QCOMPARE(moved->size(), 1);
        QCOMPARE(moved->value(0, u"IMYA"_s).toString(), u"Кроха-1"_s);
        // PARENTS gives the mother then the father, joined by " / ".
        QCOMPARE(moved->value(0, u"PARENTS"_s).toString(), u"Ночка / Барс"_s);
    }

    void undoingAMoveRemovesThePassportAndWhatCameWithIt()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Herd h = herd(b, farm);
        const Move m = moveIntoHerd(b, farm, h, 2);
        // The move took one kit from the group's 5.
        QCOMPARE(groupSize(farm, h.groups.at(0)), 4);

        const Status undone = undoMoveIntoHerd(farm.dm(), m.row);
        QVERIFY2(undone, qPrintable(undone.error()));
        QCOMPARE(groupSize(farm, h.groups.at(0)), 5);
        // Every row tied to the passport must be gone. PASPORTA is matched on ID and the other
        // tables on ID_PASP.
        for (const QString &table :
             {u"PASPORTA"_s, u"JOURNAL"_s, u"VAKCINACII"_s, u"VESA"_s, u"TRANS_HISTORY"_s}) {
            const QString column = table == u"PASPORTA"_s ? u"ID"_s : u"ID_PASP"_s;
            QCOMPARE(count(farm, u"select count(*) from %1 where %2 = ?"_s.arg(table, column),
                           {m.passport}),
                     0);
        }
        // The group keeps its own vaccination.
        QCOMPARE(count(farm, u"select count(*) from TBL_LINK"_s), 1);
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII"_s), 1);
    }

    void moveIsKeptWhileItsPassportIsInUse_data()
    {
        // Each row uses the moved animal in one way after the move. The message lists every use
        // found, in the order the message function is given them.
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("message");
        QTest::newRow("mated") << u"mating"_s << moveBlockedMessage({u"вязка"_s});
        QTest::newRow("sire of a passport") << u"offspring"_s << moveBlockedMessage({u"потомство"_s});
        QTest::newRow("nurse of young stock") << u"young"_s << moveBlockedMessage({u"молодняк"_s});
        // A sale or a death after the move must not vanish with the passport.
        QTest::newRow("written off") << u"sold"_s << moveBlockedMessage({u"списание"_s});
        QTest::newRow("weighed") << u"weighed"_s << moveBlockedMessage({u"взвешивание"_s});
        QTest::newRow("moved on") << u"moved"_s << moveBlockedMessage({u"пересадка"_s});
        QTest::newRow("vaccinated") << u"vaccinated"_s << moveBlockedMessage({u"прививка"_s});
        QTest::newRow("sold after weighing")
            << u"weighed sold"_s << moveBlockedMessage({u"списание"_s, u"взвешивание"_s});
        // A move 8 days old is refused with the 7-day message, whatever its use.
        QTest::newRow("too old") << u"old"_s << moveTooOldMessage(7);
    }

    void moveIsKeptWhileItsPassportIsInUse()
    {
        QFETCH(QString, use);
        QFETCH(QString, message);
        TestFarm farm;
        FarmBuilder b(farm);
        const Herd h = herd(b, farm);
        const Move m = moveIntoHerd(b, farm, h, use == u"old"_s ? 8 : 2);
        if (use == u"mating"_s)
            b.mating(m.passport, h.buck, kToday.addDays(-1));
        if (use == u"offspring"_s)
            b.animal({.name = u"Внук"_s, .motherId = m.passport});
        if (use == u"young"_s)
            b.youngGroup(h.litter, m.passport, kToday, 1);
        if (use.contains(u"sold"_s))
            farm.exec(u"update PASPORTA set DT_SPIS = ?, ID_PR_SPIS = "
                      "(select first 1 ID from VID_SPISANIA) where ID = ?"_s,
                      {kToday, m.passport});
        if (use.contains(u"weighed"_s))
            b.weighing(m.passport, kToday, 1800);
        if (use == u"moved"_s)
            b.move(kToday, b.cage(u"77"_s), m.passport);
        if (use == u"vaccinated"_s)
            b.vaccination(b.vaccine(u"Рибавирин"_s, 30), kToday, kToday.addDays(30), m.passport);
        // Taken after the setup, so a refused undo must leave the group's sum exactly here.
        const int size = groupSize(farm, h.groups.at(0));

        const Status undone = undoMoveIntoHerd(farm.dm(), m.row);
        // A refused undo keeps the passport, the move row and the group's sum as they were.
        QCOMPARE(undone.error(), message);
        QCOMPARE(count(farm, u"select count(*) from PASPORTA where ID = ?"_s, {m.passport}), 1);
        QCOMPARE(count(farm, u"select count(*) from MOLODYE where ID = ?"_s, {m.row}), 1);
        QCOMPARE(groupSize(farm, h.groups.at(0)), size);
    }
};

} // namespace hutch::test

// Runs the slots without creating a GUI application.
QTEST_GUILESS_MAIN(hutch::test::TestWriteOff)
#include "test_write_off.moc"
