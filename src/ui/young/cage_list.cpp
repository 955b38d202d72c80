// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "cage_list.h"

#include "common/row_set_model.h"
#include "young/cages.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

void applyCageColours(RowSetModel &model)
{
    // The IMYA column index is looked up once, when the hook is installed.
    const int imyaColumn = model.columnOf(u"IMYA"_s);
    model.setCellHook([imyaColumn](const RowSet &rows, int row, int column, int role) -> QVariant {
        if (role != Qt::ForegroundRole)
            return {};
        // Rows with a blank NOMER are drawn in the disabled text colour in every column.
        // Otherwise, only an IMYA cell containing "Кроликов в" gets kSharedCageColour.
        if (rows.value(row, u"NOMER"_s).toString().trimmed().isEmpty())
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        if (column == imyaColumn && rows.value(row, u"IMYA"_s).toString().contains(u"Кроликов в"_s))
            return kSharedCageColour;
        return {};
    });
}

void setUpCageView(QTableView &view)
{
    // Cages are shown read-only, with one whole row selected at a time.
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setWordWrap(false);
    view.verticalHeader()->setVisible(false);
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
    view.horizontalHeader()->setStretchLastSection(true);
}

bool selectCage(QTableView &view, const RowSetModel &model, int cageId)
{
    // When the id is not listed, false is returned and the selection is left unchanged.
    const int row = model.findRow(u"ID"_s, cageId);
    if (row < 0)
        return false;
    selectRow(view, row);
    return true;
}

void selectNextFreeCage(QTableView &view, const RowSetModel &model, bool &searched)
{
    // With no current row, the search starts at row 0.
    const int current = qMax(0, view.currentIndex().row());
    // The first call searches from the current row itself. Later calls start one row further, so
    // repeated calls step through the free cages: with row 3 current, the first call checks from 3
    // and the next from 4.
    const int row = findFreeCageRow(model.rows(), searched ? current + 1 : current);
    searched = true;
    selectRow(view, row);
    view.setFocus();
}

} // namespace hutch
