// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QString>
#include <QVariant>

namespace hutch {

class DataModule;

/** The sale marks a live animal may carry (PASPORTA.FLAG bits). */
enum class SaleFilter
{
    All,         ///< marked for slaughter or for breeding sale
    Slaughter,   ///< "На убой": bit 1
    BreedingSale ///< "Плем. продажа": bit 2
};

/** Which highlight a candidate's row gets. */
enum class SaleHighlight
{
    None,
    Slaughter,   ///< for slaughter and 5 months old or more
    BreedingSale ///< for breeding sale and 3 months old or more
};

/**
 * The live animals carrying a sale mark of the filter, by name: IMYACODE,
 * STRPOL, PORODA, VOZRAST (the age code), KLETKA (the cage address), STATUS
 * and FLAG.  Read straight from the passports with joins, one statement for
 * the whole list.
 */
Result<RowSet> readSaleCandidates(const DataModule &dm, SaleFilter filter = SaleFilter::All);

/** "На убой" for FLAG 1, "Плем.продажа" for FLAG 2, empty for any other value. */
QString saleMarkText(const QVariant &flag);

/**
 * The highlight of a row: the whole months of the age code (its first two
 * characters, compared as text) against 05 for slaughter, 03 for breeding
 * sale.  An animal marked both ways (FLAG 3) gets none.
 */
SaleHighlight saleHighlight(const QString &ageCode, const QVariant &flag);

} // namespace hutch
