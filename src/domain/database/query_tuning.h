// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QSqlDatabase>

namespace hutch {

/**
 * Gives the cage-occupancy procedure SP_KLETKA_BUZY a body that reaches the
 * one cage it is asked about through its key.  The stored body walks every
 * cage for each call, and the cage lists call it two or three times per
 * cage, so a farm of a few hundred cages waited half a second or more for
 * its register.  The new body returns the same rows for every cage id (its
 * outer join was an inner one in effect, by its own WHERE), keeps the
 * procedure's parameters, and leaves the schema version alone; it is
 * written only when the stored body differs, so running it again costs one
 * read.
 */
Status tuneCageOccupancy(QSqlDatabase writeDb);

/**
 * Everything that only makes reading faster: the support indexes, the
 * occupancy procedure above and the program's herd view (herd_view.h).
 * Run after the upgrade at every start and for a new farm; a failure slows
 * the lists but stops nothing, so it is returned for the caller to report.
 */
Status ensureSpeedUps(QSqlDatabase writeDb);

} // namespace hutch
