// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QDate>

namespace hutch {

/**
 * A period of the farm's statements: from `from` up to the day before `to`
 * (the statements read `dt >= from and dt < to`), so a whole month runs
 * from its first day to the first day of the next month.
 */
struct Period
{
    QDate from;
    QDate to;
};

/**
 * The month a statement is most likely wanted for: the current month from
 * its day `currentMonthFrom` on, the previous month before that day.
 */
Period defaultPeriod(const QDate &today, int currentMonthFrom);

/** "Период введен неверно или не полностью!" when a date is missing or `from` is not before `to`.
 */
Status checkPeriod(const Period &period);

} // namespace hutch
