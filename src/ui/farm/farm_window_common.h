// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <initializer_list>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace hutch {

class RowSet;
class RowSetModel;
template <class T> class Result;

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

/**
 * Puts the rows a statement read into a list and goes to the row of `id`
 * (the first row for 0 or an id not listed); when the statement failed,
 * tells the user why in a box with the caption and leaves the list as it
 * was.  False on failure.
 */
bool showRows(QWidget *window, QTableView &view, RowSetModel &model, Result<RowSet> rows,
              int id = 0, const QString &caption = {});

/** Widths of the first columns, in pixels; the last column takes the rest. */
void setColumnWidths(QTableView &view, std::initializer_list<int> widths);

} // namespace hutch
