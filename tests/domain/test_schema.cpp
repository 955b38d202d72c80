// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "database/sql_script.h"
#include "database/upgrade.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

/** A new farm database holds every object of the current schema. */
class TestSchema : public QObject
{
    Q_OBJECT

private:
    // Runs the query through the farm's data module and returns the first column of every row as a
    // sorted list, so callers compare sets of names without caring about row order.
    static QStringList names(TestFarm &farm, const QString &sql, const QVariantList &params = {})
    {
        const Result<RowSet> rows = farm.dm().select(sql, params);
        // A failed query ends the whole run at once instead of returning an empty or partial list
        // that a comparison might wrongly accept.
        if (!rows)
            qFatal("%s", qPrintable(rows.error()));
        QStringList list;
        for (int i = 0; i < rows->size(); ++i)
            list.append(rows->value(i, 0).toString().trimmed());
        // Sorting here, together with sorted() on the expected side, makes each check depend only
        // on which names exist.
        list.sort();
        return list;
    }

    // Takes the list by value, so the caller's literal is left as it was and only the returned
    // copy is sorted.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

private slots:
    // The VER table must hold exactly one row, and its value must equal kSchemaVersion; the
    // database default character set must be WIN1251.
    void versionAndCharacterSet()
    {
        TestFarm farm;
        QCOMPARE(farm.value(u"select ver from ver"_s).toInt(), kSchemaVersion);
        // A second row in VER would leave the version query with two answers, so the row count is
        // pinned to one.
        QCOMPARE(farm.value(u"select count(*) from ver"_s).toInt(), 1);
        QCOMPARE(farm.value(u"select rdb$character_set_name from rdb$database"_s).toString().trimmed(),
                 u"WIN1251"_s);
    }

    // Each row names a table or view and its complete column set, written as one space-separated
    // string; a double space would split into an empty name and fail the comparison.
    void tableColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        // The row tag is the table name itself, so a failure report says which table differs.
        auto row = [](const char *table, const QString &columns) {
            QTest::newRow(table) << QString::fromLatin1(table) << columns.split(u' ');
        };
        row("PASPORTA", u"ID IMYA POL DR ID_F ID_M ID_PORODA ID_STATUS BONITIROVKA ZAMETKI "
                        "ID_PRIVOZ ID_KLETKI FLAG CODE DT_SPIS ID_PR_SPIS"_s);
        row("PRIVOZ", u"ID DT ID_ZONA NOMER_DOK"_s);
        row("OPER", u"ID ID_M ID_F DT_SLUCH DT2 DETI DEAD PROP NOTKUK LOSSLACT"_s);
        row("PODKID", u"ID ID_OPER_OT ID_OPER_K KOL DT"_s);
        row("MOLODYE", u"ID DT ID_OPER KOL OWN ID_KLETKI SELF ID_PASP_OT FLAG ID_PASP "
                       "ID_PR_SPIS ID_PORODA POL CODE"_s);
        row("KLETKI", u"ID NOMER ID_VID"_s);
        row("TRANS_HISTORY", u"ID DT ID_KLETKA ID_PASP ID_MOLOD"_s);
        row("VAKCINY", u"ID VAKCINA DNEY"_s);
        row("VAKCINACII", u"ID ID_PASP ID_OPER ID_VAKCINA DT DTNEXT ID_MASS ID_MOLOD"_s);
        row("TBL_LINK", u"ID ID_VAKC ID_MOLOD"_s);
        row("VESA", u"ID ID_PASP DT VES"_s);
        row("JOURNAL", u"ID DT ID_WORK ID_PASP NOTE DONE ID_OPER F"_s);
        row("VID_RABOT", u"ID RABOTA DELAY"_s);
        row("PORODY", u"ID PORODA SOCR CVET"_s);
        row("ZONY", u"ID ZONA"_s);
        row("VID_KLETOK", u"ID VID"_s);
        row("VID_SPISANIA", u"ID VID"_s);
        row("STATUSY", u"ID STATUS POL"_s);
        row("IMENA", u"ID IMYA POL TEK_IND"_s);
        row("POLOZHENIE", u"ID NOTE"_s);
        row("KORMA", u"ID KORM EDIZM"_s);
        row("UCHET_KORMOV", u"ID DT ID_KORM KOL SUMMA OPER"_s);
        row("PRIHODRASHOD", u"ID KIND EDIZM FLAG"_s);
        row("SALES", u"ID DT KIND KOL SUMMA"_s);
        row("SAMCY", u"ID_F POTOMOK"_s);
        row("VER", u"VER"_s);
        // Views appear in rdb$relation_fields like tables, so their output columns are checked the
        // same way.
        row("V_GLAVNY", u"ID IMYA POL DR ID_F ID_M ID_PORODA ID_STATUS CODE IMYACODE ID_PRIVOZ "
                        "BONITIROVKA ZAMETKI DT_SPIS ID_PR_SPIS ID_KLETKI FLAG PORODA STATUS STRPOL "
                        "SLUCH_OKROL S_O_P IDSLUCH CNTPODSOS VOZRAST O M ID_POR_F ID_POR_M LASTVES "
                        "LASTVAKCDT LASTVAKC NEXTVAKC KLETKA"_s);
        row("V_MOLODYE", u"ID DT ID_OPER CODE KOL OWN ID_KLETKI FLAG POL STRPOL ID_PORODA "
                         "ID_PORODA_M ID_PORODA_F STRPORODA STRFLAG M F DR ID_M ID_F VOZR_CURR "
                         "VOZR_OPER KLETKA CNTVAKC IDVAKC DTVAKC VAKC"_s);
    }

    // Compares the exact set of columns: a column that is added or dropped fails the row, while
    // column order does not matter because both sides are sorted.
    void tableColumns()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        TestFarm farm;
        // The table name is bound as a parameter and matched as stored, which is why the data rows
        // give every name in upper case.
        QCOMPARE(names(farm, u"select rdb$field_name from rdb$relation_fields where rdb$relation_name = ?"_s,
                       {table}),
                 sorted(columns));
    }

    // A user relation without view BLR is a table and one with BLR is a view; both lists must
    // match exactly, so any new table or view must be added here.
    void everyTableAndViewAndNothingElse()
    {
        TestFarm farm;
        // coalesce treats a null system flag as 0, so user objects whose flag was never set are
        // still counted.
        QCOMPARE(names(farm, u"select rdb$relation_name from rdb$relations "
                             "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"_s),
                 sorted(u"PASPORTA PRIVOZ OPER PODKID MOLODYE KLETKI TRANS_HISTORY VAKCINY VAKCINACII "
                        "TBL_LINK VESA JOURNAL VID_RABOT PORODY ZONY VID_KLETOK VID_SPISANIA STATUSY "
                        "IMENA POLOZHENIE KORMA UCHET_KORMOV PRIHODRASHOD SALES SAMCY VER"_s.split(u' ')));
        // The program's own faster herd view (HB_...) belongs to its speed-ups, not to the schema.
        QCOMPARE(names(farm, u"select rdb$relation_name from rdb$relations "
                             "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is not null "
                             "and rdb$relation_name not starting with 'HB_'"_s),
                 sorted({u"V_GLAVNY"_s, u"V_MOLODYE"_s, u"V_KORMA"_s}));
    }

    // Each row gives a text column and its declared length in characters.
    void columnWidthsAndTypes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("length");
        QTest::newRow("notes") << u"PASPORTA"_s << u"ZAMETKI"_s << 500;
        QTest::newRow("ear code") << u"PASPORTA"_s << u"CODE"_s << 30;
        QTest::newRow("name") << u"PASPORTA"_s << u"IMYA"_s << 30;
        QTest::newRow("group code") << u"MOLODYE"_s << u"CODE"_s << 12;
        QTest::newRow("cage number") << u"KLETKI"_s << u"NOMER"_s << 10;
        QTest::newRow("breed") << u"PORODY"_s << u"PORODA"_s << 40;
        QTest::newRow("breed short") << u"PORODY"_s << u"SOCR"_s << 10;
        QTest::newRow("breed colour") << u"PORODY"_s << u"CVET"_s << 30;
        QTest::newRow("status") << u"STATUSY"_s << u"STATUS"_s << 20;
        QTest::newRow("vaccine") << u"VAKCINY"_s << u"VAKCINA"_s << 30;
        QTest::newRow("kind") << u"PRIHODRASHOD"_s << u"KIND"_s << 30;
        QTest::newRow("unit") << u"PRIHODRASHOD"_s << u"EDIZM"_s << 10;
        QTest::newRow("journal note") << u"JOURNAL"_s << u"NOTE"_s << 150;
    }

    // A column's type lives in its domain row in rdb$fields, reached through rdb$field_source;
    // rdb$character_length counts characters rather than bytes.
    void columnWidthsAndTypes()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, length);
        TestFarm farm;
        QCOMPARE(farm.value(u"select f.rdb$character_length from rdb$relation_fields r "
                            "join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
                            "where r.rdb$relation_name = ? and r.rdb$field_name = ?"_s,
                            {table, column})
                     .toInt(),
                 length);
    }

    // Scale is stored as a negative number, so precision 8 with scale -2 means eight digits, two
    // of them after the point, up to 999999.99.
    void salesQuantityHasTwoDecimals()
    {
        TestFarm farm;
        const Result<RowSet> rows = farm.dm().select(
            u"select f.rdb$field_precision, f.rdb$field_scale from rdb$relation_fields r "
            "join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
            "where r.rdb$relation_name = 'SALES' and r.rdb$field_name = 'KOL'"_s);
        QVERIFY(rows);
        QCOMPARE(rows->value(0, 0).toInt(), 8);
        QCOMPARE(rows->value(0, 1).toInt(), -2);
    }

    // Two triggers are expected to exist but be inactive; the loop adds one active trigger for
    // each of the eight listed tables.
    void triggersAndTheirState_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("active");
        QTest::newRow("TBL_LINK_BI") << u"TBL_LINK_BI"_s << u"TBL_LINK"_s << true;
        QTest::newRow("TRANS_HISTORY_BI") << u"TRANS_HISTORY_BI"_s << u"TRANS_HISTORY"_s << true;
        QTest::newRow("PRIHODRASHOD_BI") << u"PRIHODRASHOD_BI"_s << u"PRIHODRASHOD"_s << false;
        QTest::newRow("MOLODYE_BI") << u"MOLODYE_BI"_s << u"MOLODYE"_s << false;
        // Each trigger name is built as the table name plus "_BI", so "PODKID" gives "PODKID_BI".
        for (const char *t : {"PODKID", "KLETKI", "VESA", "JOURNAL", "STATUSY", "KORMA",
                              "UCHET_KORMOV", "VID_KLETOK"}) {
            const QString table = QString::fromLatin1(t);
            QTest::newRow(t) << table + u"_BI"_s << table << true;
        }
    }

    // Each trigger name must match exactly one row, be attached to the given table, and have the
    // expected active state.
    void triggersAndTheirState()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, table);
        QFETCH(bool, active);
        TestFarm farm;
        const Result<RowSet> rows = farm.dm().select(
            u"select rdb$relation_name, coalesce(rdb$trigger_inactive, 0), rdb$trigger_type "
            "from rdb$triggers where rdb$trigger_name = ?"_s,
            {trigger});
        QVERIFY(rows);
        QCOMPARE(rows->size(), 1);
        QCOMPARE(rows->value(0, 0).toString().trimmed(), table);
        // coalesce turns a null inactive flag into 0, and 0 means active, so the comparison with 0
        // yields the active flag.
        QCOMPARE(rows->value(0, 1).toInt() == 0, active);
        QCOMPARE(rows->value(0, 2).toInt(), 1); // before insert
    }

    // The inserts leave ID out, so the non-zero ids read back show that the insert triggers filled
    // it in.
    void databaseSuppliesIds()
    {
        TestFarm farm;
        farm.exec(u"insert into KLETKI (NOMER) values ('A-1')"_s);
        farm.exec(u"insert into JOURNAL (DT, NOTE) values (current_date, 'x')"_s);
        farm.exec(u"insert into VID_KLETOK (VID) values ('новый')"_s);
        QVERIFY(farm.value(u"select id from kletki where nomer = 'A-1'"_s).toInt() > 0);
        QVERIFY(farm.value(u"select id from journal where note = 'x'"_s).toInt() > 0);
        // Cage types drawn by the trigger come from the reference-book generator: no collisions.
        QVERIFY(farm.value(u"select id from vid_kletok where vid = 'новый'"_s).toInt() > 1000);
    }

    // Checks that each index is built on the expected columns, that the PORODY primary key is
    // unique, and that the schema has exactly two foreign keys.
    void indexesAndKeys()
    {
        TestFarm farm;
        // Returns the sorted column names of one index's segments.
        auto segments = [&](const QString &index) {
            return names(farm, u"select s.rdb$field_name from rdb$index_segments s where s.rdb$index_name = ?"_s,
                         {index});
        };
        QCOMPARE(segments(u"MOLODYE_IDX1"_s), QStringList{u"ID_KLETKI"_s});
        QCOMPARE(segments(u"PASPORTA_IDX1"_s), QStringList{u"ID_KLETKI"_s});
        QCOMPARE(segments(u"PK_PORODY"_s), QStringList{u"ID"_s});
        // An rdb$unique_flag of 1 marks the index as unique.
        QCOMPARE(farm.value(u"select rdb$unique_flag from rdb$indices where rdb$index_name = 'PK_PORODY'"_s)
                     .toInt(),
                 1);

        // For each foreign key this gives its name, its table, its delete rule, and the table that
        // owns the referenced key, found through rdb$const_name_uq; ordering by name puts
        // FK_TBL_LINK_1 first.
        const Result<RowSet> fks = farm.dm().select(
            u"select rc.rdb$constraint_name, rc.rdb$relation_name, rf.rdb$delete_rule, "
            "(select r2.rdb$relation_name from rdb$relation_constraints r2 "
            " where r2.rdb$constraint_name = rf.rdb$const_name_uq) "
            "from rdb$relation_constraints rc join rdb$ref_constraints rf "
            "on rf.rdb$constraint_name = rc.rdb$constraint_name "
            "where rc.rdb$constraint_type = 'FOREIGN KEY' order by 1"_s);
        QVERIFY(fks);
        // Exactly two foreign keys exist in the whole schema, so adding one means updating this
        // count and the rows below.
        QCOMPARE(fks->size(), 2);
        QCOMPARE(fks->value(0, 0).toString().trimmed(), u"FK_TBL_LINK_1"_s);
        QCOMPARE(fks->value(0, 1).toString().trimmed(), u"TBL_LINK"_s);
        QCOMPARE(fks->value(0, 2).toString().trimmed(), u"CASCADE"_s);
        QCOMPARE(fks->value(0, 3).toString().trimmed(), u"MOLODYE"_s);
        QCOMPARE(fks->value(1, 0).toString().trimmed(), u"FK_TRANS_HISTORY_1"_s);
        QCOMPARE(fks->value(1, 1).toString().trimmed(), u"TRANS_HISTORY"_s);
        QCOMPARE(fks->value(1, 2).toString().trimmed(), u"CASCADE"_s);
        QCOMPARE(fks->value(1, 3).toString().trimmed(), u"PASPORTA"_s);
    }

    // Unlike the table check, this only requires the listed generators to be present; any extra
    // generators are allowed.
    void generators()
    {
        TestFarm farm;
        const QStringList list = names(
            farm, u"select rdb$generator_name from rdb$generators where coalesce(rdb$system_flag, 0) = 0"_s);
        for (const QString &g : {u"GEN_DICT_ID"_s, u"GEN_PASPORTA_ID"_s, u"GEN_OPER_ID"_s,
                                 u"GEN_VAKCINACII_ID"_s, u"GEN_PRIHODRASHOD_ID"_s,
                                 u"GEN_TRANS_HISTORY_ID"_s})
            QVERIFY2(list.contains(g), qPrintable(g));
    }

    // Each row pairs a stored procedure with the SQL resource whose text must contain the body the
    // database holds.
    void proceduresCarryTheirCurrentText_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("resource");
        QTest::newRow("SP_DETI_OSTATOK") << u"SP_DETI_OSTATOK"_s << u"sp_deti_ostatok.sql"_s;
        QTest::newRow("SP_DETI_OSTATOK_BY_OPER") << u"SP_DETI_OSTATOK_BY_OPER"_s
                                                 << u"sp_deti_ostatok_by_oper.sql"_s;
        // The upgrade installs sp_kletka_buzy.sql; the start-up then gives it the keyed body.
        QTest::newRow("SP_KLETKA_BUZY") << u"SP_KLETKA_BUZY"_s << u"sp_kletka_buzy_by_cage.sql"_s;
        QTest::newRow("SP_KLETKI") << u"SP_KLETKI"_s << u"sp_kletki.sql"_s;
        QTest::newRow("SP_KLETKI_2") << u"SP_KLETKI_2"_s << u"sp_kletki_2.sql"_s;
        QTest::newRow("SP_PARENT_NAME") << u"SP_PARENT_NAME"_s << u"sp_parent_name.sql"_s;
        QTest::newRow("SP_SLUCH_OKROL") << u"SP_SLUCH_OKROL"_s << u"sp_sluch_okrol.sql"_s;
        // The oldest schema's age procedure gives way to the one that reads ages past 99 months.
        QTest::newRow("SP_AGE") << u"SP_AGE"_s << u"sp_age.sql"_s;
    }

    // The stored source is only the body, while the resource also carries the statement that
    // declares it, so the check uses containment and not equality.
    void proceduresCarryTheirCurrentText()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, resource);
        TestFarm farm;
        const QVariant source = farm.value(
            u"select rdb$procedure_source from rdb$procedures where rdb$procedure_name = ?"_s,
            {procedure});
        // The source is read as bytes and decoded as UTF-8; an empty body fails before the
        // containment check, which an empty string would otherwise always pass.
        const QString body = QString::fromUtf8(source.toByteArray()).trimmed();
        QVERIFY(!body.isEmpty());
        // On failure the first 80 characters of the stored body are shown.
        QVERIFY2(sqlResource(resource).contains(body), qPrintable(body.left(80)));
    }

    void ageProcedureExists()
    {
        TestFarm farm;
        // SAGE is compared as text, so its width and any leading zeros are part of the expected
        // value.
        QCOMPARE(farm.value(u"select sage from sp_age(date '2026-01-01', date '2026-04-13')"_s).toString(),
                 u"0312102"_s);
    }

    // Checks the reference data a new database starts with: the reserved work types, exactly five
    // income and expense kinds, at least three rows in each listed reference book, two or more
    // statuses for each POL value, and no passports.
    void startingRows()
    {
        TestFarm farm;
        for (int reserved : {319, 321, 330})
            QCOMPARE(farm.value(u"select count(*) from vid_rabot where id = ?"_s, {reserved}).toInt(), 1);
        QCOMPARE(farm.value(u"select count(*) from prihodrashod"_s).toInt(), 5);
        for (const char *table : {"PORODY", "ZONY", "VID_KLETOK", "VID_SPISANIA", "VAKCINY", "IMENA"})
            QVERIFY2(farm.value(u"select count(*) from "_s + QString::fromLatin1(table)).toInt() >= 3, table);
        QVERIFY(farm.value(u"select count(*) from statusy where pol = 0"_s).toInt() >= 2);
        QVERIFY(farm.value(u"select count(*) from statusy where pol = 1"_s).toInt() >= 2);
        // Ids taken in advance never meet the reserved work types.
        QVERIFY(farm.value(u"select gen_id(gen_dict_id, 0) from rdb$database"_s).toInt() > 330);
        QCOMPARE(farm.value(u"select count(*) from pasporta"_s).toInt(), 0);
    }
};

// Runs the tests under a core application, so no display is needed.
QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
