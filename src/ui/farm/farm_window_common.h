// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <initializer_list>

class QAbstractItemModel;
class QTableView;

namespace hutch {

/** The caption of the feed and money books' message boxes. */
inline const QString kFarmCaption = QStringLiteral("ВНИМАНИЕ!");
/** The feed book's delete question and its caption. */
inline const QString kFarmDeleteQuestion = QStringLiteral("Вы действительно хотите удалить?");
inline const QString kFarmDeleteCaption = QStringLiteral("ВНИМАНИЕ!!!");

/**
 * Sets up a list of the farm books over its model: read-only, whole rows
 * selected, compact rows, bold centred titles, Ctrl+F to find.
 */
void setUpFarmList(QTableView &view, QAbstractItemModel *model);

/** Widths of the first columns, in pixels; the last column takes the rest. */
void setColumnWidths(QTableView &view, std::initializer_list<int> widths);

/** Makes a row current and scrolls to it; a row out of range leaves the list as it is. */
void selectListRow(QTableView &view, int row);

} // namespace hutch
