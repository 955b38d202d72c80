// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace hutch {

/**
 * Keeps a one-row bar of labels and buttons readable when its window is
 * narrower than the row: the bar's font gets smaller, a half point at a
 * time down to a floor, until every item fits whole, and comes back to the
 * window's font once there is room again.  The bar must have a layout.
 */
void shrinkToFit(QWidget *bar);

} // namespace hutch
