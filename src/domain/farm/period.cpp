// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "period.h"

using namespace Qt::StringLiterals;

namespace hutch {

// Example: with currentMonthFrom 10, the 15th of a month gives its 1st up to the next month's 1st.
// The 5th gives the previous month's 1st up to this month's 1st, because `to` is exclusive.
Period defaultPeriod(const QDate &today, int currentMonthFrom)
{
    const QDate firstOfMonth(today.year(), today.month(), 1);
    if (today.day() >= currentMonthFrom)
        return {firstOfMonth, firstOfMonth.addMonths(1)};
    return {firstOfMonth.addMonths(-1), firstOfMonth};
}

Status checkPeriod(const Period &period)
{
    // Equal dates are refused too, since an exclusive end would leave such a period without a
    // single day.
    if (!period.from.isValid() || !period.to.isValid() || period.from >= period.to)
        return Status::failure(u"Период введен неверно или не полностью!"_s);
    return {};
}

} // namespace hutch
