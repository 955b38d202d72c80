// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "list_header.h"

#include <QPainter>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

constexpr QChar kLevels = u'|';

} // namespace

ListHeader::ListHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // The arrows are painted here, one for every sort key.
    setSortIndicatorShown(false);
}

ListHeader *ListHeader::install(QTableView *view)
{
    auto *header = new ListHeader(view);
    header->setStretchLastSection(view->horizontalHeader()->stretchLastSection());
    view->setHorizontalHeader(header);
    return header;
}

void ListHeader::setSortKeys(const QList<std::pair<int, Qt::SortOrder>> &keys)
{
    m_sortKeys = keys;
    viewport()->update();
}

QString ListHeader::title(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                   : QString();
}

QString ListHeader::upperTitle(int logicalIndex) const
{
    const QString text = title(logicalIndex);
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

void ListHeader::paintCell(QPainter *painter, const QRect &rect, int logicalIndex,
                           const QString &text, bool sortable) const
{
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    option.text = text;
    option.textAlignment = Qt::AlignCenter;
    option.sortIndicator = QStyleOptionHeader::None;
    if (sortable) {
        for (const auto &[column, order] : m_sortKeys) {
            if (column == logicalIndex)
                // The style's arrows point the other way round from the order's name.
                option.sortIndicator = order == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                   : QStyleOptionHeader::SortUp;
        }
    }
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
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
    const int upperHeight = rect.height() / 2;
    const QRect lower(rect.left(), rect.top() + upperHeight, rect.width(),
                      rect.height() - upperHeight);
    paintCell(painter, lower, logicalIndex, text.mid(at + 1), true);
    // The shared part spans the whole band; every section of it paints the same.
    const QList<int> columns = band(logicalIndex);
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
    option.sortIndicator = QStyleOptionHeader::SortDown;
    auto sizeOf = [&](const QString &text) {
        option.text = text;
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    };
    const QString text = title(logicalIndex);
    const qsizetype at = text.indexOf(kLevels);
    if (at < 0)
        return sizeOf(text);
    // The lower part decides the width, the upper one being shared; both make the height.
    const QSize lower = sizeOf(text.mid(at + 1));
    const QSize upper = sizeOf(text.left(at));
    const int shared = int(band(logicalIndex).size());
    return QSize(std::max(lower.width(), upper.width() / std::max(1, shared)),
                 lower.height() + upper.height());
}

} // namespace hutch
