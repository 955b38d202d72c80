// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "page/page_model.h"

#include <optional>

namespace hutch::print {

/** The rectangle (left, top)-(right, bottom) of the page's coordinates; right and bottom lie outside. */
inline QRect box(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

/**
 * Records a document page by page.  Every page starts with Arial 8
 * regular, so a document sets its size and style again after newPage().
 * Nothing is painted here: finish() hands the recorded pages over.
 */
class PageBuilder
{
public:
    /** Starts the document with its first page. */
    explicit PageBuilder(Orientation orientation);

    void newPage();
    int pageCount() const { return int(m_pages.size()); }
    Orientation orientation() const { return m_orientation; }
    /** The lowest y a document draws to (see kPortraitContentBottom). */
    int contentBottom() const;

    const PageFont &font() const { return m_font; }
    void setFont(const PageFont &font) { m_font = font; }
    void setFontSize(double points) { m_font.pointSize = points; }
    void setBold(bool bold) { m_font.bold = bold; }
    void setItalic(bool italic) { m_font.italic = italic; }
    void setUnderline(bool underline) { m_font.underline = underline; }
    /** Width in page units (0: the thinnest line) and colour of frames and lines. */
    void setPen(int width, const QColor &color = Qt::black);

    /** A text whose top-left corner is at the point, one line for each line of the text. */
    void drawText(QPoint at, const QString &text);
    void drawTextInRect(const QRect &rect, const QString &text, TextFormat format);
    /**
     * A framed cell: the border, then the value inside it, 12 units in from
     * the left and right and 6 from the top and bottom.  Nothing or an
     * empty text leaves the cell empty.
     */
    void drawCell(const QRect &rect, const std::optional<QString> &value, TextFormat format);
    void drawLine(QPoint from, QPoint to);
    void drawFrame(const QRect &rect);
    /** The picture stretched into the rectangle. */
    void drawImage(const QRect &rect, const QImage &image);

    /** The height of a text wrapped into this width in the current font (see TextMeasurer). */
    int wrappedHeight(int width, const QString &text) const;
    /** The width of one line of text in the current font. */
    int textWidth(const QString &text) const;

    /** The pages drawn; the builder is empty afterwards. */
    Document finish(const QString &title, const QString &subject = {});

private:
    Primitive &add(Primitive::Kind kind, const QRect &rect);

    Orientation m_orientation;
    QList<Page> m_pages;
    PageFont m_font;
    int m_penWidth = 0;
    QColor m_penColor = Qt::black;
};

} // namespace hutch::print
