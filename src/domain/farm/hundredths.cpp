// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "hundredths.h"

#include "core/number_format.h"
#include "core/typed_number.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace hutch {

// Passes the text to readTypedNumber() with two decimals, so the number it yields is already in
// hundredths; any refusal becomes nothing and its message is dropped.
std::optional<Hundredths> parseHundredths(const QString &text)
{
    const Result<qint64> value = readTypedNumber(text, 2);
    return value ? std::optional<Hundredths>(*value) : std::nullopt;
}

std::optional<Hundredths> hundredthsOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value.toLongLong() * 100;
    case QMetaType::QString:
        return parseHundredths(value.toString());
    default:
        return std::llround(value.toDouble() * 100.0);
    }
}

// Scale 2 tells formatScaled() that the last two digits of the integer are the decimals.
QString formatHundredths(Hundredths value, int decimals, bool groupThousands)
{
    return formatScaled(value, 2, decimals, groupThousands);
}

} // namespace hutch
