// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_window_common.h"

#include "common/find_bar.h"

#include <QHeaderView>
#include <QTableView>

namespace hutch {

void setUpFarmList(QTableView &view, QAbstractItemModel *model)
{
    view.setModel(model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setWordWrap(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
    QHeaderView *titles = view.horizontalHeader();
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setStretchLastSection(true);
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    FindBar::install(&view);
}

void setColumnWidths(QTableView &view, std::initializer_list<int> widths)
{
    int column = 0;
    for (int width : widths)
        view.setColumnWidth(column++, width);
}

void selectListRow(QTableView &view, int row)
{
    if (!view.model() || row < 0 || row >= view.model()->rowCount())
        return;
    const QModelIndex index = view.model()->index(row, 0);
    view.setCurrentIndex(index);
    view.scrollTo(index);
}

} // namespace hutch
