// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "page/page_model.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hutch::print {

/** A column of a printed list: its title, its share of the width, and how its texts sit. */
struct ListColumn
{
    QString title;
    /** Relative: the columns are widened or narrowed together to fill the page's width. */
    int width = 100;
    TextFormat format = TextFormat::Wrapped;
};

/** A list as a window shows it, to be printed as a table. */
struct ListPrintout
{
    /** The heading above the table, repeated on no later page. */
    QString title;
    /** A text between the heading and the table ("Позиций всего: 12"); may be empty. */
    QString before;
    /** A text under the table; may be empty. */
    QString after;
    QList<ListColumn> columns;
    QList<QStringList> rows;
    Orientation orientation = Orientation::Landscape;
    double pointSize = 8;
};

/**
 * The list as a paged table filling the page's width: every row once, as
 * high as its longest text needs, the column titles on every page.
 */
Document buildListPrintout(const ListPrintout &list);

} // namespace hutch::print
