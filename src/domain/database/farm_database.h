// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "connection.h"
#include "core/result.h"
#include "upgrade.h"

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

/**
 * Creates a new, empty farm database at the current schema version.
 *
 * The file is created with the oldest schema and brought up to date by the
 * regular upgrade, then receives its starting reference rows.  A path that
 * exists is refused untouched; a file this call created is removed again
 * when a later stage fails.
 */
Result<FarmDatabaseReport> createFarmDatabase(const ConnectionSettings &settings);

/** Applies the oldest schema (version 0, no table VER) to an empty database. */
Status applyBaseSchema(QSqlDatabase writeDb);

/** Writes the starting reference rows into a database at the current version. */
Status applySeedRows(QSqlDatabase writeDb);

} // namespace hutch
