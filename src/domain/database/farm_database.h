// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "connection.h"
#include "core/result.h"
#include "upgrade.h"

#include <functional>

namespace hutch {

/** What createFarmDatabase() did, for the command line to report. */
struct FarmDatabaseReport
{
    int stepsRun = 0;
    int version = 0;
    int tables = 0;
    int views = 0;
    int procedures = 0;
    int triggers = 0;
    int generators = 0;
};

/** Work done on a new database before it gets its name (e.g. a sample farm); closes what it opens. */
using FinishNewDatabase = std::function<Status(const ConnectionSettings &building)>;

/**
 * Creates a new, empty farm database at the current schema version.
 *
 * The file is created with the oldest schema and brought up to date by the
 * regular upgrade, then receives its starting reference rows and whatever
 * `finish` adds.  All of it happens under a hidden name in the same folder
 * (buildingNameFor()); only the finished file is renamed to the path, so a
 * run stopped at any moment leaves no partial file there, and the next run
 * starts afresh.  A path that exists is refused untouched.
 */
Result<FarmDatabaseReport> createFarmDatabase(const ConnectionSettings &settings,
                                              const FinishNewDatabase &finish = {});

/** Applies the oldest schema (version 0, no table VER) to an empty database. */
Status applyBaseSchema(QSqlDatabase writeDb);

/** Writes the starting reference rows into a database at the current version. */
Status applySeedRows(QSqlDatabase writeDb);

} // namespace hutch
