// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QTableView;

namespace hutch {

class TickListModel;

/**
 * Sets up a list of adults and young-stock groups to tick (the fields of
 * readHerdCandidates()): the columns "Имя", "Пол", "Порода", "Статус",
 * "Возраст", "Клетка", "Кол." and the tick column with its title; ages
 * shown as text and sorted by days; the first six columns sort on a click.
 */
void setUpCandidateList(QTableView &view, TickListModel &model, const QString &tickTitle);

/** Makes a row current and scrolls to it; an invalid row is ignored. */
void makeCurrent(QTableView &view, int row);

} // namespace hutch
