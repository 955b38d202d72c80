// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace hutch {

/** What the command line asks for. */
struct CommandLine
{
    /** The program's folder instead of the executable's; empty for the default. */
    QString home;
    /** Create a new farm database at this path and exit. */
    QString createDatabase;
    /** Fill the database being created with a sample farm (only with createDatabase). */
    bool sample = false;
    /** Live adults and years of history of the sample farm; 0 keeps the sample's own size. */
    int animals = 0;
    int years = 0;
    bool showHelp = false;
    bool showVersion = false;
    /** Why the command line could not be read; empty when it could. */
    QString error;

    static CommandLine parse(const QStringList &arguments);
    static QString helpText();
};

} // namespace hutch
