// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/program_home.h"
#include "core/result.h"

namespace hutch {

/** Where the program keeps the farm when the command line names no folder. */
enum class DefaultHome {
    /** Beside the executable: a build tree, where everything stays in one folder. */
    ExecutableFolder,
    /** The user's own data folder: the installed program, whose folder is not the user's. */
    UserDataFolder,
};

/** The default this build was made with; the installed package's build chooses the user's data folder. */
DefaultHome builtInDefaultHome();

/**
 * The user's data folder (for example ~/.local/share/hutchbook, after the
 * application's name), with the settings file named after the executable.
 * Empty when the system gives no data folder (no home folder).
 */
QString userDataFolder();

/**
 * The folder the program starts in: `explicitFolder` (the command line's
 * --home) when it is given, which must exist; else the default, whose
 * folder is created when it is the user's data folder.  A failure names the
 * folder in Russian.  The settings file is named after the executable.
 */
Result<ProgramHome> chooseProgramHome(const QString &explicitFolder, DefaultHome defaultHome);

} // namespace hutch
