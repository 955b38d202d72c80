// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/row_set_model.h"

class QComboBox;

namespace hutch {

/**
 * Turns a combo box into a picker over the rows of a list: the box shows
 * `shownField` of the chosen row, its drop-down every column of the model
 * (a name with its breed, say).  Nothing is chosen at first.  Measures no
 * rows, so a list of thousands opens at once.
 */
RowSetModel *setUpLookup(QComboBox *box, const QList<ListColumn> &columns,
                         const QString &shownField);

/** Replaces the rows; nothing is chosen afterwards. */
void setLookupRows(QComboBox *box, RowSet rows);

/** The ID of the chosen row; 0 when nothing is chosen. */
int lookupId(const QComboBox *box);

/** A field of the chosen row; null when nothing is chosen. */
QVariant lookupValue(const QComboBox *box, const QString &field);

/** Chooses the row with that ID; nothing (and false) when the list has none. */
bool chooseLookupId(QComboBox *box, int id);

} // namespace hutch
