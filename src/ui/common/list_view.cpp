// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "list_view.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace hutch {

void fitColumnsToTitles(QTableView *view)
{
    QHeaderView *header = view->horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(column, std::max(header->sectionSize(column),
                                               header->sectionSizeHint(column)));
}

} // namespace hutch
