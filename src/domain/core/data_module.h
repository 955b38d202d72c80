// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "backup.h"
#include "database/connection.h"
#include "database/row_set.h"
#include "database/upgrade.h"
#include "options.h"
#include "program_home.h"
#include "result.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace hutch {

/** A breed as the group-breed panel lists it. */
struct Breed
{
    int id = 0;
    QString name;
};

/** A parent's display name with its breed, for the passport's parent pickers. */
struct ParentNameBreed
{
    QString name;
    /** Empty when the animal has no passport or no breed. */
    std::optional<int> breedId;
};

/** What the start-up did; the caller shows the messages. */
struct StartupReport
{
    /**
     * Failure when the database cannot be worked with: it could not be
     * opened, reported damage (a table that cannot be read whole is found
     * before anything is written), or belongs to a newer program.  The
     * program must end; the connections are closed.
     */
    Status opened;
    /** Failure when the settings file could not be read whole: shown once, the program goes on. */
    Status settingsRead;
    /** Failure of the schema upgrade: shown, and the program goes on. */
    Status upgraded;
    /** Failure to read the breed list: shown, and the program goes on. */
    Status breedsLoaded;
    /** Failure to create an index that speeds up the lists: nothing to show, the program goes on. */
    Status supportIndexes;
    /** Failure to widen the lists' views and procedures: shown, and the program goes on. */
    Status derivedObjects;
    UpgradeReport upgrade;
    /** A new farm database was created because this is the first start. */
    bool databaseCreated = false;
    /** The settings file was written because there was none. */
    bool settingsCreated = false;
};

/** What the shutdown did. */
struct ShutdownReport
{
    /** Failure of the work-plan purge; the backup is then not made. */
    Status purged;
    /** Not made after a failed purge, for a database on a server, or after the database reported damage. */
    BackupOutcome backup = BackupOutcome::NotAttempted;
};

/**
 * Everything more than one window needs: the connections to the farm
 * database, the shared reading and writing routines, the options and the
 * program-wide lists.  One instance lives as long as the program; windows
 * receive it by reference.
 *
 * Three connections stand for the three transactions of the program: one
 * writes, one reads, one carries the in-place editing of reference books.
 * A connection sees another's work only after it is committed.  No
 * transaction outlives the operation that started it.
 *
 * Reading routines return a failure with a message for the user instead of
 * a value when the database refuses; none of them shows anything.
 */
class DataModule
{
public:
    DataModule();
    /** Closes the connections; the shutdown work runs only through shutDown(). */
    ~DataModule();

    DataModule(const DataModule &) = delete;
    DataModule &operator=(const DataModule &) = delete;

    // --- start-up and shutdown --------------------------------------------

    /**
     * The start-up sequence: version information, the connection from the
     * settings file, a read of every table (a damaged file ends the start
     * before anything is written), the schema upgrade (a newer schema is
     * refused untouched), the options and the breeds.  The options and
     * breeds are loaded even after a failed upgrade.
     *
     * A first start (no settings file) creates the farm database when the
     * folder has none, and writes a settings file holding only its location
     * once the database has opened.
     */
    StartupReport startUp(const ProgramHome &home);

    /**
     * Removes work-plan rows 120 days old or older, closes the connections
     * and copies the database file to the backup folder when one is set,
     * unless the database is on a server or reported damage this session.
     */
    ShutdownReport shutDown();

    /** The backup folder of the options; a relative one lies in the program's folder. */
    QString backupFolder() const;

    Status open(const ConnectionSettings &settings);
    void close();
    bool isOpen() const;
    const ConnectionSettings &connectionSettings() const { return m_settings; }
    const ProgramHome &home() const { return m_home; }

    /** Reads the options and the "cols" section, then computes the age limit dates. */
    void loadOptions(const QString &iniPath);
    /** Reads the breed list anew. */
    Status loadBreeds();
    /** Runs the schema upgrade and keeps the resulting version. */
    UpgradeReport upgradeDatabase();

    // --- connections ------------------------------------------------------

    QSqlDatabase writeConnection() const;
    QSqlDatabase readConnection() const;
    /** The connection of reference books edited in place. */
    QSqlDatabase referenceConnection() const;

    // --- general reading and writing --------------------------------------

    /** Every row of a statement, read on the reading connection. */
    Result<RowSet> select(const QString &sql, const QVariantList &params = {}) const;
    /** First column of the first row; a null QVariant when there is no row. */
    Result<QVariant> selectValue(const QString &sql, const QVariantList &params = {}) const;
    /**
     * Runs one writing statement in a transaction of its own and commits it.
     * On failure nothing of it stays, and nothing else is committed with it:
     * operations of several statements use a WriteTransaction.
     */
    Status execWrite(const QString &sql, const QVariantList &params = {});
    /**
     * Writes committed so far through this data module (its own statements,
     * every WriteTransaction on its connections, the reference books'
     * edits).  A list read when the count was N is current while it is
     * still N.
     */
    quint64 writeCount() const;
    /** Draws the next value of a generator, e.g. "GEN_DICT_ID". */
    Result<int> nextId(const QString &generator) const;

    // --- shared routines --------------------------------------------------

    /** Id of the base name that matches without regard to case; 0 when none. */
    Result<int> findNameId(const QString &name) const;
    /** True when no row of the table has that id in the field. */
    Result<bool> isUnused(const QString &table, const QString &field, qint64 id) const;
    /**
     * The view the herd lists read: the program's herd view
     * (database/herd_view.h), or V_GLAVNY when the database has none.  Same
     * columns and values either way; asked of the database once per
     * connection.
     */
    QString herdView() const;
    /** Kits now with the doe (procedure SP_DETI_OSTATOK). */
    Result<int> kitsLeft(int doeId) const;
    /** "Количество кроликов: N (в т.ч. молодняк: M)". */
    Result<QString> herdCountText() const;
    /** Kits with all does of the herd; 0 when there are none. */
    Result<int> nursingKitsTotal() const;
    Result<bool> hasFosterFrom(int kindlingId) const;
    Result<bool> hasFosterTo(int kindlingId) const;
    Result<bool> hasWeaned(int kindlingId) const;
    Result<bool> groupHasLaterRows(int group) const;
    /** An animal without a passport gives an empty name and no breed. */
    Result<ParentNameBreed> parentNameAndBreed(int animalId) const;
    /** Today's planned or overdue work, or "На сегодня ничего не запланировано". */
    Result<QString> currentWorkText() const;
    /**
     * The statement that lists the kits a doe may wean (her own, then one row
     * per doe whose kits were fostered to her); bind the doe's id to ":idm".
     */
    static QString kitsToWeanStatement();

    // --- program-wide state -----------------------------------------------

    Options &options() { return m_options; }
    const Options &options() const { return m_options; }
    /** A buck born on or before this date may be offered for mating. */
    QDate buckAgeLimitDate() const { return m_buckAgeLimitDate; }
    /** A doe born on or before this date may be mated. */
    QDate doeAgeLimitDate() const { return m_doeAgeLimitDate; }
    const QList<Breed> &breeds() const { return m_breeds; }
    const QStringList &versionInfo() const { return m_versionInfo; }
    /** Name=value lines of section "cols": item number, herd-list column. */
    const QList<QPair<QString, QString>> &visibleColumns() const { return m_visibleColumns; }
    void setVisibleColumns(const QList<QPair<QString, QString>> &lines) { m_visibleColumns = lines; }
    QList<int> &statusFilterIds() { return m_statusFilterIds; }
    /** Schema version after the start-up. */
    int dbVersion() const { return m_dbVersion; }

    /** Set by a window that changed the herd; read and cleared by the main window. */
    bool herdChanged() const { return m_herdChanged; }
    void setHerdChanged(bool changed) { m_herdChanged = changed; }

private:
    Result<bool> exists(const QString &sql, int id) const;
    /**
     * The start-up's upgrade: a local file with steps to run is upgraded on
     * a copy (the connections are closed for it and left closed); otherwise
     * in place.
     */
    UpgradeReport upgradeOnStart();
    /** Reads every table once; a failure says why (a damaged file in so many words). */
    Status checkReadable() const;
    QString damageMessage() const;
    /** " Резервные копии … в папке «…»." when a backup folder is set, else nothing. */
    QString backupHint() const;

    QString m_writeName;
    QString m_readName;
    QString m_referenceName;
    ConnectionSettings m_settings;
    /** The database name the connections were opened with, as errors are remembered under. */
    QString m_openedName;
    ProgramHome m_home{QString()};
    Options m_options;
    QDate m_buckAgeLimitDate;
    QDate m_doeAgeLimitDate;
    QList<Breed> m_breeds;
    QStringList m_versionInfo;
    QList<QPair<QString, QString>> m_visibleColumns;
    QList<int> m_statusFilterIds;
    int m_dbVersion = 0;
    bool m_herdChanged = false;
    mutable QString m_herdView;
};

} // namespace hutch
