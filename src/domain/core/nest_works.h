// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QSet>

namespace hutch {

class WriteTransaction;

/**
 * What a doe's own works depend on at one moment: whether she nurses kits,
 * and which of her sucklings' next-vaccination reminders still have kits
 * with her to be due for.
 *
 * A suckling vaccination is written once per batch of kits (her own litter
 * and each litter fostered in), with one reminder for all of them; the
 * reminder is due while any batch of that vaccination is still with her.
 */
struct NestState
{
    /** Kits with the doe now. */
    int kits = 0;
    /** Her latest kindled litter (by mating date); 0 when she has none. */
    int latestLitter = 0;
    /** Her sucklings' reminders (journal ids) whose vaccination still has kits with her. */
    QSet<int> remindersWithKits;
    /** Her sucklings' reminders whose kits have all left her. */
    QSet<int> remindersWithoutKits;
};

/** A doe's nest as the running transaction sees it. */
Result<NestState> readNestState(WriteTransaction &tr, int doeId);

/**
 * Brings a doe's works in line with her nest after an operation that
 * changed which kits she nurses, given her nest as it was before it: the
 * sucklings' reminders with no kits left, and the weaning-due work of her
 * latest litter once she has no kits, are done; a work the operation gave
 * kits back to (none before, some now) is planned again.  Works whose
 * kits did not change keep what the farmer made of them.
 */
Status settleNestWorks(WriteTransaction &tr, int doeId, const NestState &before);

/**
 * The doe's reminder of a suckling vaccination: her next-vaccination work
 * of any row of the same dose (same vaccine and date, any batch).  0 when
 * she has none.
 */
Result<int> sucklingReminder(WriteTransaction &tr, int vaccinationId);

} // namespace hutch
