// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The faster cage-occupancy procedure must answer exactly as the stored one.
#include "database/query_tuning.h"
#include "database/sql_script.h"
#include "farm_builder.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Collects every row of a select as plain value lists so whole result sets can be compared with
// QCOMPARE. A failed select stops the whole run through qFatal, so an error can never turn into an
// empty list that would compare equal before and after.
QList<QVariantList> allRows(TestFarm &farm, const QString &sql)
{
    const Result<RowSet> rows = farm.dm().select(sql);
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    QList<QVariantList> out;
    for (int r = 0; r < rows->size(); ++r)
        out.append(rows->row(r));
    return out;
}

// Reads the stored source text of the procedure from the Firebird system table; comparing two
// readings shows whether tuning rewrote the body.
QString storedBody(TestFarm &farm)
{
    return farm
        .value(u"select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
               "where RDB$PROCEDURE_NAME = 'SP_KLETKA_BUZY'"_s)
        .toString();
}

} // namespace

class TestQueryTuning : public QObject
{
    Q_OBJECT

private slots:
    void sameOccupantsFasterBody()
    {
        // Cage 1 holds a doe and a group of 6 kits. Cage 2 holds a buck and a written-off animal.
        // Cage 3 holds a group whose count is brought back to zero. Cage 4 stays untouched, so the
        // procedures meet each kind of occupancy.
        TestFarm farm;
        // The body the upgrade installs, before the start-up replaced it.
        farm.exec(sqlResource(u"sp_kletka_buzy.sql"_s));
        const QString original = storedBody(farm);
        FarmBuilder b(farm);
        const QDate today = QDate::currentDate();
        const int type = b.cageType(u"Маточная"_s);
        const int shared = b.cage(u"1"_s, type);
        const int single = b.cage(u"2"_s);
        const int emptied = b.cage(u"3"_s);
        b.cage(u"4"_s);
        const int buck = b.animal({.name = u"Барс"_s, .sex = 0, .cageId = single, .code = u"B1"_s});
        const int doe = b.animal({.name = u"Мурка"_s, .cageId = shared});
        b.animal(
            {.name = u"Списанная"_s, .cageId = single, .writtenOff = today, .writeOffReason = 1});
        const int litter = b.mating(doe, buck, today.addDays(-70), today.addDays(-40), 8);
        b.youngGroup(litter, doe, today.addDays(-5), 6, shared);
        const int gone = b.youngGroup(litter, doe, today.addDays(-4), 2, emptied);
        // A row of -2 owned by the group of 2 built just above brings that group's sum to zero.
        // Cage 3 then still holds a group, but with no kits left.
        farm.exec(
            u"insert into MOLODYE (ID, DT, KOL, OWN, FLAG) values (gen_id(GEN_DICT_ID, 1), ?, -2, ?, 3)"_s,
            {today, gone});

        // Every statement is run once before tuning, so each must return the same rows, in the
        // same order, once the new body is in place.
        const QStringList statements{u"select * from sp_kletki"_s, u"select * from sp_kletki_2"_s,
                                     u"select * from sp_kletka_buzy(999999)"_s};
        QList<QList<QVariantList>> before;
        for (const QString &sql : statements)
            before.append(allRows(farm, sql));

        QVERIFY(tuneCageOccupancy(farm.dm().writeConnection()));
        // Without a changed body, the comparisons below would pass trivially against the same
        // procedure.
        QVERIFY(storedBody(farm) != original);
        for (int i = 0; i < statements.size(); ++i)
            QCOMPARE(allRows(farm, statements.at(i)), before.at(i));
        // sp_kletki_2 must list the four built cages, so the comparison is not made on an empty
        // result.
        QCOMPARE(before.at(1).size(), 4);

        // A second run finds the body in place and writes nothing.
        const QString tuned = storedBody(farm);
        QVERIFY(tuneCageOccupancy(farm.dm().writeConnection()));
        QCOMPARE(storedBody(farm), tuned);
    }
};

} // namespace hutch::test

QTEST_GUILESS_MAIN(hutch::test::TestQueryTuning)
#include "test_query_tuning.moc"
