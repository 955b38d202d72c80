// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "test_farm.h"

#include <QStringList>

namespace hutch::test {

/**
 * Where the work plan disagrees with the farm it plans for; empty when it
 * tells the truth.  The rule, for the next-vaccination reminders (F 1):
 *
 * - a live young group (its rows sum above 0) has, for every vaccination
 *   linked to it with a next date (mass vaccinations aside: they remind
 *   adults only), exactly one open reminder, dated on that next date;
 * - an animal in the herd has one open reminder for each vaccination of its
 *   own with a next date;
 * - a doe has, for each dose she gave her sucklings, exactly one open
 *   reminder while kits of that dose are with her, and none once they left;
 * - nobody else (a group emptied or gone, an animal written off or deleted)
 *   has an open work, and no open reminder points at a missing vaccination.
 *
 * And for the works of a litter (F 0): the weaning-due work of a doe's
 * latest litter is planned while she has kits, and done once she has none.
 */
QStringList journalBreaches(TestFarm &farm);

/** The work plan as sorted lines without ids (what a farmer could tell apart). */
QStringList journalLines(TestFarm &farm);

} // namespace hutch::test
