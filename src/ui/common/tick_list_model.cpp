// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "tick_list_model.h"

#include "core/natural_order.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** Negative, zero or positive; empty values first, texts without regard to case, running numbers by value. */
int compareValues(const QVariant &a, const QVariant &b)
{
    // An invalid or null QVariant counts as empty; with a empty and b not, int(noB) - int(noA) is
    // 0 - 1 = -1, so empties come first and two empties tie.
    const bool noA = a.isNull() || !a.isValid(), noB = b.isNull() || !b.isValid();
    if (noA || noB)
        return int(noB) - int(noA);
    // A text on either side makes both compare as texts, so a number against a string never
    // reaches QVariant::compare.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return naturalCompare(a.toString(), b.toString());
    // Unordered results, such as values whose types QVariant cannot compare, fall through to 0 and
    // count as equal.
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

} // namespace

TickListModel::TickListModel(QObject *parent) : QAbstractTableModel(parent) {}

// Field positions are looked up in the current rows; setRows looks them up again, so columns and
// rows may be set in either order.
void TickListModel::setColumns(QList<ListColumn> columns, const QString &tickTitle)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_tickTitle = tickTitle;
    m_fieldIndex.clear();
    for (const ListColumn &column : std::as_const(m_columns))
        m_fieldIndex.append(m_rows.column(column.field));
    endResetModel();
}

void TickListModel::setRows(RowSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_ticked = QList<bool>(m_rows.size(), false);
    m_fieldIndex.clear();
    for (const ListColumn &column : std::as_const(m_columns))
        m_fieldIndex.append(m_rows.column(column.field));
    endResetModel();
}

QVariant TickListModel::value(int row, const QString &field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.value(row, field);
}

int TickListModel::findRow(const QString &field, const QVariant &value, const QString &field2,
                           const QVariant &value2) const
{
    // Values are compared as raw QVariants, not as shown text; a field2 the rows lack gives a
    // column of -1, and the second test is then left out as for an empty field2.
    const int column = m_rows.column(field);
    const int column2 = field2.isEmpty() ? -1 : m_rows.column(field2);
    if (column < 0)
        return -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.value(row, column) != value)
            continue;
        if (column2 >= 0 && m_rows.value(row, column2) != value2)
            continue;
        return row;
    }
    return -1;
}

bool TickListModel::isTicked(int row) const
{
    return row >= 0 && row < m_ticked.size() && m_ticked.at(row);
}

void TickListModel::setTicked(int row, bool ticked)
{
    if (row < 0 || row >= m_ticked.size() || m_ticked.at(row) == ticked)
        return;
    m_ticked[row] = ticked;
    // The signal runs from the first column to the tick column, so a ticked-row background
    // repaints across the whole row.
    emit dataChanged(index(row, 0), index(row, tickColumn()));
}

void TickListModel::setAllTicked(bool ticked)
{
    // Views are told about every row, even when no tick changed.
    m_ticked.fill(ticked);
    if (!m_ticked.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, tickColumn()));
}

QList<int> TickListModel::tickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_ticked.size(); ++row) {
        if (m_ticked.at(row))
            rows.append(row);
    }
    return rows;
}

int TickListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int TickListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

QVariant TickListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int row = index.row(), column = index.column();
    // The background is checked before the tick column, so a ticked row is coloured in every cell,
    // its check box included.
    if (role == Qt::BackgroundRole && m_tickedBackground.isValid() && isTicked(row))
        return m_tickedBackground;
    // The tick column never reaches the cell hook and gives only its check state.
    if (column == tickColumn()) {
        if (role == Qt::CheckStateRole)
            return isTicked(row) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (m_hook) {
        const QVariant custom = m_hook(m_rows, row, column, role);
        if (custom.isValid())
            return custom;
    }
    // -1 for a column whose field the rows lack; such cells stay empty apart from what the hook
    // gives.
    const int field = m_fieldIndex.value(column, -1);
    if (field < 0)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return RowSetModel::displayText(m_rows.value(row, field));
    if (role == Qt::EditRole)
        return m_rows.value(row, field);
    return {};
}

bool TickListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != tickColumn() || role != Qt::CheckStateRole)
        return false;
    // Any state but Checked, PartiallyChecked included, unticks the row.
    setTicked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags TickListModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == tickColumn())
        return flags | Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TickListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    if (section == tickColumn())
        return m_tickTitle;
    return section >= 0 && section < m_columns.size() ? QVariant(m_columns.at(section).title)
                                                      : QVariant();
}

QVariant TickListModel::sortValue(int row, int column) const
{
    if (m_sortKey) {
        const QVariant key = m_sortKey(m_rows, row, column);
        if (key.isValid())
            return key;
    }
    return data(index(row, column), Qt::DisplayRole);
}

void TickListModel::sort(int column, Qt::SortOrder order)
{
    // m_sortable starts at 0, so nothing sorts until setSortableColumns is called; a count no
    // larger than the shown columns keeps the tick column out of sorting.
    if (column < 0 || column >= m_sortable || m_rows.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Keys are worked out once per row before sorting, so a sort hook runs once per row rather
    // than in every comparison.
    QList<QVariant> keys;
    for (int row = 0; row < m_rows.size(); ++row)
        keys.append(sortValue(row, column));
    QList<int> byKey(m_rows.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    // The stable sort keeps rows with equal keys in their current order in both directions;
    // descending only flips the test. Keys b, a, c ascending give byKey 1, 0, 2.
    std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) {
        const int c = compareValues(keys.at(a), keys.at(b));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });

    RowSet sorted;
    sorted.setFields(m_rows.fields());
    QList<bool> ticked;
    // newRowOf maps an old row to its new place: for byKey 1, 0, 2 it holds 1, 0, 2, since old row
    // 1 moves to 0 and old row 0 to 1.
    QList<int> newRowOf(m_rows.size());
    for (int i = 0; i < byKey.size(); ++i) {
        sorted.appendRow(m_rows.row(byKey.at(i)));
        ticked.append(m_ticked.at(byKey.at(i)));
        newRowOf[byKey.at(i)] = i;
    }
    m_rows = std::move(sorted);
    m_ticked = std::move(ticked);
    // Persistent indexes, which hold views' current row and selection, are moved to the new row of
    // the same record, so the cursor stays with its row as the ticks do.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &old : before)
        after.append(index(newRowOf.at(old.row()), old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace hutch
