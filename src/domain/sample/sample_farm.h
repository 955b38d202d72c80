// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QDate>

namespace hutch {

class DataModule;

/** The size and shape of a generated farm. */
struct SampleFarmParams
{
    /** Live adult animals (passports in the herd) at the end. */
    int adults = 40;
    /** Years of history before today. */
    int years = 3;
    /** Cages; 0 gives enough for every adult and group plus a few empty ones. */
    int cages = 0;
    /** The same seed always gives the same farm. */
    quint32 seed = 20261201;
    /** The day the history ends on. */
    QDate today = QDate::currentDate();
};

/** What the generator wrote. */
struct SampleFarmReport
{
    int liveAnimals = 0;
    int writtenOff = 0;
    int matings = 0;
    int kindlings = 0;
    int fosterings = 0;
    int youngRows = 0;
    int liveGroups = 0;
    int weighings = 0;
    int vaccinations = 0;
    int works = 0;
    int cages = 0;
    int arrivals = 0;
    int feedMovements = 0;
    int cashEntries = 0;
};

/**
 * Fills a farm database with a plausible, deterministic farm, day by day,
 * through the same write functions the windows use: founders bought in,
 * generations bred from them (matings, kindlings and barren results,
 * fostering to nurse does, weaning into young-stock groups, distribution
 * into the herd or out of it), weighings, vaccinations with their
 * reminders, culling, sales, slaughter and deaths, and over the last year
 * the feed and money books and the work plan.  At the end the herd holds
 * does in every breeding state, culled animals marked for sale or
 * slaughter, young-stock groups, and a bought-in doe with two sons and a
 * grandson.
 *
 * Runs in one write transaction: it stands or falls as a whole.  Refused
 * when the database already holds animals, or when `today` lies after the
 * current date (the windows' writes refuse future dates).  Uses the
 * database's own breeds, statuses, cage types, vaccines, write-off reasons,
 * work types and income and expense items.
 */
Result<SampleFarmReport> createSampleFarm(DataModule &dm, const SampleFarmParams &params = {});

} // namespace hutch
