// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/row_set_model.h"
#include "database/row_set.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

#include <functional>

namespace hutch {

/**
 * A list the farmer ticks rows of: the rows of one statement, read in full,
 * with a check-box column at the right end, the only editable one.  It sorts
 * in memory (a click on a sortable column's title) and keeps the ticks and
 * the current row with their rows.
 */
class TickListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using CellHook = RowSetModel::CellHook;
    /** The value a column sorts by; the shown text when there is no hook. */
    using SortKey = std::function<QVariant(const RowSet &rows, int row, int column)>;

    explicit TickListModel(QObject *parent = nullptr);

    /** The shown columns, then the tick column with its title. */
    void setColumns(QList<ListColumn> columns, const QString &tickTitle);
    /** Columns from the first up to this count sort on a click; the others do not. */
    void setSortableColumns(int count) { m_sortable = count; }
    void setCellHook(CellHook hook) { m_hook = std::move(hook); }
    void setSortKey(SortKey key) { m_sortKey = std::move(key); }
    /** Background of ticked rows; an invalid colour leaves them as they are. */
    void setTickedBackground(const QColor &colour) { m_tickedBackground = colour; }

    /** Replaces every row, none ticked. */
    void setRows(RowSet rows);
    const RowSet &rows() const { return m_rows; }
    QVariant value(int row, const QString &field) const;
    /** The first row whose fields hold these values; -1 when there is none. */
    int findRow(const QString &field, const QVariant &value, const QString &field2 = {},
                const QVariant &value2 = {}) const;

    int tickColumn() const { return int(m_columns.size()); }
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void setAllTicked(bool ticked);
    /** The ticked rows, in list order. */
    QList<int> tickedRows() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QVariant sortValue(int row, int column) const;

    QList<ListColumn> m_columns;
    QList<int> m_fieldIndex;
    QString m_tickTitle;
    RowSet m_rows;
    QList<bool> m_ticked;
    CellHook m_hook;
    SortKey m_sortKey;
    QColor m_tickedBackground;
    int m_sortable = 0;
};

} // namespace hutch
