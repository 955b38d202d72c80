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

/**
 * Upgrades a database file on a copy, so that a run stopped at any moment
 * (a kill, a power cut, the engine halted in the middle of a change of the
 * schema) leaves the file as it was and the next start begins afresh.
 *
 * The copy lies under the hidden building name next to the file; it is
 * upgraded (and, when that succeeded, given the views, procedures and
 * indexes the start-up adds), then put in the file's place in one step.
 * When a step fails, the copy still takes the file's place, so the steps
 * that succeeded stand, as they would in place.  When the copy cannot be
 * made, the file is left alone and the report says why.  Every connection
 * to the file must be closed; the file must be local.
 */
UpgradeReport upgradeFarmDatabaseFile(const ConnectionSettings &settings);

/** Applies the oldest schema (version 0, no table VER) to an empty database. */
Status applyBaseSchema(QSqlDatabase writeDb);

/** Writes the starting reference rows into a database at the current version. */
Status applySeedRows(QSqlDatabase writeDb);

} // namespace hutch
