// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "backup.h"

#include "database/connection.h"
#include "file_moves.h"
#include "program_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Fixed-width and zero-padded, so these stamps sort as text in time order.
const QString kDatedFormat = u"yyyy-MM-dd-HHmmss"_s;

const QRegularExpression &datedName()
{
    // Matches rfarm-STAMP.fdb and rfarm-STAMP-N.fdb. Capture 1 is the stamp and capture 2 the
    // optional number.
    static const QRegularExpression pattern(
        u"^rfarm-(\\d{4}-\\d{2}-\\d{2}-\\d{6})(?:-(\\d+))?\\.fdb$"_s);
    return pattern;
}

/** Date, then the number that tells copies of the same second apart. */
std::pair<QString, int> ageKey(const QString &name)
{
    const QRegularExpressionMatch m = datedName().match(name);
    // A missing number reads as 0, so a plain name sorts before its -2 and -3 siblings of the same
    // second.
    return {m.captured(1), m.captured(2).toInt()};
}

/** A free dated name for a copy made at `made`. */
QString datedNameFor(const QDir &dir, const QDateTime &made)
{
    const QString stamp = made.toString(kDatedFormat);
    QString name = u"rfarm-%1.fdb"_s.arg(stamp);
    // Tries the plain name, then -2, -3 and so on until a name is free.
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
        name = u"rfarm-%1-%2.fdb"_s.arg(stamp).arg(n);
    return name;
}

} // namespace

QStringList datedBackups(const QString &backupFolder)
{
    QStringList names;
    const QStringList all = QDir(backupFolder).entryList(QDir::Files);
    for (const QString &name : all) {
        if (datedName().match(name).hasMatch())
            names.append(name);
    }
    // Oldest first: by stamp, then by number.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return ageKey(a) < ageKey(b); });
    return names;
}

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
    // The new copy is written under a hidden partial name, so a failed copy never replaces the
    // existing backup. Any leftover partial from an earlier run is removed first.
    const QString partial = dir.filePath(u"."_s + kDatabaseFileName + u".partial"_s);
    QFile::remove(partial);
    if (!QFile::copy(databaseFile, partial)) {
        QFile::remove(partial);
        return BackupOutcome::Failed;
    }
    const QFileInfo previous(target);
    // The previous copy is renamed to a dated name taken from its modification time before the new
    // copy takes its place.
    if (previous.exists()
        && !replaceFile(target, dir.filePath(datedNameFor(dir, previous.lastModified())))) {
        QFile::remove(partial);
        return BackupOutcome::Failed;
    }
    if (!replaceFile(partial, target)) {
        QFile::remove(partial);
        return BackupOutcome::Failed;
    }

    const QStringList dated = datedBackups(dir.path());
    // Deletes from the front of the oldest-first list until kDatedBackups names remain. For
    // example, with 7 dated names and kDatedBackups of 5, i runs over 0 and 1.
    for (qsizetype i = 0; i + kDatedBackups < dated.size(); ++i)
        QFile::remove(dir.filePath(dated.at(i)));
    return BackupOutcome::Copied;
}

BackupOutcome backupAtExit(const QString &databasePath, bool damageReported,
                           const QString &backupFolder)
{
    // Server databases and databases reported damaged are not copied, and the outcome says which
    // case applied.
    if (isServerPath(databasePath))
        return BackupOutcome::ServerDatabase;
    if (damageReported)
        return BackupOutcome::Damaged;
    return copyDatabaseToBackup(databasePath, backupFolder);
}

} // namespace hutch
