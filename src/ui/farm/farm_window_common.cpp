// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_window_common.h"

#include "common/find_bar.h"
#include "common/list_view.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "core/result.h"

#include <QHeaderView>
#include <QTableView>

namespace hutch {

void setUpFarmList(QTableView &view, QAbstractItemModel *model)
{
    // The model is set first because the view only gets its selection model from setModel.
    view.setModel(model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setWordWrap(false);
    view.verticalHeader()->hide();
    // The row height is the font's line height plus 6 pixels; for example, a 16-pixel line gives
    // 22-pixel rows.
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
    QHeaderView *titles = view.horizontalHeader();
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setStretchLastSection(true);
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    FindBar::install(&view);
}

bool showRows(QWidget *window, QTableView &view, RowSetModel &model, Result<RowSet> rows, int id,
              const QString &caption)
{
    // On failure the model is not touched, so the list keeps the rows it had.
    if (!rows) {
        prompt().error(window, rows.error(), caption);
        return false;
    }
    model.setRows(std::move(rows.value()));
    selectRow(view, model.rowOfIdOrFirst(id));
    return true;
}

void setColumnWidths(QTableView &view, std::initializer_list<int> widths)
{
    // Widths are applied from column 0 on; any column past the list keeps its width, and the last
    // one stretches.
    int column = 0;
    for (int width : widths)
        view.setColumnWidth(column++, width);
}

} // namespace hutch
