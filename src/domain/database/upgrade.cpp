// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "upgrade.h"

#include "sql_script.h"
#include "write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

const QList<UpgradeStep> &upgradeSteps()
{
    static const QList<UpgradeStep> steps = [] {
        const QString vGlavny = sqlResource(u"v_glavny.sql"_s);
        const QString spParentName = sqlResource(u"sp_parent_name.sql"_s);
        const QString spDetiOstatok = sqlResource(u"sp_deti_ostatok.sql"_s);
        const QString spDetiOstatokByOper = sqlResource(u"sp_deti_ostatok_by_oper.sql"_s);
        return QList<UpgradeStep>{
            {4, u"ALTER TABLE VAKCINACII ADD ID_MASS INTEGER"_s},
            {4, u"ALTER TABLE VAKCINACII ADD ID_MOLOD INTEGER"_s},
            {5, vGlavny},
            {8, u"ALTER TABLE UCHET_KORMOV ADD SUMMA INTEGER"_s},
            {9, u"CREATE TABLE SALES (ID INTEGER NOT NULL PRIMARY KEY, DT DATE, KIND SMALLINT, "
                "KOL INTEGER, SUMMA NUMERIC(15,2))"_s},
            {10, u"ALTER TRIGGER MOLODYE_BI INACTIVE"_s},
            {11, u"ALTER TABLE PASPORTA ALTER ZAMETKI TYPE VARCHAR(500)"_s},
            {14, spDetiOstatok},
            {15,
             u"CREATE TABLE TBL_LINK (ID INTEGER NOT NULL, ID_VAKC INTEGER, ID_MOLOD INTEGER)"_s},
            {15, u"ALTER TABLE TBL_LINK ADD CONSTRAINT PK_TBL_LINK PRIMARY KEY (ID)"_s},
            {15, sqlResource(u"tbl_link_bi.sql"_s)},
            {15, u"ALTER TABLE TBL_LINK ADD CONSTRAINT FK_TBL_LINK_1 FOREIGN KEY (ID_MOLOD) "
                 "REFERENCES MOLODYE (ID) ON DELETE CASCADE"_s},
            {15, sqlResource(u"tbl_link_copy.sql"_s)},
            {17, u"CREATE TABLE PRIHODRASHOD (ID INTEGER NOT NULL, KIND VARCHAR(30), "
                 "EDIZM VARCHAR(10), FLAG SMALLINT)"_s},
            {17, u"CREATE SEQUENCE GEN_PRIHODRASHOD_ID"_s},
            {17, sqlResource(u"prihodrashod_bi.sql"_s)},
            {17, sqlResource(u"prihodrashod_seed.sql"_s)},
            {17, u"ALTER TABLE sales ALTER KOL TYPE DECIMAL(8,2)"_s},
            {17, u"ALTER TRIGGER prihodrashod_bi INACTIVE"_s},
            {18, u"ALTER TABLE MOLODYE ADD POL SMALLINT"_s},
            {19, sqlResource(u"sp_kletka_buzy.sql"_s)},
            {20, u"CREATE INDEX MOLODYE_IDX1 ON MOLODYE (ID_KLETKI)"_s},
            {20, u"CREATE INDEX PASPORTA_IDX1 ON PASPORTA (ID_KLETKI)"_s},
            {21, spParentName},
            {21, vGlavny},
            {22, u"ALTER TABLE MOLODYE ADD ID_PORODA INTEGER"_s},
            {22, sqlResource(u"molodye_breed.sql"_s)},
            {23, spParentName},
            {24, sqlResource(u"sp_kletki.sql"_s)},
            {25, u"ALTER TABLE MOLODYE ADD CODE VARCHAR(12)"_s},
            {25, sqlResource(u"v_molodye.sql"_s)},
            {26, sqlResource(u"sp_kletki_2.sql"_s)},
            {27, sqlResource(u"sp_sluch_okrol.sql"_s)},
            {28, spDetiOstatokByOper},
            {29, spParentName},
            {30, u"CREATE GENERATOR GEN_TRANS_HISTORY_ID"_s},
            {30, u"CREATE TABLE TRANS_HISTORY(ID INTEGER NOT NULL, DT DATE, ID_KLETKA INTEGER, "
                 "ID_PASP INTEGER, ID_MOLOD INTEGER)"_s},
            {30, u"ALTER TABLE TRANS_HISTORY ADD CONSTRAINT PK_TRANS_HISTORY PRIMARY KEY (ID)"_s},
            {30,
             u"ALTER TABLE TRANS_HISTORY ADD CONSTRAINT FK_TRANS_HISTORY_1 FOREIGN KEY (ID_PASP) "
             "REFERENCES PASPORTA (ID) ON DELETE CASCADE"_s},
            {30, sqlResource(u"trans_history_bi.sql"_s)},
            {31, u"ALTER TABLE PASPORTA ALTER code TYPE VARCHAR(30)"_s},
            {32, spDetiOstatokByOper},
            {32, spDetiOstatok},
        };
    }();
    return steps;
}

namespace {

Result<bool> versionTableExists(QSqlDatabase readDb)
{
    const Result<RowSet> rows = selectRows(
        readDb, u"select RDB$RELATION_NAME from RDB$RELATIONS where RDB$RELATION_NAME=?"_s,
        {u"VER"_s});
    if (!rows)
        return rows.status();
    return !rows->isEmpty();
}

} // namespace

UpgradeReport upgradeDatabase(QSqlDatabase writeDb, QSqlDatabase readDb,
                              const QList<UpgradeStep> &steps, int targetVersion)
{
    UpgradeReport report;

    Result<bool> present = versionTableExists(readDb);
    if (!present) {
        report.status = present.status();
        return report;
    }
    if (!*present) {
        report.status = execInTransaction(writeDb, u"CREATE TABLE VER (VER INTEGER NOT NULL)"_s);
        if (!report.status)
            return report;
        present = versionTableExists(readDb);
        if (!present) {
            report.status = present.status();
            return report;
        }
        if (*present) {
            report.versionTableCreated = true;
            report.status = execInTransaction(writeDb, u"insert into VER(VER) values(0)"_s);
            if (!report.status)
                return report;
        }
    }

    if (*present) {
        const Result<QVariant> stored = selectScalar(readDb, u"select ver from ver"_s);
        if (!stored) {
            report.status = stored.status();
            return report;
        }
        if (!stored->isNull())
            report.storedVersion = stored->toInt();

        // Every step is compared with the version stored before the upgrade began.
        for (int i = 0; i < steps.size(); ++i) {
            const UpgradeStep &step = steps.at(i);
            if (step.version <= report.storedVersion || step.statement.isEmpty())
                continue;
            const Status done = execInTransaction(writeDb, step.statement);
            if (!done) {
                report.version = report.storedVersion;
                report.status = Status::failure(
                    u"Не удалось обновить структуру базы данных (шаг %1, версия %2): %3"_s.arg(
                        QString::number(i + 1), QString::number(step.version), done.error()));
                return report;
            }
            report.stepsRun.append(i + 1);
        }
    }

    report.version = report.storedVersion;
    if (report.storedVersion < targetVersion) {
        report.status = execInTransaction(writeDb, u"update ver set ver=?"_s, {targetVersion});
        if (!report.status)
            return report;
        report.versionWritten = true;
        report.version = targetVersion;
    }
    return report;
}

} // namespace hutch
