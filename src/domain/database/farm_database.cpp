// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_database.h"

#include "database_file.h"
#include "derived_objects.h"
#include "query_tuning.h"
#include "sql_script.h"
#include "write_transaction.h"

#include "core/file_moves.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Every statement of the script runs and commits in its own transaction. A resource that splits
// into nothing (missing or blank) is a failure. The first failing statement stops the script, and
// those before it stay committed.
Status runScript(QSqlDatabase writeDb, const QString &resource)
{
    const QStringList statements = splitSqlScript(sqlResource(resource));
    if (statements.isEmpty())
        return Status::failure(u"Не найден сценарий базы данных %1."_s.arg(resource));
    // DDL must be committed before later statements can use what it created.
    for (const QString &statement : statements) {
        const Status done = execInTransaction(writeDb, statement);
        if (!done)
            return done;
    }
    return {};
}

// Any failed read becomes an empty QVariant, whose toInt() is 0, so a count the engine refuses
// shows as zero rather than as an error.
int countOf(QSqlDatabase db, const QString &sql)
{
    return selectScalar(db, sql).valueOr(QVariant()).toInt();
}

// Opens a write and a read connection to one database and closes both, by name, when it goes out
// of scope.
class ConnectionPair
{
public:
    explicit ConnectionPair(const ConnectionSettings &settings)
    {
        // Each pair gets a distinct tag from the shared atomic counter. For example, the first
        // pair is "hutch_create_w_0"/"hutch_create_r_0" and the next uses 1, so two pairs never
        // share a connection name.
        static QAtomicInt counter;
        const QString tag = QString::number(counter.fetchAndAddRelaxed(1));
        m_writeName = u"hutch_create_w_"_s + tag;
        m_readName = u"hutch_create_r_"_s + tag;
        Result<QSqlDatabase> w = openConnection(m_writeName, settings);
        if (!w) {
            m_status = w.status();
            return;
        }
        // If this fails, the write connection is open, but its handle is not kept; the destructor
        // still closes it by name.
        Result<QSqlDatabase> r = openConnection(m_readName, settings);
        if (!r) {
            m_status = r.status();
            return;
        }
        m_write = *w;
        m_read = *r;
    }
    ~ConnectionPair()
    {
        // Drops the handles held here before closing by name, so no copy in this object keeps a
        // connection in use while it is removed.
        m_write = QSqlDatabase();
        m_read = QSqlDatabase();
        closeConnection(m_writeName);
        closeConnection(m_readName);
    }
    const Status &status() const { return m_status; }
    QSqlDatabase write() const { return m_write; }
    QSqlDatabase read() const { return m_read; }

private:
    QString m_writeName;
    QString m_readName;
    QSqlDatabase m_write;
    QSqlDatabase m_read;
    Status m_status;
};

// Seed rows come after the upgrade and the derived objects, because applySeedRows() expects the
// current version. The counts are then read through the read connection.
Result<FarmDatabaseReport> buildFarm(const ConnectionSettings &settings)
{
    ConnectionPair db(settings);
    if (!db.status())
        return db.status();
    if (Status s = applyBaseSchema(db.write()); !s)
        return s;
    const UpgradeReport upgrade = upgradeDatabase(db.write(), db.read());
    if (!upgrade.status)
        return upgrade.status;
    if (Status s = ensureDerivedObjects(db.write()); !s)
        return s;
    if (Status s = applySeedRows(db.write()); !s)
        return s;
    // Only speeds up the lists: a farm without these indexes still works.
    (void)ensureSpeedUps(db.write());

    FarmDatabaseReport report;
    report.stepsRun = int(upgrade.stepsRun.size());
    report.version = upgrade.version;
    const QSqlDatabase r = db.read();
    // User tables are non-system relations without view BLR; views are those with it.
    report.tables = countOf(r, u"select count(*) from rdb$relations "
                               "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"_s);
    report.views =
        countOf(r, u"select count(*) from rdb$relations "
                   "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is not null"_s);
    report.procedures =
        countOf(r, u"select count(*) from rdb$procedures where coalesce(rdb$system_flag, 0) = 0"_s);
    report.triggers =
        countOf(r, u"select count(*) from rdb$triggers where coalesce(rdb$system_flag, 0) = 0"_s);
    report.generators =
        countOf(r, u"select count(*) from rdb$generators where coalesce(rdb$system_flag, 0) = 0"_s);
    return report;
}

} // namespace

Status applyBaseSchema(QSqlDatabase writeDb)
{
    return runScript(std::move(writeDb), u"base_schema.sql"_s);
}

Status applySeedRows(QSqlDatabase writeDb)
{
    const QStringList statements = splitSqlScript(sqlResource(u"seed.sql"_s));
    if (statements.isEmpty())
        return Status::failure(u"Не найден сценарий начального заполнения базы данных."_s);
    // All seed statements share one WriteTransaction, and the result is the one commit() returns.
    WriteTransaction tx(std::move(writeDb));
    for (const QString &statement : statements)
        (void)tx.exec(statement);
    return tx.commit();
}

UpgradeReport upgradeFarmDatabaseFile(const ConnectionSettings &settings)
{
    UpgradeReport report;
    ConnectionSettings copy = settings;
    copy.path = buildingNameFor(settings.path);
    // Left by a run that was stopped: the file itself is still as it was before it.
    QFile::remove(copy.path);
    // A copy that failed part-way is removed; the file itself was only read.
    if (!QFile::copy(settings.path, copy.path)) {
        QFile::remove(copy.path);
        report.status = Status::failure(
            u"Не удалось обновить базу данных: нет места или прав для её рабочей копии «%1»."_s.arg(
                QDir::toNativeSeparators(copy.path)));
        return report;
    }
    {
        // Scoped so both connections to the copy are closed before the copy is renamed over the
        // file or deleted.
        ConnectionPair db(copy);
        if (!db.status()) {
            report.status = db.status();
        } else {
            report = upgradeDatabase(db.write(), db.read());
            // The start-up does these again on the file and reports them; here they only spare
            // the file a change of its schema in place.
            if (report.status) {
                (void)ensureDerivedObjects(db.write());
                (void)ensureSpeedUps(db.write());
            }
        }
    }
    // A copy that changed nothing is thrown away. A changed copy returns its report only once it
    // has replaced the file.
    const bool changed = report.changedAnything();
    if (changed && replaceFile(copy.path, settings.path))
        return report;
    QFile::remove(copy.path);
    if (changed) {
        // The file itself never changed.
        UpgradeReport unchanged;
        // The file kept its stored version, so both versions in the report are set to it.
        unchanged.storedVersion = unchanged.version = report.storedVersion;
        unchanged.status = Status::failure(
            u"Не удалось заменить базу данных «%1» обновлённой копией."_s.arg(
                QDir::toNativeSeparators(settings.path)));
        return unchanged;
    }
    return report;
}

Result<FarmDatabaseReport> createFarmDatabase(const ConnectionSettings &settings,
                                              const FinishNewDatabase &finish)
{
    const QString shown = QDir::toNativeSeparators(settings.path);
    // A server path is not checked for existence here; only a local file can be tested with
    // QFileInfo.
    if (!isServerPath(settings.path) && QFileInfo::exists(settings.path))
        return Status::failure(
            u"Файл «%1» уже существует. Выберите другое имя: существующий файл не изменяется."_s.arg(
                shown));
    ConnectionSettings building = settings;
    // For a server path or an empty path, the building settings keep the given path and the
    // database is built there directly.
    if (!isServerPath(settings.path) && !settings.path.trimmed().isEmpty()) {
        building.path = buildingNameFor(settings.path);
        // Left by a run that was stopped: it was never finished, so nothing in it counts.
        QFile::remove(building.path);
    }
    if (Status s = createEmptyDatabaseFile(building); !s)
        return s;
    Result<FarmDatabaseReport> report = buildFarm(building);
    // finish runs only on a fully built farm, and its failure replaces the report.
    if (report && finish) {
        if (Status finished = finish(building); !finished)
            report = finished;
    }
    if (report) {
        // The rename into place happens only when every earlier step succeeded.
        if (Status moved = moveIntoPlace(building.path, settings.path); !moved)
            report = moved;
    }
    // Any failure along the way removes the building file.
    if (!report)
        QFile::remove(building.path);
    return report;
}

} // namespace hutch
