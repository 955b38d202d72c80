// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

/** Longest cage number the KLETKI table holds. */
constexpr int kCageNumberLength = 10;
/** From this many cages on, the register counts busy and free cages only on request. */
constexpr int kCageCountLimit = 300;
/** Why an occupied cage cannot be deleted. */
inline const QString kCageBusyMessage = QStringLiteral("Клетка задействована. Удалять нельзя!");

/** A cage type of the reference book, as the register's type list offers it. */
struct CageType
{
    int id = 0;
    QString name;
};

/** How many cages there are, and how many of them are busy and free. */
struct CageCounts
{
    int total = 0;
    int busy = 0;
    int free = 0;
};

/**
 * The address text of a cage: its number, followed by " (" type ")" when the
 * cage has a type.
 */
QString cageAddress(const QString &number, const QString &type);

/** The address of a row of the cage lists (fields NOMER and VID). */
QString cageAddress(const RowSet &rows, int row);

/**
 * The register's list (procedure SP_KLETKI): one row per free or singly
 * occupied cage, a head row and one row per occupant for a shared cage.
 * Ordered by number, or by type and number when `byType` is set; occupant
 * rows always follow their cage's head row.
 */
Result<RowSet> readCageRegister(const DataModule &dm, bool byType = false);

/** The picker's list (procedure SP_KLETKI_2): exactly one row per cage. */
Result<RowSet> readCagePickerList(const DataModule &dm);

/** The cage types, ordered by name. */
Result<QList<CageType>> readCageTypes(const DataModule &dm);

/** The number of cages. */
Result<int> cageTotal(const DataModule &dm);

/** Total, busy and free cages, counted over the register's list. */
Result<CageCounts> cageCounts(const DataModule &dm);

/**
 * The row the free-cage search stops at: the first row from `from` on whose
 * IMYA is empty; the first row when there is none below.  -1 for an empty list.
 */
int findFreeCageRow(const RowSet &rows, int from);

/** True when the list row is a cage's own row rather than an occupant row. */
bool isCageRow(const RowSet &rows, int row);

/**
 * Adds a cage and returns its id.  Refused with "Клетка с таким номером в
 * базе есть!" when any cage has that number, whatever its type, and with a
 * message of its own for an empty or too long number.  The number is stored
 * without leading and trailing blanks.
 */
Result<int> addCage(DataModule &dm, const QString &number, std::optional<int> typeId);
/** The same inside the caller's transaction; the number check reads inside it. */
Result<int> addCage(WriteTransaction &tx, const QString &number, std::optional<int> typeId);

/**
 * Changes a cage's number and type.  Refused with "Клетка с таким номером в
 * базе есть!" only when ANOTHER cage has that number, so a cage may keep its
 * number while its type changes.
 */
Status saveCage(DataModule &dm, int cageId, const QString &number, std::optional<int> typeId);

/**
 * Deletes a cage.  Refused with "Клетка задействована. Удалять нельзя!" while
 * an animal or a young group lives in it.
 */
Status deleteCage(DataModule &dm, int cageId);

/**
 * Moves adults to a cage (none: `cageId` empty) on a date: each animal's
 * cage changes and gets a row of cage history.  All of it happens in one
 * transaction; on any failure nothing is changed.
 */
Status moveAnimalsToCage(DataModule &dm, const QList<int> &animalIds, std::optional<int> cageId,
                         const QDate &date);

} // namespace hutch
