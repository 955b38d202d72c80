// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Weaning a doe's suckling kits into young groups, and fostering them to a nurse.
#include "core/date_rules.h"
#include "core/young_stock.h"
#include "farm_builder.h"
#include "young/fostering.h"
#include "young/weaning.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Counts back from the real current date, so every date built here moves with the day the tests
// run. A negative count gives a future date: daysAgo(-20) is twenty days ahead.
QDate daysAgo(int days)
{
    return QDate::currentDate().addDays(-days);
}

/** A doe with a kindled litter of `born` kits (`dead` of them dead), `age` days old. */
struct Litter
{
    // Passport id of the doe, as returned by FarmBuilder::animal.
    int doe = 0;
    // Id of the buck created with the doe. It is reused as the sire in later matings.
    int buck = 0;
    // Id of the mating row. The weaning and fostering calls take it as the litter id.
    int litter = 0;
};

// Makes the doe, a buck named after her, and their mating. The mating is dated age+31 days ago and
// the kindling age days ago, so the kits are exactly `age` days old today. For example, age 45
// puts the mating 76 days back and the kindling 45 days back. Breeds stay empty unless given. The
// buck's name is derived from the doe's so that several litters in one farm never share a name.
Litter litter(FarmBuilder &b, const QString &doeName, int age, int born, int dead = 0,
              std::optional<int> doeBreed = {}, std::optional<int> buckBreed = {})
{
    Litter l;
    l.doe = b.animal({.name = doeName, .breedId = doeBreed});
    // Every buck in these tests is created with sex 0. The does leave sex unset.
    l.buck = b.animal({.name = doeName + u"-самец"_s, .sex = 0, .breedId = buckBreed});
    l.litter = b.mating(l.doe, l.buck, daysAgo(age + 31), daysAgo(age), born, dead);
    return l;
}

int kitsLeft(TestFarm &farm, int doe)
{
    // Returns -1 when the lookup fails, so a failed query can never equal an expected kit count.
    return farm.dm().kitsLeft(doe).valueOr(-1);
}

} // namespace

// Each slot builds its own TestFarm and FarmBuilder, so no rows carry over between tests. QTest
// runs each _data method first and then runs its paired slot once per row.
class TestWeaning : public QObject
{
    Q_OBJECT

private slots:
    // The nurse has 6 own kits aged 45 days. She takes in 2 kits from a 50-day litter and 3 from a
    // 55-day litter. The expected order (own at 45, then 50, then 55) is youngest litter first.
    void batchesOfOwnAndFosteredKits()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Litter nurse = litter(b, u"Белла"_s, 45, 6);
        // A mother named like the own-kits text must not make her kits the nurse's own.
        const Litter named = litter(b, u"Свои"_s, 50, 5);
        const Litter other = litter(b, u"Астра"_s, 55, 7);
        b.fostering(named.litter, nurse.litter, 2, daysAgo(40));
        b.fostering(other.litter, nurse.litter, 3, daysAgo(40));

        const Result<QList<WeaningBatch>> batches = readWeaningBatches(farm.dm(), nurse.doe);
        QVERIFY2(batches.ok(), qPrintable(batches.error()));
        // The nurse's own litter gives one batch, and each fostering into her gives one more.
        QCOMPARE(batches->size(), 3);
        QCOMPARE(batches->at(0).litterId, nurse.litter);
        QVERIFY(batches->at(0).own);
        QCOMPARE(batches->at(0).from, kOwnKitsText);
        QCOMPARE(batches->at(0).kits, 6);
        QCOMPARE(batches->at(0).age, 45);
        // In a fostered batch, count must equal kits, since none of the kits fostered in have been
        // weaned yet.
        for (int i : {1, 2}) {
            QVERIFY(!batches->at(i).own);
            QCOMPARE(batches->at(i).count, batches->at(i).kits);
        }
        QCOMPARE(batches->at(1).from, u"Свои"_s);
        QCOMPARE(batches->at(1).kits, 2);
        QCOMPARE(batches->at(2).from, u"Астра"_s);
        QCOMPARE(batches->at(2).age, 55);
        // 6 own kits plus 2 and 3 fostered in gives 11 kits with the nurse.
        QCOMPARE(kitsLeft(farm, nurse.doe), 11);

        // The fostered kits weaned by the nurse, the "Свои" batch leaves the list.
        const int cage = b.cage(u"1"_s);
        // Only the 2 kits from the litter named "Свои" go, by their source litter id, into one
        // cage.
        const Result<QList<int>> groups =
            saveWeaning(farm.dm(), nurse.doe, QDate::currentDate(), {{named.litter, 2, cage}});
        QVERIFY2(groups.ok(), qPrintable(groups.error()));
        // A SELF value of 0 marks a group weaned from a fostered batch, not from the doe's own
        // litter.
        QCOMPARE(farm.value(u"select SELF from molodye where ID = ?"_s, {groups->first()}).toInt(),
                 0);
        // The batch is now empty, so the list drops from 3 batches to 2.
        QCOMPARE(readWeaningBatches(farm.dm(), nurse.doe)->size(), 2);
        // The 2 kits leave the nurse: 11 - 2 = 9.
        QCOMPARE(kitsLeft(farm, nurse.doe), 9);
        // The giving doe keeps 5 - 2 = 3 kits. Weaning at the nurse's does not change her count.
        QCOMPARE(kitsLeft(farm, named.doe), 3);
    }

    void weaningSomeKitsOpensAGroup()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int breed = b.breed(u"Бабочка"_s);
        // Both parents share the breed, which is the only case where the group keeps it (see
        // groupBreedNeedsParentsOfOneBreed).
        const Litter l = litter(b, u"Вега"_s, 45, 8, 0, breed, breed);
        const int cage = b.cage(u"7"_s);
        const int vaccine = b.vaccine(u"ВГБК"_s);
        // The litter's dose was given ten days ago, and the next one falls twenty days ahead. The
        // reminder below is set for that next date and is addressed to the doe.
        const int v = b.kitVaccination(vaccine, daysAgo(10), daysAgo(-20), l.doe, l.litter);
        b.reminder(v, daysAgo(-20), l.doe, u"ВГБК"_s);

        const Result<QList<int>> groups =
            saveWeaning(farm.dm(), l.doe, QDate::currentDate(), {{l.litter, 3, cage}});
        QVERIFY2(groups.ok(), qPrintable(groups.error()));
        QCOMPARE(groups->size(), 1);
        const int group = groups->first();
        // 8 kits born, 3 weaned: 5 stay with the doe.
        QCOMPARE(kitsLeft(farm, l.doe), 5);

        // Besides the size, the row holds the mother, the cage, the breed and the weaning date.
        // SELF 1 marks the doe's own litter.
        const Result<RowSet> row =
            farm.dm().select(u"select * from molodye where ID = ?"_s, {group});
        QCOMPARE(row->value(0, u"KOL"_s).toInt(), 3);
        QCOMPARE(row->value(0, u"FLAG"_s).toInt(), 1);
        QCOMPARE(row->value(0, u"SELF"_s).toInt(), 1);
        QCOMPARE(row->value(0, u"ID_PASP_OT"_s).toInt(), l.doe);
        QCOMPARE(row->value(0, u"ID_KLETKI"_s).toInt(), cage);
        QCOMPARE(row->value(0, u"ID_PORODA"_s).toInt(), breed);
        QVERIFY(row->value(0, u"OWN"_s).toInt() != group);
        QCOMPARE(row->value(0, u"DT"_s).toDate(), QDate::currentDate());

        // The litter's vaccination is linked to the new group by one tbl_link row.
        QCOMPARE(farm.value(u"select count(*) from tbl_link where id_molod = ? and id_vakc = ?"_s,
                            {group, v})
                     .toInt(),
                 1);
        // The doe keeps her reminder open; the group gets a copy of it.
        QVERIFY(farm.value(u"select DONE from journal where id_pasp = ?"_s, {l.doe}).isNull());
        // A group's journal rows are addressed by its id plus kGroupAddressBase, in the same
        // id_pasp column the does use. The cast to qint64 widens the id before the addition.
        const Result<RowSet> copy = farm.dm().select(u"select * from journal where id_pasp = ?"_s,
                                                     {qint64(group) + kGroupAddressBase});
        QCOMPARE(copy->size(), 1);
        // The copy keeps the reminder's date, vaccination id, F flag and note.
        QCOMPARE(copy->value(0, u"DT"_s).toDate(), daysAgo(-20));
        QCOMPARE(copy->value(0, u"ID_OPER"_s).toInt(), v);
        QCOMPARE(copy->value(0, u"F"_s).toInt(), 1);
        QCOMPARE(copy->value(0, u"NOTE"_s).toString(), u"ВГБК"_s);
        // Weaning also records the group's move into its cage in TRANS_HISTORY.
        QCOMPARE(farm.value(u"select ID_KLETKA from TRANS_HISTORY where ID_MOLOD = ?"_s, {group})
                     .toInt(),
                 cage);
        // The group is in the young-stock list with its size.
        QCOMPARE(farm.value(u"select KOL from v_molodye where ID = ?"_s, {group}).toInt(), 3);
    }

    void doeRemindersDoneOnlyWhenAllKitsLeave_data()
    {
        // The nurse has 6 own kits and 2 fostered in. A cage id of 0 stands for a row given no
        // cage.
        QTest::addColumn<int>("ownCount");
        QTest::addColumn<bool>("ownCaged");
        QTest::addColumn<bool>("fosteredCaged");
        QTest::addColumn<bool>("done");
        // All 6 own and both fostered kits leave with cages, so the reminder is closed.
        QTest::newRow("all kits") << 6 << true << true << true;
        // One own kit stays with the doe, so her reminder stays open.
        QTest::newRow("some own kits") << 5 << true << true << false;
        // Before, every row counted: a row left without a cage still closed the reminders.
        QTest::newRow("fostered row without cage") << 6 << true << false << false;
        // saveWeaning still succeeds with a cage of 0, but that row's 6 kits do not count as
        // leaving.
        QTest::newRow("own row without cage") << 6 << false << true << false;
    }

    void doeRemindersDoneOnlyWhenAllKitsLeave()
    {
        QFETCH(int, ownCount);
        QFETCH(bool, ownCaged);
        QFETCH(bool, fosteredCaged);
        QFETCH(bool, done);
        TestFarm farm;
        FarmBuilder b(farm);
        const Litter nurse = litter(b, u"Вега"_s, 45, 6);
        const Litter giver = litter(b, u"Зоя"_s, 46, 5);
        b.fostering(giver.litter, nurse.litter, 2, daysAgo(40));
        // One dose for all her sucklings: a row for each batch, one reminder.
        const int vaccine = b.vaccine(u"ВГБК"_s);
        // One dose for each of her two batches. The reminder is tied to the second one, v.
        b.kitVaccination(vaccine, daysAgo(10), daysAgo(-20), nurse.doe, nurse.litter);
        const int v = b.kitVaccination(vaccine, daysAgo(10), daysAgo(-20), nurse.doe, giver.litter);
        const int reminder = b.reminder(v, daysAgo(-20), nurse.doe);
        const int cage = b.cage(u"1"_s);
        // 6 own + 2 fostered = 8 kits before weaning.
        QCOMPARE(kitsLeft(farm, nurse.doe), 8);

        const Result<QList<int>> groups =
            saveWeaning(farm.dm(), nurse.doe, QDate::currentDate(),
                        {{nurse.litter, ownCount, ownCaged ? cage : 0},
                         {giver.litter, 2, fosteredCaged ? cage : 0}});
        QVERIFY2(groups.ok(), qPrintable(groups.error()));
        // toInt turns a null DONE into 0, so an open reminder reads as not done.
        QCOMPARE(farm.value(u"select DONE from journal where ID = ?"_s, {reminder}).toInt() == 1,
                 done);
    }

    void weaningAgeDecidesWhichBatchesGo_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("weaned");
        // A batch exactly 40 days old is old enough to wean.
        QTest::newRow("exactly the age") << 40 << true;
        QTest::newRow("a day younger") << 39 << false;
    }

    // A batch too young for weaning is skipped, not refused. The call succeeds, makes no group and
    // leaves every kit with the doe.
    void weaningAgeDecidesWhichBatchesGo()
    {
        QFETCH(int, age);
        QFETCH(bool, weaned);
        TestFarm farm;
        FarmBuilder b(farm);
        const Litter l = litter(b, u"Вега"_s, age, 4);
        const int cage = b.cage(u"1"_s);
        const Result<QList<int>> groups =
            saveWeaning(farm.dm(), l.doe, QDate::currentDate(), {{l.litter, 4, cage}});
        QVERIFY(groups.ok());
        QCOMPARE(groups->size(), weaned ? 1 : 0);
        QCOMPARE(kitsLeft(farm, l.doe), weaned ? 0 : 4);
    }

    void refusedWeaningWritesNothing_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("dateOffset");
        QTest::addColumn<QString>("message");
        // The limit in the message is the batch's 8 kits, and 9 exceeds it.
        QTest::newRow("more than the batch")
            << 9 << 0 << u"Кроликов для пересадки не может быть больше указанного количества (8)"_s;
        QTest::newRow("tomorrow") << 3 << 1 << kFutureDateMessage;
        // The litter was kindled 45 days ago, so 46 days back is a day before the kindling.
        QTest::newRow("before the kindling") << 3 << -46 << kBadWeaningDateMessage;
    }

    // Every refusal must return its message and write nothing: no young group, and all 8 kits
    // still with the doe.
    void refusedWeaningWritesNothing()
    {
        QFETCH(int, count);
        QFETCH(int, dateOffset);
        QFETCH(QString, message);
        TestFarm farm;
        FarmBuilder b(farm);
        const Litter l = litter(b, u"Вега"_s, 45, 8);
        const int cage = b.cage(u"1"_s);
        const Result<QList<int>> groups = saveWeaning(
            farm.dm(), l.doe, QDate::currentDate().addDays(dateOffset), {{l.litter, count, cage}});
        QVERIFY(!groups.ok());
        QCOMPARE(groups.error(), message);
        QCOMPARE(farm.value(u"select count(*) from molodye"_s).toInt(), 0);
        QCOMPARE(kitsLeft(farm, l.doe), 8);
    }

    // The nurse's 6 own kits and 2 fostered-in kits share one cage but make two groups with
    // different OWN values. The returned ids follow the order of the rows passed in.
    void twoBatchesInOneCageAreTwoGroups()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Litter nurse = litter(b, u"Вега"_s, 45, 6);
        const Litter giver = litter(b, u"Зоя"_s, 46, 5);
        b.fostering(giver.litter, nurse.litter, 2, daysAgo(40));
        const int cage = b.cage(u"1"_s);
        const Result<QList<int>> groups =
            saveWeaning(farm.dm(), nurse.doe, QDate::currentDate(),
                        {{nurse.litter, 6, cage}, {giver.litter, 2, cage}});
        QVERIFY2(groups.ok(), qPrintable(groups.error()));
        QCOMPARE(groups->size(), 2);
        QCOMPARE(farm.value(u"select count(distinct own) from molodye"_s).toInt(), 2);
        // A group's ID_OPER holds the litter its kits came from.
        QCOMPARE(farm.value(u"select ID_OPER from molodye where ID = ?"_s, {groups->at(1)}).toInt(),
                 giver.litter);
        // All 6 + 2 kits have left, so none remain.
        QCOMPARE(kitsLeft(farm, nurse.doe), 0);
        QCOMPARE(farm.value(u"select count(*) from v_molodye"_s).toInt(), 2);
    }

    void groupBreedNeedsParentsOfOneBreed_data()
    {
        QTest::addColumn<bool>("motherBred");
        QTest::addColumn<bool>("sireBred");
        QTest::addColumn<bool>("sameBreed");
        QTest::addColumn<bool>("artificial");
        // The breed is kept only when both parents have a breed, it is the same breed, and the
        // mating has a real buck.
        QTest::addColumn<bool>("breedKept");
        QTest::newRow("same breed") << true << true << true << false << true;
        QTest::newRow("different breeds") << true << true << false << false << false;
        QTest::newRow("mother without") << false << true << true << false << false;
        QTest::newRow("artificial insemination") << true << true << true << true << false;
    }

    // A buck id of 0 stands for a mating without a buck.
    void groupBreedNeedsParentsOfOneBreed()
    {
        QFETCH(bool, motherBred);
        QFETCH(bool, sireBred);
        QFETCH(bool, sameBreed);
        QFETCH(bool, artificial);
        QFETCH(bool, breedKept);
        TestFarm farm;
        FarmBuilder b(farm);
        const int a = b.breed(u"А"_s);
        // Reusing a makes both parents one breed. Otherwise a second breed is created.
        const int other = sameBreed ? a : b.breed(u"Б"_s);
        const int doe =
            b.animal({.name = u"Вега"_s, .breedId = motherBred ? std::optional(a) : std::nullopt});
        const int buck =
            artificial ? 0
                       : b.animal({.name = u"Гром"_s,
                                   .sex = 0,
                                   .breedId = sireBred ? std::optional(other) : std::nullopt});
        // Kindled 50 days ago, so the 4 kits are past the 40-day weaning age.
        const int mating = b.mating(doe, buck, daysAgo(80), daysAgo(50), 4);
        const Result<QList<int>> groups =
            saveWeaning(farm.dm(), doe, QDate::currentDate(), {{mating, 4, b.cage(u"1"_s)}});
        QVERIFY2(groups.ok(), qPrintable(groups.error()));
        const QVariant breed =
            farm.value(u"select ID_PORODA from molodye where ID = ?"_s, {groups->first()});
        // A breed that is not kept is stored as null.
        QCOMPARE(breed.isNull(), !breedKept);
    }

    // --- fostering ---------------------------------------------------------------------

    void nursesAreOtherLactatingDoesInTheHerd()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        // The giver has 10-day kits. Only Белла, with 29-day kits, is expected as a nurse.
        const Litter giver = litter(b, u"Астра"_s, 10, 7);
        const Litter young = litter(b, u"Белла"_s, 29, 5);
        // With 30 passed to readNurses, this litter at exactly 30 days is left out, while Белла's
        // at 29 is listed.
        litter(b, u"Вера"_s, 30, 5);
        // Глаша is written off yesterday, and her litter is 5 days old. She must still not be
        // listed.
        const int writtenOff = b.animal(
            {.name = u"Глаша"_s, .writtenOff = daysAgo(1), .writeOffReason = std::nullopt});
        b.mating(writtenOff, young.buck, daysAgo(40), daysAgo(5), 6);
        // A doe with two litters is listed with her latest only.
        const int older = b.mating(young.doe, young.buck, daysAgo(120), daysAgo(90), 4);
        Q_UNUSED(older);

        const Result<RowSet> nurses = readNurses(farm.dm(), giver.doe, 30);
        QVERIFY2(nurses.ok(), qPrintable(nurses.error()));
        QCOMPARE(nurses->size(), 1);
        QCOMPARE(nurses->value(0, u"IMYA"_s).toString(), u"Белла"_s);
        // ID is the nurse's litter id, the value saveFostering takes as its target.
        QCOMPARE(nurses->value(0, u"ID"_s).toInt(), young.litter);
        QCOMPARE(nurses->value(0, u"OSTATOK"_s).toInt(), 5);
    }

    // 3 of the giver's 7 kits go to the nurse: 7 - 3 = 4 left with her, and 5 + 3 = 8 with the
    // nurse.
    void fosteringMovesKitsAndVaccinations()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Litter giver = litter(b, u"Астра"_s, 10, 7);
        const Litter nurse = litter(b, u"Белла"_s, 12, 5);
        const int vaccine = b.vaccine(u"ВГБК"_s);
        // Given five days ago, with the next dose 25 days ahead.
        const int v = b.kitVaccination(vaccine, daysAgo(5), daysAgo(-25), giver.doe, giver.litter);
        const int reminder = b.reminder(v, daysAgo(-25), giver.doe);

        QVERIFY(saveFostering(farm.dm(), giver.doe, nurse.litter, 3, QDate::currentDate()).ok());
        QCOMPARE(kitsLeft(farm, giver.doe), 4);
        QCOMPARE(kitsLeft(farm, nurse.doe), 8);
        const Result<QList<WeaningBatch>> batches = readWeaningBatches(farm.dm(), nurse.doe);
        QCOMPARE(batches->size(), 2);
        // Newest litter first: the fostered kits are younger than the nurse's own.
        QVERIFY(!batches->at(0).own);
        QCOMPARE(batches->at(0).from, u"Астра"_s);
        QCOMPARE(batches->at(0).kits, 3);
        QCOMPARE(batches->at(0).age, 10);

        // The copy follows the kits; a second fostering does not copy it twice.
        QVERIFY(saveFostering(farm.dm(), giver.doe, nurse.litter, 1, QDate::currentDate()).ok());
        const Result<RowSet> copies =
            farm.dm().select(u"select * from VAKCINACII where ID_PASP = ? and ID_OPER = ?"_s,
                             {nurse.doe, giver.litter});
        QCOMPARE(copies->size(), 1);
        QCOMPARE(copies->value(0, u"DTNEXT"_s).toDate(), daysAgo(-25));
        QCOMPARE(copies->value(0, u"ID_VAKCINA"_s).toInt(), vaccine);
        // The original reminder stays addressed to the giver.
        QCOMPARE(farm.value(u"select ID_PASP from journal where ID = ?"_s, {reminder}).toInt(),
                 giver.doe);
        // The kits are due their next dose with the nurse too: she has one copy of the reminder.
        QCOMPARE(farm.value(u"select count(*) from journal where ID_PASP = ? and ID_OPER = ? "
                            "and DT = ? and DONE is null"_s,
                            {nurse.doe, copies->value(0, u"ID"_s), daysAgo(-25)})
                     .toInt(),
                 1);
        // Two journal rows in total: the giver's reminder and the nurse's single copy.
        QCOMPARE(farm.value(u"select count(*) from journal"_s).toInt(), 2);
    }

    void fosteringIsLimitedToTheOwnKitsLeft_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << 0 << u"Укажите, сколько крольчат отсадить: не меньше одного."_s;
        // She has 4 own kits left and 2 fostered in: only her own can go.
        QTest::newRow("more than her own")
            << 5 << u"У самки осталось своих крольчат: 4. Больше отсадить нельзя."_s;
    }

    // The giver has 6 own kits and takes in 2 more. Then 2 are weaned into a group from her
    // litter, leaving 6 kits. Only 4 of those are her own, and the 2 fostered in may not be passed
    // on.
    void fosteringIsLimitedToTheOwnKitsLeft()
    {
        QFETCH(int, count);
        QFETCH(QString, message);
        TestFarm farm;
        FarmBuilder b(farm);
        const Litter giver = litter(b, u"Астра"_s, 10, 6);
        const Litter other = litter(b, u"Вера"_s, 11, 5);
        const Litter nurse = litter(b, u"Белла"_s, 12, 5);
        b.fostering(other.litter, giver.litter, 2, daysAgo(5));
        b.youngGroup(giver.litter, giver.doe, daysAgo(1), 2);
        QCOMPARE(kitsLeft(farm, giver.doe), 6);
        QCOMPARE(readFosteringSource(farm.dm(), giver.doe)->ownKitsLeft, 4);

        const Status s =
            saveFostering(farm.dm(), giver.doe, nurse.litter, count, QDate::currentDate());
        QCOMPARE(s.error(), message);
        // The one podkid row is the builder's earlier fostering, so the refused call wrote
        // nothing.
        QCOMPARE(farm.value(u"select count(*) from podkid"_s).toInt(), 1);
        QVERIFY(saveFostering(farm.dm(), giver.doe, nurse.litter, 4, QDate::currentDate()).ok());
        // After 4 own kits go, only the 2 fostered-in kits remain.
        QCOMPARE(kitsLeft(farm, giver.doe), 2);
    }

    void writtenOffOrOwnLitterIsNoNurse()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const Litter giver = litter(b, u"Астра"_s, 10, 6);
        const Litter nurse = litter(b, u"Белла"_s, 12, 5);
        // Sets DT_SPIS for the nurse directly, writing her off today.
        farm.exec(u"update PASPORTA set DT_SPIS = ? where ID = ?"_s,
                  {QDate::currentDate(), nurse.doe});
        // A written-off nurse and the giver's own litter are both refused as targets.
        for (int litterId : {nurse.litter, giver.litter})
            QVERIFY(!saveFostering(farm.dm(), giver.doe, litterId, 1, QDate::currentDate()).ok());
        QCOMPARE(farm.value(u"select count(*) from podkid"_s).toInt(), 0);
    }
};

} // namespace hutch::test

// Runs the test slots without creating a GUI application.
QTEST_GUILESS_MAIN(hutch::test::TestWeaning)
#include "test_weaning.moc"
