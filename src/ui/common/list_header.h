// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHeaderView>
#include <QList>

#include <optional>
#include <utility>

class QTableView;

namespace hutch {

/**
 * The column titles of a list.  A title "upper|lower" is a two-level one:
 * neighbouring columns whose titles share the upper part show it once,
 * across all of them, over their own lower parts (a "\n" in a title only
 * breaks the line).  Every column the list is sorted by shows its arrow,
 * not only the first.
 */
class ListHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit ListHeader(QWidget *parent = nullptr);

    /** Puts a new header on the view, keeping the old one's settings that matter. */
    static ListHeader *install(QTableView *view);

    /** The columns the list is sorted by (model columns), first key first. */
    void setSortKeys(const QList<std::pair<int, Qt::SortOrder>> &keys);
    const QList<std::pair<int, Qt::SortOrder>> &sortKeys() const { return m_sortKeys; }

    /** The shared upper title over this column; empty for a one-level title. */
    QString upperTitle(int logicalIndex) const;
    /** The visible columns under the same upper title as this one, in visual order. */
    QList<int> band(int column) const;
    /**
     * The column's own title (the lower part of a two-level one) as it is
     * painted at the column's width: whole, or cut with "…" when too narrow.
     */
    QString shownTitle(int logicalIndex) const;

signals:
    void sortKeysChanged(const QList<std::pair<int, Qt::SortOrder>> &keys);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QString title(int logicalIndex) const;
    int arrowRoom() const;
    std::optional<Qt::SortOrder> sortOrderOf(int logicalIndex) const;
    QRect labelRect(const QRect &cell, bool sorted) const;
    QString fittedText(const QString &text, int width) const;
    void paintCell(QPainter *painter, const QRect &rect, int logicalIndex, const QString &text,
                   bool sortable) const;

    QList<std::pair<int, Qt::SortOrder>> m_sortKeys;
};

} // namespace hutch
