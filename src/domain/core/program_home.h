// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace hutch {

/**
 * The program's folder: it holds the settings file, the farm database by
 * default, the label templates, and the database file the backup copies.
 * Normally the executable's folder; the command line may name another.
 */
class ProgramHome
{
public:
    /** @param baseName the settings file is baseName + ".ini" */
    explicit ProgramHome(QString folder, QString baseName = QStringLiteral("hutchbook"));

    /** The executable's folder, with the settings file named after the executable. */
    static ProgramHome ofExecutable();

    const QString &folder() const { return m_folder; }
    QString iniPath() const;
    /** The database a new installation creates and the backup copies: "rfarm.fdb". */
    QString databasePath() const;
    /**
     * A file directly inside the folder.  A name that is empty, absolute, or
     * contains a folder separator or ".." gives an empty path, so a typed
     * name can never reach outside the program's folder.
     */
    QString fileInFolder(const QString &fileName) const;

    /**
     * How a chosen file is kept in the settings: its bare name when it lies
     * directly in the folder, else its full path (with the system's
     * separators).
     */
    QString storedFileName(const QString &path) const;
    /** The path a stored file name stands for: a bare name lies in the folder. */
    QString resolveStoredFileName(const QString &stored) const;

private:
    QString m_folder;
    QString m_baseName;
};

/** File name of the farm database in the program's folder and in the backup folder. */
inline const QString kDatabaseFileName = QStringLiteral("rfarm.fdb");

} // namespace hutch
