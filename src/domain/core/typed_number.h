// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QString>

#include <limits>

namespace hutch {

/** What the farmer is told when a typed text is not a number. */
inline const QString kNotANumberMessage = QStringLiteral("Введите число, например 12,5");
/** The same for a field that holds whole numbers only. */
inline const QString kNotAWholeNumberMessage = QStringLiteral("Введите целое число, например 12");

/**
 * The one rule by which every number a farmer types is read.  An optional
 * minus, digits (blanks between digit groups allowed) and, where fractions
 * make sense, at most `decimals` decimals after a comma or a point.  The
 * value is returned scaled by 10^decimals (12,5 with two decimals is 1250).
 * Nothing is ever dropped: a text with a letter, a second separator, more
 * decimals than the field holds or a fraction in a whole-number field is
 * refused with kNotANumberMessage or kNotAWholeNumberMessage; a value
 * outside [minimum, maximum] (scaled like the value) is refused with the
 * range.  An empty text is refused as well: callers that allow an empty
 * field test for it first.
 */
Result<qint64> readTypedNumber(const QString &text, int decimals = 0,
                               qint64 minimum = std::numeric_limits<qint64>::min(),
                               qint64 maximum = std::numeric_limits<qint64>::max());

/** readTypedNumber() for a whole-number field. */
inline Result<qint64> readWholeNumber(const QString &text,
                                      qint64 minimum = std::numeric_limits<qint64>::min(),
                                      qint64 maximum = std::numeric_limits<qint64>::max())
{
    return readTypedNumber(text, 0, minimum, maximum);
}

/** The message for a value outside a field's range, the bounds written the Russian way. */
QString outOfRangeMessage(qint64 minimum, qint64 maximum, int decimals = 0);

} // namespace hutch
