// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace hutch::print {

/**
 * Page coordinates are tenths of a millimetre from the paper's top-left
 * edge, x to the right and y downwards.  A4 portrait is 2100 × 2970.
 */
constexpr int kA4Short = 2100;
constexpr int kA4Long = 2970;
/**
 * Printers cannot reach the last few millimetres of the sheet: nothing a
 * document draws goes below this y on a portrait page.
 */
constexpr int kPortraitContentBottom = 2900;
/** The same limit for a landscape page. */
constexpr int kLandscapeContentBottom = 2030;

enum class Orientation
{
    Portrait,
    Landscape
};

/** How a text sits in its rectangle. */
enum class TextFormat
{
    /** Left and top, one line for each line of the text. */
    Plain,
    /** One line, centred both ways. */
    Centred,
    /** One line, at the left, centred vertically. */
    Left,
    /** One line, at the right, centred vertically. */
    Right,
    /** Broken into lines at word boundaries, from the top left. */
    Wrapped,
    /** One line, centred horizontally, from the top. */
    CentredTop
};

/** A page font: always the family documents ask for, size in points. */
struct PageFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const PageFont &) const = default;
};

/** One recorded drawing operation. */
struct Primitive
{
    enum class Kind
    {
        Text,
        Line,
        Frame,
        Image
    };

    Kind kind = Kind::Text;
    /** Text and image: the rectangle; frame: the framed rectangle; line: from topLeft to bottomRight. */
    QRect rect;
    QString text;
    TextFormat format = TextFormat::Plain;
    PageFont font;
    /** The pen's width in page units (0: the thinnest line the device draws) and colour. */
    int penWidth = 0;
    QColor penColor = Qt::black;
    QImage image;
};

/** One page: its orientation and what is drawn on it, in drawing order. */
struct Page
{
    Orientation orientation = Orientation::Portrait;
    QList<Primitive> items;

    /** The paper's size in page units. */
    QSize size() const
    {
        return orientation == Orientation::Portrait ? QSize(kA4Short, kA4Long)
                                                    : QSize(kA4Long, kA4Short);
    }
    /** The texts on the page, in drawing order. */
    QStringList texts() const;
};

/** A finished document: what the preview shows, prints and saves. */
struct Document
{
    /** What the document is; also the start of the suggested PDF file name. */
    QString title;
    /** Added to the suggested file name (the animal's name on a certificate); may be empty. */
    QString subject;
    QList<Page> pages;
    /** The preview's page label stays shown for a single page. */
    bool pageLabelOnSinglePage = true;

    int pageCount() const { return int(pages.size()); }
};

/**
 * The text of an amount with `decimals` decimals (0 to 2) and a point,
 * rounded to them first; the empty text when the rounded value is 0, so
 * an amount cell that would read 0.00 (or -0.00) stays empty.
 */
QString formatAmount(int decimals, double value);
/** The same for a value in hundredths, exactly. */
QString formatAmountHundredths(int decimals, qint64 hundredths);

/**
 * Design pixels (1/96 inch, whatever the screen) in page units, rounded to
 * the nearest whole unit.
 */
int pixelsToLoMetric(double pixels);

} // namespace hutch::print
