// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Distributing a young group into passports and write-offs; moving a group and
// correcting its vaccination dates.
#include "core/young_stock.h"
#include "database/write_transaction.h"
#include "farm_builder.h"
#include "young/distribution.h"
#include "young/young_group_moves.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Counts back from the real current date, so a negative argument gives a future day: daysAgo(-20)
// is twenty days ahead. Expected dates are built the same way, so the checks hold on any day the
// tests run.
QDate daysAgo(int days)
{
    return QDate::currentDate().addDays(-days);
}

// Ids of every record group() creates, so a test can check what a distribution copies from each or
// links back to it.
struct Group
{
    int mother = 0;
    int sire = 0;
    int litter = 0;
    int group = 0;
    int cage = 0;
    int breed = 0;
    // The group's own vaccination; passports made from the group get a copy of it.
    int vaccination = 0;
    // Journal row addressed to the group, not to an animal, through g.group + kGroupAddressBase.
    int reminder = 0;
};

/** A group of `size` weaned kits of parents of one breed, with one vaccination and its reminder. */
Group group(TestFarm &farm, int size, const QDate &next = daysAgo(-20))
{
    FarmBuilder b(farm);
    Group g;
    g.breed = b.breed(u"Бабочка"_s);
    g.mother = b.animal({.name = u"Вега"_s, .breedId = g.breed});
    g.sire = b.animal({.name = u"Гром"_s, .sex = 0, .breedId = g.breed});
    // Mated 110 days ago and kindled 80 days ago, so the kits' birth date is daysAgo(80), the date
    // later checks expect on passports and in readDistributionGroup.
    g.litter = b.mating(g.mother, g.sire, daysAgo(110), daysAgo(80), size);
    g.cage = b.cage(u"Г1"_s);
    // Weaned 35 days ago with all `size` kits into cage Г1; the rows a distribution adds record
    // this cage.
    g.group = b.youngGroup(g.litter, g.mother, daysAgo(35), size, g.cage);
    // The code is set with plain SQL, so partialDistribution can check that a passport inherits it
    // and blankGroupCodeGivesNoCode can overwrite it.
    farm.exec(u"update molodye set CODE = ? where ID = ?"_s, {u"ЛК-5"_s, g.group});
    // `next` is the next-vaccination date; an invalid QDate leaves the vaccination without one,
    // which copiedVaccinationsGetRemindersWhenAsked relies on.
    g.vaccination = b.vaccination(b.vaccine(u"ВГБК"_s), daysAgo(10), next, std::nullopt, g.group);
    // Due twenty days ahead; reminderDone reads its DONE column to tell whether the group is
    // closed.
    g.reminder = b.reminder(g.vaccination, daysAgo(-20), g.group + kGroupAddressBase);
    return g;
}

// A row complete enough to become a passport. The cage text is a placeholder; the checks read only
// the stored cage id.
DistributionRow keeper(const QString &name, int sex, int breed, int cage)
{
    DistributionRow row;
    row.name = name;
    row.sex = sex;
    row.breedId = breed;
    row.cageId = cage;
    row.cage = u"x"_s;
    return row;
}

// A row with only the write-off mark set; partialDistribution expects one such row to count as one
// animal written off.
DistributionRow marked()
{
    DistributionRow row;
    row.writeOff = true;
    return row;
}

// Sums KOL over every molodye row sharing the group's OWN, so the -1 rows a distribution adds
// reduce the total: five kits less three such rows give 2.
int groupSize(TestFarm &farm, int groupId)
{
    return farm
        .value(u"select sum(kol) from molodye where own = (select own from molodye "
               "where id = ?)"_s,
               {groupId})
        .toInt();
}

// A missing row or a null DONE reads as 0, so it counts as not done.
bool reminderDone(TestFarm &farm, int id)
{
    return farm.value(u"select DONE from journal where ID = ?"_s, {id}).toInt() == 1;
}

} // namespace

// Every slot that touches the database builds its own TestFarm, so no data passes from one test to
// another.
class TestDistribution : public QObject
{
    Q_OBJECT

private slots:
    void partialDistribution()
    {
        TestFarm farm;
        const Group g = group(farm, 5);
        FarmBuilder b(farm);
        const int cage = b.cage(u"12"_s);
        const int status = b.status(u"Ремонт"_s, 1);
        const int reason = farm.value(u"select first 1 ID from VID_SPISANIA"_s).toInt();
        DistributionRow doe = keeper(u"Ася"_s, 1, g.breed, cage);
        doe.statusId = status;
        doe.position = Position::BreedingSale;
        // Five kits, five rows: the two named keepers become passports, the marked row is written
        // off, and the blank row and the keeper with no name stay in the group, hence staying is
        // 2.
        const QList<DistributionRow> rows{doe, keeper(u"Бой"_s, 0, g.breed, cage), marked(),
                                          DistributionRow(), keeper(u""_s, 0, g.breed, cage)};
        // countDistribution predicts the split from the rows alone, before anything is written.
        QCOMPARE(countDistribution(rows).staying, 2);

        DistributionRequest request{.groupId = g.group,
                                    .date = QDate::currentDate(),
                                    .rows = rows,
                                    .writeOffReason = reason};
        const Result<DistributionOutcome> done = saveDistribution(farm.dm(), request);
        QVERIFY2(done.ok(), qPrintable(done.error()));
        QCOMPARE(done->passportIds.size(), 2);
        QCOMPARE(done->writtenOff, 1);
        // The saved outcome must agree with the prediction above.
        QCOMPARE(done->staying, 2);
        // Five kits less two passport rows and one write-off row leave 2.
        QCOMPARE(groupSize(farm, g.group), 2);
        // Kits still remain in the group, so its reminder stays open; everyAnimalWrittenOff checks
        // the opposite case.
        QVERIFY(!reminderDone(farm, g.reminder));

        // The first passport id belongs to Ася, the first named row.
        const Result<RowSet> first =
            farm.dm().select(u"select * from PASPORTA where ID = ?"_s, {done->passportIds.first()});
        QCOMPARE(first->value(0, u"IMYA"_s).toString(), u"Ася"_s);
        QCOMPARE(first->value(0, u"POL"_s).toInt(), 1);
        // The birth date comes from the litter's kindling, 80 days back, not from the weaning or
        // distribution date.
        QCOMPARE(first->value(0, u"DR"_s).toDate(), daysAgo(80));
        QCOMPARE(first->value(0, u"ID_M"_s).toInt(), g.mother);
        QCOMPARE(first->value(0, u"ID_F"_s).toInt(), g.sire);
        QCOMPARE(first->value(0, u"ID_PORODA"_s).toInt(), g.breed);
        // Status and cage are taken from the row, while mother, sire and breed come from the
        // group.
        QCOMPARE(first->value(0, u"ID_STATUS"_s).toInt(), status);
        QCOMPARE(first->value(0, u"ID_KLETKI"_s).toInt(), cage);
        // FLAG 2 appears on the passport whose row set a position; the second passport, with no
        // position, keeps FLAG null.
        QCOMPARE(first->value(0, u"FLAG"_s).toInt(), 2);
        QCOMPARE(first->value(0, u"CODE"_s).toString(), u"ЛК-5"_s);
        QVERIFY(farm.value(u"select FLAG from PASPORTA where ID = ?"_s, {done->passportIds.last()})
                    .isNull());

        // FLAG > 1 picks out the rows the distribution added; ordering by FLAG then ID puts the
        // two passport rows first and the write-off row last.
        const Result<RowSet> later = farm.dm().select(
            u"select KOL, FLAG, ID_PASP, ID_PR_SPIS, ID_KLETKI, ID_OPER, DT from molodye "
            "where FLAG > 1 order by FLAG, ID"_s);
        QCOMPARE(later->size(), 3);
        // Each added row takes one kit and records the group's own cage, its litter as ID_OPER and
        // the distribution date.
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(later->value(row, u"KOL"_s).toInt(), -1);
            QCOMPARE(later->value(row, u"ID_KLETKI"_s).toInt(), g.cage);
            QCOMPARE(later->value(row, u"ID_OPER"_s).toInt(), g.litter);
            QCOMPARE(later->value(row, u"DT"_s).toDate(), QDate::currentDate());
        }
        QCOMPARE(later->value(0, u"ID_PASP"_s).toInt(), done->passportIds.first());
        // The row with the highest FLAG carries the chosen write-off reason.
        QCOMPARE(later->value(2, u"FLAG"_s).toInt(), 3);
        QCOMPARE(later->value(2, u"ID_PR_SPIS"_s).toInt(), reason);

        // Each new animal starts its own cage history, tied to the group's.
        QCOMPARE(farm.value(u"select count(*) from TRANS_HISTORY where ID_MOLOD = ? "
                            "and ID_KLETKA = ? and ID_PASP is not null"_s,
                            {g.group, cage})
                     .toInt(),
                 2);
        // The group's vaccination is copied once to each new passport.
        QCOMPARE(farm.value(u"select count(*) from VAKCINACII where ID_PASP in (?, ?)"_s,
                            {done->passportIds.first(), done->passportIds.last()})
                     .toInt(),
                 2);
    }

    void blankGroupCodeGivesNoCode()
    {
        TestFarm farm;
        // Two kits, one keeper, so the distribution itself is allowed while the code is checked.
        const Group g = group(farm, 2);
        // Older files stored a code of blanks; the animal must not inherit it as "(   )".
        farm.exec(u"update molodye set CODE = '   ' where ID = ?"_s, {g.group});
        DistributionRequest request{.groupId = g.group,
                                    .date = QDate::currentDate(),
                                    .rows = {keeper(u"Ася"_s, 1, g.breed, g.cage)}};
        const Result<DistributionOutcome> done = saveDistribution(farm.dm(), request);
        QVERIFY2(done.ok(), qPrintable(done.error()));
        // The trimmed code is empty, so the passport stores null instead of the spaces.
        QVERIFY(farm.value(u"select CODE from PASPORTA where ID = ?"_s, {done->passportIds.first()})
                    .isNull());

        // insertGroupPassport writes inside a caller's WriteTransaction; the test commits before
        // reading the row back.
        WriteTransaction tx(farm.dm().writeConnection());
        // A code of two spaces must be treated the same way when insertGroupPassport is called
        // directly.
        const Result<int> id = insertGroupPassport(tx, {.name = u"Бой"_s, .code = u"  "_s});
        QVERIFY2(id.ok(), qPrintable(id.error()));
        QVERIFY(tx.commit().ok());
        QVERIFY(farm.value(u"select CODE from PASPORTA where ID = ?"_s, {*id}).isNull());
    }

    void copiedVaccinationsGetRemindersWhenAsked_data()
    {
        QTest::addColumn<bool>("remind");
        QTest::addColumn<bool>("hasNext");
        QTest::addColumn<int>("reminders");
        // A reminder is made only when the option is on and the copied vaccination has a next
        // date; either condition alone yields none.
        QTest::newRow("asked, next date") << true << true << 1;
        QTest::newRow("not asked") << false << true << 0;
        QTest::newRow("asked, no next date") << true << false << 0;
    }

    void copiedVaccinationsGetRemindersWhenAsked()
    {
        QFETCH(bool, remind);
        QFETCH(bool, hasNext);
        QFETCH(int, reminders);
        TestFarm farm;
        // An invalid QDate gives the group's vaccination no next date.
        const Group g = group(farm, 2, hasNext ? daysAgo(-20) : QDate());
        FarmBuilder b(farm);
        // remNextVakc is set on the live options before saving, as saveDistribution reads it
        // during the save.
        farm.dm().options().remNextVakc = remind;
        DistributionRequest request{.groupId = g.group,
                                    .date = QDate::currentDate(),
                                    .rows = {keeper(u"Ася"_s, 1, g.breed, b.cage(u"3"_s))}};
        // The blank row keeps the second kit in the group, so the single keeper is a valid
        // distribution.
        request.rows.append(DistributionRow());
        const Result<DistributionOutcome> done = saveDistribution(farm.dm(), request);
        QVERIFY2(done.ok(), qPrintable(done.error()));
        const int animal = done->passportIds.first();
        const Result<RowSet> copy =
            farm.dm().select(u"select * from VAKCINACII where ID_PASP = ?"_s, {animal});
        QCOMPARE(copy->size(), 1);
        // DTNEXT is copied as is: null exactly when the group's vaccination had none.
        QCOMPARE(copy->value(0, u"DTNEXT"_s).isNull(), !hasNext);
        const Result<RowSet> works =
            farm.dm().select(u"select * from journal where ID_PASP = ?"_s, {animal});
        QCOMPARE(works->size(), reminders);
        if (reminders) {
            // The reminder points through ID_OPER at the copied vaccination, not the group's, and
            // carries the vaccine name as its note.
            QCOMPARE(works->value(0, u"ID_WORK"_s).toInt(), 321);
            QCOMPARE(works->value(0, u"ID_OPER"_s).toInt(), copy->value(0, u"ID"_s).toInt());
            QCOMPARE(works->value(0, u"NOTE"_s).toString(), u"ВГБК"_s);
            QCOMPARE(works->value(0, u"F"_s).toInt(), 1);
        }
    }

    void everyAnimalWrittenOff()
    {
        TestFarm farm;
        const Group g = group(farm, 4);
        const int reason = farm.value(u"select first 1 ID from VID_SPISANIA"_s).toInt();
        // Four identical complete keepers for a group of four.
        QList<DistributionRow> rows(4, keeper(u"Ася"_s, 1, g.breed, g.cage));
        markAllForWriteOff(rows);
        // A row both complete and marked is only written off.
        rows[1] = keeper(u"Ася"_s, 1, g.breed, g.cage);
        rows[1].writeOff = true;
        const Result<DistributionOutcome> done =
            saveDistribution(farm.dm(), {.groupId = g.group,
                                         .date = QDate::currentDate(),
                                         .rows = rows,
                                         .writeOffReason = reason});
        QVERIFY2(done.ok(), qPrintable(done.error()));
        QCOMPARE(done->passportIds.size(), 0);
        // All four kits leave through the write-off row, which holds them as KOL -4.
        QCOMPARE(farm.value(u"select KOL from molodye where FLAG = 3"_s).toInt(), -4);
        // Only the mother and sire made by group() remain; no row produced a passport.
        QCOMPARE(farm.value(u"select count(*) from PASPORTA"_s).toInt(), 2);
        // A group with no kits left is no longer listed in v_molodye.
        QCOMPARE(farm.value(u"select count(*) from v_molodye"_s).toInt(), 0);
        // Once no kit is left, the group's reminder is marked done.
        QVERIFY(reminderDone(farm, g.reminder));
        const Result<DistributionGroup> emptied = readDistributionGroup(farm.dm(), g.group);
        // Reading the emptied group still succeeds and reports size 0.
        QCOMPARE(emptied->size, 0);
    }

    void refusedDistributionWritesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<bool>("reason");
        QTest::addColumn<QString>("message");
        // Each data row must be refused with a message that starts with `message` and leave the
        // farm as it was.
        QTest::newRow("no reason") << u"Ася"_s << true << false << kNoWriteOffReason;
        // With an empty name the tested keeper is nameless and the blank row is unmarked, so no
        // row leads to a passport or a write-off.
        QTest::newRow("nothing") << u""_s << false << true << kNothingToDistributeMessage;
        // Before, a name the database refused rolled the whole distribution back without a word.
        QTest::newRow("long name")
            << u"А"_s.repeated(31) << false << true
            << u"Строка 2: Поле «Имя» вмещает не больше 30 знаков, а введено 31. Сократите текст."_s;
        // Only the start of the emoji message is fixed; the rest is not checked.
        QTest::newRow("emoji") << u"Ася🐇"_s << false << true << u"Строка 2: Поле «Имя» содержит"_s;
    }

    void refusedDistributionWritesNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, mark);
        QFETCH(bool, reason);
        QFETCH(QString, message);
        TestFarm farm;
        const Group g = group(farm, 3);
        // Three kits: Ася, the row under test as row 2, and a blank last row whose write-off mark
        // the data sets.
        QList<DistributionRow> rows{keeper(u"Ася"_s, 1, g.breed, g.cage),
                                    keeper(name, 1, g.breed, g.cage), DistributionRow()};
        // Dropping Ася leaves only the nameless keeper and the blank row, giving the
        // nothing-to-distribute case.
        if (name.isEmpty())
            rows.removeFirst();
        rows.last().writeOff = mark;
        std::optional<int> reasonId;
        if (reason)
            reasonId = farm.value(u"select first 1 ID from VID_SPISANIA"_s).toInt();
        const Result<DistributionOutcome> done =
            saveDistribution(farm.dm(), {.groupId = g.group,
                                         .date = QDate::currentDate(),
                                         .rows = rows,
                                         .writeOffReason = reasonId});
        // Each case fails on a different rule, yet all must fail before anything is kept.
        QVERIFY(!done.ok());
        QVERIFY2(done.error().startsWith(message), qPrintable(done.error()));
        // Still only mother and sire, and the group still holds all three kits, so no part of the
        // distribution was kept.
        QCOMPARE(farm.value(u"select count(*) from PASPORTA"_s).toInt(), 2);
        QCOMPARE(groupSize(farm, g.group), 3);
    }

    void nameNumbersCountOnAndReachTheBook()
    {
        TestFarm farm;
        const Group g = group(farm, 3);
        const int entry = 900;
        // An IMENA entry whose TEK_IND counter stands at 4.
        farm.exec(u"insert into IMENA (ID, IMYA, POL, TEK_IND) values (?, ?, 1, 4)"_s,
                  {entry, u"Луна"_s});
        // Collects the numbers issued in the window so saveDistribution can advance each counter.
        NameNumbers numbers;
        QList<DistributionRow> rows;
        for (int i = 0; i < 3; ++i) {
            DistributionRow row = keeper(QString(), 1, g.breed, g.cage);
            // issue starts from 4 and counts on per call, giving Луна-4, Луна-5 and Луна-6 and
            // storing each number in row.nameNumber.
            row.name = numbers.issue(entry, u"Луна"_s, 4, &row.nameNumber);
            rows.append(row);
        }
        QCOMPARE(rows.at(0).name, u"Луна-4"_s);
        QCOMPARE(rows.at(2).name, u"Луна-6"_s);
        const Result<DistributionOutcome> done =
            saveDistribution(farm.dm(), {.groupId = g.group,
                                         .date = QDate::currentDate(),
                                         .rows = rows,
                                         .nameNumbers = numbers.numbers()});
        QVERIFY2(done.ok(), qPrintable(done.error()));
        // After three numbers from 4, the counter moves to 7, the next one not yet issued.
        QCOMPARE(farm.value(u"select TEK_IND from IMENA where ID = ?"_s, {entry}).toInt(), 7);
        // The highest name among the mother's passports shows the numbered names reached PASPORTA.
        QCOMPARE(
            farm.value(u"select max(IMYA) from PASPORTA where ID_M = ?"_s, {g.mother}).toString(),
            u"Луна-6"_s);
    }

    void fillCarriesValuesDown_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("filled");
        // fillColumn on Name copies downward, and a purely numeric value counts on by one per row:
        // 12 becomes 13, 14, 15.
        QTest::newRow("number counts on")
            << QStringList{u"12"_s, {}, {}, {}} << QStringList{u"12"_s, u"13"_s, u"14"_s, u"15"_s};
        // A name that is not a plain number is not carried down, but the later number 20 still
        // fills the row under it with 21.
        QTest::newRow("a word fills nothing") << QStringList{u"Луна-1"_s, {}, u"20"_s, {}}
                                              << QStringList{u"Луна-1"_s, {}, u"20"_s, u"21"_s};
        // A blank row above the first value is filled too; here both blanks become 4, one more
        // than 3.
        QTest::newRow("empty rows on top")
            << QStringList{{}, u"3"_s, {}} << QStringList{u"4"_s, u"3"_s, u"4"_s};
    }

    void fillCarriesValuesDown()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, filled);
        QList<DistributionRow> rows;
        for (const QString &name : names) {
            DistributionRow row;
            row.name = name;
            rows.append(row);
        }
        // Works on the rows alone; no farm is needed.
        fillColumn(rows, DistributionColumn::Name);
        QStringList got;
        for (const DistributionRow &row : rows)
            got.append(row.name);
        QCOMPARE(got, filled);
    }

    void statusFollowsSex()
    {
        QList<DistributionRow> rows(4);
        for (DistributionRow &row : rows)
            row.sex = 1;
        rows[2].sex = 0;
        // The last argument is the sex the status belongs to; row 0 gets status 5 for sex 1.
        setRowStatus(rows[0], 5, u"Ремонт"_s, 1);
        fillColumn(rows, DistributionColumn::Status);
        // The doe in row 1 takes the status from above.
        QCOMPARE(rows[1].statusId, 5);
        // The buck's row stops the fill: a doe's status is no status for him or below him.
        QCOMPARE(rows[2].statusId, 0);
        QCOMPARE(rows[3].statusId, 0);

        // Changing the sex clears a status of the other sex only.
        setRowSex(rows[1], 0);
        QCOMPARE(rows[1].statusId, 0);
        QCOMPARE(rows[1].status, QString());
        // A status given sex value 2 stays when the row's sex changes, unlike row 1's sex-1
        // status.
        setRowStatus(rows[3], 6, u"Любой"_s, 2);
        setRowSex(rows[3], 0);
        QCOMPARE(rows[3].statusId, 6);

        // A row without a sex takes the status's sex.
        DistributionRow open;
        setRowStatus(open, 7, u"Производитель"_s, 0);
        QCOMPARE(open.sex, 0);

        // clearColumn on Sex resets every row's sex to -1.
        clearColumn(rows, DistributionColumn::Sex);
        for (const DistributionRow &row : rows)
            QCOMPARE(row.sex, -1);
    }

    void breedOfferFollowsTheParents()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int a = b.breed(u"Ангора"_s);
        const int bb = b.breed(u"Бабочка"_s);
        const int hybrid = b.breed(u"Гибрид мясной"_s);
        // Mother and sire of different breeds.
        DistributionGroup g{.motherBreedId = a, .sireBreedId = bb};
        const Result<BreedOffer> mixed = readBreedOffer(farm.dm(), g);
        QVERIFY(!mixed->fixed);
        QList<int> ids;
        for (const BreedEntry &e : mixed->entries)
            ids.append(e.id);
        // The parents' breeds come first, mother's then sire's; every later entry has a name
        // starting with "Гибрид", so the hybrid breed made here is offered.
        QCOMPARE(ids.mid(0, 2), (QList<int>{a, bb}));
        QVERIFY(ids.contains(hybrid));
        for (const BreedEntry &e : mixed->entries.mid(2))
            QVERIFY(e.name.startsWith(u"Гибрид"_s));

        g.sireBreedId = a;
        // With both parents of one breed the offer is fixed to that single breed.
        const Result<BreedOffer> pure = readBreedOffer(farm.dm(), g);
        QVERIFY(pure->fixed);
        QCOMPARE(pure->entries.size(), 1);
        g.size = 3;
        // initialRows makes one row per kit in g.size and fills each with the fixed breed's id and
        // name.
        const QList<DistributionRow> rows = initialRows(g, *pure);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.last().breedId, a);
        QCOMPARE(rows.last().breed, u"Ангора"_s);

        g.motherBreedId = 0;
        // With the mother's breed unknown the offer is open, listing at least the three breeds
        // made here.
        const Result<BreedOffer> any = readBreedOffer(farm.dm(), g);
        QVERIFY(!any->fixed);
        QVERIFY(any->entries.size() >= 3);
    }

    void groupAsTheWindowShowsIt()
    {
        TestFarm farm;
        const Group g = group(farm, 8);
        // With the mother's breed cleared, parentsLine still names Бабочка, the breed the sire
        // keeps.
        farm.exec(u"update PASPORTA set ID_PORODA = null where ID = ?"_s, {g.mother});
        const Result<DistributionGroup> read = readDistributionGroup(farm.dm(), g.group);
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QCOMPARE(read->size, 8);
        QCOMPARE(read->code, u"ЛК-5"_s);
        QCOMPARE(read->born, daysAgo(80));
        // The age text includes the 80 days since kindling.
        QVERIFY(read->ageText.contains(u"(80 дн)"_s));
        QCOMPARE(parentsLine(*read), u"Вега - Гром (Бабочка)"_s);
    }

    // --- moving a group and its vaccination dates ---------------------------------------

    void groupPlaceAndMove()
    {
        // Eight kits in cage Г1, which has no cage type.
        TestFarm farm;
        const Group g = group(farm, 8);
        FarmBuilder b(farm);
        const int typed = b.cage(u"5"_s, b.cageType(u"Маточная"_s));
        // A second row sharing the group's OWN with KOL -3 leaves 8 - 3 = 5 kits.
        farm.exec(u"insert into molodye (ID, DT, ID_OPER, KOL, OWN, FLAG) "
                  "select 5000, current_date, ID_OPER, -3, OWN, 3 from molodye where ID = ?"_s,
                  {g.group});
        // A cage without a type still shows its number.
        Result<GroupPlace> place = readGroupPlace(farm.dm(), g.group);
        QCOMPARE(place->size, 5);
        QCOMPARE(place->address, u"Г1"_s);
        QCOMPARE(place->cageId, std::optional<int>(g.cage));

        // After a move to a typed cage the address shows the number followed by the type in
        // parentheses.
        QVERIFY(saveGroupMove(farm.dm(), g.group, typed).ok());
        place = readGroupPlace(farm.dm(), g.group);
        QCOMPARE(place->address, u"5 (Маточная)"_s);
        // std::nullopt takes the group out of any cage: the place has no cage id and ID_KLETKI is
        // cleared to null.
        QVERIFY(saveGroupMove(farm.dm(), g.group, std::nullopt).ok());
        place = readGroupPlace(farm.dm(), g.group);
        QVERIFY(!place->cageId);
        QVERIFY(farm.value(u"select ID_KLETKI from molodye where ID = ?"_s, {g.group}).isNull());
        // Only the two moves appear in TRANS_HISTORY, in order: the typed cage, then a row with no
        // cage dated today.
        const Result<RowSet> history = farm.dm().select(
            u"select ID_KLETKA, DT from TRANS_HISTORY where ID_MOLOD = ? order by ID"_s, {g.group});
        QCOMPARE(history->size(), 2);
        QCOMPARE(history->value(0, 0).toInt(), typed);
        QVERIFY(history->value(1, 0).isNull());
        QCOMPARE(history->value(1, 1).toDate(), QDate::currentDate());
        // A group id that does not exist is refused.
        QVERIFY(!saveGroupMove(farm.dm(), 777777, typed).ok());
    }

    void vaccinationDateKeepsItsInterval()
    {
        TestFarm farm;
        const Group g = group(farm, 4);
        FarmBuilder b(farm);
        const QDate march1(2026, 3, 1);
        const int vaccine = b.vaccine(u"Миксоматоз"_s);
        // A vaccination dated the 1st with its next date on the 22nd, an interval of 21 days.
        const int v = b.kitVaccination(vaccine, march1, QDate(2026, 3, 22), g.mother, g.litter);
        farm.exec(u"insert into TBL_LINK (ID_VAKC, ID_MOLOD) values (?, ?)"_s, {v, g.group});
        const int other = b.youngGroup(g.litter, g.mother, daysAgo(35), 2, g.cage);
        // The same vaccination is also linked to a second group of the same litter.
        farm.exec(u"insert into TBL_LINK (ID_VAKC, ID_MOLOD) values (?, ?)"_s, {v, other});
        const int mine = b.reminder(v, QDate(2026, 3, 22), g.group + kGroupAddressBase);
        const int theirs = b.reminder(v, QDate(2026, 3, 22), other + kGroupAddressBase);
        const int doe = b.reminder(v, QDate(2026, 3, 22), g.mother);
        // Another kind of work of the group about the same vaccination is no reminder to move.
        farm.exec(u"insert into JOURNAL (DT, ID_WORK, ID_PASP, ID_OPER) values (?, 1, ?, ?)"_s,
                  {QDate(2026, 3, 22), g.group + kGroupAddressBase, v});
        // Remembers the plain work row so its date can be checked afterwards.
        const int plain = farm.value(u"select max(ID) from JOURNAL"_s).toInt();

        Result<QList<GroupVaccinationDate>> list = readGroupVaccinationDates(farm.dm(), g.group);
        // Two entries: the vaccination made by group() and the one linked here through TBL_LINK.
        QCOMPARE(list->size(), 2);
        QList<GroupVaccinationDate> edited = *list;
        for (GroupVaccinationDate &e : edited) {
            if (e.id == v)
                e.date = QDate(2026, 3, 5);
        }
        // Only v's date was edited, and the call reports 1; valueOr(-1) turns a failure into a
        // mismatch.
        QCOMPARE(saveVaccinationDates(farm.dm(), g.group, edited).valueOr(-1), 1);
        // The next date keeps its 21-day gap: the 5th plus 21 gives the 26th.
        QCOMPARE(farm.value(u"select DTNEXT from VAKCINACII where ID = ?"_s, {v}).toDate(),
                 QDate(2026, 3, 26));
        const auto due = [&farm](int id) {
            return farm.value(u"select DT from JOURNAL where ID = ?"_s, {id}).toDate();
        };
        // Only the reminder addressed to this group follows; the other group's, the doe's and the
        // plain work row stay on the 22nd.
        QCOMPARE(due(mine), QDate(2026, 3, 26));
        QCOMPARE(due(theirs), QDate(2026, 3, 22));
        QCOMPARE(due(doe), QDate(2026, 3, 22));
        QCOMPARE(due(plain), QDate(2026, 3, 22));

        // Without a next date there is none afterwards; an emptied date is refused.
        farm.exec(u"update VAKCINACII set DTNEXT = null where ID = ?"_s, {g.vaccination});
        list = readGroupVaccinationDates(farm.dm(), g.group);
        edited = *list;
        for (GroupVaccinationDate &e : edited) {
            if (e.id == g.vaccination)
                e.date = e.storedDate.addDays(1);
        }
        QCOMPARE(saveVaccinationDates(farm.dm(), g.group, edited).valueOr(-1), 1);
        QVERIFY(
            farm.value(u"select DTNEXT from VAKCINACII where ID = ?"_s, {g.vaccination}).isNull());
        // With no next date to follow, the group's reminder keeps its original day, twenty days
        // ahead.
        QCOMPARE(due(g.reminder), daysAgo(-20));
        // An invalid date on any entry refuses the whole save.
        edited.first().date = QDate();
        const Result<int> refused = saveVaccinationDates(farm.dm(), g.group, edited);
        QVERIFY(!refused.ok());
        QVERIFY(refused.error().contains(u"не указана"_s));
    }
};

} // namespace hutch::test

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(hutch::test::TestDistribution)
#include "test_distribution.moc"
