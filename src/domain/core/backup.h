// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace hutch {

/** What became of the backup copy at exit. */
enum class BackupOutcome {
    NotConfigured, ///< no backup folder is set
    FolderMissing, ///< the folder does not exist: no copy, as the farmer asked for none there
    SourceMissing, ///< there is no database file to copy
    Copied,
    Failed,         ///< the copy could not be made; the older backups stay untouched
    ServerDatabase, ///< the database lives on a server: it is backed up there, not copied here
    Damaged,        ///< the database reported damage this session: it must not replace a good copy
    NotAttempted,   ///< the work before it (the purge) failed
};

/** How many earlier copies the backup folder keeps under dated names. */
inline constexpr int kDatedBackups = 7;

/**
 * Copies the database file into the backup folder as "rfarm.fdb".
 *
 * The copy is written under a temporary name in the backup folder first.
 * The "rfarm.fdb" it replaces is kept under a dated name ("rfarm-" the
 * date and time it was made ".fdb"), and of those only the newest
 * kDatedBackups stay, the oldest going first: a copy of a file that
 * turns out damaged never takes the last good one with it.  Call it only
 * after every connection to the database is closed.
 */
BackupOutcome copyDatabaseToBackup(const QString &databaseFile, const QString &backupFolder);

/**
 * The backup at exit, once the connections are closed: nothing for a
 * database on a server (the local file of that name is not it) or one that
 * reported damage this session; otherwise copyDatabaseToBackup().
 */
BackupOutcome backupAtExit(const QString &databasePath, bool damageReported,
                           const QString &backupFolder);

/** The dated copies in a backup folder, oldest first. */
QStringList datedBackups(const QString &backupFolder);

} // namespace hutch
