// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "upgrade.h"

#include "sql_script.h"
#include "write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

const QList<UpgradeStep> &upgradeSteps()
{
    // Built once, on the first call. A missing resource yields an empty statement, which
    // upgradeDatabase skips without recording it. Several texts are applied again at later
    // versions: v_glavny twice, sp_parent_name three times.
    static const QList<UpgradeStep> steps = [] {
        const QString vGlavny = sqlResource(u"v_glavny.sql"_s);
        const QString spParentName = sqlResource(u"sp_parent_name.sql"_s);
        const QString spDetiOstatok = sqlResource(u"sp_deti_ostatok.sql"_s);
        const QString spDetiOstatokByOper = sqlResource(u"sp_deti_ostatok_by_oper.sql"_s);
        // A step's number is its position in this list, counted from 1, and is what the progress
        // table records. Inserting a step anywhere but at the end shifts the numbers an
        // interrupted run resumes from.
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

/**
 * Holds the number of the last step committed while an upgrade is under
 * way.  Each step commits together with its number, so a run stopped at
 * any moment (a crash, a power cut) resumes after the last step that
 * stands; the table goes once the new version is stored.
 */
const QString kProgressTable = u"HB_UPGRADE_STEP"_s;

Result<bool> tableExists(QSqlDatabase db, const QString &name)
{
    // The name is compared exactly, so it must be given in the case the catalogue stores, upper
    // case for unquoted names.
    const Result<RowSet> rows = selectRows(
        db, u"select RDB$RELATION_NAME from RDB$RELATIONS where RDB$RELATION_NAME=?"_s, {name});
    if (!rows)
        return rows.status();
    return !rows->isEmpty();
}

/** The last step an interrupted upgrade committed; 0 when none is recorded. */
Result<int> stepsDone(QSqlDatabase writeDb)
{
    const Result<bool> present = tableExists(writeDb, kProgressTable);
    if (!present)
        return present.status();
    if (!*present)
        return 0;
    const Result<QVariant> last =
        selectScalar(writeDb, u"select max(STEP) from "_s + kProgressTable);
    if (!last)
        return last.status();
    // max(STEP) is null when the table has no row, which counts as no step done.
    return last->isNull() ? 0 : last->toInt();
}

Status createProgressTable(QSqlDatabase writeDb)
{
    const Result<bool> present = tableExists(writeDb, kProgressTable);
    if (!present)
        return present.status();
    if (*present)
        return {};
    // The table is created in its own transaction before any step runs, because runStep writes its
    // number inside each step's transaction.
    return execInTransaction(writeDb,
                             u"CREATE TABLE "_s + kProgressTable + u" (STEP INTEGER NOT NULL)"_s);
}

/**
 * Removes what an earlier run left of its progress; the schema then matches
 * a plain upgrade.  True when there was something to remove and it went.
 */
bool dropProgressTable(QSqlDatabase writeDb)
{
    const Result<bool> present = tableExists(writeDb, kProgressTable);
    // A failed lookup and a failed drop both come out false, and their errors are not passed on.
    return present && *present && execInTransaction(writeDb, u"DROP TABLE "_s + kProgressTable);
}

Status runStep(QSqlDatabase writeDb, const UpgradeStep &step, int number)
{
    // The statement, the removal of the old number and the insert of the new one share one
    // transaction, so after commit either all three stand or none does. Once an exec fails, the
    // later ones do nothing, and commit rolls back and returns that failure.
    WriteTransaction tx(std::move(writeDb));
    (void)tx.exec(step.statement);
    (void)tx.exec(u"delete from "_s + kProgressTable);
    (void)tx.exec(u"insert into "_s + kProgressTable + u" (STEP) values (?)"_s, {number});
    return tx.commit();
}

/** Stores the version; a version table left empty by an interrupted start gets its row. */
Status storeVersion(QSqlDatabase writeDb, int version, bool clearProgress)
{
    WriteTransaction tx(std::move(writeDb));
    (void)tx.exec(u"update ver set ver=?"_s, {version});
    // An update that succeeds yet changes no row means VER exists without its row, so the row is
    // inserted instead.
    if (tx.ok() && tx.rowsAffected() == 0)
        (void)tx.exec(u"insert into VER(VER) values(?)"_s, {version});
    // clearProgress mirrors whether the steps loop ran, which is the only case in which the
    // progress table was created.
    if (clearProgress)
        (void)tx.exec(u"delete from "_s + kProgressTable);
    return tx.commit();
}

} // namespace

Result<bool> upgradePending(QSqlDatabase readDb, int targetVersion)
{
    const Result<bool> present = tableExists(readDb, u"VER"_s);
    if (!present)
        return present.status();
    // An empty VER gives null from max(), and toInt() turns it into 0, so it counts as pending.
    if (!*present)
        return true;
    const Result<QVariant> stored = selectScalar(readDb, u"select max(ver) from ver"_s);
    if (!stored)
        return stored.status();
    if (stored->toInt() < targetVersion)
        return true;
    // A version already at or above the target still counts as pending while the progress table
    // remains, so the record of a stopped run gets removed.
    return tableExists(readDb, kProgressTable);
}

QString newerSchemaMessage(int version)
{
    return u"База данных создана более новой версией программы (версия %1). Обновите программу."_s
        .arg(version);
}

UpgradeReport upgradeDatabase(QSqlDatabase writeDb, QSqlDatabase readDb,
                              const QList<UpgradeStep> &steps, int targetVersion)
{
    UpgradeReport report;
    // Each early return hands back the report filled so far, with the failing status set.
    auto fail = [&report](const Status &status) {
        report.status = status;
        return report;
    };

    Result<bool> present = tableExists(readDb, u"VER"_s);
    if (!present)
        return fail(present.status());
    if (*present) {
        // The first row's value is read. An empty table gives null, which leaves storedVersion at
        // 0.
        const Result<QVariant> stored = selectScalar(readDb, u"select ver from ver"_s);
        if (!stored)
            return fail(stored.status());
        if (!stored->isNull())
            report.storedVersion = stored->toInt();
        // A later program's schema may differ in ways this one cannot know: touch nothing.
        if (report.storedVersion > targetVersion) {
            report.version = report.storedVersion;
            report.newerSchema = true;
            return fail(Status::failure(newerSchemaMessage(report.storedVersion)));
        }
    } else {
        // Without VER the database counts as version 0, so every step is a candidate.
        if (Status created =
                execInTransaction(writeDb, u"CREATE TABLE VER (VER INTEGER NOT NULL)"_s);
            !created)
            return fail(created);
        // This check goes through readDb, which sees the table only once it is committed. If the
        // table does not show, present stays false: no row is inserted, the steps loop is skipped,
        // and storeVersion inserts the row itself.
        present = tableExists(readDb, u"VER"_s);
        if (!present)
            return fail(present.status());
        if (*present) {
            report.versionTableCreated = true;
            if (Status inserted = execInTransaction(writeDb, u"insert into VER(VER) values(0)"_s);
                !inserted)
                return fail(inserted);
        }
    }

    // Until the new version is written, version holds the stored one.
    report.version = report.storedVersion;
    if (report.storedVersion >= targetVersion) {
        // Already current, so nothing runs. A progress table left by a run that wrote its version
        // but stopped before the drop is removed here.
        report.progressCleared = dropProgressTable(writeDb);
        return report;
    }

    if (*present) {
        const Result<int> done = stepsDone(writeDb);
        if (!done)
            return fail(done.status());
        report.resumedAfterStep = *done;
        // On a resumed run the existing table and its last number are kept. On a fresh run the
        // table starts empty and done is 0.
        if (Status created = createProgressTable(writeDb); !created)
            return fail(created);

        // Every step is compared with the version stored before the upgrade began.
        for (int i = 0; i < steps.size(); ++i) {
            const UpgradeStep &step = steps.at(i);
            const int number = i + 1;
            // For the list above, stored version 20 makes step 24 (version 21) the first
            // candidate. If an earlier run committed up to step 25, the loop resumes at 26.
            if (step.version <= report.storedVersion || number <= *done
                || step.statement.isEmpty())
                continue;
            // A failed step ends the upgrade. The steps before it stay committed with their
            // number, so the next start retries from this one.
            if (Status ran = runStep(writeDb, step, number); !ran)
                return fail(Status::failure(
                    u"Не удалось обновить структуру базы данных (шаг %1, версия %2): %3"_s.arg(
                        QString::number(number), QString::number(step.version), ran.error())));
            report.stepsRun.append(number);
        }
    }

    // The version is written only after every step has committed. The progress rows are cleared in
    // the same transaction.
    if (Status stored = storeVersion(writeDb, targetVersion, *present); !stored)
        return fail(stored);
    report.versionWritten = true;
    report.version = targetVersion;
    // Dropping the now empty table is a separate transaction. If it fails, upgradePending keeps
    // reporting pending until a later start drops the table at the check above.
    report.progressCleared = dropProgressTable(writeDb);
    return report;
}

} // namespace hutch
