// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "hundredths.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

constexpr int kMaxDigits = 18;

} // namespace

std::optional<Hundredths> parseHundredths(const QString &text)
{
    static const QRegularExpression number(u"^(-?)([0-9]*)(?:[.,]([0-9]{0,2}))?$"_s);
    QString compact = text.trimmed();
    compact.remove(u' ').remove(QChar(0x00A0));
    const QRegularExpressionMatch m = number.match(compact);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (whole.size() > kMaxDigits - 2)
        return std::nullopt;
    Hundredths value = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    if (!fraction.isEmpty())
        value += fraction.size() == 1 ? fraction.toLongLong() * 10 : fraction.toLongLong();
    return m.captured(1).isEmpty() ? value : -value;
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

QString formatHundredths(Hundredths value, int decimals, bool groupThousands)
{
    const bool negative = value < 0;
    quint64 magnitude = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    quint64 scale = 1;
    for (int i = decimals; i < 2; ++i)
        scale *= 10;
    magnitude = (magnitude + scale / 2) / scale; // half away from zero
    quint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString whole = QString::number(magnitude / unit);
    if (groupThousands) {
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, QChar(0x00A0));
    }
    QString text = (negative && magnitude != 0 ? u"-"_s : QString()) + whole;
    if (decimals > 0)
        text += u'.' + u"%1"_s.arg(magnitude % unit, decimals, 10, QChar(u'0'));
    return text;
}

} // namespace hutch
