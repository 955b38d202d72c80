// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "backup.h"

#include "program_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace hutch {

BackupOutcome copyDatabaseToBackup(const QString &databaseFile, const QString &backupFolder)
{
    if (backupFolder.trimmed().isEmpty())
        return BackupOutcome::NotConfigured;
    const QFileInfo folder(backupFolder);
    if (!folder.exists() || !folder.isDir())
        return BackupOutcome::FolderMissing;
    if (!QFileInfo(databaseFile).isFile())
        return BackupOutcome::SourceMissing;

    const QDir dir(folder.absoluteFilePath());
    const QString target = dir.filePath(kDatabaseFileName);
    const QString partial = dir.filePath(u"."_s + kDatabaseFileName + u".partial"_s);
    QFile::remove(partial);
    if (!QFile::copy(databaseFile, partial)) {
        QFile::remove(partial);
        return BackupOutcome::Failed;
    }
    // rename() replaces the old backup in one step on the same file system.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(partial).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), error);
    if (error) {
        QFile::remove(partial);
        return BackupOutcome::Failed;
    }
    return BackupOutcome::Copied;
}

} // namespace hutch
