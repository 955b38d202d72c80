// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "database/row_set.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace hutch {

/** One column of a list: the field it shows, its title and its tooltip. */
struct ListColumn
{
    QString field;
    QString title;
    QString hint = {};
};

/**
 * A read-only table over the rows of one statement, for the program's
 * lists.  Dates show as dd.MM.yyyy and texts lose the padding of fixed-width
 * fields; a cell hook may change any role of any cell (texts, colours,
 * fonts) and returns an invalid QVariant to keep the default.
 */
class RowSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using CellHook = std::function<QVariant(const RowSet &rows, int row, int column, int role)>;

    explicit RowSetModel(QObject *parent = nullptr);

    void setColumns(QList<ListColumn> columns);
    const QList<ListColumn> &columns() const { return m_columns; }
    /** Index of the column that shows a field; -1 when none does. */
    int columnOf(const QString &field) const;

    /** Replaces every row; views keep their columns but lose their current row. */
    void setRows(RowSet rows);
    const RowSet &rows() const { return m_rows; }
    /** The raw value of a field of a row, whether a column shows it or not. */
    QVariant value(int row, const QString &field) const;
    /** The first row whose field equals the value; -1 when there is none. */
    int findRow(const QString &field, const QVariant &value) const;
    /**
     * The row a list returns to after it was read again: the one whose id
     * is given, else the first; -1 for an empty list.  An id of 0 or none
     * asks for the first row.
     */
    int rowOfIdOrFirst(std::optional<int> id) const;

    void setCellHook(CellHook hook);
    /** Asks views to repaint every cell (after a colour option changed, say). */
    void refreshAll();

    /** The text a value shows in a list. */
    static QString displayText(const QVariant &value);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<ListColumn> m_columns;
    QList<int> m_fieldIndex;
    RowSet m_rows;
    CellHook m_hook;

    void mapColumns();
};

} // namespace hutch
