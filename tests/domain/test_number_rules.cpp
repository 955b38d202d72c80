// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/number_format.h"
#include "core/typed_number.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;

namespace {

// The largest qint64 stands for "no upper limit". Rows that use it expect the one-sided "не
// меньше" message instead of a range.
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();
// The rows show which refusal text is used: this one when decimals are allowed, and the
// whole-number text below when decimals is 0. "12a" and "1O" therefore get different messages.
const QString kNotNumber = u"Введите число, например 12,5"_s;
const QString kNotWhole = u"Введите целое число, например 12"_s;

// Formatted output groups thousands with kThousandsSeparator. Swapping it for an ordinary blank
// lets the expected literals be typed with plain spaces. Refusal texts do not pass through here,
// which is why the range message keeps its no-break space.
QString plainBlanks(QString text)
{
    return text.replace(kThousandsSeparator, u' ');
}

} // namespace

class TestNumberRules : public QObject
{
    Q_OBJECT

private slots:
    // The value is the text scaled by ten to the power of decimals and held as an integer. For
    // example, "12,50" with 2 decimals gives 1250, and "0,1" gives 10. A row's value is checked
    // only when its refusal is empty.
    void typedTextsAreReadByOneRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("refusal");

        const qint64 low = std::numeric_limits<qint64>::min();
        // Fractions where they make sense, with either separator.
        QTest::newRow("point") << u"1.5"_s << 2 << low << kNoLimit << 150ll << QString();
        QTest::newRow("comma") << u"12,50"_s << 2 << low << kNoLimit << 1250ll << QString();
        QTest::newRow("one decimal of two") << u"0,1"_s << 2 << low << kNoLimit << 10ll << QString();
        QTest::newRow("no whole part") << u",5"_s << 2 << low << kNoLimit << 50ll << QString();
        QTest::newRow("negative") << u"-3"_s << 2 << low << kNoLimit << -300ll << QString();
        // A space counts only between complete three-digit groups. "1 234,56" is read, while "1 5"
        // and "12 34" are refused.
        QTest::newRow("groups of thousands") << u"1 234,56"_s << 2 << low << kNoLimit << 123456ll
                                             << QString();
        QTest::newRow("no-break group blank")
            << u"934\u00A0183,50"_s << 2 << low << kNoLimit << 93418350ll << QString();
        QTest::newRow("blanks around") << u"  7 "_s << 0 << low << kNoLimit << 7ll << QString();
        // A whole-number field: nothing after the separator may be lost, zeros add nothing.
        QTest::newRow("whole") << u"15"_s << 0 << low << kNoLimit << 15ll << QString();
        QTest::newRow("whole, zero decimals") << u"12,00"_s << 0 << low << kNoLimit << 12ll
                                              << QString();
        QTest::newRow("whole, sign kept") << u"-3"_s << 0 << low << kNoLimit << -3ll << QString();
        // With decimals 0, a fraction is refused rather than rounded or cut off. Zeros after the
        // separator, as in "12,00", are still accepted.
        QTest::newRow("whole, fraction") << u"1.5"_s << 0 << low << kNoLimit << 0ll << kNotWhole;
        QTest::newRow("whole, cost with kopecks")
            << u"12.50"_s << 0 << low << kNoLimit << 0ll << kNotWhole;
        // Never a digit dropped, never a sign removed.
        QTest::newRow("third decimal") << u"1,005"_s << 2 << low << kNoLimit << 0ll << kNotNumber;
        QTest::newRow("two separators") << u"1.2.3"_s << 2 << low << kNoLimit << 0ll << kNotNumber;
        QTest::newRow("letter") << u"12a"_s << 2 << low << kNoLimit << 0ll << kNotNumber;
        QTest::newRow("letter o for zero") << u"1O"_s << 0 << low << kNoLimit << 0ll << kNotWhole;
        QTest::newRow("blank inside a number") << u"1 5"_s << 0 << low << kNoLimit << 0ll
                                               << kNotWhole;
        QTest::newRow("bad grouping") << u"12 34"_s << 0 << low << kNoLimit << 0ll << kNotWhole;
        QTest::newRow("plus sign") << u"+3"_s << 0 << low << kNoLimit << 0ll << kNotWhole;
        QTest::newRow("bare minus") << u"-"_s << 2 << low << kNoLimit << 0ll << kNotNumber;
        QTest::newRow("bare separator") << u","_s << 2 << low << kNoLimit << 0ll << kNotNumber;
        QTest::newRow("empty") << u""_s << 0 << low << kNoLimit << 0ll << kNotWhole;
        QTest::newRow("exponent") << u"1e3"_s << 2 << low << kNoLimit << 0ll << kNotNumber;
        // Ranges are named the Russian way.
        QTest::newRow("below range") << u"-3"_s << 0 << 0ll << 30ll << 0ll
                                     << u"Введите число от 0 до 30."_s;
        QTest::newRow("above range") << u"150"_s << 0 << 1ll << 100ll << 0ll
                                     << u"Введите число от 1 до 100."_s;
        QTest::newRow("above open range")
            << u"2000"_s << 2 << 0ll << kNoLimit << 200000ll << QString();
        QTest::newRow("below open range")
            << u"-0,5"_s << 2 << 0ll << kNoLimit << 0ll << u"Введите число не меньше 0."_s;
        // Twenty digits exceed what qint64 holds. The text is refused with the range message, not
        // the not-a-number one, and the upper bound 1000 is shown grouped.
        QTest::newRow("too many digits")
            << u"12345678901234567890"_s << 0 << 0ll << 1000ll << 0ll
            << u"Введите число от 0 до 1\u00A0000."_s;
    }

    void typedTextsAreReadByOneRule()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(qint64, minimum);
        QFETCH(qint64, maximum);
        QFETCH(qint64, value);
        QFETCH(QString, refusal);
        // The error is compared on every row, so a successful read must return an empty error
        // text.
        const Result<qint64> read = readTypedNumber(text, decimals, minimum, maximum);
        QCOMPARE(read.error(), refusal);
        if (refusal.isEmpty())
            QCOMPARE(*read, value);
    }

    // formatScaled takes a scaled integer and its decimals. The optional third argument sets how
    // many decimals are shown, with -1 as the default, and false in the fourth turns grouping off.
    // Rounding is half away from zero: -225 with 2 decimals is -2,25, shown as -2,3. -4 is -0,04,
    // which rounds to "0,0" without a minus sign.
    void numbersAreShownTheRussianWay_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");

        QTest::newRow("money") << formatScaled(93418350, 2) << u"934 183,50"_s;
        QTest::newRow("millions, negative") << formatScaled(-123456789, 2) << u"-1 234 567,89"_s;
        QTest::newRow("small money") << formatScaled(5, 2) << u"0,05"_s;
        QTest::newRow("one decimal of hundredths") << formatScaled(1510, 2, 1) << u"15,1"_s;
        QTest::newRow("rounds half away") << formatScaled(-225, 2, 1) << u"-2,3"_s;
        QTest::newRow("rounds to nothing") << formatScaled(-4, 2, 1) << u"0,0"_s;
        QTest::newRow("whole, grouped") << formatScaled(12000, 0) << u"12 000"_s;
        QTest::newRow("ungrouped") << formatScaled(123456, 2, -1, false) << u"1234,56"_s;
        QTest::newRow("decimal") << formatDecimal(15.1) << u"15,1"_s;
        QTest::newRow("decimal, trailing zeros") << formatDecimal(3.0) << u"3"_s;
        QTest::newRow("decimal, thousands") << formatDecimal(934183.5) << u"934 183,5"_s;
        // 0.1 + 0.2 is not exactly 0.3 as a double, yet it is shown as "0,3", and trailing zeros
        // are dropped, as "3" shows.
        QTest::newRow("decimal, binary fraction") << formatDecimal(0.1 + 0.2) << u"0,3"_s;
        QTest::newRow("percent") << formatPercent(12.5) << u"12,5 %"_s;
        QTest::newRow("percent, rounded") << formatPercent(100.0 / 3) << u"33,3 %"_s;
        QTest::newRow("value, double") << formatNumberValue(QVariant(2.25)) << u"2,25"_s;
        // An integer QVariant is shown without grouping, unlike a double value.
        QTest::newRow("value, integer stays") << formatNumberValue(QVariant(12345)) << u"12345"_s;
    }

    void numbersAreShownTheRussianWay()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(plainBlanks(shown), expected);
    }

    // Each formatted value, thousands separator included, must read back to the same scaled
    // integer. This ties the reader's rules to the formatter's output; 999999999999 with 2
    // decimals passes through three separators.
    void whatIsShownReadsBackUnchanged()
    {
        for (const qint64 value : {0ll, 5ll, -5ll, 93418350ll, -100ll, 999999999999ll})
            QCOMPARE(*readTypedNumber(formatScaled(value, 2), 2), value);
    }
};

QTEST_GUILESS_MAIN(TestNumberRules)
#include "test_number_rules.moc"
