// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "page/text_measurer.h"

#include "page/page_painter.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <optional>
#include <limits>

namespace hutch::print {

namespace {

/** The fonts' own metrics on a device whose pixel is one page unit. */
class FontMeasurer final : public TextMeasurer
{
public:
    // A one-pixel image is enough: only its resolution matters for the font metrics.
    FontMeasurer() : m_device(1, 1, QImage::Format_ARGB32)
    {
        // 10000 dots a metre is 254 dpi, one pixel a tenth of a millimetre, so pageQFont sizes 8
        // pt as 8 × 254 / 254 = 8 pt and measurements come out in page units.
        m_device.setDotsPerMeterX(10000);
        m_device.setDotsPerMeterY(10000);
    }

    int textWidth(const PageFont &font, const QString &text) const override
    {
        // Rounded up, so a column sized by this width is never a fraction narrower than the text.
        return int(std::ceil(metricsOf(font).horizontalAdvance(text)));
    }

    int wrappedHeight(const PageFont &font, int width, const QString &text) const override
    {
        if (text.isEmpty())
            return 0;
        const QRectF bounds = metricsOf(font).boundingRect(
            QRectF(0, 0, width, std::numeric_limits<int>::max() / 4),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        return int(std::ceil(bounds.height()));
    }

private:
    /** Lists measure thousands of cells in one font: its metrics are kept. */
    const QFontMetricsF &metricsOf(const PageFont &font) const
    {
        // The metrics are rebuilt only when the font differs from the last one measured; the
        // mutable members let const methods keep this cache.
        if (!m_metrics || !(m_font == font)) {
            m_metrics.emplace(pageQFont(font, m_device), &m_device);
            m_font = font;
        }
        return *m_metrics;
    }

    QImage m_device;
    mutable PageFont m_font;
    mutable std::optional<QFontMetricsF> m_metrics;
};

const TextMeasurer *g_installed = nullptr;

} // namespace

const TextMeasurer &textMeasurer()
{
    // An installed measurer wins; otherwise a font measurer built on first use serves every call.
    if (g_installed)
        return *g_installed;
    static const FontMeasurer fonts;
    return fonts;
}

void setTextMeasurer(const TextMeasurer *measurer)
{
    // Only the pointer is kept; the measurer must outlive its use, until it is replaced or nullptr
    // is passed.
    g_installed = measurer;
}

} // namespace hutch::print
