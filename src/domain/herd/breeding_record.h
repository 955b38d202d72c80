// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace hutch {

class DataModule;
class WriteTransaction;

/** A mark a doe's kindling can carry (columns of OPER). */
enum class LitterMark
{
    NotToMate,     ///< "Не куковать": NOTKUK
    LactationLost, ///< "Потеря лактации": LOSSLACT
};

inline const QString kMarkDateMissing = QStringLiteral("Не указана дата!");

/** The refusal of a mark date outside (kindling date, kindling date + lactEnd days]. */
QString markDateRefusal(int lactEnd);

/**
 * The kits born to a doe (sire = false) or sired by a buck (sire = true),
 * all litters together; null when the animal has no litter.
 */
Result<QVariant> kitsTotal(const DataModule &dm, int animalId, bool sire);

/** A buck's matings, newest first, with the doe's name IMYA_M. */
Result<RowSet> readBuckMatings(const DataModule &dm, int buckId);

/** A doe's results (kindlings and barren results), newest mating first. */
Result<RowSet> readDoeResults(const DataModule &dm, int doeId);

/**
 * A doe's matings, newest first, with the buck's name IMYA ("иск.осеменение"
 * for artificial insemination) and UNTOUCHED: 1 when the result may still be
 * deleted or corrected (see litterUntouched()).
 */
Result<RowSet> readDoeMatings(const DataModule &dm, int doeId);

/**
 * A doe's litters with kits, newest first: ID, DT2, DETI, PROPALO, KOL_PODK,
 * KOL_PRIEM, KOL_JUNIOR and VOZR (days since the kindling).
 */
Result<RowSet> readLitters(const DataModule &dm, int doeId);

/** Fosterings out of a litter, newest first, with the nurse's name IMYA and id PID. */
Result<RowSet> readFosteredOut(const DataModule &dm, int litterId);
/** Fosterings into a litter, newest first, with the giving doe's name IMYA. */
Result<RowSet> readFosteredIn(const DataModule &dm, int litterId);
/**
 * The young-stock groups formed from a litter, by its doe or by a nurse,
 * and those the doe formed from kits fostered into it; newest first, with
 * the cage's NOMER and VID.
 */
Result<RowSet> readLitterYoung(const DataModule &dm, int doeId, int litterId);

/** The newest result is still within `lactEnd` days, so its marks may change. */
bool marksOpen(const RowSet &results, const QDate &today, int lactEnd);

/** The date a kindling expects: the mating date plus `waitOkrol` days; invalid for a barren result.
 */
QDate expectedKindling(const RowSet &matings, int row, int waitOkrol);
/** True for a barren result: a result date and no kits. */
bool isBarren(const RowSet &matings, int row);

/**
 * Sets a mark of a result on a date: refused with kMarkDateMissing for an
 * invalid date, with markDateRefusal() for a date not after the result or
 * more than `lactEnd` days after it.
 */
Status setLitterMark(WriteTransaction &tx, int matingId, LitterMark mark, const QDate &date,
                     int lactEnd);
Status setLitterMark(DataModule &dm, int matingId, LitterMark mark, const QDate &date, int lactEnd);
Status clearLitterMark(DataModule &dm, int matingId, LitterMark mark);

/**
 * True when nothing has been done with a result's kits yet: no fostering out
 * of it or into it, no young stock from it, no vaccination of its kits.
 */
Result<bool> litterUntouched(const DataModule &dm, int matingId);

/**
 * Deletes a mating still waiting for its result, with its work-plan rows;
 * refused once it has a result.
 */
Status deleteMating(WriteTransaction &tx, int matingId);
Status deleteMating(DataModule &dm, int matingId);

/**
 * Takes a result back: the mating waits again, with its marks cleared, its
 * weaning and next-mating reminders removed and its kindling-due reminder
 * open again (written anew at the mating date + `waitOkrol` days when there
 * is none).  Refused unless the litter is untouched.
 */
Status deleteResult(WriteTransaction &tx, int matingId, int waitOkrol);
Status deleteResult(DataModule &dm, int matingId, int waitOkrol);

/** True when no young stock has been formed from the kits of a litter, by any doe. */
Result<bool> noYoungFrom(const DataModule &dm, int litterId);

/**
 * Undoes a fostering (a PODKID row), out of a doe's litter or into it alike,
 * refused once young stock has been formed from the giving litter.  When
 * no other fostering of that litter to the nurse remains, her
 * vaccinations of its kits go, and a reminder of hers that pointed at one
 * moves to another row of the same dose or goes with it.  Both does' works
 * then follow their kits (settleNestWorks()).
 */
Status undoFostering(WriteTransaction &tx, int fosteringId);
Status undoFostering(DataModule &dm, int fosteringId);

} // namespace hutch
