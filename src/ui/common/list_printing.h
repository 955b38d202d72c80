// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "documents/list_printout.h"

class QTableView;
class QWidget;

namespace hutch {

/**
 * A list view as the farmer sees it, as a printout: its shown columns with
 * their titles and widths, and every row of its model in order.  The
 * view's selection is left as it is.
 */
print::ListPrintout listPrintout(const QTableView &view, const QString &title);

/** Shows a list printout in the preview. */
void previewList(QWidget *parent, const print::ListPrintout &list);

} // namespace hutch
