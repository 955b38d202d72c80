// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QDate>
#include <QString>

#include <optional>

namespace hutch {

class DataModule;

/** The kindlings of a period and their kits. */
struct MatingTotals
{
    int kindlings = 0;
    /** Kits born; none when the period has no kindling. */
    std::optional<qint64> born;
    /** Kits dead at birth and lost since, each counted as 0 when not recorded. */
    std::optional<qint64> lost;
};

/**
 * Every mating made or ended (kindled or barren) from `from` to `to`, both
 * days included, newest mating first: DT_SLUCH, ID_M, ID_F, DT2, DETI, and
 * the doe's (M) and the buck's (O) names.
 */
Result<RowSet> readMatingList(const DataModule &dm, const QDate &from, const QDate &to);

/** The kindlings with kits born from `from` to `to`, both days included. */
Result<MatingTotals> readMatingTotals(const DataModule &dm, const QDate &from, const QDate &to);

/**
 * "Всего окролов: N", "Всего рождено: N" and "Всего погибло: N" on three
 * lines; an empty figure is written "---".
 */
QString matingTotalsText(const MatingTotals &totals);

} // namespace hutch
