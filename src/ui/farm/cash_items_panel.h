// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "reference/reference_grid_window.h"

namespace hutch {

/**
 * The items of income and expense, edited in place in a panel of the money
 * book: Insert adds a row, the kind is chosen from "Расход" and "Доход",
 * and everything is written in one transaction when the panel closes.  A
 * refused or failed save keeps the panel open with every edit.
 */
class CashItemsPanel : public ReferenceGridWindow
{
    Q_OBJECT

public:
    explicit CashItemsPanel(DataModule &dm, QWidget *parent);
};

} // namespace hutch
