// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace hutch {

/** The names of the version values, in the order their lines are listed. */
QStringList versionValueNames();

/**
 * The program's version values as lines: company, description, file
 * version, internal name, copyright, trademarks, original file name,
 * product name, product version, comments.  A value that is empty adds no
 * line, so later values move up.  Fixed when the program is built.
 */
QStringList readVersionInfo();

/** The address farmers write to, fixed when the program is built; empty when none was given. */
QString contactEmail();

/** The program's version, for example "2026.12.1.0". */
QString programVersion();

} // namespace hutch
