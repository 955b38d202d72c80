// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "page/page_model.h"

#include "farm/hundredths.h"

#include <QStringList>

#include <cmath>

namespace hutch::print {

// Only Text primitives count; lines, frames and images are skipped.
QStringList Page::texts() const
{
    QStringList out;
    for (const Primitive &item : items) {
        if (item.kind == Primitive::Kind::Text)
            out.append(item.text);
    }
    return out;
}

QString formatAmountHundredths(int decimals, qint64 hundredths)
{
    // A count outside 0 to 2 is clamped, so 5 decimals prints 2.
    decimals = std::clamp(decimals, 0, 2);
    // Rounded first, so a value that prints as zero is treated as zero.
    qint64 step = 1;
    // step is 10^(2 − decimals): 1 for 2 decimals, 10 for 1, 100 for 0.
    for (int i = decimals; i < 2; ++i)
        step *= 10;
    // Rounds the magnitude half away from zero to a multiple of step: 149 hundredths at 0 decimals
    // gives (298 + 100) / 200 × 100 = 100, while 49 gives 0 and so the empty text.
    const qint64 magnitude = (std::llabs(hundredths) * 2 + step) / (2 * step) * step;
    if (magnitude == 0)
        return {};
    return formatHundredths(hundredths < 0 ? -magnitude : magnitude, decimals, true);
}

QString formatAmount(int decimals, double value)
{
    // NaN and infinities give the empty text, like a zero.
    if (!std::isfinite(value))
        return {};
    // The value is first rounded to whole hundredths, then to the decimals asked for.
    return formatAmountHundredths(decimals, qint64(std::llround(value * 100.0)));
}

int pixelsToLoMetric(double pixels)
{
    constexpr double kDesignDpi = 96.0;
    // 254 page units to the inch over 96 pixels to the inch: 96 pixels give 254 units, 10 pixels
    // give 26.46, rounded to 26.
    return int(std::lround(pixels * 254.0 / kDesignDpi));
}

} // namespace hutch::print
