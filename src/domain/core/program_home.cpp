// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "program_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace hutch {

// The folder is made absolute and cleaned once, against the current directory, so every path built
// later starts from the same normalised folder.
ProgramHome::ProgramHome(QString folder, QString baseName)
    : m_folder(QDir::cleanPath(QDir(folder).absolutePath())), m_baseName(std::move(baseName))
{
}

ProgramHome ProgramHome::ofExecutable()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // completeBaseName drops only the last suffix: "hutchbook.exe" gives a settings file named
    // "hutchbook.ini".
    return ProgramHome(exe.absolutePath(), exe.completeBaseName());
}

QString ProgramHome::iniPath() const
{
    return QDir(m_folder).filePath(m_baseName + u".ini"_s);
}

QString ProgramHome::databasePath() const
{
    return QDir(m_folder).filePath(kDatabaseFileName);
}

QString ProgramHome::fileInFolder(const QString &fileName) const
{
    const QString name = fileName.trimmed();
    // Besides separators, a drive colon is refused. A name such as "a..b" passes, since it cannot
    // climb out without a separator.
    if (name.isEmpty() || name == u"."_s || name == u".."_s || name.contains(u'/') ||
        name.contains(u'\\') || name.contains(u':') || QDir::isAbsolutePath(name))
        return {};
    return QDir(m_folder).filePath(name);
}

QString ProgramHome::storedFileName(const QString &path) const
{
    const QFileInfo file(path);
    // Canonical paths are compared, so a link or another spelling of the same folder still yields
    // a bare name.
    const bool inFolder =
        !m_folder.isEmpty() && QFileInfo(file.absolutePath()).canonicalFilePath() ==
                                   QFileInfo(m_folder).canonicalFilePath();
    return inFolder ? file.fileName() : QDir::toNativeSeparators(file.absoluteFilePath());
}

QString ProgramHome::resolveStoredFileName(const QString &stored) const
{
    // Empty and absolute names come back unchanged; only a relative name is joined to the folder.
    if (stored.isEmpty() || !QFileInfo(stored).isRelative() || m_folder.isEmpty())
        return stored;
    return QDir(m_folder).filePath(stored);
}

} // namespace hutch
