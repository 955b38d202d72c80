// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

class QTableView;

namespace hutch {

/**
 * Widens every column whose title would be cut to the title's width, and
 * leaves wider columns alone.  Measures the titles only, not the rows, so
 * it costs the same for ten animals as for two thousand.
 */
void fitColumnsToTitles(QTableView *view);

} // namespace hutch
