// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "home_choice.h"

#include "build_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace hutch {

DefaultHome builtInDefaultHome()
{
    // The choice is fixed when the program is built: build_info::farmInUserData picks the user's
    // data folder, otherwise the executable's folder is used.
    return build_info::farmInUserData ? DefaultHome::UserDataFolder : DefaultHome::ExecutableFolder;
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

Result<ProgramHome> chooseProgramHome(const QString &explicitFolder, DefaultHome defaultHome)
{
    // The settings file takes the executable's name without its last suffix, so "hutchbook.exe"
    // gives "hutchbook".
    const QString exeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (!explicitFolder.isEmpty()) {
        ProgramHome home(explicitFolder, exeName);
        // A folder named on the command line is never created, unlike the user's data folder
        // below; a missing one fails at once.
        if (!QFileInfo(home.folder()).isDir())
            return Status::failure(u"Папка программы «%1» не существует."_s.arg(
                QDir::toNativeSeparators(home.folder())));
        return home;
    }
    if (defaultHome == DefaultHome::ExecutableFolder)
        return ProgramHome::ofExecutable();
    const QString folder = userDataFolder();
    // writableLocation() returns an empty string when the system cannot give a location.
    if (folder.isEmpty())
        return Status::failure(u"Не найдена папка данных пользователя для файлов программы."_s);
    // mkpath() also succeeds when the folder already exists, so every start after the first passes
    // here.
    if (!QDir().mkpath(folder))
        return Status::failure(u"Не удалось создать папку программы «%1»."_s.arg(
            QDir::toNativeSeparators(folder)));
    return ProgramHome(folder, exeName);
}

} // namespace hutch
