// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "row_set.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace hutch {

// Column names are taken from the record before any row is read, so a query that returns no rows
// still has its fields. Each stored row holds exactly one value per field.
RowSet RowSet::fromQuery(QSqlQuery &query)
{
    RowSet set;
    const QSqlRecord record = query.record();
    QStringList fields;
    fields.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        fields.append(record.fieldName(i));
    set.setFields(fields);

    while (query.next()) {
        QVariantList values;
        values.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            values.append(query.value(i));
        set.m_rows.append(std::move(values));
    }
    return set;
}

QVariant RowSet::value(int row, const QString &field) const
{
    const int c = column(field);
    // An unknown field gives a null QVariant. The row itself is not range-checked and must lie in
    // 0..size()-1.
    return c < 0 ? QVariant() : m_rows.at(row).at(c);
}

// Indices may repeat or come in any order: {2, 0, 2} gives three rows. Each index must be a valid
// row of this set.
RowSet RowSet::pick(const QList<int> &rows) const
{
    RowSet set;
    set.m_fields = m_fields;
    set.m_index = m_index;
    set.m_rows.reserve(rows.size());
    for (int row : rows)
        set.m_rows.append(m_rows.at(row));
    return set;
}

void RowSet::setFields(const QStringList &fields)
{
    m_fields = fields;
    m_index.clear();
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields.at(i).toUpper(), i);
}

} // namespace hutch
