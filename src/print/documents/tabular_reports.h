// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "database/row_set.h"
#include "page/page_model.h"
#include "reports/report_data.h"

#include <QDate>
#include <QList>

namespace hutch::print {

/**
 * The works report of the work plan: the given rows of its list (fields
 * DT, RABOTA, IMYA, KLETKA, NOTE, DAYSDO) in the given order; landscape.
 * A row is as high as its longest note or address needs, so both print whole.
 */
Document buildWorksReport(const RowSet &works, const QList<int> &rows, bool planned,
                          const QDate &today = QDate::currentDate());

/** The feed statement, landscape, paged, the totals under the last item. */
Document buildFeedStatement(const FeedStatement &statement);

/** The cash turnover statement, portrait, paged. */
Document buildCashStatement(const CashStatement &statement);

/** The cage list with its busy and free counts, portrait. */
Document buildCageList(const CageList &list, const QDate &today = QDate::currentDate());

/** The list of does with kits, portrait, one number in each cell. */
Document buildSucklingList(const QList<SucklingRow> &rows);

} // namespace hutch::print
