// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

class QTableView;
class QWidget;

namespace hutch {

class DataModule;

/** A cage the farmer picked, with its address text. */
struct PickedCage
{
    int id = 0;
    QString address;
};

/**
 * Runs the cage picker, positioned on `currentCageId` when it is above 0;
 * nothing when the farmer closed it without picking.
 */
std::optional<PickedCage> pickCage(DataModule &dm, QWidget *parent, int currentCageId);

/** Writes an edit still open in a grid into its model, as leaving the cell would. */
void commitPendingEdit(QTableView *view);

} // namespace hutch
