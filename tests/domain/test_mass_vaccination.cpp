// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Mass vaccinations: one row per animal and group under one mass id, their
// reminders and group links, replacing and deleting them.
#include "core/herd_candidates.h"
#include "core/young_stock.h"
#include "farm_builder.h"
#include "young/mass_vaccination.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Date of every mass vaccination these tests save; the default next date in massOf, 2025-10-07,
// lies 180 days after it, the same 180 that is passed to b.vaccine.
const QDate kDay(2025, 4, 10);

/** Three animals and two young groups in the herd, one more animal that stays untouched. */
struct SmallHerd
{
    // The ticked adults are the buck, the doe that kindled the litter and one more doe. The
    // replacing test takes the last one off to play an animal that has left.
    QList<int> animals;
    // An adult that massOf never includes; the replacing test appends it to the second save, so it
    // gets a row only there.
    int spare = 0;
    // Two groups of 5 and 4 kits from the same litter of 9, the second one created later.
    QList<int> groups;
    int vaccine = 0;
};

// The litter's dates lie 90 and 60 days back, and the groups' 60-day age checked in the candidates
// test counts from the second of them.
SmallHerd smallHerd(FarmBuilder &b)
{
    SmallHerd h;
    const QDate today = QDate::currentDate();
    const int buck = b.animal({.name = u"Барс"_s, .sex = 0});
    const int doe = b.animal({.name = u"Зорька"_s});
    h.animals = {buck, doe, b.animal({.name = u"Ночка"_s})};
    h.spare = b.animal({.name = u"Луна"_s});
    const int litter = b.mating(doe, buck, today.addDays(-90), today.addDays(-60), 9);
    h.groups = {b.youngGroup(litter, doe, today.addDays(-15), 5),
                b.youngGroup(litter, doe, today.addDays(-15), 4)};
    h.vaccine = b.vaccine(u"ВГБК"_s, 180);
    return h;
}

// Tests pass std::nullopt for next to save rows with no next date and no reminders.
MassVaccination massOf(const SmallHerd &h, std::optional<QDate> next = QDate(2025, 10, 7))
{
    return {.date = kDay,
            .vaccineId = h.vaccine,
            .next = next,
            .animals = h.animals,
            .groups = h.groups};
}

// Reads the single value of a count or sum query as an int.
int count(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    return farm.value(sql, params).toInt();
}

} // namespace

class TestMassVaccination : public QObject
{
    Q_OBJECT

private slots:
    void candidatesListAdultsAndGroupsByName()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const SmallHerd h = smallHerd(b);
        // This doe is written off today, so the names check below must not list her.
        b.animal({.name = u"Старая"_s, .writtenOff = QDate::currentDate(), .writeOffReason = 1});
        const Result<RowSet> rows = readHerdCandidates(farm.dm());
        QVERIFY2(rows, qPrintable(rows.error()));
        QStringList names;
        for (int i = 0; i < rows->size(); ++i)
            names.append(rows->value(i, u"IMYA"_s).toString());
        // Sorted by name, both groups appear as Молодняк between Луна and Ночка, which puts the
        // first group row at index 3.
        QCOMPARE(names, (QStringList{u"Барс"_s, u"Зорька"_s, u"Луна"_s, u"Молодняк"_s,
                                     u"Молодняк"_s, u"Ночка"_s}));
        // The newer of the two groups first.
        const int group = 3;
        QCOMPARE(rows->value(group, u"MLD"_s).toInt(), 1);
        QCOMPARE(rows->value(group, u"ID"_s).toInt(), h.groups.at(1));
        QCOMPARE(rows->value(group, u"CNT"_s).toInt(), 4);
        QCOMPARE(rows->value(group, u"STRPOL"_s).toString(), u"---"_s);
        // The age counts from the litter's second date, 60 days back.
        QVERIFY(candidateAgeText(rows->value(group, u"VOZRAST"_s)).endsWith(u"(60 дн)"_s));
        // Row 0 is the buck Барс, created with sex 0.
        QCOMPARE(rows->value(0, u"STRPOL"_s).toString(), u"Самец"_s);
    }

    void ageTextKeepsTheWholeCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        // The lists get the code padded to a fixed width; the padding must not shift it.
        QTest::newRow("3 months 12 days") << u"0312103 "_s << u"3 м. 12 д. (103 дн)"_s;
        // With wider fields the same split gives 33 months, 05 days and a total of 1005 days.
        QTest::newRow("long") << u"33051005"_s << u"33 м. 5 д. (1005 дн)"_s;
        QTest::newRow("no age") << QString() << QString();
        // A code that does not parse gives empty text, as a missing code does.
        QTest::newRow("error") << u"--5     "_s << QString();
    }

    void ageTextKeepsTheWholeCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(candidateAgeText(code), text);
    }

    void savedMassVaccinationIsOneMassId()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const SmallHerd h = smallHerd(b);
        const Result<int> mass = saveMassVaccination(farm.dm(), massOf(h), true);
        QVERIFY2(mass, qPrintable(mass.error()));
        // Three animals plus two groups give five rows that share the returned mass id.
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII where ID_MASS = ?"_s, {*mass}), 5);
        // One link row per group.
        QCOMPARE(count(farm, u"select count(*) from TBL_LINK"_s), 2);
        // Reminders go to the three animals only, on the next date, with the vaccine's name as the
        // note.
        QCOMPARE(count(farm,
                       u"select count(*) from JOURNAL where ID_WORK = 321 and F = 1 and "
                       "DT = ? and NOTE = 'ВГБК'"_s,
                       {QDate(2025, 10, 7)}),
                 3);
        // Groups are addressed in JOURNAL as their id plus kGroupAddressBase; this count shows
        // none of them got a reminder.
        QCOMPARE(
            count(farm, u"select count(*) from JOURNAL where ID_PASP >= ?"_s, {kGroupAddressBase}),
            0);

        const Result<MassMembers> members = readMassMembers(farm.dm(), *mass);
        QVERIFY(members);
        // Members come back as sets, so their order does not matter.
        QCOMPARE(members->animals, QSet<int>(h.animals.begin(), h.animals.end()));
        QCOMPARE(members->groups, QSet<int>(h.groups.begin(), h.groups.end()));

        const Result<RowSet> list = readMassVaccinations(farm.dm());
        // The list holds one row per mass, not one per vaccinated animal or group.
        QCOMPARE(list->size(), 1);
        QCOMPARE(list->value(0, u"ID_MASS"_s).toInt(), *mass);
        QCOMPARE(list->value(0, u"DTNEXT"_s).toDate(), QDate(2025, 10, 7));
        QCOMPARE(list->value(0, u"VAKCINA"_s).toString(), u"ВГБК"_s);
    }

    void vaccineWithoutDaysGivesNoNextDate()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const SmallHerd h = smallHerd(b);
        const Result<int> mass = saveMassVaccination(farm.dm(), massOf(h, std::nullopt), true);
        QVERIFY2(mass, qPrintable(mass.error()));
        // Without a next date all five rows keep DTNEXT empty, and no reminder is written at all.
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII where DTNEXT is null"_s), 5);
        QCOMPARE(count(farm, u"select count(*) from JOURNAL"_s), 0);
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("vaccine");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("message");
        // A vaccine id of 0 counts as no vaccine chosen.
        QTest::newRow("no vaccine") << false << true << kNoMedicineChosen;
        QTest::newRow("nobody ticked") << true << false << kNobodyTreated;
    }

    void refusals()
    {
        QFETCH(bool, vaccine);
        QFETCH(bool, ticked);
        QFETCH(QString, message);
        TestFarm farm;
        FarmBuilder b(farm);
        SmallHerd h = smallHerd(b);
        MassVaccination m = massOf(h);
        if (!vaccine)
            m.vaccineId = 0;
        if (!ticked)
            m.animals.clear(), m.groups.clear();
        QCOMPARE(saveMassVaccination(farm.dm(), m, true).error(), message);
        // A refused save writes no vaccination row.
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII"_s), 0);
    }

    void replacingKeepsTheRecordOfThoseWhoLeft()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        SmallHerd h = smallHerd(b);
        const Result<int> first = saveMassVaccination(farm.dm(), massOf(h), true);
        QVERIFY(first);
        // Since then one animal was written off and one group distributed to the last animal.
        const int gone = h.animals.takeLast();
        farm.exec(u"update PASPORTA set DT_SPIS = current_date, ID_PR_SPIS = 1 where ID = ?"_s,
                  {gone});
        const int left = h.groups.takeLast();
        // Adds a MOLODYE row on the same litter with flag 3 and KOL -4, which equals the removed
        // group's size.
        farm.exec(u"insert into MOLODYE (ID, DT, ID_OPER, KOL, OWN, FLAG, ID_PR_SPIS) select "
                  "gen_id(GEN_DICT_ID, 1), current_date, ID_OPER, -4, OWN, 3, 1 from MOLODYE "
                  "where ID = ?"_s,
                  {left});

        MassVaccination again = massOf(h);
        again.replaces = *first;
        again.animals.append(h.spare);
        const Result<int> second = saveMassVaccination(farm.dm(), again, true);
        QVERIFY2(second, qPrintable(second.error()));
        // The second save covers the two remaining animals, the spare and the one remaining group,
        // which gives 4 rows.
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII where ID_MASS = ?"_s, {*second}), 4);
        // The leavers keep their rows, their link and their reminder; the rest were replaced.
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII where ID_MASS = ?"_s, {*first}), 2);
        // The written-off animal's row stays under the first mass id, and so does the removed
        // group's row, which makes the 2 counted above.
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII where ID_MASS = ? and ID_PASP = ?"_s,
                       {*first, gone}),
                 1);
        QCOMPARE(count(farm,
                       u"select count(*) from TBL_LINK l join VAKCINACII v on v.ID = l.ID_VAKC "
                       "where v.ID_MASS = ? and l.ID_MOLOD = ?"_s,
                       {*first, left}),
                 1);
        // There are two links in all: the removed group's stays under the first mass, and the
        // remaining group's is under the second.
        QCOMPARE(count(farm, u"select count(*) from TBL_LINK"_s), 2);
        // Four reminders remain: three for the second save's animals and the one kept for the
        // written-off animal.
        QCOMPARE(count(farm, u"select count(*) from JOURNAL"_s), 4);
        QCOMPARE(count(farm, u"select count(*) from JOURNAL where ID_PASP = ?"_s, {gone}), 1);
    }

    void deletingRemovesRowsRemindersAndLinks()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const SmallHerd h = smallHerd(b);
        // Two identical saves, so deleting one can be checked against the other staying whole.
        const Result<int> kept = saveMassVaccination(farm.dm(), massOf(h), true);
        const Result<int> mass = saveMassVaccination(farm.dm(), massOf(h), true);
        QVERIFY(kept && mass);
        QVERIFY(deleteMassVaccination(farm.dm(), *mass).ok());
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII where ID_MASS = ?"_s, {*mass}), 0);
        // Only the kept mass's five rows remain.
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII"_s), 5);
        QCOMPARE(count(farm, u"select count(*) from TBL_LINK"_s), 2);
        // The kept mass's three animal reminders remain, while the deleted mass's reminders and
        // links are gone.
        QCOMPARE(count(farm, u"select count(*) from JOURNAL"_s), 3);
        // The young-stock list counts only the links that are left.
        QCOMPARE(count(farm, u"select sum(CNTVAKC) from V_MOLODYE"_s), 2);
    }
};

} // namespace hutch::test

// Runs each private slot as a test without a GUI application.
QTEST_GUILESS_MAIN(hutch::test::TestMassVaccination)
#include "test_mass_vaccination.moc"
