// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "documents/list_printout.h"

#include "page/page_builder.h"

using namespace Qt::StringLiterals;

namespace hutch::print {

namespace {

// kPadX is taken off each column's width when measuring text, and kPadY is added to each row's
// height.
constexpr int kMargin = 100;
constexpr int kPadX = 24;
constexpr int kPadY = 12;

} // namespace

Document buildListPrintout(const ListPrintout &list)
{
    PageBuilder page(list.orientation);
    const QSize paper = list.orientation == Orientation::Portrait ? QSize(kA4Short, kA4Long)
                                                                  : QSize(kA4Long, kA4Short);
    const int usable = paper.width() - 2 * kMargin;
    const int bottom = page.contentBottom();

    // Column edges: the shares scaled to the usable width, the last one taking the rest.
    qint64 shares = 0;
    // Each column counts at least 1, so a zero or negative share still gets a sliver; the 64-bit
    // sum keeps the share times width product from overflowing.
    for (const ListColumn &c : list.columns)
        shares += std::max(1, c.width);
    QList<int> edges{kMargin};
    for (int i = 0; i < list.columns.size(); ++i) {
        // Example: shares 100, 100, 200 and a usable width of 2000 give edges at kMargin, +500,
        // +1000 and kMargin + 2000; the last edge is set directly so integer rounding never leaves
        // a gap at the right.
        const int right = i + 1 == list.columns.size()
                              ? kMargin + usable
                              : edges.last() + int(qint64(std::max(1, list.columns[i].width)) * usable
                                                   / std::max<qint64>(1, shares));
        edges.append(right);
    }
    const PageFont tableFont{.pointSize = list.pointSize};
    const PageFont titleFont{.pointSize = list.pointSize, .bold = true};
    // Measures with whatever font is currently set: a cell whose text fits on one line counts one
    // line's height, otherwise its wrapped height; empty cells are ignored and the row is never
    // shorter than one line.
    const auto rowHeight = [&](const QStringList &cells) {
        int tallest = 0;
        for (int i = 0; i < list.columns.size(); ++i) {
            const QString text = cells.value(i);
            if (text.isEmpty())
                continue;
            const int width = edges[i + 1] - edges[i] - kPadX;
            tallest = std::max(tallest, page.textWidth(text) <= width
                                            ? page.wrappedHeight(width, u"X"_s)
                                            : page.wrappedHeight(width, text));
        }
        return std::max(tallest, page.wrappedHeight(1000, u"X"_s)) + kPadY;
    };
    QStringList titles;
    for (const ListColumn &c : list.columns)
        titles.append(c.title);
    // Switches to the bold font to measure and draw the titles, then back to the table font, so
    // the rows drawn afterwards are measured in the table font; returns the y under the titles.
    const auto drawTitles = [&](int y) {
        page.setFont(titleFont);
        const int height = rowHeight(titles);
        for (int i = 0; i < titles.size(); ++i)
            page.drawCell(box(edges[i], y, edges[i + 1], y + height), titles[i], TextFormat::Wrapped);
        page.setFont(tableFont);
        return y + height;
    };

    page.setFont(PageFont{.pointSize = 12, .bold = true});
    int y = kMargin;
    const int titleHeight = std::max(60, page.wrappedHeight(usable, list.title) + 10);
    page.drawTextInRect(box(kMargin, y, kMargin + usable, y + titleHeight), list.title,
                        TextFormat::Wrapped);
    y += titleHeight + 10;
    if (!list.before.isEmpty()) {
        page.setFont(PageFont{.pointSize = 10});
        const int height = page.wrappedHeight(usable, list.before);
        page.drawTextInRect(box(kMargin, y, kMargin + usable, y + height), list.before,
                            TextFormat::Wrapped);
        y += height + 10;
    }
    y = drawTitles(y);
    for (const QStringList &cells : list.rows) {
        const int height = rowHeight(cells);
        // A row that would pass the page's content bottom starts a new page, which begins with the
        // column titles again.
        if (y + height > bottom) {
            page.newPage();
            y = drawTitles(kMargin);
        }
        for (int i = 0; i < list.columns.size(); ++i)
            page.drawCell(box(edges[i], y, edges[i + 1], y + height), cells.value(i),
                          list.columns[i].format);
        y += height;
    }
    // Trailing text that is only whitespace prints nothing.
    if (!list.after.trimmed().isEmpty()) {
        page.setFont(PageFont{.pointSize = 10});
        const QString after = list.after.trimmed();
        const int height = page.wrappedHeight(usable, after);
        if (y + 10 + height > bottom) {
            page.newPage();
            page.setFont(PageFont{.pointSize = 10});
            // Set 10 above the margin because the text below is placed at y + 10, so on a new page
            // it starts at kMargin.
            y = kMargin - 10;
        }
        page.drawTextInRect(box(kMargin, y + 10, kMargin + usable, y + 10 + height), after,
                            TextFormat::Wrapped);
    }
    Document document = page.finish(list.title);
    document.pageLabelOnSinglePage = false;
    return document;
}

} // namespace hutch::print
