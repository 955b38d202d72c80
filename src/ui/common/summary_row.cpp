// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "summary_row.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>

namespace hutch {

SummaryRow::SummaryRow(QTableView *list, QWidget *parent)
    : QTableView(parent), m_list(list), m_cells(new QStandardItemModel(1, 0, this))
{
    setModel(m_cells);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Widths follow one column at a time as the user drags; a change in the number of columns
    // redoes every width, every hidden flag and the margin.
    QHeaderView *columns = list->horizontalHeader();
    connect(columns, &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { setColumnWidth(column, size); });
    connect(columns, &QHeaderView::sectionCountChanged, this, &SummaryRow::followColumns);
    connect(list->verticalHeader(), &QHeaderView::geometriesChanged, this,
            &SummaryRow::followMargin);
    // The footer's own scroll bar is hidden but still scrolls its viewport, so copying the list's
    // value keeps each total under its column when the list scrolls sideways.
    connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(),
            &QScrollBar::setValue);
    followColumns();
}

void SummaryRow::setText(int column, const QString &text, Qt::Alignment alignment)
{
    // Columns are added on demand, so a text may be set before the list has that many columns; the
    // model owns the new item and replaces any earlier one in that cell.
    if (column >= m_cells->columnCount())
        m_cells->setColumnCount(column + 1);
    auto *cell = new QStandardItem(text);
    cell->setTextAlignment(alignment);
    m_cells->setItem(0, column, cell);
}

QString SummaryRow::text(int column) const
{
    const QStandardItem *cell = m_cells->item(0, column);
    return cell ? cell->text() : QString();
}

QSize SummaryRow::sizeHint() const
{
    // One text line plus 8 pixels of padding, the same as the row height set in followColumns,
    // plus the frame at top and bottom.
    const int height = fontMetrics().height() + 8 + 2 * frameWidth();
    return {QTableView::sizeHint().width(), height};
}

void SummaryRow::followColumns()
{
    QHeaderView *columns = m_list->horizontalHeader();
    // The column count only grows, so texts already set in columns beyond the list's count keep
    // their cells.
    if (m_cells->columnCount() < columns->count())
        m_cells->setColumnCount(columns->count());
    for (int column = 0; column < columns->count(); ++column) {
        setColumnWidth(column, columns->sectionSize(column));
        setColumnHidden(column, columns->isSectionHidden(column));
    }
    // The row height is set again here because the font's height decides it.
    setRowHeight(0, fontMetrics().height() + 8);
    followMargin();
}

void SummaryRow::followMargin()
{
    // The list's row numbers take room at the left; the totals keep under their columns.
    const QHeaderView *rows = m_list->verticalHeader();
    setViewportMargins(rows->isVisible() ? rows->width() : 0, 0, 0, 0);
}

} // namespace hutch
