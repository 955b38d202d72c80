// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "row_set_model.h"

#include "core/number_format.h"

#include <QDate>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace hutch {

RowSetModel::RowSetModel(QObject *parent) : QAbstractTableModel(parent) {}

// The views are reset because the whole column layout changes. The mapping is rebuilt against the
// current rows.
void RowSetModel::setColumns(QList<ListColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    mapColumns();
    endResetModel();
}

// Field names match case-insensitively and the first match wins; -1 when no column shows the
// field.
int RowSetModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Columns are mapped again because a new RowSet can hold its fields at other positions.
void RowSetModel::setRows(RowSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    mapColumns();
    endResetModel();
}

QVariant RowSetModel::value(int row, const QString &field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.value(row, field);
}

// If the ID 7 is found at row 3, the result is 3. A missing or non-positive ID, or one not found,
// gives 0 when there are rows and -1 when there are none.
int RowSetModel::rowOfIdOrFirst(std::optional<int> id) const
{
    const int row = id && *id > 0 ? findRow(u"ID"_s, *id) : -1;
    return row >= 0 || m_rows.isEmpty() ? row : 0;
}

// A linear scan that returns the first match. Null cells never match, so searching for a null
// value finds nothing.
int RowSetModel::findRow(const QString &field, const QVariant &value) const
{
    const int column = m_rows.column(field);
    if (column < 0)
        return -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        const QVariant &v = m_rows.value(row, column);
        if (!v.isNull() && v == value)
            return row;
    }
    return -1;
}

// All cells are signalled as changed so that views redraw with the new hook.
void RowSetModel::setCellHook(CellHook hook)
{
    m_hook = std::move(hook);
    refreshAll();
}

void RowSetModel::refreshAll()
{
    // An empty table emits nothing, since there is no valid range to name.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString RowSetModel::displayText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(u"dd.MM.yyyy"_s);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(u"dd.MM.yyyy hh:mm"_s);
    case QMetaType::QString: {
        // Fixed-width texts arrive padded with spaces.
        QString text = value.toString();
        qsizetype end = text.size();
        // Only trailing spaces are removed: "  Ann   " becomes "  Ann".
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
        text.truncate(end);
        return text;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumberValue(value);
    default:
        return value.toString();
    }
}

int RowSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int RowSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RowSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    // The hook sees every role, including EditRole. Returning an invalid QVariant lets the stored
    // value be used.
    if (m_hook) {
        const QVariant custom = m_hook(m_rows, index.row(), index.column(), role);
        if (custom.isValid())
            return custom;
    }
    // This is -1 for a column whose field the rows lack; such cells stay empty.
    const int field = m_fieldIndex.value(index.column(), -1);
    if (field < 0)
        return {};
    const QVariant &value = m_rows.value(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the display text, so a text cut off in a narrow column can still be read
    // in full.
    case Qt::ToolTipRole:
        return displayText(value);
    case Qt::EditRole:
        return value;
    default:
        return {};
    }
}

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Row headers number the rows from 1.
        if (role == Qt::DisplayRole)
            return section + 1;
        return {};
    }
    if (section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    if (role == Qt::ToolTipRole && !m_columns.at(section).hint.isEmpty())
        return m_columns.at(section).hint;
    return {};
}

// m_fieldIndex runs parallel to m_columns, with one RowSet position per column, or -1 for a field
// the rows do not have.
void RowSetModel::mapColumns()
{
    m_fieldIndex.clear();
    for (const ListColumn &column : m_columns)
        m_fieldIndex.append(m_rows.column(column.field));
}

} // namespace hutch
