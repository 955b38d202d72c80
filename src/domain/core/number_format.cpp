// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "number_format.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Multiplies 1 by ten n times, so n of 0 or less gives 1; powerOfTen(2) is 100, the divisor for
// two decimals.
quint64 powerOfTen(int n)
{
    quint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Walks from the right end so that each insert leaves the earlier positions valid: "1234567"
// becomes "1 234 567". It expects bare digits, which is why formatScaled adds the minus only after
// grouping.
QString grouped(QString digits)
{
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, kThousandsSeparator);
    return digits;
}

} // namespace

QString formatScaled(qint64 value, int scale, int decimals, bool groupThousands)
{
    // Any out-of-range value, including the default -1, falls back to all `scale` decimals.
    if (decimals < 0 || decimals > scale)
        decimals = scale;
    const bool negative = value < 0;
    // Going through value + 1 keeps the negation inside qint64 even for its smallest value; -5
    // gives 4 + 1 = 5.
    quint64 magnitude = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    const quint64 dropped = powerOfTen(scale - decimals);
    // 93418357 with scale 2 and one decimal: dropped is 10, and (93418357 + 5) / 10 = 9341836,
    // written "934 183,6".
    magnitude = (magnitude + dropped / 2) / dropped; // half away from zero
    const quint64 unit = powerOfTen(decimals);
    const QString whole = QString::number(magnitude / unit);
    // The sign is left off once rounding reaches zero, so -4 with scale 3 and two decimals prints
    // "0,00" and not "-0,00".
    QString text = (negative && magnitude != 0 ? u"-"_s : QString()) +
                   (groupThousands ? grouped(whole) : whole);
    if (decimals > 0)
        text += u',' + u"%1"_s.arg(magnitude % unit, decimals, 10, QChar(u'0'));
    return text;
}

QString formatDecimal(double value, int maxDecimals, bool groupThousands)
{
    if (!std::isfinite(value))
        return {};
    // 15.1 with two decimals becomes 1510, formatScaled writes "15,10", and the trimming below
    // leaves "15,1".
    const double scaled = std::round(value * double(powerOfTen(maxDecimals)));
    QString text = formatScaled(qint64(scaled), maxDecimals, maxDecimals, groupThousands);
    if (maxDecimals > 0) {
        // Trimming only runs when there is a fraction, so the zeros of a whole number such as
        // "100" stay.
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u','))
            text.chop(1);
    }
    return text;
}

QString formatPercent(double percent, int maxDecimals)
{
    // The no-break space keeps the sign on the same line as the number.
    return formatDecimal(percent, maxDecimals) + QChar(0x00A0) + u'%';
}

QString formatNumberValue(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Integer types go through QVariant::toString, with no grouping and no comma.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return formatDecimal(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toString();
    default:
        return {};
    }
}

} // namespace hutch
