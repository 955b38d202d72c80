// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "list_header.h"

#include <QPainter>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Splits a two-level title; only the first '|' counts, since every lookup uses indexOf.
constexpr QChar kLevels = u'|';

} // namespace

ListHeader::ListHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Sections stay clickable though the built-in indicator is off, so a click still emits
    // sectionClicked for sorting.
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // The arrows are painted here, one for every sort key.
    setSortIndicatorShown(false);
}

ListHeader *ListHeader::install(QTableView *view)
{
    auto *header = new ListHeader(view);
    // Only stretchLastSection is carried over from the header that setHorizontalHeader replaces.
    header->setStretchLastSection(view->horizontalHeader()->stretchLastSection());
    view->setHorizontalHeader(header);
    return header;
}

void ListHeader::setSortKeys(const QList<std::pair<int, Qt::SortOrder>> &keys)
{
    // Equal keys return here, so there is no repaint and listeners such as a second header hear
    // only of real changes.
    if (m_sortKeys == keys)
        return;
    m_sortKeys = keys;
    viewport()->update();
    emit sortKeysChanged(keys);
}

QString ListHeader::title(int logicalIndex) const
{
    // Without a model every title is empty, so the section paints as a blank one-level cell.
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                   : QString();
}

QString ListHeader::upperTitle(int logicalIndex) const
{
    const QString text = title(logicalIndex);
    // "Weight|Live" gives "Weight"; a title with no '|' gives an empty string.
    const qsizetype at = text.indexOf(kLevels);
    return at < 0 ? QString() : text.left(at);
}

QList<int> ListHeader::band(int column) const
{
    const QString upper = upperTitle(column);
    if (upper.isEmpty())
        return {column};
    // Walk the visible neighbours on both sides while they share the upper title.
    auto neighbour = [&](int from, int step) {
        for (int visual = visualIndex(from) + step; visual >= 0 && visual < count(); visual += step) {
            const int logical = logicalIndex(visual);
            if (!isSectionHidden(logical))
                return upperTitle(logical) == upper ? logical : -1;
        }
        return -1;
    };
    QList<int> columns{column};
    for (int l = neighbour(column, -1); l >= 0; l = neighbour(l, -1))
        columns.prepend(l);
    for (int l = neighbour(column, 1); l >= 0; l = neighbour(l, 1))
        columns.append(l);
    return columns;
}

int ListHeader::arrowRoom() const
{
    // The arrow's square is one text line high and wide, so it grows with the font.
    return fontMetrics().height();
}

std::optional<Qt::SortOrder> ListHeader::sortOrderOf(int logicalIndex) const
{
    // Only the first key naming the column counts.
    for (const auto &[column, order] : m_sortKeys) {
        if (column == logicalIndex)
            return order;
    }
    return std::nullopt;
}

QRect ListHeader::labelRect(const QRect &cell, bool sorted) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    QRect label = cell.adjusted(margin, 0, -margin, 0);
    // The arrow has a room of its own at the right: the style's own placement takes half the
    // header's height from the text, which on a two-line header leaves no room for the title.
    if (sorted)
        label.setRight(label.right() - arrowRoom());
    return label;
}

QString ListHeader::fittedText(const QString &text, int width) const
{
    QStringList lines = text.split(u'\n');
    // Each line is elided on its own, so a '\n' break still holds at any width.
    for (QString &line : lines)
        line = fontMetrics().elidedText(line, Qt::ElideRight, width);
    return lines.join(u'\n');
}

QString ListHeader::shownTitle(int logicalIndex) const
{
    const QString text = title(logicalIndex);
    const qsizetype at = text.indexOf(kLevels);
    // Measured at the section's width with the arrow's room taken off only when the column is
    // sorted, the same width paintCell gives the lower part.
    const QRect cell(0, 0, sectionSize(logicalIndex), height());
    return fittedText(at < 0 ? text : text.mid(at + 1),
                      labelRect(cell, sortOrderOf(logicalIndex).has_value()).width());
}

void ListHeader::paintCell(QPainter *painter, const QRect &rect, int logicalIndex,
                           const QString &text, bool sortable) const
{
    // The cell is painted in three steps: the section's background with no text and no style
    // arrow, then the arrow in its own room right of the label, then the text, elided beforehand
    // and centred in the label.
    QStyleOptionHeaderV2 option;
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    option.text.clear();
    option.sortIndicator = QStyleOptionHeader::None;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    const std::optional<Qt::SortOrder> order =
        sortable ? sortOrderOf(logicalIndex) : std::optional<Qt::SortOrder>();
    const QRect label = labelRect(rect, order.has_value());
    if (order) {
        QStyleOptionHeaderV2 arrow = option;
        // The style's arrows point the other way round from the order's name.
        arrow.sortIndicator = *order == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                           : QStyleOptionHeader::SortUp;
        const int side = arrowRoom();
        // The arrow sits just right of the label and is centred vertically: a cell 40 high with
        // side 16 puts its top 12 below the cell's top.
        arrow.rect = QRect(label.right() + 1, rect.top() + (rect.height() - side) / 2, side, side);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
    }
    option.rect = label;
    option.text = fittedText(text, label.width());
    option.textElideMode = Qt::ElideNone;
    option.textAlignment = Qt::AlignCenter;
    style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
}

void ListHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const QString text = title(logicalIndex);
    const qsizetype at = text.indexOf(kLevels);
    if (at < 0) {
        paintCell(painter, rect, logicalIndex, text, true);
        return;
    }
    // The upper part takes the rounded-down half: a height of 41 gives 20 above and 21 below.
    const int upperHeight = rect.height() / 2;
    const QRect lower(rect.left(), rect.top() + upperHeight, rect.width(),
                      rect.height() - upperHeight);
    paintCell(painter, lower, logicalIndex, text.mid(at + 1), true);
    // The shared part spans the whole band; every section of it paints the same.
    const QList<int> columns = band(logicalIndex);
    // The upper cell spans the whole band in viewport coordinates, often wider than this section;
    // the clip keeps each section to its own slice, and the slices join into one cell with a
    // single centred title.
    const int left = sectionViewportPosition(columns.first());
    const int right = sectionViewportPosition(columns.last()) + sectionSize(columns.last());
    painter->save();
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), upperHeight));
    paintCell(painter, QRect(left, rect.top(), right - left, upperHeight), logicalIndex,
              text.left(at), false);
    painter->restore();
}

QSize ListHeader::sectionSizeFromContents(int logicalIndex) const
{
    // Room for an arrow always: a column must not squeeze its title once it is sorted by.
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    option.sortIndicator = QStyleOptionHeader::None;
    auto sizeOf = [&](const QString &text) {
        option.text = text;
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this) +
               QSize(arrowRoom(), 0);
    };
    const QString text = title(logicalIndex);
    const qsizetype at = text.indexOf(kLevels);
    if (at < 0)
        return sizeOf(text);
    // The lower part decides the width, the upper one being shared; both make the height.
    const QSize lower = sizeOf(text.mid(at + 1));
    const QSize upper = sizeOf(text.left(at));
    // Width is the larger of the lower title and this column's share of the upper one: an upper
    // title 300 wide over 3 columns with a lower title of 80 gives 100. The height stacks both
    // parts.
    const int shared = int(band(logicalIndex).size());
    return QSize(std::max(lower.width(), upper.width() / std::max(1, shared)),
                 lower.height() + upper.height());
}

} // namespace hutch
