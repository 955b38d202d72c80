// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>

namespace hutch {

/** The blank between groups of thousands: a no-break space, so a number never wraps. */
inline constexpr QChar kThousandsSeparator = QChar(0x00A0);

/**
 * Every money amount, quantity and percentage the farmer reads is written
 * by these, the Russian way: a decimal comma and a blank between groups of
 * thousands ("934 183,50", "15,1", "12,5 %").
 */

/**
 * A value held scaled by 10^scale (93418350 with scale 2 is 934 183,50),
 * written with `decimals` decimals (a dropped decimal rounds half away from
 * zero); -1 writes exactly the `scale` decimals.
 */
QString formatScaled(qint64 value, int scale, int decimals = -1, bool groupThousands = true);

/** A number with at most `maxDecimals` decimals, trailing zeros left out: 15.10 → "15,1". */
QString formatDecimal(double value, int maxDecimals = 2, bool groupThousands = true);

/** A share in percent with one decimal at most: 12.5 → "12,5 %". */
QString formatPercent(double percent, int maxDecimals = 1);

/**
 * The text of a value read from the database as a list shows it: fractions
 * the Russian way (doubles and decimals), anything else untouched; empty
 * for a non-number.
 */
QString formatNumberValue(const QVariant &value);

} // namespace hutch
