// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QTableView;

namespace hutch {

/**
 * Widens every column whose title would be cut to the title's width, and
 * leaves wider columns alone.  Measures the titles only, not the rows, so
 * it costs the same for ten animals as for two thousand.
 */
void fitColumnsToTitles(QTableView *view);

/** Makes a row current and scrolls to it; a row out of range leaves the list as it is. */
void selectRow(QTableView &view, int row);

/**
 * Runs `handler` when Enter or Return is pressed in the list, instead of
 * the key's usual effect (in a dialog, the default button).  The pickers
 * pick the current row this way.
 */
void onEnterKey(QTableView *view, std::function<void()> handler);

/**
 * A list to read and pick from: whole rows, one at a time, no editing, no
 * row numbers, the last column filling the width, rows as high as a line.
 */
void setUpRowList(QTableView *view);

} // namespace hutch
