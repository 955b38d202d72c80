// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "natural_order.h"

#include <algorithm>
#include <numeric>

namespace hutch {

int naturalCompare(QStringView a, QStringView b)
{
    // Each UTF-16 unit is lowered on its own, so "бакс-2" and "Бакс-2" compare equal.
    return naturalCompareBy(a, b, [](char16_t c) { return int(QChar::toLower(c)); });
}

RowSet sortedNaturally(const RowSet &rows, const QString &field)
{
    const int column = rows.column(field);
    // For an unknown field the rows are returned unchanged.
    if (column < 0)
        return rows;
    // The texts are taken out once, so the comparator does not convert a QVariant on every
    // comparison.
    QList<QString> texts(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        texts[r] = rows.value(r, column).toString();
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps rows with equal texts in the order they arrived in.
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return naturalCompare(texts.at(x), texts.at(y)) < 0; });
    return rows.pick(order);
}

} // namespace hutch
