// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/young_stock.h"
#include "database/write_transaction.h"
#include "farm/work_plan.h"
#include "farm_builder.h"
#include "reference/reference_book.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Fixed once when the test binary starts, so every date built from it and the "today" passed to
// the list readers refer to the same day.
const QDate kToday = QDate::currentDate();

// Looks up a work type by its exact name in VID_RABOT. A name with no row gives a null value,
// whose toInt() is 0.
int typeId(TestFarm &farm, const QString &name)
{
    return farm.value(u"select ID from VID_RABOT where RABOTA = ?"_s, {name}).toInt();
}

// Collects the ID column in row order, so comparing the result with a QList checks order as well
// as membership.
QList<int> ids(const RowSet &rows)
{
    QList<int> out;
    for (int i = 0; i < rows.size(); ++i)
        out << rows.value(i, u"ID"_s).toInt();
    return out;
}

// Unwraps readPlannedWorks and aborts the whole run with the query's error text if it fails.
// Callers can then use the rows without checking.
RowSet planned(TestFarm &farm, const QDate &today = kToday)
{
    Result<RowSet> rows = readPlannedWorks(farm.dm(), today);
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    return *rows;
}

// Does the same for readDoneAndOverdueWorks. `days` is the look-back window passed straight
// through; the tests use 30, 60 and 90.
RowSet doneAndOverdue(TestFarm &farm, int days, const QDate &today = kToday)
{
    Result<RowSet> rows = readDoneAndOverdueWorks(farm.dm(), days, today);
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    return *rows;
}

// Counts every JOURNAL row. Tests compare it before and after a refused write to show that nothing
// was left behind.
int journalCount(TestFarm &farm)
{
    return farm.value(u"select count(*) from JOURNAL"_s).toInt();
}

/** Makes the database refuse writing a journal row of that address, as a failing disk would. */
void refuseAddress(TestFarm &farm, int address)
{
    // The exception name is fixed, and each test calls this helper at most once on its own fresh
    // farm. The trigger covers insert, update and delete, and coalesce takes new.ID_PASP or, on
    // delete, old.ID_PASP. So deleting a row of that address is refused as well as writing one.
    farm.exec(u"create exception E_REFUSED 'Отказано'"_s);
    farm.exec(
        u"create trigger T_REFUSE for JOURNAL before insert or update or delete as "
        "begin if (coalesce(new.ID_PASP, old.ID_PASP) = %1) then exception E_REFUSED; end"_s.arg(
            address));
}

/**
 * A farm with every kind of address a work can have: an animal with ear code
 * in a typed cage, one without code or cage, a written-off one, a listed
 * group, a group given out to the last kit, and a litter by insemination.
 */
struct Addresses
{
    int coded = 0;
    int plain = 0;
    int gone = 0;
    // group, emptied and inseminated hold kGroupAddressBase plus a young-stock group ID. coded,
    // plain and gone hold passport IDs as they are.
    int group = 0;
    int emptied = 0;
    int inseminated = 0;
};

Addresses buildAddresses(TestFarm &farm)
{
    FarmBuilder b(farm);
    Addresses a;
    // The typed cage has the cage type "Маточная", so its KLETKA text is expected to carry the
    // type in parentheses. The bare cage has no type.
    const int typed = b.cage(u"7"_s, b.cageType(u"Маточная"_s));
    const int bare = b.cage(u"8"_s);
    a.coded = b.animal({.name = u"Белка"_s, .cageId = typed, .code = u"К-1"_s});
    a.plain = b.animal({.name = u"Ночка"_s});
    // Written off three days ago while in the bare cage. The lists are expected to keep its name
    // but show no cage.
    a.gone = b.animal(
        {.name = u"Ушла"_s, .cageId = bare, .writtenOff = kToday.addDays(-3), .writeOffReason = 1});
    const int buck = b.animal({.name = u"Гром"_s, .sex = 0});
    // Litter of eight from the coded doe and the buck, from which the two groups below are taken.
    const int litter = b.mating(a.coded, buck, kToday.addDays(-80), kToday.addDays(-50), 8);
    a.group = kGroupAddressBase + b.youngGroup(litter, a.coded, kToday, 5, bare);
    const int emptied = b.youngGroup(litter, a.coded, kToday, 3, typed);
    // The row with KOL -3 and FLAG 3 takes all three kits out of the emptied group, so its KOL sum
    // becomes 0 while the group row remains.
    farm.exec(u"insert into MOLODYE (ID, DT, ID_OPER, KOL, OWN, FLAG) "
              "values (gen_id(GEN_DICT_ID, 1), ?, ?, -3, ?, 3)"_s,
              {kToday, litter, emptied});
    a.emptied = kGroupAddressBase + emptied;
    // Father 0, so the six-kit litter has no buck. Its group is the inseminated address.
    const int ai = b.mating(a.plain, 0, kToday.addDays(-80), kToday.addDays(-50), 6);
    a.inseminated = kGroupAddressBase + b.youngGroup(ai, a.plain, kToday, 6, bare);
    return a;
}

} // namespace

// Each slot builds its own TestFarm, so no rows or triggers carry from one test to the next.
class TestWorkPlan : public QObject
{
    Q_OBJECT

private slots:
    // Each row puts one journal entry at today − daysAgo and states whether the planned list and
    // the 30-day done/overdue list should show it. For "Случка" the entry stays planned through
    // its third day and becomes overdue on the fourth.
    void listsByGrace_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("inPlanned");
        QTest::addColumn<bool>("inOverdue");
        // "Случка" has a grace of 3 days.
        QTest::newRow("typed, grace ends today") << u"Случка"_s << 3 << false << true << false;
        QTest::newRow("typed, grace ran out") << u"Случка"_s << 4 << false << false << true;
        QTest::newRow("typed, tomorrow") << u"Случка"_s << -1 << false << true << false;
        // The untyped rows expect planned through 5 days back and overdue from 4 days back. So at
        // 4 and 5 days the entry appears in both lists.
        QTest::newRow("untyped, 2 days ago") << QString() << 2 << false << true << false;
        QTest::newRow("untyped, 4 days ago: both") << QString() << 4 << false << true << true;
        QTest::newRow("untyped, 5 days ago: both") << QString() << 5 << false << true << true;
        QTest::newRow("untyped, 6 days ago") << QString() << 6 << false << false << true;
        // A type with a NULL DELAY is planned only on its own day and counts as overdue from the
        // next day.
        QTest::newRow("type without delay, today") << u"Без срока"_s << 0 << false << true << false;
        QTest::newRow("type without delay, yesterday")
            << u"Без срока"_s << 1 << false << false << true;
        // A done entry never appears as planned. It shows in the done list while inside the
        // window; 29 days back is still inside 30.
        QTest::newRow("done today") << u"Случка"_s << 0 << true << false << true;
        QTest::newRow("done 29 days ago") << QString() << 29 << true << false << true;
        // At 31 days an open entry has fallen out of the 30-day window, so neither list shows it.
        QTest::newRow("overdue 31 days ago") << QString() << 31 << false << false << false;
    }

    void listsByGrace()
    {
        QFETCH(QString, type);
        QFETCH(int, daysAgo);
        QFETCH(bool, done);
        QFETCH(bool, inPlanned);
        QFETCH(bool, inOverdue);
        TestFarm farm;
        // Adds the type without a delay that two data rows name. The other types already exist in
        // the TestFarm.
        farm.exec(u"insert into VID_RABOT (ID, RABOTA, DELAY) values (900, 'Без срока', null)"_s);
        // An empty type becomes a null Int variant, so ID_WORK is stored as SQL NULL rather than
        // 0.
        const QVariant work =
            type.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(typeId(farm, type));
        farm.exec(u"insert into JOURNAL (DT, ID_WORK, NOTE, DONE) values (?, ?, 'x', ?)"_s,
                  {kToday.addDays(-daysAgo), work, done ? 1 : 0});
        QCOMPARE(planned(farm).size(), inPlanned ? 1 : 0);
        QCOMPARE(doneAndOverdue(farm, 30).size(), inOverdue ? 1 : 0);
    }

    // One done work 40 days old: outside a 30-day window, inside 60 and 90.
    void doneListPeriod_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("shown");
        QTest::newRow("30 дней") << 30 << false;
        QTest::newRow("60 дней") << 60 << true;
        QTest::newRow("90 дней") << 90 << true;
    }

    void doneListPeriod()
    {
        QFETCH(int, days);
        QFETCH(bool, shown);
        TestFarm farm;
        FarmBuilder(farm).work(typeId(farm, u"Случка"_s), kToday.addDays(-40), 0, {}, true);
        QCOMPARE(doneAndOverdue(farm, days).size(), shown ? 1 : 0);
    }

    // All three works share one type so that only their dates differ. The two lists must order by
    // date in opposite directions.
    void listsOrderAndDaysTo()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int type = typeId(farm, u"Бонитировка"_s);
        const int later = b.work(type, kToday.addDays(2), 0);
        const int today = b.work(type, kToday, 0);
        const int earlier = b.work(type, kToday.addDays(-3), 0);
        const RowSet rows = planned(farm);
        // The planned list is ascending by date: today − 3, today, today + 2.
        QCOMPARE(ids(rows), (QList<int>{earlier, today, later}));
        // DAYSDO is text here: a signed day count, or "сегодня" for today. It is trimmed so that
        // padding in the query result does not matter.
        QCOMPARE(rows.value(0, u"DAYSDO"_s).toString().trimmed(), u"-3"_s);
        QCOMPARE(rows.value(1, u"DAYSDO"_s).toString().trimmed(), u"сегодня"_s);
        QCOMPARE(rows.value(2, u"DAYSDO"_s).toString().trimmed(), u"2"_s);
        // The earliest row, dated today − 3, is expected to have DDD at today + 7, ten days past
        // its date.
        QCOMPARE(rows.value(0, u"DDD"_s).toDate(), kToday.addDays(7));

        farm.exec(u"update JOURNAL set DONE = 1"_s);
        const RowSet done = doneAndOverdue(farm, 30);
        // The done list runs the other way, newest date first. Its DAYSDO reads as a number, and
        // DONE2 is 1 for done rows.
        QCOMPARE(ids(done), (QList<int>{later, today, earlier}));
        QCOMPARE(done.value(1, u"DAYSDO"_s).toInt(), 0);
        QCOMPARE(done.value(2, u"DONE2"_s).toInt(), 1);
    }

    void animalsGroupsAndCages()
    {
        TestFarm farm;
        const Addresses a = buildAddresses(farm);
        FarmBuilder b(farm);
        const int type = typeId(farm, u"Взвешивание"_s);
        QHash<int, int> work;
        // One work per kind of address, kept by address so each row can be found by its work ID.
        for (const int address : {a.coded, a.plain, a.gone, a.group, a.emptied, a.inseminated})
            work[address] = b.work(type, kToday, address);
        // Created with address 0 and then set to NULL, so this row has no address at all.
        const int none = b.work(type, kToday, 0);
        farm.exec(u"update JOURNAL set ID_PASP = null where ID = ?"_s, {none});

        const RowSet rows = planned(farm);
        // Finds a row by its work ID, because all seven rows share a date and their order among
        // themselves is not what is checked.
        const auto cell = [&](int id, const QString &field) {
            return rows.value(ids(rows).indexOf(id), field).toString();
        };
        // In the planned list an animal with an ear code shows it in parentheses, and a typed cage
        // shows its type.
        QCOMPARE(cell(work[a.coded], u"IMYA"_s), u"Белка (К-1)"_s);
        QCOMPARE(cell(work[a.coded], u"KLETKA"_s), u"7 (Маточная)"_s);
        QCOMPARE(cell(work[a.plain], u"IMYA"_s), u"Ночка"_s);
        QCOMPARE(cell(work[a.plain], u"KLETKA"_s), QString());
        // A written-off animal keeps its name but has no cage. An emptied group has no cage
        // either.
        QCOMPARE(cell(work[a.gone], u"IMYA"_s), u"Ушла"_s);
        QCOMPARE(cell(work[a.gone], u"KLETKA"_s), QString());
        // A group row shows the fixed name "Молодняк" and the number of its cage.
        QCOMPARE(cell(work[a.group], u"IMYA"_s), u"Молодняк"_s);
        QCOMPARE(cell(work[a.group], u"KLETKA"_s), u"8"_s);
        QCOMPARE(cell(work[a.emptied], u"KLETKA"_s), QString());
        QCOMPARE(cell(none, u"IMYA"_s), QString());

        farm.exec(u"update JOURNAL set DONE = 1"_s);
        const RowSet done = doneAndOverdue(farm, 30);
        // The done list gives the name without the ear code. A group there has a NULL name but
        // still shows its cage.
        QCOMPARE(done.value(ids(done).indexOf(work[a.coded]), u"IMYA"_s).toString(), u"Белка"_s);
        QVERIFY(done.value(ids(done).indexOf(work[a.group]), u"IMYA"_s).isNull());
        QCOMPARE(done.value(ids(done).indexOf(work[a.group]), u"KLETKA"_s).toString(), u"8"_s);
    }

    // The lists reach cages through the keys instead of the herd and young-stock
    // views; on every kind of address they must show what the views show.
    void cagesAsTheViewsShowThem()
    {
        TestFarm farm;
        const Addresses a = buildAddresses(farm);
        FarmBuilder b(farm);
        const int type = typeId(farm, u"Дезинфекция"_s);
        for (const int address : {a.coded, a.plain, a.gone, a.group, a.emptied, a.inseminated}) {
            // Per address, one open work from yesterday and one done work ten days back. Every
            // kind of address is therefore checked in both lists.
            b.work(type, kToday.addDays(-1), address);
            b.work(type, kToday.addDays(-10), address, {}, true);
        }
        // The reference query takes IDs below 10000000 from V_GLAVNY and, for the rest, subtracts
        // 10000000 to look them up in V_MOLODYE.
        const QString viaViews =
            u"select j.ID, iif(j.ID_PASP < 10000000,"
            " (select KLETKA from V_GLAVNY where ID = j.ID_PASP),"
            " (select KLETKA from V_MOLODYE where ID = j.ID_PASP - 10000000)) KLETKA "
            "from JOURNAL j order by j.ID"_s;
        const Result<RowSet> expected = farm.dm().select(viaViews);
        QVERIFY(expected);
        RowSet shown = planned(farm);
        const RowSet done = doneAndOverdue(farm, 30);
        // The two lists are joined because the comparison covers every journal row, wherever it is
        // shown.
        for (int i = 0; i < done.size(); ++i)
            shown.appendRow(done.row(i));
        // Equal sizes, together with each distinct expected ID being found, mean each journal row
        // is shown exactly once across both lists.
        QCOMPARE(shown.size(), expected->size());
        for (int i = 0; i < expected->size(); ++i) {
            const int row = ids(shown).indexOf(expected->value(i, 0).toInt());
            QVERIFY(row >= 0);
            QCOMPARE(shown.value(row, u"KLETKA"_s).toString(), expected->value(i, 1).toString());
        }
    }

    void addForPickedAnimalsInOneTransaction()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const QList<int> animals{b.animal({.name = u"А"_s}), b.animal({.name = u"Б"_s}),
                                 b.animal({.name = u"В"_s})};
        const int type = typeId(farm, u"Взвешивание"_s);
        // The entry holds the date, the chosen type ID, the typed text and the note; the chosen ID
        // is set here.
        const WorkEntry entry{kToday.addDays(1), type, u"Взвешивание"_s, u"до кормления"_s};
        // One row is expected per picked animal, and the returned IDs follow the order of
        // `animals`, as the loop's at(i) checks.
        const Result<QList<int>> added = addWorks(farm.dm(), entry, animals);
        QVERIFY2(added, qPrintable(added.error()));
        QCOMPARE(added->size(), 3);
        for (int i = 0; i < 3; ++i) {
            const Result<RowSet> row = farm.dm().select(
                u"select DT, ID_WORK, ID_PASP, NOTE, DONE from JOURNAL where ID = ?"_s,
                {added->at(i)});
            QVERIFY(row && row->size() == 1);
            QCOMPARE(row->value(0, 0).toDate(), kToday.addDays(1));
            QCOMPARE(row->value(0, 1).toInt(), type);
            QCOMPARE(row->value(0, 2).toInt(), animals.at(i));
            QCOMPARE(row->value(0, 3).toString(), u"до кормления"_s);
            // New works start not done.
            QCOMPARE(row->value(0, 4).toInt(), 0);
        }

        // Without picks: one row for no animal, its note NULL when empty.
        const Result<QList<int>> single =
            addWorks(farm.dm(), {kToday, type, u"Взвешивание"_s, QString()}, {});
        QVERIFY(single && single->size() == 1);
        QVERIFY(
            farm.value(u"select ID_PASP from JOURNAL where ID = ?"_s, {single->first()}).isNull());
        QVERIFY(farm.value(u"select NOTE from JOURNAL where ID = ?"_s, {single->first()}).isNull());

        // One refused row leaves none of the others behind.
        const int before = journalCount(farm);
        refuseAddress(farm, animals.at(1));
        const Result<QList<int>> refused = addWorks(farm.dm(), entry, animals);
        QVERIFY(!refused);
        QVERIFY(refused.error().contains(u"Отказано"_s));
        QCOMPARE(journalCount(farm), before);
    }

    // Cases for how the editor's type is resolved. A chosen ID is used as it is. Typed text must
    // match a type name exactly after trimming, and case counts. Adding needs both a date and a
    // known type.
    void workTypeOfTheEditor_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedType");
        const QDate day = kToday.addDays(2);
        QTest::newRow("add: chosen item")
            << true << day << true << u"Случка"_s << QString() << u"Случка"_s;
        QTest::newRow("add: typed exact name")
            << true << day << false << u"Дезинфекция"_s << QString() << u"Дезинфекция"_s;
        QTest::newRow("add: typed with blanks")
            << true << day << false << u" Дезинфекция "_s << QString() << u"Дезинфекция"_s;
        QTest::newRow("add: name of no type")
            << true << day << false << u"Полив"_s << kDateAndWorkRequired << QString();
        QTest::newRow("add: other case is another name")
            << true << day << false << u"дезинфекция"_s << kDateAndWorkRequired << QString();
        QTest::newRow("add: no work")
            << true << day << false << QString() << kDateAndWorkRequired << QString();
        QTest::newRow("add: no date")
            << true << QDate() << true << u"Случка"_s << kDateAndWorkRequired << QString();
        // When a work is changed, an empty box clears its type. An unknown name or a missing date
        // is refused, and the stored type stays "Бонитировка".
        QTest::newRow("change: typed exact name")
            << false << day << false << u"Дезинфекция"_s << QString() << u"Дезинфекция"_s;
        QTest::newRow("change: empty box clears the type")
            << false << day << false << QString() << QString() << QString();
        QTest::newRow("change: name of no type")
            << false << day << false << u"Полив"_s << kDateAndWorkRequired << u"Бонитировка"_s;
        QTest::newRow("change: no date")
            << false << QDate() << true << u"Случка"_s << kDateRequired << u"Бонитировка"_s;
    }

    void workTypeOfTheEditor()
    {
        QFETCH(bool, adding);
        QFETCH(QDate, date);
        QFETCH(bool, chosen);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, storedType);
        TestFarm farm;
        // The existing work is the row saveWork edits, and it sets the starting journal count of
        // 1.
        const int existing = FarmBuilder(farm).work(typeId(farm, u"Бонитировка"_s), kToday, 0);
        WorkEntry entry{date, std::nullopt, text, u"заметка"_s};
        if (chosen)
            entry.chosenTypeId = typeId(farm, text);
        // Starts at the existing row so that the stored-type check reads a real row even when
        // adding was refused.
        int row = existing;
        Status done;
        if (adding) {
            const Result<QList<int>> added = addWorks(farm.dm(), entry, {});
            done = added.status();
            if (added)
                row = added->first();
        } else {
            done = saveWork(farm.dm(), existing, entry);
        }
        QCOMPARE(done.error(), message);
        // Only a successful add makes a second row. A refused add and any change leave one.
        QCOMPARE(journalCount(farm), adding && done ? 2 : 1);
        // The type is read when one is expected or the call succeeded. For "change: empty box" the
        // left join gives NULL, read as an empty string.
        if (!storedType.isEmpty() || done) {
            const QVariant stored = farm.value(
                u"select v.RABOTA from JOURNAL j left join VID_RABOT v on v.ID = j.ID_WORK "
                "where j.ID = ?"_s,
                {row});
            QCOMPARE(stored.toString(), storedType);
        }
    }

    void changeKeepsTheAddress()
    {
        TestFarm farm;
        const Addresses a = buildAddresses(farm);
        const int type = typeId(farm, u"Случка"_s);
        // The work is addressed to a group. The entry carries no address, so saving must leave
        // ID_PASP as it was.
        const int work = FarmBuilder(farm).work(type, kToday.addDays(-20), a.group);
        const Status saved =
            saveWork(farm.dm(), work, {kToday.addDays(-19), type, u"Случка"_s, u"готово"_s, true});
        QVERIFY2(saved, qPrintable(saved.error()));
        const Result<RowSet> row =
            farm.dm().select(u"select ID_PASP, DT, NOTE, DONE from JOURNAL where ID = ?"_s, {work});
        QVERIFY(row);
        QCOMPARE(row->value(0, 0).toInt(), a.group);
        QCOMPARE(row->value(0, 1).toDate(), kToday.addDays(-19));
        QCOMPARE(row->value(0, 2).toString(), u"готово"_s);
        QCOMPARE(row->value(0, 3).toInt(), 1);

        // Unticked, the mark is cleared rather than set to 0.
        QVERIFY(saveWork(farm.dm(), work, {kToday, type, u"Случка"_s, {}, false}));
        // An unticked entry stores DONE as NULL, not 0.
        QVERIFY(farm.value(u"select DONE from JOURNAL where ID = ?"_s, {work}).isNull());

        // With the row gone, saving reports that the work was not found instead of succeeding on
        // zero rows.
        farm.exec(u"delete from JOURNAL"_s);
        QCOMPARE(saveWork(farm.dm(), work, {kToday, type, u"Случка"_s, {}, false}).error(),
                 u"Работа не найдена: возможно, её уже удалили."_s);
    }

    void notesTheDatabaseCannotHold_data()
    {
        QTest::addColumn<QString>("note");
        // One character past kWorkNoteLength, and a note with an emoji. Both are expected to be
        // refused.
        QTest::newRow("too long") << QString(kWorkNoteLength + 1, u'я');
        QTest::newRow("emoji") << u"кормить 🥕"_s;
    }

    void notesTheDatabaseCannotHold()
    {
        QFETCH(QString, note);
        TestFarm farm;
        const int type = typeId(farm, u"Случка"_s);
        const int work = FarmBuilder(farm).work(type, kToday, 0, u"старое"_s);
        // Adding and saving are both refused with an error that names the «Примечание» field. The
        // old note and the row count stay as they were.
        const Result<QList<int>> added = addWorks(farm.dm(), {kToday, type, u"Случка"_s, note}, {});
        QVERIFY(!added);
        QVERIFY(added.error().contains(u"«Примечание»"_s));
        QVERIFY(!saveWork(farm.dm(), work, {kToday, type, u"Случка"_s, note}));
        QCOMPARE(journalCount(farm), 1);
        QCOMPARE(farm.value(u"select NOTE from JOURNAL"_s).toString(), u"старое"_s);

        // An apostrophe is an ordinary character.
        QVERIFY(saveWork(farm.dm(), work, {kToday, type, u"Случка"_s, u"д'Артаньян"_s}));
        QCOMPARE(farm.value(u"select NOTE from JOURNAL"_s).toString(), u"д'Артаньян"_s);
    }

    void deleteIsAllOrNothing()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int type = typeId(farm, u"Случка"_s);
        const int first = b.work(type, kToday, 0);
        const int kept = b.work(type, kToday, 0);
        // This work's address is refused by the trigger, so deleting it fails.
        const int refused = b.work(type, kToday, 4242);
        refuseAddress(farm, 4242);
        // The refused row makes the whole call fail, and the count of 3 shows that `first` was not
        // deleted either.
        QVERIFY(!deleteWorks(farm.dm(), {first, refused}));
        QCOMPARE(journalCount(farm), 3);
        // An ID with no row does not make deleting fail. Only `first` is removed.
        QVERIFY(deleteWorks(farm.dm(), {first, 999999}));
        QCOMPARE(ids(planned(farm)), (QList<int>{kept, refused}));
    }

    void newWorkTypeSkipsTheProgramsOwn_data()
    {
        QTest::addColumn<int>("generatorAt");
        // One case per reserved work-type ID. The generator is set one below it, so its next value
        // lands on the reserved ID.
        for (const int reserved : kReservedWorkTypes)
            QTest::newRow(qPrintable(QString::number(reserved))) << reserved - 1;
    }

    void newWorkTypeSkipsTheProgramsOwn()
    {
        QFETCH(int, generatorAt);
        TestFarm farm;
        farm.exec(u"set generator GEN_DICT_ID to %1"_s.arg(generatorAt));
        // Padded on purpose: the stored name is expected to be trimmed.
        const Result<int> id = addWorkType(farm.dm(), u"  Полив  "_s);
        QVERIFY2(id, qPrintable(id.error()));
        // With the generator at R − 1, the next value R is reserved and skipped, so the new type
        // gets R + 1 = generatorAt + 2.
        QCOMPARE(*id, generatorAt + 2);
        const Result<RowSet> row =
            farm.dm().select(u"select RABOTA, DELAY from VID_RABOT where ID = ?"_s, {*id});
        QVERIFY(row && row->size() == 1);
        QCOMPARE(row->value(0, 0).toString(), u"Полив"_s);
        QCOMPARE(row->value(0, 1).toInt(), kNewWorkTypeDelay);
    }

    void newWorkTypeOfAKnownName()
    {
        TestFarm farm;
        const int count = farm.value(u"select count(*) from VID_RABOT"_s).toInt();
        // A name that already exists returns that type's ID and adds no row.
        const Result<int> id = addWorkType(farm.dm(), u"Случка"_s);
        QVERIFY(id);
        QCOMPARE(*id, typeId(farm, u"Случка"_s));
        QCOMPARE(farm.value(u"select count(*) from VID_RABOT"_s).toInt(), count);
        // Blank and overlong names are refused, and the count shows neither left a row.
        QVERIFY(!addWorkType(farm.dm(), u"   "_s));
        QVERIFY(!addWorkType(farm.dm(), QString(kWorkTypeNameLength + 1, u'р')));
        QCOMPARE(farm.value(u"select count(*) from VID_RABOT"_s).toInt(), count);
    }

    void planInALargerTransaction()
    {
        TestFarm farm;
        const int type = typeId(farm, u"Случка"_s);
        {
            WriteTransaction tx(farm.dm().writeConnection());
            // planWorks and changeWork write through the caller's transaction instead of opening
            // their own.
            const Result<QList<int>> ids = planWorks(tx, {kToday, type, {}, true}, {1, 2});
            QVERIFY(ids && ids->size() == 2);
            QVERIFY(changeWork(tx, ids->first(), {kToday.addDays(1), std::nullopt, u"н"_s, false}));
            // Not committed: nothing stays.
        }
        // The transaction left scope without a commit, and the test expects no journal rows at
        // all.
        QCOMPARE(journalCount(farm), 0);
    }

    void addressesAndPaint()
    {
        // A null or 0 address means no address. Below kGroupAddressBase it is an animal ID, and
        // above it the offset is removed to give a group ID.
        QVERIFY(!workAddress(QVariant()));
        QVERIFY(!workAddress(0));
        QCOMPARE(workAddress(9999999)->group, false);
        QCOMPARE(workAddress(9999999)->id, 9999999);
        QCOMPARE(workAddress(kGroupAddressBase + 12)->group, true);
        QCOMPARE(workAddress(kGroupAddressBase + 12)->id, 12);

        // A fixed date, so the style checks do not depend on the day the tests run.
        const QDate today(2026, 5, 10);
        // With the first flag false, a row is due on or before today, and its text is red only on
        // today itself.
        const WorkRowStyle dueToday = workRowStyle(false, today, false, today);
        QVERIFY(dueToday.due && dueToday.redText && !dueToday.overdue);
        const WorkRowStyle past = workRowStyle(false, today.addDays(-1), false, today);
        QVERIFY(past.due && !past.redText);
        const WorkRowStyle tomorrow = workRowStyle(false, today.addDays(1), false, today);
        QVERIFY(!tomorrow.due && !tomorrow.redText);
        // With the first flag true, a row dated today is overdue unless the third argument is
        // true. A future date is never overdue.
        QVERIFY(workRowStyle(true, today, false, today).overdue);
        QVERIFY(!workRowStyle(true, today, true, today).overdue);
        QVERIFY(!workRowStyle(true, today.addDays(1), false, today).overdue);
    }
};

// Runs the slots without creating a GUI application.
QTEST_GUILESS_MAIN(TestWorkPlan)
#include "test_work_plan.moc"
