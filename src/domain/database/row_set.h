// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace hutch {

/**
 * Every row of one statement, read in full.
 *
 * Lists are read completely and the cursor is released at once, so no read
 * transaction stays open behind a window.  Field names compare without
 * regard to case, as the database's own names do.
 */
class RowSet
{
public:
    RowSet() = default;

    /** Reads all remaining rows of an executed query. */
    static RowSet fromQuery(QSqlQuery &query);

    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int columnCount() const { return int(m_fields.size()); }
    const QStringList &fields() const { return m_fields; }

    /** Index of a field, or -1 when the statement has no such column. */
    int column(const QString &field) const
    {
        // Lists ask many times a second with names already in the database's case.
        const int exact = m_index.value(field, -1);
        return exact >= 0 ? exact : m_index.value(field.toUpper(), -1);
    }

    const QVariant &value(int row, int column) const { return m_rows.at(row).at(column); }
    /** A null QVariant when the field does not exist. */
    QVariant value(int row, const QString &field) const;
    const QVariantList &row(int row) const { return m_rows.at(row); }

    /** These rows in this order, with the same fields; rows are shared, not copied. */
    RowSet pick(const QList<int> &rows) const;

    void setValue(int row, int column, const QVariant &value) { m_rows[row][column] = value; }
    void appendRow(QVariantList values) { m_rows.append(std::move(values)); }
    void removeRow(int row) { m_rows.removeAt(row); }
    void setFields(const QStringList &fields);

private:
    QStringList m_fields;
    QHash<QString, int> m_index;
    QList<QVariantList> m_rows;
};

} // namespace hutch
