// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Weighings with their gains, and vaccinations with their next dates and
// reminders, of an animal and of a doe's sucklings.
#include "core/work_types.h"
#include "core/young_stock.h"
#include "database/write_transaction.h"
#include "farm_builder.h"
#include "young/weighing_vaccination.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// A fixed date keeps the computed next dates exact: 21 days after it is 22 March.
const QDate kMarch1(2025, 3, 1);
// Born before every date the tests write for them.
const QDate kBorn(2024, 6, 1);

/** A doe nursing her own six kits and five fostered in from two other does' litters. */
struct NursingDoe
{
    // Passport id of the nursing doe.
    int doe = 0;
    // The doe's own litter. The fostered kits are joined to it as well.
    int litter = 0;
    // Litter of the first giving doe, 2 of whose kits were fostered in.
    int fromX = 0;
    // Litter of the second giving doe, 3 of whose kits were fostered in.
    int fromY = 0;
};

// The own litter was kindled 15 days ago with 6 kits. Litter X was kindled 16 days ago with 8, and
// litter Y 14 days ago with 7. 2 kits came from X and 3 from Y, so the doe nurses 6 + 2 + 3 = 11.
// These dates are relative to today, while the vaccinations are dated from the fixed kMarch1.
NursingDoe nursingDoe(FarmBuilder &b)
{
    const QDate today = QDate::currentDate();
    const int buck = b.animal({.name = u"Барс"_s, .sex = 0, .born = kBorn});
    NursingDoe n;
    n.doe = b.animal({.name = u"Зорька"_s, .born = kBorn});
    const int x = b.animal({.name = u"Ночка"_s, .born = kBorn});
    const int y = b.animal({.name = u"Луна"_s, .born = kBorn});
    n.litter = b.mating(n.doe, buck, today.addDays(-45), today.addDays(-15), 6);
    n.fromX = b.mating(x, buck, today.addDays(-46), today.addDays(-16), 8);
    n.fromY = b.mating(y, buck, today.addDays(-44), today.addDays(-14), 7);
    b.fostering(n.fromX, n.litter, 2, today.addDays(-13));
    b.fostering(n.fromY, n.litter, 3, today.addDays(-12));
    return n;
}

// Reads a single number, and a null result reads as 0.
int count(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    return farm.value(sql, params).toInt();
}

} // namespace

class TestWeighingVaccination : public QObject
{
    Q_OBJECT

private slots:
    // Weighings on 1, 9 and 21 March give 2000, 2500 and 2400 grams. Rows come newest first. Row 0
    // gains -100 over 12 days, and row 1 gains 500 over 8 days. The first weighing has nothing
    // before it, so its gain and days are null.
    void weighingsShowTheirGain()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int animal = b.animal({.name = u"Бой"_s, .sex = 0, .born = kBorn});
        QVERIFY(addWeighing(farm.dm(), animal, kMarch1, 2000).ok());
        QVERIFY(addWeighing(farm.dm(), animal, kMarch1.addDays(8), 2500).ok());
        QVERIFY(addWeighing(farm.dm(), animal, kMarch1.addDays(20), 2400).ok());

        const Result<RowSet> rows = readWeighings(farm.dm(), animal);
        QVERIFY(rows);
        QCOMPARE(rows->size(), 3);
        QCOMPARE(rows->value(0, u"PRIV"_s).toInt(), -100);
        QCOMPARE(rows->value(0, u"DN"_s).toInt(), 12);
        QCOMPARE(rows->value(1, u"PRIV"_s).toInt(), 500);
        QCOMPARE(rows->value(1, u"DN"_s).toInt(), 8);
        QVERIFY(rows->value(2, u"PRIV"_s).isNull());
        QVERIFY(rows->value(2, u"DN"_s).isNull());
        // Totals run from the first weighing to the last: 2400 - 2000 = 400 grams over 20 days.
        const WeighingTotals totals = weighingTotals(*rows);
        QCOMPARE(totals.gain, 400);
        QCOMPARE(totals.days, 20);
    }

    void weighingIsChangedAndDeleted()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int animal = b.animal({.name = u"Бой"_s, .sex = 0, .born = kBorn});
        const Result<int> id = addWeighing(farm.dm(), animal, kMarch1, 2000);
        QVERIFY(id);
        // The same id takes both a new date and a new weight.
        QVERIFY(changeWeighing(farm.dm(), *id, kMarch1.addDays(1), 2100).ok());
        QCOMPARE(farm.value(u"select VES from VESA where ID = ?"_s, {*id}).toInt(), 2100);
        QCOMPARE(farm.value(u"select DT from VESA where ID = ?"_s, {*id}).toDate(),
                 kMarch1.addDays(1));
        QVERIFY(deleteWeighing(farm.dm(), *id).ok());
        QCOMPARE(count(farm, u"select count(*) from VESA"_s), 0);
    }

    // Both limits are inclusive. Refusal starts one gram beyond either limit.
    void weightOutsideTheLimitsIsRefused_data()
    {
        QTest::addColumn<int>("grams");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("below") << kMinWeight - 1 << false;
        QTest::newRow("lowest") << kMinWeight << true;
        QTest::newRow("highest") << kMaxWeight << true;
        QTest::newRow("above") << kMaxWeight + 1 << false;
    }

    void weightOutsideTheLimitsIsRefused()
    {
        QFETCH(int, grams);
        QFETCH(bool, accepted);
        TestFarm farm;
        FarmBuilder b(farm);
        const int animal = b.animal({.name = u"Бой"_s, .sex = 0, .born = kBorn});
        QCOMPARE(addWeighing(farm.dm(), animal, kMarch1, grams).ok(), accepted);
        // A refused weight leaves no VESA row.
        QCOMPARE(count(farm, u"select count(*) from VESA"_s), accepted ? 1 : 0);
    }

    void vaccinationGetsItsNextDateAndReminder_data()
    {
        QTest::addColumn<bool>("remind");
        QTest::addColumn<std::optional<int>>("days");
        QTest::addColumn<QDate>("next");
        QTest::newRow("21 days, reminded") << true << std::optional<int>(21) << QDate(2025, 3, 22);
        QTest::newRow("empty days are 30") << true << std::optional<int>() << QDate(2025, 3, 31);
        // With reminders off, the next date is still set; only the journal row is left out.
        QTest::newRow("reminders off") << false << std::optional<int>(21) << QDate(2025, 3, 22);
    }

    void vaccinationGetsItsNextDateAndReminder()
    {
        QFETCH(bool, remind);
        QFETCH(std::optional<int>, days);
        QFETCH(QDate, next);
        TestFarm farm;
        FarmBuilder b(farm);
        const int animal = b.animal({.name = u"Бой"_s, .sex = 0, .born = kBorn});
        // The vaccine carries 180, yet empty days give 1 March + 30 = 31 March, so the next date
        // does not come from that value.
        const int vaccine = b.vaccine(u"ВГБК"_s, 180);
        const Result<int> id = addVaccination(
            farm.dm(), {.animalId = animal, .vaccineId = vaccine, .date = kMarch1, .days = days},
            remind);
        QVERIFY2(id, qPrintable(id.error()));
        QCOMPARE(farm.value(u"select DTNEXT from VAKCINACII where ID = ?"_s, {*id}).toDate(), next);
        // An animal's own vaccination has a null ID_OPER. Sucklings' rows carry a litter id there.
        QVERIFY(farm.value(u"select ID_OPER from VAKCINACII where ID = ?"_s, {*id}).isNull());
        QCOMPARE(count(farm, u"select count(*) from JOURNAL"_s), remind ? 1 : 0);
        if (remind) {
            // The reminder is for the next vaccination, on the next date. It is addressed to the
            // animal, points at the vaccination row and is noted with the vaccine's name.
            QCOMPARE(count(farm,
                           u"select count(*) from JOURNAL where ID_WORK = ? and DT = ? and "
                           "ID_PASP = ? and ID_OPER = ? and NOTE = 'ВГБК' and F = 1"_s,
                           {worktype::kNextVaccination, next, animal, *id}),
                     1);
        }
    }

    void sucklingVaccinationCoversEveryBatch()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const NursingDoe n = nursingDoe(b);
        const int vaccine = b.vaccine(u"ВГБК"_s, 21);
        // latestLitter is the doe's own litter even though Y's, kindled 14 days ago, is younger.
        // Only her own matings count.
        QCOMPARE(readSucklingState(farm.dm(), n.doe)->kitsNow, 11);
        QCOMPARE(readSucklingState(farm.dm(), n.doe)->latestLitter, n.litter);

        const Result<int> last = addVaccination(farm.dm(),
                                                {.animalId = n.doe,
                                                 .vaccineId = vaccine,
                                                 .date = kMarch1,
                                                 .days = 21,
                                                 .sucklings = true},
                                                true);
        QVERIFY2(last, qPrintable(last.error()));
        const Result<RowSet> rows = farm.dm().select(
            u"select ID_OPER from VAKCINACII where ID_PASP = ? order by ID_OPER"_s, {n.doe});
        // One row is written for each litter among her sucklings: her own, X and Y.
        QCOMPARE(rows->size(), 3);
        QList<int> litters;
        for (int i = 0; i < rows->size(); ++i)
            litters.append(rows->value(i, 0).toInt());
        QList<int> expected{n.litter, n.fromX, n.fromY};
        // The rows come sorted by ID_OPER, so the expected ids are sorted the same way.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(litters, expected);
        // The three rows share a single reminder. Its note prefixes the vaccine name, and it
        // points at the id returned last.
        QCOMPARE(count(farm, u"select count(*) from JOURNAL"_s), 1);
        QCOMPARE(farm.value(u"select NOTE from JOURNAL"_s).toString(), u"КРОЛЬЧАТА/ВГБК"_s);
        QCOMPARE(farm.value(u"select ID_OPER from JOURNAL"_s).toInt(), *last);

        // Only the doe's own litter is hers to change; the fostered-in kits' rows show so.
        const Result<AnimalVaccinations> list = readAnimalVaccinations(farm.dm(), n.doe);
        QVERIFY(list);
        // Counts the rows of her own litter, of which exactly one is expected.
        int own = 0;
        for (int i = 0; i < list->rows.size(); ++i) {
            const bool mine = list->rows.value(i, u"ID_OPER"_s).toInt() == n.litter;
            own += mine;
            QCOMPARE(canCorrectVaccination(list->rows, i), mine);
            QCOMPARE(canDeleteVaccination(*list, i), mine);
            // An own row shows the kindling date 15 days back in dd.MM.yyyy form. A fostered row
            // shows the fixed text instead.
            QCOMPARE(kindlingText(list->rows, i),
                     mine ? QDate::currentDate().addDays(-15).toString(u"dd.MM.yyyy"_s)
                          : u"не свои"_s);
        }
        QCOMPARE(own, 1);
    }

    // With no kits, a sucklings vaccination becomes an ordinary row with a null ID_OPER and an
    // unprefixed note.
    void sucklingVaccinationWithoutKitsIsTheDoesOwn()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Зорька"_s, .born = kBorn});
        const int vaccine = b.vaccine(u"ВГБК"_s, 21);
        const Result<int> id = addVaccination(
            farm.dm(),
            {.animalId = doe, .vaccineId = vaccine, .date = kMarch1, .days = 21, .sucklings = true},
            true);
        QVERIFY(id);
        QVERIFY(farm.value(u"select ID_OPER from VAKCINACII where ID = ?"_s, {*id}).isNull());
        QCOMPARE(farm.value(u"select NOTE from JOURNAL where ID_OPER = ?"_s, {*id}).toString(),
                 u"ВГБК"_s);
    }

    void correctionMovesOnlyTheAnimalsReminder_data()
    {
        QTest::addColumn<bool>("remind");
        QTest::addColumn<std::optional<int>>("days");
        QTest::addColumn<int>("reminders"); // the doe's own, after the correction
        // 3 March + 14 days makes the new next date 17 March.
        QTest::newRow("re-dated and renamed") << true << std::optional<int>(14) << 1;
        // Empty days give 3 March + 30 = 2 April.
        QTest::newRow("empty days are 30") << true << std::optional<int>() << 1;
        QTest::newRow("reminders off: removed") << false << std::optional<int>(14) << 0;
    }

    void correctionMovesOnlyTheAnimalsReminder()
    {
        QFETCH(bool, remind);
        QFETCH(std::optional<int>, days);
        QFETCH(int, reminders);
        TestFarm farm;
        FarmBuilder b(farm);
        const NursingDoe n = nursingDoe(b);
        const int first = b.vaccine(u"ВГБК"_s, 21);
        const int second = b.vaccine(u"Миксоматоз"_s, 90);
        const Result<int> id = addVaccination(
            farm.dm(), {.animalId = n.doe, .vaccineId = first, .date = kMarch1, .days = 21}, true);
        QVERIFY(id);
        // A group weaned from her took a copy of the reminder, dated as it was then.
        const int group = b.youngGroup(n.litter, n.doe, QDate::currentDate(), 4);
        // The group's journal copy is addressed by kGroupAddressBase plus the group id and dated
        // 22 March, the date from before the correction.
        farm.exec(u"insert into JOURNAL (DT, ID_WORK, ID_PASP, NOTE, ID_OPER, F) "
                  "values (?, 321, ?, 'ВГБК', ?, 1)"_s,
                  {QDate(2025, 3, 22), kGroupAddressBase + group, *id});

        const QDate date = kMarch1.addDays(2);
        const Status corrected = correctVaccination(
            farm.dm(), *id, {.animalId = n.doe, .vaccineId = second, .date = date, .days = days},
            remind);
        QVERIFY2(corrected, qPrintable(corrected.error()));
        // Mirrors the 30-day default for empty days: 3 March + 14, or + 30 when days is empty.
        const QDate next = date.addDays(days.value_or(30));
        QCOMPARE(farm.value(u"select DTNEXT from VAKCINACII where ID = ?"_s, {*id}).toDate(), next);
        QCOMPARE(farm.value(u"select ID_VAKCINA from VAKCINACII where ID = ?"_s, {*id}).toInt(),
                 second);
        // With reminders off, the correction removes the doe's reminder, leaving 0.
        QCOMPARE(count(farm, u"select count(*) from JOURNAL where ID_PASP = ?"_s, {n.doe}),
                 reminders);
        if (reminders) {
            QCOMPARE(farm.value(u"select DT from JOURNAL where ID_PASP = ?"_s, {n.doe}).toDate(),
                     next);
            QCOMPARE(
                farm.value(u"select NOTE from JOURNAL where ID_PASP = ?"_s, {n.doe}).toString(),
                u"Миксоматоз"_s);
        }
        // The correction changes only the doe's reminder, so the group's copy keeps 22 March.
        QCOMPARE(
            farm.value(u"select DT from JOURNAL where ID_PASP = ?"_s, {kGroupAddressBase + group})
                .toDate(),
            QDate(2025, 3, 22));
    }

    void vaccinationWithoutNextDateShowsNoDays()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int animal = b.animal({.name = u"Бой"_s, .sex = 0, .born = kBorn});
        const int vaccine = b.vaccine(u"Йод"_s);
        // The first vaccination has no next date. The second, a day later, is due on 16 March.
        b.vaccination(vaccine, kMarch1, {}, animal);
        b.vaccination(vaccine, kMarch1.addDays(1), kMarch1.addDays(15), animal);
        const Result<AnimalVaccinations> list = readAnimalVaccinations(farm.dm(), animal);
        // Rows come newest first. Days are counted from the vaccination date, not from today: 16 -
        // 2 = 14.
        QCOMPARE(daysToNext(list->rows, 0), std::optional<int>(14));
        QCOMPARE(daysToNext(list->rows, 1), std::optional<int>());
    }

    void deletionRules()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const NursingDoe n = nursingDoe(b);
        const int vaccine = b.vaccine(u"ВГБК"_s, 21);
        const Result<int> own = addVaccination(
            farm.dm(), {.animalId = n.doe, .vaccineId = vaccine, .date = kMarch1}, true);
        const Result<int> sucklings = addVaccination(
            farm.dm(),
            {.animalId = n.doe, .vaccineId = vaccine, .date = kMarch1, .sucklings = true}, true);
        QVERIFY(own && sucklings);
        // The sucklings call wrote three rows. These two pick out the X row and the doe's own
        // litter row.
        const int fostered =
            farm.value(u"select ID from VAKCINACII where ID_OPER = ?"_s, {n.fromX}).toInt();
        const int ownLitter =
            farm.value(u"select ID from VAKCINACII where ID_OPER = ?"_s, {n.litter}).toInt();
        const int group = b.youngGroup(n.litter, n.doe, QDate::currentDate(), 4);
        // Linking the own-litter row to a weaned group is what makes its deletion refused.
        farm.exec(u"insert into TBL_LINK (ID_VAKC, ID_MOLOD) values (?, ?)"_s, {ownLitter, group});

        QCOMPARE(deleteVaccination(farm.dm(), ownLitter).error(), kTakenOverByGroup);
        QCOMPARE(deleteVaccination(farm.dm(), fostered).error(), kNotOwnSucklings);
        QCOMPARE(correctVaccination(farm.dm(), fostered,
                                    {.animalId = n.doe, .vaccineId = vaccine, .date = kMarch1},
                                    true)
                     .error(),
                 kNotOwnSucklings);
        // Nothing was removed: 1 own row plus 3 sucklings rows remain.
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII"_s), 4);

        QVERIFY(deleteVaccination(farm.dm(), *own).ok());
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII"_s), 3);
        QCOMPARE(count(farm, u"select count(*) from JOURNAL where ID_OPER = ?"_s, {*own}), 0);
        // Deleting her own vaccination also removes its reminder. Only the sucklings' single
        // reminder is left.
        QCOMPARE(count(farm, u"select count(*) from JOURNAL"_s), 1);
    }

    void refusalLeavesTheRunningTransactionUnusable()
    {
        // A larger operation composing these writes cannot commit half of a refused one.
        TestFarm farm;
        FarmBuilder b(farm);
        const int animal = b.animal({.name = u"Бой"_s, .sex = 0, .born = kBorn});
        // Both writes go through one open WriteTransaction, not through separate calls on the
        // DataManager.
        WriteTransaction tx(farm.dm().writeConnection());
        QVERIFY(addWeighing(tx, animal, kMarch1, 2000).ok());
        // Vaccine id 0 names no vaccine created here, so the write is refused.
        QVERIFY(!addVaccination(tx, {.animalId = animal, .vaccineId = 0, .date = kMarch1}, true));
        // The refusal leaves the transaction unable to commit, so the earlier weighing is lost as
        // well.
        QVERIFY(!tx.commit().ok());
        QCOMPARE(count(farm, u"select count(*) from VESA"_s), 0);
    }
};

} // namespace hutch::test

// Runs the test slots without creating a GUI application.
QTEST_GUILESS_MAIN(hutch::test::TestWeighingVaccination)
#include "test_weighing_vaccination.moc"
