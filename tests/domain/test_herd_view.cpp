// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/herd_store.h"
#include "database/herd_view.h"
#include "database/write_transaction.h"
#include "farm_builder.h"
#include "test_farm.h"

#include <QSet>

#include <QTest>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

/** Animals whose latest weighing or vaccination shares its date with another row. */
struct Ties
{
    // Ника's two latest vaccinations share one date, and so do Пышка's two latest weighings.
    // differences skips these two cells against V_GLAVNY and checks them on their own.
    int vaccinated = 0;
    int weighed = 0;
};

/**
 * A small herd with every case the per-row procedures of V_GLAVNY decide
 * something in: doe states, kits fostered out and in and weaned, a doe whose
 * latest litter was barren, parents unknown, without breed or short name,
 * written off, bought-in animals with and without parents, ages at month
 * ends and beyond the short age code, cages with and without a type, rows
 * tied on the latest date, and names that sort by their code page.
 */
Ties buildHardCases(TestFarm &farm)
{
    // Every animal, cage and operation below exists to make some rule of the herd view show up in
    // at least one cell.
    FarmBuilder b(farm);
    const QDate today = QDate::currentDate();
    const int shinshilla = b.breed(u"Советская шиншилла"_s);
    // Only this breed gets a short name, so PORODA is checked both with and without the
    // parenthesized short name.
    farm.exec(u"update PORODY set SOCR = 'СШ' where ID = ?"_s, {shinshilla});
    const int flandr = b.breed(u"Фландр"_s);
    const int status = b.status(u"Основная"_s, 1);
    const int typed = b.cage(u"1-01"_s, b.cageType(u"маточная"_s));
    const int plain = b.cage(u"1-02"_s);
    // Cage type 999999 has no type row, which tests the "cage type gone" rule.
    const int lostType = b.cage(u"1-03"_s, 999999);

    // Giving the buck a code makes IMYACODE join his name with the code, as
    // aViewOfNarrowerColumnsIsMadeAgain shows for another animal.
    const int buck = b.animal({.name = u"Гром"_s,
                               .sex = 0,
                               .breedId = shinshilla,
                               .cageId = plain,
                               .flag = 4,
                               .code = u"К-12"_s});
    const int gone = b.animal({.name = u"Старый"_s,
                               .sex = 0,
                               .breedId = flandr,
                               .writtenOff = today.addDays(-10),
                               .writeOffReason = 1});
    const int mother = b.animal(
        {.name = u"Мать"_s, .breedId = shinshilla, .statusId = status, .cageId = typed, .flag = 2});

    // Her latest litter was barren; the kits of the litter before are still with her.
    const int barren = b.animal({.name = u"Дина"_s,
                                 .breedId = shinshilla,
                                 .cageId = lostType,
                                 .motherId = mother,
                                 .fatherId = gone});
    b.mating(barren, buck, today.addDays(-80), today.addDays(-50), 8, 1);
    b.mating(barren, buck, today.addDays(-20), today.addDays(-5), 0);

    // Three kits fostered from Вера to Галя; each weans two of Вера's kits.
    const int donor = b.animal({.name = u"Вера"_s, .motherId = 999999, .fatherId = 0});
    const int donorLitter = b.mating(donor, buck, today.addDays(-60), today.addDays(-30), 9, 1);
    const int nurse = b.animal({.name = u"Галя"_s, .breedId = flandr});
    const int nurseLitter = b.mating(nurse, buck, today.addDays(-61), today.addDays(-31), 5);
    // Moves 3 kits from Вера's litter of 9 to Галя's litter of 5. The "fostered out" and "fostered
    // in" rules subtract and add this count.
    farm.exec(u"insert into PODKID (ID_OPER_OT, ID_OPER_K, KOL, DT) values (?, ?, 3, ?)"_s,
              {donorLitter, nurseLitter, today.addDays(-29)});
    b.youngGroup(donorLitter, donor, today.addDays(-5), 3);
    const int fostered = b.youngGroup(donorLitter, nurse, today.addDays(-5), 2);
    // SELF = 0 marks Галя's weaned group as kits not her own, for the "fostered kits weaned" rule.
    // Вера's group keeps the default.
    farm.exec(u"update MOLODYE set SELF = 0 where ID = ?"_s, {fostered});
    b.animal({.name = u"Дочь Гали"_s, .motherId = nurse, .fatherId = buck});

    const int mated = b.animal({.name = u"Ася"_s, .statusId = status});
    // An earlier kindling with father 0, then a new mating 3 days ago: the latest operation, which
    // has no kindling yet, makes Ася mated.
    b.mating(mated, 0, today.addDays(-40), today.addDays(-12), 4);
    b.mating(mated, buck, today.addDays(-3));
    const int notToMate = b.animal({.name = u"Зоя"_s});
    const int marked = b.mating(notToMate, buck, today.addDays(-90), today.addDays(-60), 6);
    // A NOTKUK date on Зоя's kindling gives a doe state other than a plain kindling.
    farm.exec(u"update OPER set NOTKUK = ? where ID = ?"_s, {today.addDays(-10), marked});
    const int dry = b.animal({.name = u"Ира"_s});
    const int lost = b.mating(dry, buck, today.addDays(-95), today.addDays(-64), 6);
    // Ира has both NOTKUK and LOSSLACT set; the "lactation lost wins" rule picks code '5'.
    farm.exec(u"update OPER set NOTKUK = ?, LOSSLACT = ? where ID = ?"_s,
              {today.addDays(-12), today.addDays(-8), lost});
    // A null birth date, so the age and birth columns must handle a missing date.
    b.animal({.name = u"Лада"_s, .born = QDate()});

    // Bought in: one without parents, one with; the second arrival's id is also
    // a passport's, which the parent-name lookup reads as a passport.
    farm.exec(u"insert into ZONY (ID, ZONA) values (700001, 'Калуга')"_s);
    farm.exec(u"insert into ZONY (ID, ZONA) values (700002, 'Орёл')"_s);
    farm.exec(u"insert into ZONY (ID, ZONA) values (700003, 'Тула')"_s);
    // Arrival 700002 takes mother's passport id as its own id. Mother's own ID_PRIVOZ is then set
    // to 700013.
    farm.exec(u"insert into PRIVOZ (ID, DT, ID_ZONA) values (700011, ?, 700001)"_s,
              {QDate(2025, 3, 7)});
    farm.exec(u"insert into PRIVOZ (ID, DT, ID_ZONA) values (?, ?, 700002)"_s,
              {mother, QDate(2025, 4, 1)});
    farm.exec(u"insert into PRIVOZ (ID, DT, ID_ZONA) values (700013, ?, 700003)"_s,
              {QDate(2024, 12, 31)});
    farm.exec(u"update PASPORTA set ID_PRIVOZ = 700013 where ID = ?"_s, {mother});
    const int bought = b.animal({.name = u"Купава"_s});
    const int boughtWithParents =
        b.animal({.name = u"Купец"_s, .sex = 0, .motherId = nurse, .fatherId = buck});
    const int boughtOdd = b.animal({.name = u"Чудо"_s, .sex = 0, .fatherId = buck});
    farm.exec(u"update PASPORTA set ID_PRIVOZ = 700011 where ID in (?, ?)"_s,
              {bought, boughtWithParents});
    // boughtOdd's ID_PRIVOZ equals mother's id. The lookup goes through mother's passport to
    // 700013 (Тула), where a direct arrival lookup would give 700002 (Орёл).
    farm.exec(u"update PASPORTA set ID_PRIVOZ = ? where ID = ?"_s, {mother, boughtOdd});

    // Ages: month ends around today, today, a birth date ahead, beyond 99 months.
    for (int back : {0, 1, 2, 3, 11, 12, 13, 25}) {
        const QDate month = today.addMonths(-back);
        for (int day : {28, 29, 30, 31}) {
            const QDate born(month.year(), month.month(), day);
            if (born.isValid() && born <= today)
                b.animal({.name = u"Возраст %1-%2"_s.arg(back).arg(day), .sex = 0, .born = born});
        }
    }
    b.animal({.name = u"Сегодня"_s, .sex = 0, .born = today});
    // A birth date after today and ages of 100 and more months exercise the branch guarded by
    // "p.dr > current_date or dateadd(100 month ...)".
    b.animal({.name = u"Завтра"_s, .sex = 0, .born = today.addDays(1)});
    b.animal({.name = u"Старожил"_s, .sex = 0, .born = today.addMonths(-100)});
    b.animal({.name = u"Долгожитель"_s, .sex = 0, .born = today.addMonths(-130).addDays(-3)});

    // Vaccinations and weighings, with ties on the latest date.
    const int vgbk = b.vaccine(u"ВГБК"_s, 180);
    const int myxo = b.vaccine(u"Миксоматоз"_s, 90);
    Ties ties;
    ties.vaccinated = b.animal({.name = u"Ника"_s});
    // Both doses share day -10; Миксоматоз has the higher id and must win the tie.
    // everyCellEqualsTheSchemasView expects NEXTVAKC to be +20, the earlier of the two upcoming
    // doses.
    b.vaccination(vgbk, today.addDays(-10), today.addDays(20), ties.vaccinated);
    b.vaccination(myxo, today.addDays(-10), today.addDays(30), ties.vaccinated);
    b.vaccination(myxo, today.addDays(-100), today.addDays(-10), ties.vaccinated);
    ties.weighed = b.animal({.name = u"Пышка"_s});
    b.weighing(ties.weighed, today.addDays(-5), 3000);
    // The two weighings on day -5 tie; the later one, 3200, has the higher id and must be shown.
    b.weighing(ties.weighed, today.addDays(-5), 3200);
    b.weighing(ties.weighed, today.addDays(-50), 2500);
    // The latest vaccine was taken out of the book: the vaccine shown is the one before.
    b.vaccination(vgbk, today.addDays(-30), today, barren);
    // Vaccine 999999 has no VAKCINY row and is dropped. The dose from 30 days ago is shown
    // instead, and its next date of today is not after today.
    b.vaccination(999999, today.addDays(-2), QDate(), barren);
    b.vaccination(myxo, today.addDays(-40), today.addDays(1), donor);
    b.weighing(donor, today.addDays(-3), 4100);
    b.weighing(donor, today.addDays(-30), 3900);

    // Case, ё, Latin, quote marks, №, a trailing space, digits and punctuation all differ here, so
    // each sort on IMYA or IMYACODE meets them.
    for (const QString &name : {u"ёлка"_s, u"Ёж"_s, u"Яна"_s, u"ася"_s, u"Abc"_s, u"«Буря»"_s,
                                u"№5"_s, u"Бор "_s, u"Бор"_s, u"Бор2"_s, u"Бор!"_s})
        b.animal({.name = name, .sex = 0, .flag = 1});
    return ties;
}

// Null matches only null. Otherwise the types must also agree, so a column whose type changed
// between the two views is reported even if the values look equal.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.typeId() == b.typeId() && a == b;
}

// Ordering by ID makes row i of both views the same animal, which differences relies on when it
// compares by index.
RowSet readAll(TestFarm &farm, const QString &view)
{
    const Result<RowSet> rows = farm.dm().select(u"select * from "_s + view + u" order by ID"_s);
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    return *rows;
}

// Scans linearly by ID and returns an invalid QVariant when the id is absent.
QVariant valueOf(const RowSet &rows, int id, const QString &field)
{
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.value(row, u"ID"_s).toInt() == id)
            return rows.value(row, field);
    }
    return {};
}

/**
 * Every cell where the program's view differs from V_GLAVNY, and every tie
 * not settled by the highest ID; empty when they agree.
 */
QStringList differences(TestFarm &farm, const Ties &ties)
{
    const RowSet schema = readAll(farm, u"V_GLAVNY"_s);
    const RowSet program = readAll(farm, kHerdView);
    // Compares columns and row counts first. The cell loop reads both sets by the same indices,
    // which only makes sense when both match.
    if (schema.fields() != program.fields())
        return {u"columns: %1 / %2"_s.arg(schema.fields().join(u','), program.fields().join(u','))};
    if (schema.size() != program.size())
        return {u"rows: %1 / %2"_s.arg(schema.size()).arg(program.size())};
    // V_GLAVNY may break these ties differently, so these cells are left out here and checked
    // after the loop.
    const QSet<std::pair<int, QString>> tied{{ties.vaccinated, u"LASTVAKC"_s},
                                             {ties.weighed, u"LASTVES"_s}};
    QStringList found;
    for (int row = 0; row < schema.size(); ++row) {
        const int id = schema.value(row, u"ID"_s).toInt();
        for (int c = 0; c < schema.columnCount(); ++c) {
            if (tied.contains({id, schema.fields().at(c)}))
                continue;
            const QVariant &a = schema.value(row, c);
            const QVariant &b = program.value(row, c);
            if (!sameValue(a, b))
                found.append(u"%1 of %2: %3 / %4"_s.arg(schema.fields().at(c),
                                                        schema.value(row, u"IMYA"_s).toString(),
                                                        a.toString(), b.toString()));
        }
    }
    // The program's view must settle each tie by the highest ID: Миксоматоз for the vaccination
    // and 3200 for the weight.
    if (valueOf(program, ties.vaccinated, u"LASTVAKC"_s).toString() != u"Миксоматоз"_s)
        found.append(u"tied vaccinations: not the highest ID"_s);
    if (valueOf(program, ties.weighed, u"LASTVES"_s).toInt() != 3200)
        found.append(u"tied weighings: not the highest ID"_s);
    return found;
}

// Turns row indices into IDs, so orders taken from two different RowSets can be compared.
QList<int> idsOf(const RowSet &rows, const QList<int> &order)
{
    QList<int> ids;
    for (int row : order)
        ids.append(rows.value(row, u"ID"_s).toInt());
    return ids;
}

// orderEqualsTheDatabases_data adds an ascending and a descending data row for each of these 18
// columns.
const QStringList kListColumns{
    u"IMYACODE"_s,    u"M"_s,    u"O"_s,          u"STRPOL"_s,   u"PORODA"_s,   u"STATUS"_s,
    u"BONITIROVKA"_s, u"DR"_s,   u"VOZRAST"_s,    u"LASTVES"_s,  u"KLETKA"_s,   u"SLUCH_OKROL"_s,
    u"CNTPODSOS"_s,   u"FLAG"_s, u"LASTVAKCDT"_s, u"LASTVAKC"_s, u"NEXTVAKC"_s, u"ZAMETKI"_s};

} // namespace

class TestHerdView : public QObject
{
    Q_OBJECT

    /** One farm of the hard cases for the many rules and orders compared; nothing writes to it. */
    std::unique_ptr<TestFarm> m_farm;
    // Filled together with m_farm on the first call to hardCases; it is only read after that call.
    Ties m_ties;

    // The shared farm is built on first use and then reused by every slot and data row that asks
    // for it.
    TestFarm &hardCases()
    {
        if (!m_farm) {
            m_farm = std::make_unique<TestFarm>();
            m_ties = buildHardCases(*m_farm);
        }
        return *m_farm;
    }

private slots:
    // Drops the shared farm once all slots have run.
    void cleanupTestCase() { m_farm.reset(); }

    void everyCellEqualsTheSchemasView()
    {
        TestFarm &farm = hardCases();
        const QStringList found = differences(farm, m_ties);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        const RowSet rows = readAll(farm, kHerdView);
        QCOMPARE(valueOf(rows, m_ties.vaccinated, u"NEXTVAKC"_s).toDate(),
                 QDate::currentDate().addDays(20));
        // More than 50 rows shows that the hard-case farm was really built before the comparison.
        QVERIFY(rows.size() > 50);
        // A view that is already the program's is left alone.
        const quint64 writes = farm.dm().writeCount();
        QVERIFY(ensureHerdView(farm.dm().writeConnection()));
        QCOMPARE(farm.dm().writeCount(), writes);
    }

    // Each row pairs a fragment of herdViewStatement with an altered version; the hard cases must
    // show a difference under the altered view.
    void aChangedRuleIsCaught_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("changed");
        QTest::newRow("latest litter with kits") << u"o.deti > 0"_s << u"o.deti >= 0"_s;
        QTest::newRow("fostered out")
            << u"- coalesce((select sum(kol) from podkid where id_oper_ot = o.id), 0)"_s
            << u"+ coalesce((select sum(kol) from podkid where id_oper_ot = o.id), 0)"_s;
        QTest::newRow("fostered in")
            << u"+ coalesce((select sum(kol) from podkid where id_oper_k = o.id), 0)"_s
            << u"- coalesce((select sum(kol) from podkid where id_oper_k = o.id), 0)"_s;
        QTest::newRow("own kits weaned")
            << u"flag = 1 and self = 1"_s << u"flag = 1 and self = 0"_s;
        QTest::newRow("fostered kits weaned") << u"ml.self = 0"_s << u"ml.self = 1"_s;
        QTest::newRow("age at a month end")
            << u"> current_date, 1, 0)"_s << u"> current_date, 0, 0)"_s;
        QTest::newRow("age code beyond 99 months")
            << u"when p.dr > current_date or dateadd(100 month to p.dr) <= current_date then"_s
            << u"when p.dr > current_date then"_s;
        QTest::newRow("mated") << u"iif(lo.dt_sluch is null, null, '1')"_s
                               << u"iif(lo.dt_sluch is null, null, '2')"_s;
        QTest::newRow("lactation lost wins") << u"when lo.losslact is not null then '5'"_s
                                             << u"when lo.losslact is not null then '4'"_s;
        QTest::newRow("barren text") << u"iif(lo.deti = 0, 'Прохл-', 'Окрол-')"_s
                                     << u"iif(lo.deti = 0, 'Окрол-', 'Прохл-')"_s;
        QTest::newRow("arrival date") << u"substring(cast(pv.dt as varchar(10)) from 1 for 4)"_s
                                      << u"substring(cast(pv.dt as varchar(10)) from 3 for 2)"_s;
        QTest::newRow("origin through a passport")
            << u"(select x.id_privoz from pasporta x where x.id = p.id_privoz)"_s
            << u"p.id_privoz"_s;
        QTest::newRow("origin") << u"(select zv.zona from privoz pv"_s
                                << u"(select pv.nomer_dok from privoz pv"_s;
        QTest::newRow("short breed name")
            << u"iif(pof.socr is null, pf.imya, pf.imya || ' (' || pof.socr || ')')"_s
            << u"pf.imya || ' (' || coalesce(pof.socr, '') || ')'"_s;
        QTest::newRow("vaccine taken out of the book")
            << u"where vi.id_pasp = p.id and exists (select * from vakciny where id = vi.id_vakcina)"_s
            << u"where vi.id_pasp = p.id"_s;
        QTest::newRow("next dose after today")
            << u"and dtnext > current_date"_s << u"and dtnext >= current_date"_s;
        QTest::newRow("cage type gone")
            << u"' (' || vk.vid || ')'"_s << u"' (' || coalesce(vk.vid, '') || ')'"_s;
        QTest::newRow("ties by the highest ID")
            << u"vi.dt desc, vi.id desc"_s << u"vi.dt desc, vi.id"_s;
    }

    void aChangedRuleIsCaught()
    {
        QFETCH(QString, rule);
        QFETCH(QString, changed);
        TestFarm &farm = hardCases();
        const QString statement = herdViewStatement();
        QVERIFY2(statement.contains(rule), qPrintable(rule));
        // statement is const and replace works in place, so a copy is altered and run against the
        // farm.
        farm.exec(QString(statement).replace(rule, changed));
        const bool caught = !differences(farm, m_ties).isEmpty();
        // The next start puts the program's text back.
        QVERIFY(ensureHerdView(farm.dm().writeConnection()));
        QVERIFY(caught);
        // After the restore, the program's view must match V_GLAVNY again.
        QCOMPARE(differences(farm, m_ties), QStringList());
    }

    void orderEqualsTheDatabases_data()
    {
        QTest::addColumn<QList<SortKey>>("keys");
        for (const QString &column : kListColumns) {
            QTest::addRow("%s", qPrintable(column)) << QList<SortKey>{{column, false}};
            QTest::addRow("%s desc", qPrintable(column)) << QList<SortKey>{{column, true}};
        }
        QTest::newRow("sex desc, state")
            << QList<SortKey>{{u"POL"_s, true}, {u"SLUCH_OKROL"_s, false}};
        QTest::newRow("status, birth desc")
            << QList<SortKey>{{u"STATUS"_s, false}, {u"DR"_s, true}};
    }

    // The database sorts with ORDER BY; the store sorts in memory; after the adjustment below,
    // both must give the same IDs in the same order.
    void orderEqualsTheDatabases()
    {
        QFETCH(QList<SortKey>, keys);
        TestFarm &farm = hardCases();
        HerdStore store;
        QVERIFY(store.load(farm.dm()));
        HerdQuery query;
        query.setSort(keys);
        // text(kHerdView) aims the statement at the program's view, while text() with no argument
        // names v_glavny, as test_herd_list shows.
        const Result<RowSet> sorted = farm.dm().select(query.text(kHerdView));
        QVERIFY2(sorted, qPrintable(sorted.error()));
        QList<int> all;
        for (int row = 0; row < sorted->size(); ++row)
            all.append(row);
        // The database's order, except that running numbers in names count by value ("Бакс-2"
        // before "Бакс-10"): moving only the rows that rule moves keeps every other tie as the
        // database breaks it.
        std::stable_sort(all.begin(), all.end(), [&](int a, int b) {
            for (const SortKey &key : keys) {
                const int order =
                    compareListValues(sorted->value(a, key.field), sorted->value(b, key.field));
                if (order != 0)
                    return key.descending ? order > 0 : order < 0;
            }
            // Rows equal on every key return false, so the stable sort keeps the database's
            // relative order for them.
            return false;
        });
        QCOMPARE(idsOf(store.rows(), store.select(query)), idsOf(*sorted, all));
    }

    // Widens PASPORTA.CODE to 40 characters, then expects ensureHerdView to rebuild the view so
    // IMYACODE grows by the same 10 and a 40-character code shows in full.
    void aViewOfNarrowerColumnsIsMadeAgain()
    {
        TestFarm farm;
        FarmBuilder(farm).animal({.name = u"Длинный"_s, .code = u"код"_s});
        // Reads the declared character length of the view's IMYACODE column from the engine's
        // system tables.
        auto imyacodeWidth = [&] {
            return farm
                .value(u"select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r "
                       "join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                       "where r.RDB$RELATION_NAME = ? and r.RDB$FIELD_NAME = 'IMYACODE'"_s,
                       {kHerdView})
                .toInt();
        };
        const int before = imyacodeWidth();
        // The engine changes a column only while no other connection holds statements on it.
        QVERIFY(farm.dm().open(farm.dm().connectionSettings()));
        farm.exec(u"ALTER TABLE PASPORTA ALTER CODE TYPE VARCHAR(40)"_s);
        QVERIFY(ensureHerdView(farm.dm().writeConnection()));
        QCOMPARE(imyacodeWidth(), before + 10);
        const QString code(40, u'Ж');
        farm.exec(u"update PASPORTA set CODE = ?"_s, {code});
        const Result<RowSet> rows = farm.dm().select(u"select IMYACODE from "_s + kHerdView);
        QVERIFY2(rows, qPrintable(rows.error()));
        // The value comes back whole, name first and then the code in parentheses, so nothing was
        // cut at the old width.
        QCOMPARE(rows->value(0, 0).toString(), u"Длинный ("_s + code + u")"_s);
    }

    // herdView names kHerdView while it exists. After the view is dropped and the connection
    // reopened, herdView names V_GLAVNY instead.
    void herdViewFallsBackToTheSchemasView()
    {
        TestFarm farm;
        QCOMPARE(farm.dm().herdView(), kHerdView);
        farm.exec(u"drop view "_s + kHerdView);
        QVERIFY(farm.dm().open(farm.dm().connectionSettings()));
        QCOMPARE(farm.dm().herdView(), u"V_GLAVNY"_s);
    }
};

// Creates main without a GUI application; the private slots run in the order declared.
QTEST_GUILESS_MAIN(TestHerdView)
#include "test_herd_view.moc"
