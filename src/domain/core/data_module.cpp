// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "data_module.h"

#include "database/db_error.h"
#include "database/derived_objects.h"
#include "database/farm_database.h"
#include "database/herd_view.h"
#include "database/query_tuning.h"
#include "database/sql_script.h"
#include "database/write_transaction.h"
#include "farm/work_plan.h"
#include "herd_list.h"
#include "ini_file.h"
#include "version_info.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace hutch {

DataModule::DataModule()
{
    static QAtomicInt counter;
    // A process-wide atomic counter gives each instance its own connection names, so two instances
    // never share Qt's named connections; the first instance builds "hutch_0_trMain",
    // "hutch_0_trR" and "hutch_0_trRWDataSet".
    const QString tag = u"hutch_"_s + QString::number(counter.fetchAndAddRelaxed(1));
    m_writeName = tag + u"_trMain"_s;
    m_readName = tag + u"_trR"_s;
    m_referenceName = tag + u"_trRWDataSet"_s;
    m_versionInfo = readVersionInfo();
    // The limit dates are computed from the options as they stand before any settings file is
    // read; loadOptions() computes them again once the file is read.
    m_buckAgeLimitDate = QDate::currentDate().addDays(-m_options.ageSluchD);
    m_doeAgeLimitDate = QDate::currentDate().addDays(-m_options.ageSamkiD);
}

DataModule::~DataModule()
{
    // Only the connections are closed here; the purge and the backup happen only through
    // shutDown().
    close();
}

// --- start-up and shutdown ---------------------------------------------------

StartupReport DataModule::startUp(const ProgramHome &home)
{
    StartupReport report;
    m_home = home;
    m_versionInfo = readVersionInfo();

    // A settings file that cannot be read whole is reported but does not stop the start; the start
    // goes on with what was read.
    IniFile ini(home.iniPath());
    if (!ini.readWhole())
        report.settingsRead = Status::failure(ini.unreadMessage());
    // A first start is decided only by the settings file being absent, not by the database file.
    const bool firstStart = !ini.existed();
    ConnectionSettings settings;
    if (firstStart) {
        // First start in this folder: a farm database of its own, and a settings file naming it
        // once the database has opened.
        settings.path = home.databasePath();
        // A database file already in the program's folder is opened as it is; only a folder
        // without one gets a new farm database.
        if (!QFileInfo::exists(settings.path)) {
            const Result<FarmDatabaseReport> created = createFarmDatabase(settings);
            if (!created) {
                report.opened = created.status();
                return report;
            }
            report.databaseCreated = true;
        }
    } else {
        settings.path = ini.readString(ini::base, u"path"_s);
        settings.user = ini.readString(ini::base, u"user"_s, settings.user);
        settings.password = ini.readString(ini::base, u"password"_s, settings.password);
        // Only the backup folder matters before the options are read: a damaged file points at it.
        m_options.load(ini);
    }

    report.opened = open(settings);
    // A failed open after the engine remembered damage under the opened name gets the backup
    // folder added to its message.
    if (!report.opened && damageReported(m_openedName))
        report.opened = Status::failure(report.opened.error() + backupHint());
    else if (report.opened)
        report.opened = checkReadable();
    if (report.opened) {
        report.upgrade = upgradeOnStart();
        report.upgraded = report.upgrade.status;
        // A schema newer than the program's turns the upgrade's failure into the start's failure,
        // and the database is left untouched.
        if (report.upgrade.newerSchema)
            report.opened = report.upgrade.status;
        else if (!isOpen())
            report.opened = open(m_settings);
    }
    if (report.opened && damageReported(m_openedName))
        report.opened = Status::failure(damageMessage());
    // From here on any failure closes all three connections before returning, as the report's
    // contract requires.
    if (!report.opened) {
        close();
        return report;
    }

    if (firstStart) {
        // Only the location: the options then take the values meant for a key that is missing.
        ini.writeString(ini::base, u"path"_s, settings.path);
        if (Status saved = ini.save(); !saved) {
            report.opened = saved;
            close();
            return report;
        }
        report.settingsCreated = true;
    }

    // Derived objects and indexes are built only after a successful upgrade, since they depend on
    // the upgraded schema.
    if (report.upgraded) {
        report.derivedObjects = ensureDerivedObjects(writeConnection());
        // Outside the versioned steps: the lists only get faster, so a failure is no reason to stop.
        report.supportIndexes = ensureSpeedUps(writeConnection());
    }
    // Cleared because the upgrade may have created the herd view that was missing before.
    m_herdView.clear();
    loadOptions(home.iniPath());
    report.breedsLoaded = loadBreeds();
    // The breed read may be the first to touch a damaged page, so damage is checked once more and
    // the connections closed if it was found.
    if (damageReported(m_openedName)) {
        report.opened = Status::failure(damageMessage());
        close();
    }
    return report;
}

ShutdownReport DataModule::shutDown()
{
    ShutdownReport report;
    m_statusFilterIds.clear();
    m_breeds.clear();
    const bool wasOpen = isOpen();
    // Nothing is purged or backed up when the database was never opened; the backup then stays
    // NotAttempted.
    if (wasOpen)
        report.purged =
            runInTransaction(writeConnection(), [](WriteTransaction &tx) {
                return purgeOldWorks(tx, QDate::currentDate());
            });
    // The copy is made only after every connection is closed, as copyDatabaseToBackup() requires.
    close();
    // A database that could not be purged may be damaged: it must not replace a good backup.
    if (wasOpen && report.purged)
        report.backup = backupAtExit(m_settings.path, damageReported(m_openedName), backupFolder());
    return report;
}

QString DataModule::backupFolder() const
{
    const QString folder = m_options.resCopy.trimmed();
    // An empty, absolute or home-less folder is returned as it is; a relative one is resolved in
    // the program's folder, e.g. "backup" in folder "/opt/hutch" gives "/opt/hutch/backup".
    if (folder.isEmpty() || m_home.folder().isEmpty() || !QDir::isRelativePath(folder))
        return folder;
    return QDir(m_home.folder()).absoluteFilePath(folder);
}

Status DataModule::checkReadable() const
{
    // Every row of every table is read once before anything is written: a file cut short or
    // with pages lost says so now, not in the middle of the farmer's work.
    const Result<RowSet> tables = select(
        u"select trim(rdb$relation_name) from rdb$relations "
        "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null "
        "and rdb$external_file is null"_s);
    // A refused query is reported as damage when the engine remembered damage, else with the
    // engine's own message.
    if (!tables)
        return damageReported(m_openedName) ? Status::failure(damageMessage()) : tables.status();
    for (int i = 0; i < tables->size(); ++i) {
        const QString table = tables->value(i, 0).toString();
        // The table name is pasted into the statement text, so any name that is not a plain
        // identifier is skipped instead of read.
        if (!isSqlIdentifier(table))
            continue;
        const Result<QVariant> counted = selectValue(u"select count(*) from "_s + table);
        if (!counted)
            return damageReported(m_openedName) ? Status::failure(damageMessage())
                                                : counted.status();
    }
    return {};
}

QString DataModule::damageMessage() const
{
    return u"Файл базы данных «%1» повреждён: его данные не удаётся прочитать. "
           "Программа закрывается и ничего не записывает в этот файл."_s.arg(
               QDir::toNativeSeparators(m_settings.path))
           + backupHint();
}

QString DataModule::backupHint() const
{
    const QString backup = backupFolder();
    if (backup.isEmpty())
        return {};
    return u" Резервные копии базы данных находятся в папке «%1»."_s.arg(
        QDir::toNativeSeparators(backup));
}

Status DataModule::open(const ConnectionSettings &settings)
{
    // Closing first lets open() be called again on an open module without leaving old connections
    // behind.
    close();
    m_settings = settings;
    // The herd view is asked of each connection anew, so the cached name is dropped.
    m_herdView.clear();
    m_openedName = settings.path.trimmed();
    for (const QString &name : {m_writeName, m_readName, m_referenceName}) {
        const Result<QSqlDatabase> db = openConnection(name, settings);
        // A failure on any of the three connections closes the ones already opened, so the module
        // is either fully open or fully closed.
        if (!db) {
            close();
            return db.status();
        }
    }
    return {};
}

void DataModule::close()
{
    closeConnection(m_writeName);
    closeConnection(m_readName);
    closeConnection(m_referenceName);
}

bool DataModule::isOpen() const
{
    // Only the writing connection is tested; open() opens all three or none.
    return QSqlDatabase::contains(m_writeName) && writeConnection().isOpen();
}

void DataModule::loadOptions(const QString &iniPath)
{
    const IniFile ini(iniPath);
    m_visibleColumns.clear();
    // Without a settings file the options and columns keep their current values, and the column
    // list stays empty.
    if (ini.existed()) {
        m_options.load(ini);
        m_visibleColumns = ini.entries(ini::cols);
        if (m_visibleColumns.isEmpty())
            m_visibleColumns = {{u"0"_s, u"6"_s}, {u"1"_s, u"9"_s}, {u"6"_s, u"17"_s}};
    }
    // Each limit lies the option's number of days before today; a value of 120 gives the day 120
    // days back.
    m_buckAgeLimitDate = QDate::currentDate().addDays(-m_options.ageSluchD);
    m_doeAgeLimitDate = QDate::currentDate().addDays(-m_options.ageSamkiD);
}

Status DataModule::loadBreeds()
{
    // Cleared first, so a failed read leaves an empty list rather than a stale one.
    m_breeds.clear();
    const Result<RowSet> rows = select(u"select * from porody"_s);
    if (!rows)
        return rows.status();
    for (int i = 0; i < rows->size(); ++i)
        m_breeds.append({rows->value(i, u"ID"_s).toInt(), rows->value(i, u"PORODA"_s).toString()});
    return {};
}

UpgradeReport DataModule::upgradeOnStart()
{
    // A change of the schema stopped half-way can leave the engine's own records of it
    // half made; a local file is therefore upgraded on a copy that takes its place whole.
    const Result<bool> pending = upgradePending(readConnection());
    // A server database, a failed check of pending steps, or nothing pending all take the in-place
    // upgrade.
    if (isServerPath(m_settings.path) || !pending || !*pending)
        return upgradeDatabase();
    const ConnectionSettings settings = m_settings;
    // The file copy needs the connections closed; they stay closed and startUp() reopens them.
    close();
    const UpgradeReport report = upgradeFarmDatabaseFile(settings);
    m_dbVersion = report.version;
    return report;
}

UpgradeReport DataModule::upgradeDatabase()
{
    const UpgradeReport report = hutch::upgradeDatabase(writeConnection(), readConnection());
    m_dbVersion = report.version;
    return report;
}

// --- connections -------------------------------------------------------------

QSqlDatabase DataModule::writeConnection() const
{
    return QSqlDatabase::database(m_writeName, false);
}

QSqlDatabase DataModule::readConnection() const
{
    return QSqlDatabase::database(m_readName, false);
}

QSqlDatabase DataModule::referenceConnection() const
{
    return QSqlDatabase::database(m_referenceName, false);
}

// --- general reading and writing ---------------------------------------------

Result<RowSet> DataModule::select(const QString &sql, const QVariantList &params) const
{
    return selectRows(readConnection(), sql, params);
}

Result<QVariant> DataModule::selectValue(const QString &sql, const QVariantList &params) const
{
    return selectScalar(readConnection(), sql, params);
}

Status DataModule::execWrite(const QString &sql, const QVariantList &params)
{
    return execInTransaction(writeConnection(), sql, params);
}

quint64 DataModule::writeCount() const
{
    // The reading connection writes nothing, so only the writing and reference connections are
    // counted.
    return committedWrites(m_writeName) + committedWrites(m_referenceName);
}

Result<int> DataModule::nextId(const QString &generator) const
{
    // The generator name is pasted into the statement, so it must pass as an identifier before
    // use.
    if (Status named = checkSqlIdentifiers({generator}); !named)
        return named;
    // GEN_ID with a step of 1 increments the generator and returns the new value; a drawn value is
    // used up even when the caller's write fails.
    const Result<QVariant> id =
        selectValue(u"SELECT GEN_ID("_s + generator + u", 1) AS ID FROM RDB$DATABASE"_s);
    if (!id)
        return id.status();
    return int(id->toLongLong());
}

// --- shared routines -----------------------------------------------------------

Result<int> DataModule::findNameId(const QString &name) const
{
    const Result<RowSet> rows =
        select(u"select * from imena where UPPER(imya) = ?"_s, {name.toUpper()});
    if (!rows)
        return rows.status();
    return rows->isEmpty() ? 0 : rows->value(0, u"ID"_s).toInt();
}

Result<bool> DataModule::isUnused(const QString &table, const QString &field, qint64 id) const
{
    // Table and field are pasted into the text, so both must pass as identifiers; the id is bound.
    if (Status named = checkSqlIdentifiers({table, field}); !named)
        return named;
    const Result<RowSet> rows =
        select(u"select ID from "_s + table + u" where "_s + field + u"=? rows 1"_s, {id});
    if (!rows)
        return rows.status();
    return rows->isEmpty();
}

QString DataModule::herdView() const
{
    if (m_herdView.isEmpty()) {
        const Result<QVariant> found = selectValue(
            u"select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"_s, {kHerdView});
        // A failed lookup also falls back to V_GLAVNY, and that choice stays cached until the next
        // open().
        m_herdView = found && found->toInt() > 0 ? kHerdView : u"V_GLAVNY"_s;
    }
    return m_herdView;
}

Result<int> DataModule::kitsLeft(int doeId) const
{
    const Result<QVariant> left = selectValue(u"execute procedure sp_deti_ostatok (?)"_s, {doeId});
    if (!left)
        return left.status();
    return left->toInt();
}

Result<QString> DataModule::herdCountText() const
{
    const Result<RowSet> rows = select(
        u"select count(id) adults, coalesce((select sum(kol) from molodye), 0) cntmol from "_s +
        herdView());
    if (!rows)
        return rows.status();
    // An aggregate query gives one row, but an empty result still yields counts of 0 and 0.
    if (rows->isEmpty())
        return herdCountLine(0, 0);
    return herdCountLine(rows->value(0, u"ADULTS"_s).toLongLong(),
                         rows->value(0, u"CNTMOL"_s).toLongLong());
}

Result<int> DataModule::nursingKitsTotal() const
{
    // The herd view's CNTPODSOS is the procedure's count for each animal.
    const Result<QVariant> total =
        selectValue(u"select sum(cntpodsos) cnt from "_s + herdView() + u" where pol=1"_s);
    if (!total)
        return total.status();
    // sum() over no does gives null, which is reported as 0.
    return total->isNull() ? 0 : total->toInt();
}

Result<bool> DataModule::exists(const QString &sql, int id) const
{
    // The single id is bound to the statement's only parameter; any row at all means true.
    const Result<RowSet> rows = select(sql, {id});
    if (!rows)
        return rows.status();
    return !rows->isEmpty();
}

Result<bool> DataModule::hasFosterFrom(int kindlingId) const
{
    return exists(u"select id from podkid where id_oper_ot=?"_s, kindlingId);
}

Result<bool> DataModule::hasFosterTo(int kindlingId) const
{
    return exists(u"select id from podkid where id_oper_k=?"_s, kindlingId);
}

Result<bool> DataModule::hasWeaned(int kindlingId) const
{
    return exists(u"select id from molodye where id_oper=?"_s, kindlingId);
}

Result<bool> DataModule::groupHasLaterRows(int group) const
{
    return exists(u"select ID from molodye where flag > 1 and own=?"_s, group);
}

Result<ParentNameBreed> DataModule::parentNameAndBreed(int animalId) const
{
    const Result<RowSet> rows =
        // A breed without a short name leaves the name alone instead of blanking it.
        select(u"select pas.id_poroda, imya||coalesce(' ('||"
               "(select socr from porody where id=pas.id_poroda)||')', '') NP from pasporta pas "
               "where ID = ?"_s,
               {animalId});
    if (!rows)
        return rows.status();
    ParentNameBreed parent;
    if (rows->isEmpty())
        return parent;
    parent.name = rows->value(0, u"NP"_s).toString();
    const QVariant breed = rows->value(0, u"ID_PORODA"_s);
    // A null breed leaves breedId empty instead of 0.
    if (!breed.isNull())
        parent.breedId = breed.toInt();
    return parent;
}

Result<QString> DataModule::currentWorkText() const
{
    // The statement is read from the resources once per process and reused.
    static const QString statement = sqlResource(u"current_work.sql"_s);
    const Result<QVariant> text = selectValue(statement);
    if (!text)
        return text.status();
    const QString work = text->toString();
    // A query giving no row or an empty text both end here with the fixed message.
    if (work.isEmpty())
        return u"На сегодня ничего не запланировано"_s;
    return work;
}

QString DataModule::kitsToWeanStatement()
{
    // Read once from the resources on the first call; later calls return the same text.
    static const QString statement = sqlResource(u"kits_to_wean.sql"_s);
    return statement;
}

} // namespace hutch
