// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "typed_number.h"

#include "core/number_format.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Beyond 18 digits the value no longer fits a 64-bit integer with room to spare.
constexpr int kMaxDigits = 18;

} // namespace

// A bound equal to the qint64 extreme counts as no bound at all. With a minimum of 0 and no
// maximum the farmer reads "не меньше 0"; with neither bound there is no range to name, so the
// plain not-a-number message is returned.
QString outOfRangeMessage(qint64 minimum, qint64 maximum, int decimals)
{
    // Bounds are stored scaled, so formatScaled writes them back with their decimals. If it gives
    // "10,50", the trailing zeros and then a bare comma are chopped, leaving "10,5". The decimals
    // > 0 guard keeps a whole bound such as 100 from losing its own zeros.
    const auto shown = [decimals](qint64 v) {
        QString text = formatScaled(v, decimals);
        if (decimals > 0) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u','))
                text.chop(1);
        }
        return text;
    };
    const bool noLow = minimum == std::numeric_limits<qint64>::min();
    const bool noHigh = maximum == std::numeric_limits<qint64>::max();
    if (noLow && noHigh)
        return kNotANumberMessage;
    if (noHigh)
        return u"Введите число не меньше %1."_s.arg(shown(minimum));
    if (noLow)
        return u"Введите число не больше %1."_s.arg(shown(maximum));
    return u"Введите число от %1 до %2."_s.arg(shown(minimum),
                                               shown(maximum));
}

Result<qint64> readTypedNumber(const QString &text, int decimals, qint64 minimum, qint64 maximum)
{
    // Blanks are allowed only as thousands separators: one to three digits, then groups of exactly
    // three.
    static const QRegularExpression grouped(u"^[0-9]{1,3}( [0-9]{3})+$"_s);
    // Either minus sign may lead. The whole part, the fraction or both may be empty, so the empty
    // case is checked separately below.
    static const QRegularExpression number(u"^([-−]?)([0-9]*)(?:[.,]([0-9]*))?$"_s);
    const QString refusal = decimals > 0 ? kNotANumberMessage : kNotAWholeNumberMessage;
    QString compact = text.trimmed();
    // Non-breaking and narrow no-break spaces become plain blanks, so the group check treats them
    // the same way.
    compact.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
    // Matching runs on a blank-free copy, while compact keeps its blanks for the grouping check.
    const QRegularExpressionMatch m = number.match(QString(compact).remove(u' '));
    if (!m.hasMatch())
        return Status::failure(refusal);
    const QString whole = m.captured(2);
    QString fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return Status::failure(refusal);
    // Blanks may only separate groups of three digits, so "1 5" is never read as 15.
    if (compact.contains(u' ')) {
        // The sign and everything from the separator on are cut off, so "-1 234,5" leaves "1 234"
        // to check.
        QString wholePart = compact;
        wholePart.remove(0, m.captured(1).size());
        wholePart = wholePart.section(QRegularExpression(u"[.,]"_s), 0, 0).trimmed();
        if (!grouped.match(wholePart).hasMatch())
            return Status::failure(refusal);
    }
    // Trailing zeros add nothing ("12,00" in a whole-number field is 12); any other digit
    // beyond what the field holds would be lost, so the text is refused.
    while (fraction.size() > decimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > decimals)
        return Status::failure(refusal);
    // The digit count is checked before multiplying, so the value stays below 10^18 and cannot
    // overflow qint64.
    if (whole.size() + decimals > kMaxDigits)
        return Status::failure(outOfRangeMessage(minimum, maximum, decimals));
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Worked example for "12,5" with two decimals: 12 × 100 = 1200, then fraction "5" is padded to
    // 50, giving 1250.
    qint64 value = (whole.isEmpty() ? 0 : whole.toLongLong()) * scale;
    if (!fraction.isEmpty()) {
        qint64 part = fraction.toLongLong();
        for (qsizetype i = fraction.size(); i < decimals; ++i)
            part *= 10;
        value += part;
    }
    // Negation comes last, so "-0" reads as 0.
    if (!m.captured(1).isEmpty())
        value = -value;
    // The bounds are compared in the same scaled units as the value.
    if (value < minimum || value > maximum)
        return Status::failure(outOfRangeMessage(minimum, maximum, decimals));
    return value;
}

} // namespace hutch
