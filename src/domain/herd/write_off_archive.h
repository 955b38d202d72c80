// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace hutch {

class DataModule;
class WriteTransaction;

/** Why a move into the herd cannot be undone: the new passport is in use. */
/** The refusal of an undo of a move into the herd, naming what was recorded since ("списание", ...). */
QString moveBlockedMessage(const QStringList &records);

/** Refusal of an undo older than `maxDays` days. */
QString writeOffTooOldMessage(int maxDays);
QString moveTooOldMessage(int maxDays);

/**
 * Adults written off on `since` or later, newest first: ID, IMYA, DT_SPIS,
 * AGE (days from birth to today), REASON, PORODA, POL ("М", "Ж" or "Б"),
 * STATUS, SLUCH_OKROL (a doe's state), PRIVOZ_DT and ZONA (arrival; both
 * empty for an animal born on the farm, ID_PRIVOZ empty), KLETKA (the cage
 * it left).  Animals whose reason is no longer in the book are not listed.
 */
Result<RowSet> readWrittenOffAdults(const DataModule &dm, const QDate &since);

/** The "Поступление" text of a row of the adults list: date and origin, or "ферма". */
QString arrivalText(const RowSet &rows, int row);

/**
 * Young-stock write-offs on `since` or later, newest first: ID (the closing
 * row), OWN, ID_OPER, DT, AGE (days from the kindling to the write-off), KOL
 * (animals written off), REASON, KLETKA, M and F (the parents with their
 * breeds).  Groups whose mother or father has no passport are not listed.
 */
Result<RowSet> readWrittenOffYoung(const DataModule &dm, const QDate &since);

/**
 * Young animals moved into the herd on `since` or later, newest first: ID
 * (the move's row), ID_PASP (the passport it made), DT, AGE (days from the
 * kindling to today), IMYA (the new passport's name), PARENTS ("mother /
 * father").
 */
Result<RowSet> readMovedIntoHerd(const DataModule &dm, const QDate &since);

/**
 * Puts a written-off adult back into the herd, if it was written off no
 * more than `maxDays` days before `today`.  Its work-plan rows stay done.
 */
Status undoAdultWriteOff(WriteTransaction &tx, int animalId, int maxDays,
                         const QDate &today = QDate::currentDate());

/**
 * Removes a young-stock write-off row no older than `maxDays` days, so the
 * animals count in their group again, and reopens the group's work-plan rows.
 */
Status undoYoungWriteOff(WriteTransaction &tx, int rowId, int maxDays,
                         const QDate &today = QDate::currentDate());

/**
 * Undoes a move into the herd no older than `maxDays` days: the passport it
 * made goes, with its work-plan rows, the vaccinations it took over from the
 * group and its cage row, the animal counts in its group again, and a group
 * the move had emptied gets its reminders back.  Refused, naming what is in
 * the way (moveBlockedMessage()), while anything was recorded for the
 * animal after the move: a write-off, a mating, offspring, young stock it
 * nursed, a weighing, a move, a vaccination of its own.
 */
Status undoMoveIntoHerd(WriteTransaction &tx, int rowId, int maxDays,
                        const QDate &today = QDate::currentDate());

/** The same, each in a transaction of its own. */
Status undoAdultWriteOff(DataModule &dm, int animalId);
Status undoYoungWriteOff(DataModule &dm, int rowId);
Status undoMoveIntoHerd(DataModule &dm, int rowId);

} // namespace hutch
