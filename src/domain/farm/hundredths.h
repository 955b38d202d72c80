// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace hutch {

/**
 * Money and quantities with two decimals, held exactly as a count of
 * hundredths (kopecks): 12.50 is 1250.  They reach the database through
 * kBindHundredths, so no value passes through a double on its way into a
 * DECIMAL column.
 */
using Hundredths = qint64;

/**
 * The placeholder of a value in hundredths in a statement: the integer is
 * bound, the database divides it exactly (a null stays null).
 */
inline const QString kBindHundredths = QStringLiteral("cast(? as bigint) / 100.00");

/**
 * Reads a number typed by the farmer by the program's one rule
 * (readTypedNumber() with two decimals).  Nothing for an empty or
 * malformed text, or for one beyond 18 digits.
 */
std::optional<Hundredths> parseHundredths(const QString &text);

/**
 * The value of a DECIMAL(p,2) field as read from the database, in
 * hundredths; nothing for NULL.  The driver hands such fields over as
 * doubles; rounding the hundredths back recovers the stored value exactly
 * for every amount a farm's columns hold.
 */
std::optional<Hundredths> hundredthsOf(const QVariant &value);

/**
 * The text of a value with `decimals` decimals (2 or fewer; a dropped
 * decimal rounds half away from zero) the Russian way, with a decimal comma
 * and the thousands grouped by no-break spaces when asked:
 * 123456789 → "1 234 567,89".
 */
QString formatHundredths(Hundredths value, int decimals = 2, bool groupThousands = false);

} // namespace hutch
