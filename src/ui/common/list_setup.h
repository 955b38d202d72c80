// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/row_set_model.h"
#include "core/result.h"

#include <QList>
#include <QString>

#include <functional>

class QTableView;
class QWidget;

namespace hutch {

class TickListModel;

/**
 * Sets up a read-only list of records over a model: whole rows selected one
 * at a time, no word wrap, the last column stretched, and a find bar.
 */
void setUpRecordList(QTableView &view, RowSetModel &model, QList<ListColumn> columns);

/**
 * Sets up a list of adults and young-stock groups to tick (the fields of
 * readHerdCandidates()): the columns "Имя", "Пол", "Порода", "Статус",
 * "Возраст", "Клетка", "Кол." and the tick column with its title; ages
 * shown as text and sorted by days; the first six columns sort on a click.
 */
void setUpCandidateList(QTableView &view, TickListModel &model, const QString &tickTitle);

/**
 * Reads a candidate list (with the wait cursor) into the model and makes its
 * first row current; a failure is shown over `window` and leaves the list as
 * it was.
 */
void loadCandidateList(QWidget *window, QTableView &view, TickListModel &model,
                       const std::function<Result<RowSet>()> &read);

/** Makes a row current and scrolls to it; an invalid row is ignored. */
void makeCurrent(QTableView &view, int row);

} // namespace hutch
