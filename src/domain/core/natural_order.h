// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "database/row_set.h"

#include <QString>
#include <QStringView>

namespace hutch {

/**
 * Compares two texts as a farmer reads names with running numbers: a run
 * of digits counts by its value, so "Бакс-2" comes before "Бакс-10"; other
 * characters compare one by one through `key` (a text that has ended reads
 * as blanks).  Of two runs of equal value the one with fewer leading zeros
 * comes first, but only when nothing else tells the texts apart.
 * Negative, zero or positive, as the first text sorts before, with or
 * after the second.
 */
template <typename Key>
int naturalCompareBy(QStringView a, QStringView b, Key key)
{
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    int tie = 0;
    qsizetype i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && isDigit(a[i]) && isDigit(b[j])) {
            qsizetype endA = i, endB = j;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            qsizetype startA = i, startB = j;
            while (startA + 1 < endA && a[startA] == u'0')
                ++startA;
            while (startB + 1 < endB && b[startB] == u'0')
                ++startB;
            // Without leading zeros the longer run is the larger number; of equal length the
            // digits decide in order.
            if (endA - startA != endB - startB)
                return endA - startA < endB - startB ? -1 : 1;
            const int digits = a.sliced(startA, endA - startA).compare(b.sliced(startB, endB - startB));
            if (digits != 0)
                return digits;
            if (tie == 0 && endA - i != endB - j)
                tie = endA - i < endB - j ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        const int ca = key(i < a.size() ? a[i].unicode() : u' ');
        const int cb = key(j < b.size() ? b[j].unicode() : u' ');
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    return tie;
}

/** naturalCompareBy() without regard to case. */
int naturalCompare(QStringView a, QStringView b);

/**
 * The rows in natural order of a text field (naturalCompare()); rows of
 * equal texts keep their order, so a list read "order by name, id" stays
 * ordered by id within a name.
 */
RowSet sortedNaturally(const RowSet &rows, const QString &field);

} // namespace hutch
