// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QDate>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

/** What the fostering window shows of the giving doe's latest litter. */
struct FosteringSource
{
    /** The doe's latest kindled litter (by mating date); 0 when she has none. */
    int litterId = 0;
    /** Her own kits born alive and not fostered away (weaned ones included), as the window shows
     * them. */
    int ownKits = 0;
    /** Age of her litter in days. */
    int ownAge = 0;
    /** Kits fostered in to her litter, with the age of the youngest giving litter; none when none.
     */
    std::optional<int> fosteredIn;
    std::optional<int> fosteredInAge;
    /** Her own kits still with her: the most she may hand over. */
    int ownKitsLeft = 0;
    /** Every kit now with her, fostered-in ones included. */
    int kitsNow = 0;
};

/** The giving doe's latest litter and her kits. */
Result<FosteringSource> readFosteringSource(const DataModule &dm, int doeId);

/**
 * The does that can nurse another doe's kits: every other doe, not written
 * off, whose latest kindling produced kits less than `lactationDays` days
 * ago, with her latest litter only, ordered by name.  Columns ID (her
 * litter), ID_M, IMYA, DT_SLUCH, DT2, SELF, SELF_VOZ, OTSAD, OTSAD_VOZ,
 * PODK, PODK_VOZ, OSTATOK, KLETKA.
 */
Result<RowSet> readNurses(const DataModule &dm, int doeId, int lactationDays);

/**
 * Hands `count` of a doe's own suckling kits to a nurse's litter on a date,
 * inside the running transaction: one fostering row, and a copy for the
 * nurse of each vaccination the kits had with their mother (unless the
 * nurse already holds that copy), so that it follows them when she weans
 * them, with the nurse's copy of the mother's reminder of that dose.  The
 * mother's reminders stay hers while any kits of the dose stay with her.
 *
 * Refused with a message, writing nothing, when the count is below 1 or
 * above the doe's own kits still with her, or when the nurse's litter is
 * not a kindled litter of another doe still in the herd.
 */
Status fosterKits(WriteTransaction &tr, int doeId, int nurseLitterId, int count, const QDate &date);

/** fosterKits() in a transaction of its own. */
Status saveFostering(DataModule &dm, int doeId, int nurseLitterId, int count, const QDate &date);

} // namespace hutch
