// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/young_stock.h"
#include "database/derived_objects.h"
#include "database/sql_script.h"
#include "farm_builder.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

// Makes std::optional<int> a known Qt meta-type so it can be held in a QVariant.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

/** A doe with a weaned group of 5 that was vaccinated twice, each with its reminders. */
struct Weaning
{
    // Passport ID of the doe that bore and nursed the litter; kitsLeft is read against it.
    int nurse = 0;
    // The group of 5 that gets both vaccinations and their reminders; most tests act on this one.
    int group = 0;
    // Journal IDs of the group's two vaccinations, in the order they were made, oldest first.
    QList<int> vaccinations;
    // A second group of 2 from the same litter, weaned a day after the first and never vaccinated,
    // so tests can check that a change to the first group touches nothing else.
    int otherGroup = 0;
};

// One litter of 8 is split into groups of 5 and 2, so the nurse keeps 1 kit (8 − 5 − 2), the
// figure the undo test starts from.
Weaning buildWeaning(TestFarm &farm)
{
    FarmBuilder b(farm);
    const QDate today = QDate::currentDate();
    Weaning w;
    const int buck = b.animal({.name = u"Бой"_s, .sex = 0});
    w.nurse = b.animal({.name = u"Кормилица"_s});
    // Dates are relative to the current date, so the ages and the order of the groups hold on
    // whatever day the test runs.
    const int litter = b.mating(w.nurse, buck, today.addDays(-90), today.addDays(-60), 8);
    w.group = b.youngGroup(litter, w.nurse, today.addDays(-10), 5);
    // Weaned 9 days ago against 10 for the first group, so this group is the newer one and the
    // list puts it first.
    w.otherGroup = b.youngGroup(litter, w.nurse, today.addDays(-9), 2);
    // The next dates below are set 30 days after each vaccination, matching the 30 passed here.
    const int vaccine = b.vaccine(u"ВГБК"_s, 30);
    for (int i = 0; i < 2; ++i) {
        // Vaccinations 5 and 4 days ago. The animal argument is left empty, so each vaccination
        // belongs to the group alone.
        const int v = b.vaccination(vaccine, today.addDays(-5 + i), today.addDays(25 + i),
                                    std::nullopt, w.group);
        w.vaccinations.append(v);
        // The group's own reminder, and a done one of the same vaccination elsewhere.
        const int own = b.work(321, today.addDays(25 + i), kGroupAddressBase + w.group);
        const int done = b.work(321, today.addDays(25 + i), w.nurse, QString(), true);
        // Ties the vaccination and both reminders together through ID_OPER. The undo tests can
        // then check that only the group's own reminder goes, while the nurse's done one stays.
        farm.exec(u"update journal set F = 1, ID_OPER = ? where ID in (?, ?)"_s, {v, own, done});
    }
    return w;
}

} // namespace

// QtTest suite for the young-stock functions: listing groups, undoing a weaning, setting sex,
// breed and ear code, and deciding which actions a list row allows; each slot builds its own
// TestFarm, so no state carries between slots.
class TestYoungStock : public QObject
{
    Q_OBJECT

private slots:
    // A group from a litter with no buck must still be listed, with a null F and its count of 6.
    // ensureDerivedObjects must also rebuild a V_MOLODYE whose text inner-joins a sire.
    void groupsWithoutARecordedSireAreListed()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const QDate today = QDate::currentDate();
        const int doe = b.animal({.name = u"Мать"_s});
        // Older files hold litters with no buck recorded.
        const int litter = b.mating(doe, 0, today.addDays(-90), today.addDays(-60), 6);
        const int group = b.youngGroup(litter, doe, today.addDays(-10), 6);
        // Reads the list afresh on each call so it reflects the view as it stands after every
        // change; a failed read or an absent group gives false.
        const auto listed = [&farm, group] {
            const Result<RowSet> rows = readYoungStock(farm.dm());
            for (int i = 0; rows && i < rows->size(); ++i) {
                if (rows->value(i, u"ID"_s).toInt() == group)
                    return rows->value(i, u"F"_s).isNull() && rows->value(i, u"KOL"_s).toInt() == 6;
            }
            return false;
        };
        QVERIFY(listed());
        // A file made by this version keeps the text word for word, so the start leaves it alone.
        const QString kept =
            farm.value(u"select RDB$VIEW_SOURCE from RDB$RELATIONS where RDB$RELATION_NAME = "
                       "'V_MOLODYE'"_s)
                .toString();
        // Whitespace is collapsed on both sides so only the words are compared; endsWith is used
        // because RDB$VIEW_SOURCE holds the query text without the statement that creates the
        // view.
        QVERIFY(sqlResource(u"v_molodye.sql"_s).simplified().endsWith(kept.simplified()));

        // A file whose list still requires a sire gets the list mended at the start.
        QString required = sqlResource(u"v_molodye.sql"_s);
        // The extra inner join on pasporta drops every row whose oper.id_f has no passport, which
        // is the case for the buck-less litter above.
        required.replace(u"inner join molodye ml on (oper.id = ml.id_oper)"_s,
                         u"inner join molodye ml on (oper.id = ml.id_oper) "
                         "inner join pasporta sire on (oper.id_f = sire.id)"_s);
        farm.exec(required);
        QVERIFY(!listed());
        // Must run on the write connection and put back the resource text, after which the group
        // shows again.
        QVERIFY(ensureDerivedObjects(farm.dm().writeConnection()).ok());
        QVERIFY(listed());
    }

    // Two groups come back, newest first. Row 1 is the vaccinated group, with CNTVAKC 2, and its
    // vaccinations come newest date first. hasVaccinationPanel is false for a null and for 1, and
    // true for 2.
    void listsGroupsAndTheirVaccinations()
    {
        TestFarm farm;
        const Weaning w = buildWeaning(farm);
        const Result<RowSet> rows = readYoungStock(farm.dm());
        QVERIFY2(rows, qPrintable(rows.error()));
        QCOMPARE(rows->size(), 2);
        QCOMPARE(rows->value(0, u"ID"_s).toInt(), w.otherGroup); // newest first
        QCOMPARE(rows->value(1, u"CNTVAKC"_s).toInt(), 2);
        const Result<RowSet> vaccinations = readGroupVaccinations(farm.dm(), w.group);
        QVERIFY2(vaccinations, qPrintable(vaccinations.error()));
        QCOMPARE(vaccinations->size(), 2);
        // The vaccination of 4 days ago comes before the one of 5 days ago.
        QVERIFY(vaccinations->value(0, u"DT"_s).toDate() > vaccinations->value(1, u"DT"_s).toDate());
        QCOMPARE(vaccinations->value(0, u"VAKCINA"_s).toString(), u"ВГБК"_s);
        QVERIFY(!hasVaccinationPanel(QVariant()));
        QVERIFY(!hasVaccinationPanel(1));
        QVERIFY(hasVaccinationPanel(2));
    }

    // Undoing the group of 5 removes its molodye row, its tbl_link rows and its own reminders, and
    // returns the nurse's ID. Its kits go back to her, so kitsLeft moves from 1 to 6 (1 + 5).
    void undoWeaningReturnsKitsToTheNurse()
    {
        TestFarm farm;
        const Weaning w = buildWeaning(farm);
        QCOMPARE(farm.dm().kitsLeft(w.nurse).value(), 1);
        const Result<int> nurse = undoWeaning(farm.dm(), w.group);
        QVERIFY2(nurse, qPrintable(nurse.error()));
        QCOMPARE(*nurse, w.nurse);
        QCOMPARE(farm.value(u"select count(*) from molodye where id = ?"_s, {w.group}).toInt(), 0);
        QCOMPARE(farm.value(u"select count(*) from tbl_link where id_molod = ?"_s, {w.group}).toInt(), 0);
        QCOMPARE(farm.value(u"select count(*) from journal where id_pasp = ?"_s,
                            {kGroupAddressBase + w.group}).toInt(), 0);
        // Reminders of the same vaccinations that belong to others keep what they were.
        QCOMPARE(farm.value(u"select count(*) from journal where id_pasp = ? and done = 1"_s,
                            {w.nurse}).toInt(), 2);
        // The other group from the same litter stays in place.
        QCOMPARE(farm.value(u"select count(*) from molodye where id = ?"_s, {w.otherGroup}).toInt(), 1);
        QCOMPARE(farm.dm().kitsLeft(w.nurse).value(), 6);
    }

    // A before-delete trigger on molodye that always raises makes undoWeaning fail partway. The
    // undo must then return an error text and leave every link and reminder as it was, including
    // their done state.
    void failedUndoChangesNothing()
    {
        TestFarm farm;
        const Weaning w = buildWeaning(farm);
        farm.exec(u"create exception e_keep 'kept'"_s);
        farm.exec(u"create trigger molodye_keep for molodye before delete as begin exception e_keep; end"_s);
        const Result<int> nurse = undoWeaning(farm.dm(), w.group);
        QVERIFY(!nurse);
        QVERIFY(!nurse.error().isEmpty());
        QCOMPARE(farm.value(u"select count(*) from molodye where id = ?"_s, {w.group}).toInt(), 1);
        // Both vaccinations' links to the group are still there.
        QCOMPARE(farm.value(u"select count(*) from tbl_link where id_molod = ?"_s, {w.group}).toInt(), 2);
        QCOMPARE(farm.value(u"select count(*) from journal where id_pasp = ?"_s,
                            {kGroupAddressBase + w.group}).toInt(), 2);
        // The failed undo marked no reminder done: the only done rows are the nurse's two.
        QCOMPARE(farm.value(u"select count(*) from journal where done = 1"_s).toInt(), 2);
    }

    // Choice 2 stores NULL in pol, and groupSexChoice maps a NULL back to 2, while 0 and 1 keep
    // their value. Passing std::nullopt to setGroupBreed stores NULL in id_poroda.
    void groupSexAndBreedStoreNullForNone()
    {
        TestFarm farm;
        const Weaning w = buildWeaning(farm);
        const int breed = FarmBuilder(farm).breed(u"Бабочка"_s);
        QVERIFY(setGroupSex(farm.dm(), w.group, groupSexFromChoice(1)));
        QCOMPARE(farm.value(u"select pol from molodye where id = ?"_s, {w.group}).toInt(), 1);
        QVERIFY(setGroupSex(farm.dm(), w.group, groupSexFromChoice(2)));
        QVERIFY(farm.value(u"select pol from molodye where id = ?"_s, {w.group}).isNull());
        QCOMPARE(groupSexChoice(QVariant()), 2);
        QCOMPARE(groupSexChoice(0), 0);

        QVERIFY(setGroupBreed(farm.dm(), w.group, breed));
        QCOMPARE(farm.value(u"select id_poroda from molodye where id = ?"_s, {w.group}).toInt(), breed);
        QVERIFY(setGroupBreed(farm.dm(), w.group, std::nullopt));
        QVERIFY(farm.value(u"select id_poroda from molodye where id = ?"_s, {w.group}).isNull());
        // Only the group's opening row changes.
        QVERIFY(farm.value(u"select pol from molodye where id = ?"_s, {w.otherGroup}).isNull());
    }

    // When both parents share a breed, the list offers only the no-breed entry and that breed, so
    // the group's breed 1 is selected at index 1. Otherwise every breed is offered, and breed 2
    // sits at index 2. A group with no breed selects entry 0.
    void breedChoice_data()
    {
        QTest::addColumn<QVariant>("group");
        QTest::addColumn<QVariant>("mother");
        QTest::addColumn<QVariant>("father");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        const QStringList all{kNoBreed, u"Бабочка"_s, u"Фландр"_s};
        QTest::newRow("no breed") << QVariant() << QVariant(1) << QVariant(1) << QString() << all << 0;
        QTest::newRow("parents alike")
            << QVariant(1) << QVariant(1) << QVariant(1) << u"Бабочка"_s
            << QStringList{kNoBreed, u"Бабочка"_s} << 1;
        QTest::newRow("parents differ")
            << QVariant(2) << QVariant(1) << QVariant(2) << u"Фландр"_s << all << 2;
        QTest::newRow("parents unknown")
            << QVariant(2) << QVariant() << QVariant() << u"Фландр"_s << all << 2;
    }

    void breedChoice()
    {
        QFETCH(QVariant, group);
        QFETCH(QVariant, mother);
        QFETCH(QVariant, father);
        QFETCH(QString, name);
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        // IDs 1 and 2 match the breed IDs used in the data rows.
        const QList<Breed> breeds{{1, u"Бабочка"_s}, {2, u"Фландр"_s}};
        const GroupBreedChoice choice = groupBreedChoice(breeds, group, mother, father, name);
        QStringList shown;
        for (const auto &entry : choice.entries)
            shown.append(entry.second);
        QCOMPARE(shown, entries);
        QCOMPARE(choice.selected, selected);
        // The no-breed entry always comes first and its ID member tests false.
        QVERIFY(!choice.entries.first().first);
    }

    // Codes of up to 12 characters, an apostrophe included, are stored as typed, and empty or
    // all-blank input stores NULL. A 13th character or a character outside WIN1251 makes the save
    // fail and leaves the earlier code in place.
    void earCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("apostrophe") << u"Л'12"_s << true << QVariant(u"Л'12"_s);
        QTest::newRow("twelve") << u"123456789012"_s << true << QVariant(u"123456789012"_s);
        QTest::newRow("empty") << QString() << true << QVariant();
        QTest::newRow("blanks only") << u"   "_s << true << QVariant();
        // Twenty blanks are more than the 12 characters the thirteen row shows the field can take,
        // yet they still count as empty and store NULL.
        QTest::newRow("more blanks than the field holds") << QString(20, u' ') << true << QVariant();
        QTest::newRow("thirteen") << u"1234567890123"_s << false << QVariant(u"старый"_s);
        QTest::newRow("outside WIN1251") << u"🐇"_s << false << QVariant(u"старый"_s);
    }

    void earCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, stored);
        QFETCH(QVariant, expected);
        TestFarm farm;
        const Weaning w = buildWeaning(farm);
        // Seeds an earlier code so that a refused save can be seen to leave it untouched.
        farm.exec(u"update molodye set code = 'старый' where id = ?"_s, {w.group});
        const Status saved = setEarCode(farm.dm(), w.group, code);
        QCOMPARE(saved.ok(), stored);
        // A failed save must carry an error text and a successful one must carry none.
        QCOMPARE(saved.error().isEmpty(), stored);
        const QVariant value = farm.value(u"select code from molodye where id = ?"_s, {w.group});
        QCOMPARE(value.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(value.toString(), expected.toString());
    }

    void actionRules()
    {
        TestFarm farm;
        const Weaning w = buildWeaning(farm);
        const RowSet rows = readYoungStock(farm.dm()).value();
        // Finds the vaccinated group's row, whichever order the list comes back in.
        const int row = rows.value(0, u"ID"_s).toInt() == w.group ? 0 : 1;
        YoungRowFacts facts = youngRowFacts(farm.dm(), rows, row).value();
        QVERIFY(facts.present && !facts.hasLaterRows);
        QCOMPARE(facts.vaccinationCount, 2);
        // A kit given a passport: the group cannot be undone any more.
        farm.exec(u"insert into molodye (id, dt, id_oper, kol, own, flag) "
                  "select gen_id(gen_dict_id, 1), current_date, id_oper, -1, own, 2 from molodye where id = ?"_s,
                  {w.group});
        // The same RowSet is passed again, yet the new molodye row is seen, so youngRowFacts reads
        // the database rather than relying only on the rows given.
        facts = youngRowFacts(farm.dm(), rows, row).value();
        QVERIFY(facts.hasLaterRows);
        // With a later row present, undo is refused, while distributing, setting sex and
        // vaccination dates stay allowed.
        YoungActionRules rules = youngActionRules(facts, false, 0);
        QVERIFY(!rules.undoWeaning && rules.distribute && rules.setSex && rules.vaccinationDates);
        QVERIFY(!rules.sucklingList);
        // With true and 3, setting sex and breed is refused and the suckling list is allowed.
        rules = youngActionRules(facts, true, 3);
        QVERIFY(!rules.setSex && !rules.setBreed && rules.sucklingList);
        // A default-constructed YoungRowFacts allows none of distribute, earCode or move.
        rules = youngActionRules(YoungRowFacts(), false, 0);
        QVERIFY(!rules.distribute && !rules.earCode && !rules.move);
    }
};

QTEST_GUILESS_MAIN(TestYoungStock)
#include "test_young_stock.moc"
