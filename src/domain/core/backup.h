// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace hutch {

/** What became of the backup copy at exit. */
enum class BackupOutcome {
    NotConfigured, ///< no backup folder is set
    FolderMissing, ///< the folder does not exist: no copy, as the farmer asked for none there
    SourceMissing, ///< there is no database file to copy
    Copied,
    Failed, ///< the copy could not be made; an older backup stays untouched
};

/**
 * Copies the database file into the backup folder as "rfarm.fdb".
 *
 * The copy is written under a temporary name in the backup folder and only
 * then renamed over the old backup, so an interrupted copy never leaves a
 * half-written file in place of a good one.  Call it only after every
 * connection to the database is closed.
 */
BackupOutcome copyDatabaseToBackup(const QString &databaseFile, const QString &backupFolder);

} // namespace hutch
