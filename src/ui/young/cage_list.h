// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/list_view.h"

#include <QColor>

class QTableView;

namespace hutch {

class RowSetModel;

/** Colour of an occupancy cell that counts several rabbits. */
inline const QColor kSharedCageColour{255, 113, 45};

/**
 * The looks both cage lists share: occupant rows (no cage number) in grey
 * text, "Кроликов в клетке" cells in orange.  The model must show IMYA.
 */
void applyCageColours(RowSetModel &model);

/** Sets up a cage list view: whole-row selection, read-only, no word wrap. */
void setUpCageView(QTableView &view);

/** Makes the row of a cage current; false when the list has no such cage. */
bool selectCage(QTableView &view, const RowSetModel &model, int cageId);

/**
 * The "free cage" link: moves down to the next cage without occupants,
 * searching from the current row the first time and from the row after it
 * once `searched` is set (which it then sets), so repeated clicks walk on.
 */
void selectNextFreeCage(QTableView &view, const RowSetModel &model, bool &searched);

} // namespace hutch
