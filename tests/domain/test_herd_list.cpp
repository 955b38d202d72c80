// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/herd_list.h"
#include "core/herd_store.h"
#include "farm_builder.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Builds the list of IMYA values in row order, so that a database result and an in-memory result
// can be compared as plain name lists.
QStringList names(const RowSet &rows)
{
    QStringList list;
    for (int i = 0; i < rows.size(); ++i)
        list.append(rows.value(i, u"IMYA"_s).toString());
    return list;
}

/** The names the query lists; the list kept in memory must list the same in the same order. */
QStringList read(TestFarm &farm, const HerdQuery &query)
{
    // The database's answer comes first. A fresh HerdStore load then gives the in-memory answer
    // for the same farm state, so each test that calls read checks both paths with one query.
    const Result<RowSet> rows = readHerd(farm.dm(), query);
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    HerdStore store;
    if (Status loaded = store.load(farm.dm()); !loaded)
        qFatal("%s", qPrintable(loaded.error()));
    // select returns row indices in the query's order, and pick turns them into a RowSet, so names
    // reads both sides the same way.
    const QStringList inMemory = names(store.rows().pick(store.select(query)));
    // qFatal is used instead of QCOMPARE because the QTest compare macros return from the
    // enclosing function, and that only works in a function returning void.
    if (inMemory != names(*rows))
        qFatal("In memory: %s; read: %s", qPrintable(inMemory.join(u',')),
               qPrintable(names(*rows).join(u',')));
    return inMemory;
}

/** Does in every breeding state, a buck, and animals with each position mark. */
struct Herd
{
    // Ids of the two statuses created by buildHerd, kept so that tests can filter by status. Both
    // stay 0 until buildHerd fills them.
    int statusA = 0;
    int statusB = 0;
};

// Six animals are created. Animals made without .sex count as does: the "RB2 does" row lists all
// of them except Бой. Списана is written off today and appears in no list, which is why "RB1 all"
// has five names.
Herd buildHerd(TestFarm &farm)
{
    FarmBuilder b(farm);
    Herd h;
    h.statusA = b.status(u"Основная"_s, 1);
    h.statusB = b.status(u"Ремонт"_s, 0);
    const QDate today = QDate::currentDate();
    const int buck = b.animal({.name = u"Бой"_s, .sex = 0, .statusId = h.statusB, .flag = 1});
    const int mated = b.animal({.name = u"Вера"_s, .statusId = h.statusA, .flag = 2});
    // A mating with only a date leaves Вера mated and not kindled, so she alone passes the "RB4
    // mated" filter.
    b.mating(mated, buck, today.addDays(-3));
    const int kindled = b.animal({.name = u"Галя"_s, .flag = 4});
    // A kindling date with 6 kits makes Галя kindled. The same call with 0 kits on the next doe
    // makes Дина barren ("RB6 barren").
    b.mating(kindled, buck, today.addDays(-40), today.addDays(-10), 6);
    const int barren = b.animal({.name = u"Дина"_s, .statusId = h.statusA, .flag = 3});
    b.mating(barren, buck, today.addDays(-40), today.addDays(-10), 0);
    b.animal({.name = u"Ася"_s});
    b.animal({.name = u"Списана"_s, .writtenOff = today});
    return h;
}

} // namespace

class TestHerdList : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the expected reason against mating, kindling and weaning. An empty string
    // means the action is allowed.
    void breedingActionsSayWhyNot_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("bornDaysAgo");
        QTest::addColumn<int>("kits");
        QTest::addColumn<QString>("mating");
        QTest::addColumn<QString>("kindling");
        QTest::addColumn<QString>("weaning");
        const QString notDoe = u"Это не самка: выберите в таблице самку"_s;
        const QString notMated = u"Самка не покрыта: окрол или прохолост отмечают после вязки"_s;
        const QString noKits = u"У самки нет подсосных"_s;
        // A buck is refused all three actions with the same text.
        QTest::newRow("buck") << 0 << QString() << 300 << 0 << notDoe << notDoe << notDoe;
        // A ready doe may be mated, but kindling needs a mating first and weaning needs kits.
        QTest::newRow("doe ready") << 1 << QString() << 300 << 0 << QString() << notMated << noKits;
        // The state codes "1", "2" and "3" stand for the already-mated, kindled and barren rows,
        // as the row names say.
        QTest::newRow("already mated")
            << 1 << u"1"_s << 300 << 0
            << u"Самка уже покрыта: сначала отметьте окрол или прохолост"_s << QString() << noKits;
        // Born 100 days ago is later than the limit of 120 days back, so mating is refused. The
        // message carries the limit date in dd.MM.yyyy, the same date that
        // breedingActionsSayWhyNot puts in doeAgeLimitDate.
        QTest::newRow("too young")
            << 1 << QString() << 100 << 0
            << u"Самка слишком молода для вязки: допускаются самки, родившиеся не позже %1 "
               "(возраст задаётся в окне «Настройка»)"_s.arg(
                   QDate::currentDate().addDays(-120).toString(u"dd.MM.yyyy"_s))
            << notMated << noKits;
        // Kindled with 6 kits: mating and weaning are both allowed, while kindling is refused
        // because no open mating exists.
        QTest::newRow("kindled with kits") << 1 << u"2"_s << 300 << 6 << QString() << notMated
                                           << QString();
        // A barren doe with 3 kits from elsewhere still may not wean them; the row checks the text
        // that gives the reason.
        QTest::newRow("barren with fostered kits")
            << 1 << u"3"_s << 300 << 3 << QString() << notMated
            << u"Подсосных отсаживают после вязки или окрола самки"_s;
    }

    // Builds the row facts and list state by hand, so herdActionRules runs without a database.
    void breedingActionsSayWhyNot()
    {
        QFETCH(int, sex);
        QFETCH(QString, state);
        QFETCH(int, bornDaysAgo);
        QFETCH(int, kits);
        QFETCH(QString, mating);
        QFETCH(QString, kindling);
        QFETCH(QString, weaning);
        HerdRowFacts row;
        row.present = true;
        row.sex = sex;
        row.breedingState = state;
        row.born = QDate::currentDate().addDays(-bornDaysAgo);
        row.kitsLeft = kits;
        HerdListState list;
        list.herdEmpty = false;
        // This must be the same 120 days as the date in the "too young" message, or that row's
        // text would not match.
        list.doeAgeLimitDate = QDate::currentDate().addDays(-120);
        const HerdActionRules rules = herdActionRules(row, list);
        QCOMPARE(rules.matingWhyNot, mating);
        // The allowed flags must agree with their reasons: an action is allowed exactly when its
        // reason is empty.
        QCOMPARE(rules.mating, mating.isEmpty());
        QCOMPARE(rules.kindlingWhyNot, kindling);
        QCOMPARE(rules.weaningWhyNot, weaning);
        QCOMPARE(rules.weaning, weaning.isEmpty());
        // No animal chosen, no reason to give.
        row.present = false;
        QVERIFY(herdActionRules(row, list).matingWhyNot.isEmpty());
    }

    // Stored states begin with a six-digit sort key that doeStateText removes. Text with no key,
    // and the empty string, pass through unchanged.
    void doeStateWithoutItsSortKey_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("kindling") << u"260814Окрол-14.08.26"_s << u"Окрол-14.08.26"_s;
        QTest::newRow("not to mate") << u"260102Не кук.-02.01.26"_s << u"Не кук.-02.01.26"_s;
        QTest::newRow("no key") << u"Окрол"_s << u"Окрол"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void doeStateWithoutItsSortKey()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(doeStateText(stored), shown);
    }

    // Expected names are in the default order by IMYACODE and then ID. "RB7 for sale", "RB8
    // slaughter" and "RB9 regular" pick flags 2, 1 and 4, matching the flags set in buildHerd.
    void filters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("RB1 all") << 1 << QStringList{u"Ася"_s, u"Бой"_s, u"Вера"_s, u"Галя"_s, u"Дина"_s};
        QTest::newRow("RB2 does") << 2 << QStringList{u"Ася"_s, u"Вера"_s, u"Галя"_s, u"Дина"_s};
        QTest::newRow("RB3 bucks") << 3 << QStringList{u"Бой"_s};
        QTest::newRow("RB4 mated") << 4 << QStringList{u"Вера"_s};
        QTest::newRow("RB5 kindled") << 5 << QStringList{u"Галя"_s};
        QTest::newRow("RB6 barren") << 6 << QStringList{u"Дина"_s};
        QTest::newRow("RB7 for sale") << 7 << QStringList{u"Вера"_s};
        // Дина carries marks 1 and 2 together (3): the whole value must match, so she is in neither.
        QTest::newRow("RB8 slaughter") << 8 << QStringList{u"Бой"_s};
        QTest::newRow("RB9 regular") << 9 << QStringList{u"Галя"_s};
    }

    // Each data row builds a new farm, so no filter sees data left by another row.
    void filters()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, expected);
        TestFarm farm;
        buildHerd(farm);
        HerdQuery query;
        query.setFilter(filter);
        QCOMPARE(read(farm, query), expected);
    }

    // setStatusFilter adds one placeholder per id and replaces any earlier status clause instead
    // of adding a second one.
    void statusFilterReplacesAndRadioDropsIt()
    {
        TestFarm farm;
        const Herd h = buildHerd(farm);
        HerdQuery query;
        query.setStatusFilter({h.statusA});
        QCOMPARE(query.text(), u"select * from v_glavny\nwhere id_status in (?)\nORDER BY IMYACODE, ID"_s);
        QCOMPARE(read(farm, query), (QStringList{u"Вера"_s, u"Дина"_s}));

        query.setStatusFilter({h.statusB});
        QCOMPARE(query.text().count(u"id_status"_s), 1);
        QCOMPARE(read(farm, query), QStringList{u"Бой"_s});

        query.setFilter(herdfilter::kDoes);
        query.setStatusFilter({h.statusA, h.statusB});
        // With a radio filter also set, the status clause moves to the second line and is joined
        // with "and". Бой is a buck, so the does filter drops him even though statusB is chosen.
        QCOMPARE(query.text().section(u'\n', 1, 1), u"and id_status in (?,?)"_s);
        QCOMPARE(read(farm, query), (QStringList{u"Вера"_s, u"Дина"_s}));

        // Choosing a radio filter drops the status filter, so all five animals return.
        query.setFilter(herdfilter::kAll);
        QVERIFY(!query.text().contains(u"id_status"_s));
        QCOMPARE(read(farm, query).size(), 5);

        query.setStatusFilter({h.statusA});
        // An empty status list clears the filter the same way.
        query.setStatusFilter({});
        QCOMPARE(read(farm, query).size(), 5);
    }

    void sortsBySeveralColumns()
    {
        TestFarm farm;
        buildHerd(farm);
        HerdQuery query;
        query.setSort({{u"POL"_s, true}, {u"IMYA"_s, true}});
        // ID is always appended as the last key so ties have a fixed order. POL descending puts
        // the does before the buck.
        QCOMPARE(query.text(), u"select * from v_glavny\nORDER BY POL DESC, IMYA DESC, ID"_s);
        QCOMPARE(read(farm, query),
                 (QStringList{u"Дина"_s, u"Галя"_s, u"Вера"_s, u"Ася"_s, u"Бой"_s}));
        // A sort field is a column name, never a piece of statement.
        query.setSort({{u"IMYA; drop table pasporta"_s, false}, {u"IMYA"_s, false}});
        // The unknown field is dropped while the valid key stays, and an ascending key gets no
        // DESC.
        QCOMPARE(query.text(), u"select * from v_glavny\nORDER BY IMYA, ID"_s);
    }

    // reload returns the ids it read again: the named animal, plus the rows whose shown values
    // depend on it.
    void storeReadsOnlyTheNamedAnimalsAgain()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int breed = b.breed(u"Фландр"_s);
        const int father = b.animal({.name = u"Гром"_s, .sex = 0});
        const int child = b.animal({.name = u"Сын"_s, .sex = 0, .fatherId = father});
        const int other = b.animal({.name = u"Другая"_s, .notes = u"было"_s});
        HerdStore store;
        QVERIFY(store.load(farm.dm()));
        // Right after load the store is not stale. The two direct updates below make it stale.
        QVERIFY(!store.isStale(farm.dm()));
        auto field = [&](int id, const QString &name) {
            return store.rows().value(store.rowOf(id), name).toString();
        };

        farm.exec(u"update PASPORTA set IMYA = 'Буря', ID_PORODA = ? where ID = ?"_s, {breed, father});
        farm.exec(u"update PASPORTA set ZAMETKI = 'стало' where ID = ?"_s, {other});
        QVERIFY(store.isStale(farm.dm()));
        // Only father is named, so other's note change stays unread in memory even though it is in
        // the database.
        const Result<QList<int>> read = store.reload(farm.dm(), {father});
        QVERIFY2(read, qPrintable(read.error()));
        // The renamed father's son shows the new name; the animal not named is not read.
        QCOMPARE(*read, (QList<int>{father, child}));
        QCOMPARE(field(father, u"IMYA"_s), u"Буря"_s);
        QCOMPARE(field(child, u"O"_s), u"Буря"_s);
        QCOMPARE(field(other, u"ZAMETKI"_s), u"было"_s);
        // The staleness mark clears after reload, although the update to other was not read.
        QVERIFY(!store.isStale(farm.dm()));

        // A note changes nothing the offspring show: only the animal is read.
        farm.exec(u"update PASPORTA set ZAMETKI = 'ещё' where ID = ?"_s, {father});
        // A change to ZAMETKI alone touches nothing a child row shows, so only the father comes
        // back.
        QCOMPARE(*store.reload(farm.dm(), {father}), QList<int>{father});

        farm.exec(u"update PASPORTA set DT_SPIS = current_date where ID = ?"_s, {child});
        const int born = b.animal({.name = u"Новый"_s});
        // A written-off animal leaves the store (rowOf gives -1), and a newly added one appears.
        QVERIFY(store.reload(farm.dm(), {child, born}));
        QCOMPARE(store.rowOf(child), -1);
        QCOMPARE(field(born, u"IMYA"_s), u"Новый"_s);
        QCOMPARE(store.size(), 3);
        QCOMPARE(names(store.rows().pick(store.select(HerdQuery()))),
                 (QStringList{u"Буря"_s, u"Другая"_s, u"Новый"_s}));
    }

    // The third status is carried by no animal and is not listed, so two statuses come back, with
    // statusA first.
    void statusesOfTheHerd()
    {
        TestFarm farm;
        const Herd h = buildHerd(farm);
        FarmBuilder(farm).status(u"Никем не занят"_s, 1);
        const Result<QList<HerdStatus>> statuses = herdStatuses(farm.dm());
        QVERIFY2(statuses, qPrintable(statuses.error()));
        QCOMPARE(statuses->size(), 2);
        QCOMPARE(statuses->at(0).id, h.statusA);
        QCOMPARE(statuses->at(0).sexText, u"самка"_s);
        QCOMPARE(statuses->at(1).sexText, u"самец"_s);
        QCOMPARE(statusFilterText({}), QString());
        // An empty list gives an empty string; ids are joined by commas inside parentheses.
        QCOMPARE(statusFilterText({4, 17}), u"(4,17)"_s);
    }

    // Only a mating state whose date is complete in dd.MM.yy gives a date. Other state text, or a
    // cut-off date, gives a null QDate.
    void matingDateOfState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QDate>("date");
        QTest::newRow("mated") << u"260315Вязка-15.03.26"_s << QDate(2026, 3, 15);
        QTest::newRow("kindled") << u"260315Окрол-15.03.26"_s << QDate();
        QTest::newRow("garbled") << u"260315Вязка-15.3"_s << QDate();
    }

    void matingDateOfState()
    {
        QFETCH(QString, state);
        QFETCH(QDate, date);
        QCOMPARE(hutch::matingDateOfState(state), date);
    }

    // With several marks set, the text of the highest set mark is shown: 3 gives mark 2's text and
    // 7 gives mark 4's.
    void flagText_data()
    {
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("1") << QVariant(1) << u"На убой"_s;
        QTest::newRow("2") << QVariant(2) << u"Пл.продажа"_s;
        QTest::newRow("4") << QVariant(4) << u"Штатный"_s;
        QTest::newRow("3: the later mark wins") << QVariant(3) << u"Пл.продажа"_s;
        QTest::newRow("7") << QVariant(7) << u"Штатный"_s;
    }

    void flagText()
    {
        QFETCH(QVariant, flag);
        QFETCH(QString, text);
        QCOMPARE(herdFlagText(flag), text);
    }
};

// Creates main without a GUI application; the private slots run in the order declared.
QTEST_GUILESS_MAIN(TestHerdList)
#include "test_herd_list.moc"
