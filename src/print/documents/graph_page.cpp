// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "documents/graph_page.h"

#include "page/page_builder.h"

namespace hutch::print {

namespace {

// Kept clear on every side of the landscape page; the usable width is the long side less two
// margins.
constexpr int kMargin = 100;

} // namespace

Document buildGraphPage(const QString &title, const QImage &picture)
{
    PageBuilder page(Orientation::Landscape);
    const int usable = kA4Long - 2 * kMargin;
    page.setFont(PageFont{.pointSize = 14, .bold = true});
    // The title box is at least 70 units high, or the wrapped title's height plus 10 when that is
    // more, so a long title pushes the picture down.
    const int titleHeight = std::max(70, page.wrappedHeight(usable, title) + 10);
    int y = kMargin;
    page.drawTextInRect(box(kMargin, y, kMargin + usable, y + titleHeight), title,
                        TextFormat::CentredTop);
    y += titleHeight + 30;

    const QSize room(usable, page.contentBottom() - y);
    // When the title leaves no room below it, the picture is skipped rather than drawn with a zero
    // or negative height.
    if (!picture.isNull() && room.height() > 0) {
        // The picture's own proportions: a stretched graph would misstate its scales.
        const QSize fitted = picture.size().scaled(room, Qt::KeepAspectRatio);
        const int left = kMargin + (usable - fitted.width()) / 2;
        page.drawImage(QRect(QPoint(left, y), fitted), picture);
    }
    return page.finish(title);
}

} // namespace hutch::print
