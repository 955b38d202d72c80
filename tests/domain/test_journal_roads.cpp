// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The work plan along the common roads of a litter: after every step every
// live group and animal has exactly the reminders it is due, and every undo
// puts the journal back as it was before the step it undoes.
#include "core/young_stock.h"
#include "core/work_types.h"
#include "database/write_transaction.h"
#include "farm_builder.h"
#include "herd/breeding_record.h"
#include "herd/transfer_history.h"
#include "herd/write_off.h"
#include "herd/write_off_archive.h"
#include "journal_invariant.h"
#include "young/distribution.h"
#include "young/fostering.h"
#include "young/weaning.h"
#include "young/weighing_vaccination.h"
#include "young/young_group_moves.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Dates are counted back from today, so the litters' ages stay the same on whatever day the tests
// run.
QDate daysAgo(int days)
{
    return QDate::currentDate().addDays(-days);
}

/** A mother with 8 kits, a nurse with 5 of her own, their weaning-due works, cages. */
struct Farm
{
    int mother = 0;
    int nurse = 0;
    int litter = 0;
    int nurseLitter = 0;
    int breed = 0;
    int vaccine = 0;
    int reason = 0;
    QList<int> cages;
    /** What the steps made, in order. */
    QList<int> fosterings;
    QList<int> groups;
    QList<int> animals;
    QList<int> moveRows;
};

// Builds the mother's litter of 8, born 50 days ago, and the nurse's 5, born 46 days ago, with
// weaning-due reminders 10 and 6 days ago; the cages are appended in order, so index 0 is А1 and
// index 4 is Д5.
Farm buildFarm(TestFarm &farm)
{
    FarmBuilder b(farm);
    Farm f;
    f.breed = b.breed(u"Бабочка"_s);
    const int buck = b.animal({.name = u"Гром"_s, .sex = 0, .breedId = f.breed});
    f.mother = b.animal({.name = u"Мать"_s, .breedId = f.breed});
    f.nurse = b.animal({.name = u"Кормилица"_s, .breedId = f.breed});
    f.litter = b.mating(f.mother, buck, daysAgo(80), daysAgo(50), 8);
    f.nurseLitter = b.mating(f.nurse, buck, daysAgo(76), daysAgo(46), 5);
    b.matingWork(worktype::kWeaningDue, daysAgo(10), f.mother, f.litter);
    b.matingWork(worktype::kWeaningDue, daysAgo(6), f.nurse, f.nurseLitter);
    for (const QString &cage : {u"А1"_s, u"Б2"_s, u"В3"_s, u"Г4"_s, u"Д5"_s})
        f.cages.append(b.cage(cage));
    f.vaccine = b.vaccine(u"ВГБК"_s, 30);
    // Takes whichever write-off reason the first row gives; the write-off and distribution steps
    // pass it on as their reason.
    f.reason = farm.value(u"select first 1 ID from VID_SPISANIA"_s).toInt();
    return f;
}

using Action = std::function<Status(WriteTransaction &, Farm &)>;

// A step runs in its own write transaction; when undoes is set, the journal after it must equal
// the snapshot taken just before the step it names.
struct Step
{
    QString name;
    Action action;
    /** The step this one undoes (its index in the road); -1 for none. */
    int undoes = -1;
};

// The nurse's dose is dated 4 days ago and the mother's 5, and both mark the vaccination as given
// to the sucklings.
Action vaccinateSucklings(bool nurse)
{
    return [nurse](WriteTransaction &tr, Farm &f) {
        return addVaccination(tr,
                              {.animalId = nurse ? f.nurse : f.mother,
                               .vaccineId = f.vaccine,
                               .date = daysAgo(nurse ? 4 : 5),
                               .days = 30,
                               .sucklings = true},
                              true)
            .status();
    };
}

Action foster(int count)
{
    return [count](WriteTransaction &tr, Farm &f) {
        // Moves `count` of the mother's kits into the nurse's litter, then takes the largest
        // PODKID ID in the same transaction as the new fostering's ID, so that undoFosteringNo can
        // find it later.
        if (Status s = fosterKits(tr, f.mother, f.nurseLitter, count, daysAgo(3)); !s)
            return s;
        const Result<QVariant> id = tr.selectValue(u"select max(ID) from PODKID"_s);
        if (!id)
            return id.status();
        f.fosterings.append(id->toInt());
        return Status();
    };
}

Action undoFosteringNo(int which)
{
    return [which](WriteTransaction &tr, Farm &f) {
        return undoFostering(tr, f.fosterings.at(which));
    };
}

/** Weans `count` kits of a litter (the mother's own, or fostered to the nurse) into a cage. */
Action wean(bool byNurse, bool ownKits, int count, int cage)
{
    return [=](WriteTransaction &tr, Farm &f) {
        // The litter follows from the two flags: mother weaning her own (false, true) gives the
        // mother's litter, nurse weaning fostered kits (true, false) also gives the mother's
        // litter, and nurse weaning her own (true, true) gives the nurse's litter.
        const int litter = byNurse == ownKits ? f.nurseLitter : f.litter;
        const Result<QList<int>> groups =
            weanKits(tr, byNurse ? f.nurse : f.mother, QDate::currentDate(),
                     {{litter, count, f.cages.at(cage)}}, 40);
        if (!groups)
            return groups.status();
        // New group IDs are appended in weaning order, so writeOffGroup(0) and undoWeaningOf(1)
        // mean the first and second weaned groups.
        f.groups += *groups;
        return Status();
    };
}

Action writeOffGroup(int which)
{
    return [which](WriteTransaction &tr, Farm &f) {
        // Writes off the whole group, naming no single animals.
        return writeOff(tr, {QDate::currentDate(), f.reason, {}, {f.groups.at(which)}});
    };
}

Action undoWeaningOf(int which)
{
    return [which](WriteTransaction &tr, Farm &f) {
        return undoWeaning(tr, f.groups.at(which)).status();
    };
}

Action moveGroupTo(int which, int cage)
{
    return [=](WriteTransaction &tr, Farm &f) {
        return moveGroup(tr, f.groups.at(which), f.cages.at(cage), QDate::currentDate());
    };
}

/** Two daughters into the herd, the rest of the group written off. */
Action distributeAll(int which, int size)
{
    // For size 8, rows 0 and 1 become daughters Дочь-1 and Дочь-2 in cages Г4 and Д5 with sex 1,
    // and rows 2 to 7 are marked for write-off.
    return [=](WriteTransaction &tr, Farm &f) {
        QList<DistributionRow> rows;
        for (int i = 0; i < size; ++i) {
            DistributionRow row;
            if (i < 2) {
                row.breedId = f.breed;
                row.cageId = f.cages.at(3 + i);
                row.sex = 1;
                row.name = u"Дочь-%1"_s.arg(i + 1);
            } else {
                row.writeOff = true;
            }
            rows.append(row);
        }
        const Result<DistributionOutcome> outcome = distributeGroup(
            tr, {.groupId = f.groups.at(which),
                 .date = QDate::currentDate(),
                 .rows = rows,
                 .writeOffReason = f.reason,
                 .remindNextVaccination = true});
        if (!outcome)
            return outcome.status();
        f.animals += outcome->passportIds;
        // Collects the IDs of MOLODYE rows with FLAG 2 that share the group's OWN, in ID order, so
        // undoMoveOf(0) picks the first daughter's row.
        const Result<RowSet> moves =
            tr.select(u"select ID from MOLODYE where FLAG = 2 and OWN = "
                      "(select OWN from MOLODYE where ID = ?) order by ID"_s,
                      {f.groups.at(which)});
        if (!moves)
            return moves.status();
        for (int i = 0; i < moves->size(); ++i)
            f.moveRows.append(moves->value(i, 0).toInt());
        return Status();
    };
}

Action undoMoveOf(int which)
{
    return [which](WriteTransaction &tr, Farm &f) {
        return undoMoveIntoHerd(tr, f.moveRows.at(which), 7);
    };
}

struct Road
{
    const char *name;
    QList<Step> steps;
};

/** The cages of an animal's history, oldest first, and which of them it may correct. */
QStringList historyOf(TestFarm &farm, int animal)
{
    // An unreadable history returns a single marker line, so the comparison fails with a visible
    // message instead of an empty list.
    TransferHistory history(farm.dm());
    if (!history.load(animal).ok())
        return {u"unreadable"_s};
    QStringList cages;
    for (const TransferRow &row : history.rows())
        cages.prepend(row.cage + (row.own ? u"*"_s : QString()));
    return cages;
}

// The data function and the test each build the list again and pick a road by index, so the list
// must come out the same on every call; the road that undoes the fostering after the nurse's
// vaccination sets no undoes index, so only the journal rules are checked there.
QList<Road> roads()
{
    return {
        {"foster then wean",
                {{u"mother vaccinates her sucklings"_s, vaccinateSucklings(false)},
                 {u"2 fostered to the nurse"_s, foster(2)},
                 {u"mother weans her 6"_s, wean(false, true, 6, 0)},
                 {u"nurse weans the fostered 2"_s, wean(true, false, 2, 1)},
                 {u"nurse weans her own 5"_s, wean(true, true, 5, 2)}}},
        {"wean own kits while older fostered-in kits stay",
                {{u"2 fostered to the nurse"_s, foster(2)},
                 {u"nurse vaccinates her sucklings"_s, vaccinateSucklings(true)},
                 {u"nurse weans her own 5"_s, wean(true, true, 5, 0)},
                 {u"nurse weans the fostered 2"_s, wean(true, false, 2, 1)}}},
        {"vaccinate, foster, undo",
                {{u"mother vaccinates her sucklings"_s, vaccinateSucklings(false)},
                 {u"2 fostered to the nurse"_s, foster(2)},
                 {u"the fostering undone"_s, undoFosteringNo(0), 1},
                 {u"mother weans her 8"_s, wean(false, true, 8, 0)}}},
        {"vaccinate all of them, foster, undo",
                {{u"mother vaccinates her sucklings"_s, vaccinateSucklings(false)},
                 {u"all 8 fostered to the nurse"_s, foster(8)},
                 {u"the fostering undone"_s, undoFosteringNo(0), 1}}},
        {"nurse vaccinates, the fostering is undone",
                {{u"2 fostered to the nurse"_s, foster(2)},
                 {u"nurse vaccinates her sucklings"_s, vaccinateSucklings(true)},
                 {u"the fostering undone"_s, undoFosteringNo(0)},
                 {u"nurse weans her own 5"_s, wean(true, true, 5, 0)}}},
        {"two fosterings, undo one",
                {{u"mother vaccinates her sucklings"_s, vaccinateSucklings(false)},
                 {u"2 fostered to the nurse"_s, foster(2)},
                 {u"1 more fostered to the nurse"_s, foster(1)},
                 {u"the second fostering undone"_s, undoFosteringNo(1), 2},
                 {u"nurse weans the fostered 2"_s, wean(true, false, 2, 1)}}},
        {"wean two groups, write one off, undo the other",
                {{u"mother vaccinates her sucklings"_s, vaccinateSucklings(false)},
                 {u"mother weans 3"_s, wean(false, true, 3, 0)},
                 {u"mother weans the other 5"_s, wean(false, true, 5, 1)},
                 {u"the first group written off"_s, writeOffGroup(0)},
                 // The write-off between keeps the journal from its state before the weaning:
                 // the rule alone tells that the sister group's reminder stays done.
                 {u"the second weaning undone"_s, undoWeaningOf(1)}}},
        {"distribute, then undo a move into the herd",
                {{u"mother vaccinates her sucklings"_s, vaccinateSucklings(false)},
                 {u"mother weans her 8"_s, wean(false, true, 8, 0)},
                 {u"the group moves"_s, moveGroupTo(0, 2)},
                 {u"2 daughters kept, 6 written off"_s, distributeAll(0, 8)},
                 {u"the first daughter's move undone"_s, undoMoveOf(0)}}},
    };
}

} // namespace

class TestJournalRoads : public QObject
{
    Q_OBJECT

private slots:
    void roadsKeepTheWorkPlanTrue_data()
    {
        QTest::addColumn<int>("road");
        const QList<Road> all = roads();
        // One data row per road, named after the road.
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).name) << i;
    }

    void roadsKeepTheWorkPlanTrue()
    {
        QFETCH(int, road);
        TestFarm farm;
        Farm f = buildFarm(farm);
        QList<QStringList> before;
        const QList<Road> all = roads();
        for (const Step &step : all.at(road).steps) {
            // A snapshot is taken before every step, so before.at(i) is the journal as it stood
            // before step i; in "vaccinate, foster, undo" the undo step is compared with the
            // journal after the vaccination alone.
            before.append(journalLines(farm));
            WriteTransaction tr(farm.dm().writeConnection());
            const Status done = step.action(tr, f);
            QVERIFY2(done.ok(), qPrintable(step.name + u": "_s + done.error()));
            QVERIFY(tr.commit().ok());
            // journalBreaches checks the rules on the whole journal after each committed step, so
            // a step that breaks them is reported by name with every broken rule.
            const QStringList breaches = journalBreaches(farm);
            QVERIFY2(breaches.isEmpty(),
                     qPrintable(step.name + u":\n"_s + breaches.join(u'\n')));
            if (step.undoes >= 0)
                QCOMPARE(journalLines(farm), before.at(step.undoes));
        }
    }

    // After these four steps f.groups holds the mother's group of 6 at index 0 and the fostered
    // pair at index 1.
    void weanedGroupsCarryTheirVaccination()
    {
        // The fostered kits' group holds the nurse's copy of the mother's dose, and is reminded.
        TestFarm farm;
        Farm f = buildFarm(farm);
        for (const Action &a :
             {vaccinateSucklings(false), foster(2), wean(false, true, 6, 0), wean(true, false, 2, 1)}) {
            WriteTransaction tr(farm.dm().writeConnection());
            QVERIFY(a(tr, f).ok());
            QVERIFY(tr.commit().ok());
        }
        // A group's journal rows are addressed by its ID plus kGroupAddressBase, and the pair must
        // have exactly one open reminder carrying that note.
        QCOMPARE(farm.value(u"select count(*) from JOURNAL where ID_PASP = ? and DONE is null "
                            "and NOTE = ?"_s,
                            {qint64(f.groups.at(1)) + kGroupAddressBase, u"КРОЛЬЧАТА/ВГБК"_s})
                     .toInt(),
                 1);
    }

    void undoingOneOfTwoFosteringsKeepsTheNursesCopy()
    {
        TestFarm farm;
        Farm f = buildFarm(farm);
        for (const Action &a : {vaccinateSucklings(false), foster(2), foster(1), undoFosteringNo(1)}) {
            WriteTransaction tr(farm.dm().writeConnection());
            QVERIFY(a(tr, f).ok());
            QVERIFY(tr.commit().ok());
        }
        // With the first fostering of 2 still in place, exactly one dose row for the nurse still
        // points at the mother's litter.
        QCOMPARE(farm.value(u"select count(*) from VAKCINACII where ID_PASP = ? and ID_OPER = ?"_s,
                            {f.nurse, f.litter})
                     .toInt(),
                 1);
        // Undoing the last one takes the copy away.
        WriteTransaction tr(farm.dm().writeConnection());
        QVERIFY(undoFostering(tr, f.fosterings.at(0)).ok());
        QVERIFY(tr.commit().ok());
        QCOMPARE(farm.value(u"select count(*) from VAKCINACII where ID_PASP = ? and ID_OPER = ?"_s,
                            {f.nurse, f.litter})
                     .toInt(),
                 0);
    }

    void anAnimalsHistoryIsItsOwnAndItsGroupsUntilItLeft()
    {
        TestFarm farm;
        Farm f = buildFarm(farm);
        // The group is weaned into А1 and moved to В3, then its daughters go to Г4 and Д5.
        for (const Action &a : {wean(false, true, 8, 0), moveGroupTo(0, 2), distributeAll(0, 8)}) {
            WriteTransaction tr(farm.dm().writeConnection());
            QVERIFY(a(tr, f).ok());
            QVERIFY(tr.commit().ok());
        }
        FarmBuilder b(farm);
        // The group moves on after the daughters left, and the second daughter moves herself.
        b.move(QDate::currentDate(), f.cages.at(1), {}, f.groups.at(0));
        b.move(QDate::currentDate(), f.cages.at(0), f.animals.at(1));
        // Weaned into А1, moved with the group to В3, then her own cage (* marks her own rows).
        QCOMPARE(historyOf(farm, f.animals.at(0)), (QStringList{u"А1"_s, u"В3"_s, u"Г4*"_s}));
        QCOMPARE(historyOf(farm, f.animals.at(1)),
                 (QStringList{u"А1"_s, u"В3"_s, u"Д5*"_s, u"А1*"_s}));

        // A correction reaches only the animal's own rows.
        TransferHistory history(farm.dm());
        QVERIFY(history.load(f.animals.at(0)).ok());
        // Every row of the first daughter's history gets yesterday's date, but saving may change
        // only her own Г4 row; every other move is dated today, so a count of 1 proves it.
        for (int row = 0; row < history.rows().size(); ++row)
            history.setDate(row, daysAgo(1));
        QVERIFY(history.save().ok());
        QCOMPARE(farm.value(u"select count(*) from TRANS_HISTORY where DT = ?"_s, {daysAgo(1)})
                     .toInt(),
                 1);
    }
};

} // namespace hutch::test

QTEST_GUILESS_MAIN(hutch::test::TestJournalRoads)
#include "test_journal_roads.moc"
