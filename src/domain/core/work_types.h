// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

namespace hutch {

/**
 * The work types the program itself writes into the work plan (table
 * JOURNAL, column ID_WORK).  The work-types book never lists them and never
 * gives their ids to a new type.
 */
namespace worktype {
/** A mated doe is due to kindle: written with the mating (ID_OPER = the mating). */
constexpr int kKindlingDue = 319;
/** The next vaccination of an animal or group is due (F = 1, ID_OPER = the vaccination). */
constexpr int kNextVaccination = 321;
/** A litter is due to be weaned: written with the kindling (ID_OPER = the mating). */
constexpr int kWeaningDue = 330;
} // namespace worktype

} // namespace hutch
