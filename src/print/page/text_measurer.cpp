// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "page/text_measurer.h"

#include "page/page_painter.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <limits>

namespace hutch::print {

namespace {

/** The fonts' own metrics on a device whose pixel is one page unit. */
class FontMeasurer final : public TextMeasurer
{
public:
    FontMeasurer() : m_device(1, 1, QImage::Format_ARGB32)
    {
        m_device.setDotsPerMeterX(10000);
        m_device.setDotsPerMeterY(10000);
    }

    int textWidth(const PageFont &font, const QString &text) const override
    {
        const QFontMetricsF metrics(pageQFont(font, m_device), &m_device);
        return int(std::ceil(metrics.horizontalAdvance(text)));
    }

    int wrappedHeight(const PageFont &font, int width, const QString &text) const override
    {
        if (text.isEmpty())
            return 0;
        const QFontMetricsF metrics(pageQFont(font, m_device), &m_device);
        const QRectF bounds = metrics.boundingRect(
            QRectF(0, 0, width, std::numeric_limits<int>::max() / 4),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        return int(std::ceil(bounds.height()));
    }

private:
    QImage m_device;
};

const TextMeasurer *g_installed = nullptr;

} // namespace

const TextMeasurer &textMeasurer()
{
    if (g_installed)
        return *g_installed;
    static const FontMeasurer fonts;
    return fonts;
}

void setTextMeasurer(const TextMeasurer *measurer)
{
    g_installed = measurer;
}

} // namespace hutch::print
