// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "page/page_builder.h"

#include "page/text_measurer.h"

namespace hutch::print {

namespace {

// Cell padding in page units (tenths of a millimetre): 1.2 mm in from the left and right, 0.6 mm
// in from the top and bottom.
constexpr int kCellPaddingX = 12;
constexpr int kCellPaddingY = 6;

} // namespace

PageBuilder::PageBuilder(Orientation orientation) : m_orientation(orientation)
{
    // The builder holds a page from the start, so add() can append to m_pages.last() before any
    // explicit newPage().
    newPage();
}

void PageBuilder::newPage()
{
    Page page;
    page.orientation = m_orientation;
    m_pages.append(page);
    // Only the font returns to its defaults (Arial 8, regular) on a new page; the pen width and
    // colour carry over from the page before.
    m_font = PageFont();
}

int PageBuilder::contentBottom() const
{
    // Each limit is 70 units (7 mm) above the paper's bottom edge: 2970 − 70 = 2900 portrait, 2100
    // − 70 = 2030 landscape.
    return m_orientation == Orientation::Portrait ? kPortraitContentBottom
                                                  : kLandscapeContentBottom;
}

void PageBuilder::setPen(int width, const QColor &color)
{
    m_penWidth = width;
    m_penColor = color;
}

Primitive &PageBuilder::add(Primitive::Kind kind, const QRect &rect)
{
    // The primitive takes a copy of the current font and pen, so later setFont() or setPen() calls
    // leave items already recorded unchanged.
    Primitive item;
    item.kind = kind;
    item.rect = rect;
    item.font = m_font;
    item.penWidth = m_penWidth;
    item.penColor = m_penColor;
    m_pages.last().items.append(item);
    // The reference points into the last page's list, so a caller fills in text, format or image
    // before anything else is appended to that list.
    return m_pages.last().items.last();
}

void PageBuilder::drawText(QPoint at, const QString &text)
{
    const QSize paper = m_pages.last().size();
    // The rectangle runs from the point to the paper's last unit: at (100, 200) on a portrait page
    // it spans (100, 200)-(2099, 2969), so plain text has the rest of the page to lay out in.
    drawTextInRect(QRect(at, QPoint(paper.width() - 1, paper.height() - 1)), text,
                   TextFormat::Plain);
}

void PageBuilder::drawTextInRect(const QRect &rect, const QString &text, TextFormat format)
{
    // An empty text records nothing, so Page::texts() never lists an empty string.
    if (text.isEmpty())
        return;
    Primitive &item = add(Primitive::Kind::Text, rect);
    item.text = text;
    item.format = format;
}

void PageBuilder::drawCell(const QRect &rect, const std::optional<QString> &value,
                           TextFormat format)
{
    drawFrame(rect);
    // Both nullopt and an empty string leave only the frame; a cell at (0, 0) sized 400 × 100 puts
    // its text in (12, 6) sized 376 × 88.
    if (value && !value->isEmpty())
        drawTextInRect(rect.adjusted(kCellPaddingX, kCellPaddingY, -kCellPaddingX, -kCellPaddingY),
                       *value, format);
}

void PageBuilder::drawLine(QPoint from, QPoint to)
{
    // The endpoints are kept as the rect's topLeft and bottomRight exactly as given, and the
    // painter draws from one to the other.
    add(Primitive::Kind::Line, QRect(from, to));
}

void PageBuilder::drawFrame(const QRect &rect)
{
    add(Primitive::Kind::Frame, rect);
}

void PageBuilder::drawImage(const QRect &rect, const QImage &image)
{
    // A null image records nothing, so painting never meets an empty picture.
    if (image.isNull())
        return;
    add(Primitive::Kind::Image, rect).image = image;
}

int PageBuilder::wrappedHeight(int width, const QString &text) const
{
    // Measured in the font set right now on this builder, through whichever measurer is installed.
    return textMeasurer().wrappedHeight(m_font, width, text);
}

int PageBuilder::textWidth(const QString &text) const
{
    return textMeasurer().textWidth(m_font, text);
}

Document PageBuilder::finish(const QString &title, const QString &subject)
{
    Document document;
    document.title = title;
    document.subject = subject;
    // The pages move into the document; the clear leaves m_pages empty and pageCount() at 0.
    document.pages = std::move(m_pages);
    m_pages.clear();
    return document;
}

} // namespace hutch::print
