// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "page/page_painter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace hutch::print {

QFont pageQFont(const PageFont &font, const QPaintDevice &device)
{
    QFont qfont(font.family);
    // A point is 254/72 page units; the device turns points into its own
    // pixels by its resolution, so this size comes out right in page units
    // whatever the painter's scale.
    qfont.setPointSizeF(font.pointSize * 254.0 / device.logicalDpiY());
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    // Hinting is off, so glyphs are not fitted to the device's pixel grid at these scaled sizes (8
    // pt on a 1200 dpi writer is set as 8 × 254 / 1200 ≈ 1.69 pt).
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

namespace {

// Each single-line format adds Qt::TextSingleLine, and only Wrapped breaks at the rectangle's
// width; Plain breaks only at the text's own newlines.
int alignmentOf(TextFormat format)
{
    switch (format) {
    case TextFormat::Plain:
        return Qt::AlignLeft | Qt::AlignTop;
    case TextFormat::Centred:
        return Qt::AlignCenter | Qt::TextSingleLine;
    case TextFormat::Left:
        return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    case TextFormat::Right:
        return Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
    case TextFormat::Wrapped:
        return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    case TextFormat::CentredTop:
        return Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;
    }
    // Reached only for a value outside the enumeration.
    return Qt::AlignLeft | Qt::AlignTop;
}

QRectF exact(const QRect &rect)
{
    // The floating rectangle runs from x to x + width, where QRect::right() is x + width − 1, so a
    // frame lies on the rectangle's full outer edges.
    return QRectF(rect.x(), rect.y(), rect.width(), rect.height());
}

QPageLayout::Orientation layoutOrientation(Orientation orientation)
{
    return orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    // Saved and restored, so the caller gets back its own pen, font and render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setBrush(Qt::NoBrush);
    PageFont current;
    // The painter's incoming font is unknown, so the first text always sets one; after that the
    // font is rebuilt only when it changes from one text to the next.
    bool fontSet = false;
    // An empty rectangle, when there is no clipping, turns the culling below off.
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    for (const Primitive &item : page.items) {
        // A horizontal or vertical line has an empty bounding box; growing it by a unit each way
        // gives it an area that can meet the clip.
        const QRectF area = item.kind == Primitive::Kind::Line
                                ? QRectF(QPointF(item.rect.topLeft()), QPointF(item.rect.bottomRight()))
                                      .normalized()
                                      .adjusted(-1, -1, 1, 1)
                                : exact(item.rect);
        // The 20-unit (2 mm) margin keeps items whose pen or antialiasing reaches just into the
        // clip.
        if (!clip.isEmpty() && !clip.intersects(area.adjusted(-20, -20, 20, 20)))
            continue;
        QPen pen(item.penColor);
        pen.setWidthF(item.penWidth);
        // Width 0 makes a cosmetic pen: one device pixel wide whatever the painter's scale.
        pen.setCosmetic(item.penWidth == 0);
        painter.setPen(pen);
        switch (item.kind) {
        case Primitive::Kind::Text:
            if (!fontSet || !(item.font == current)) {
                painter.setFont(pageQFont(item.font, *painter.device()));
                current = item.font;
                fontSet = true;
            }
            // Text uses a default-width pen in its colour; the recorded pen width applies only to
            // lines and frames.
            painter.setPen(QPen(item.penColor));
            painter.drawText(exact(item.rect), alignmentOf(item.format), item.text);
            break;
        case Primitive::Kind::Line:
            painter.drawLine(QPointF(item.rect.topLeft()), QPointF(item.rect.bottomRight()));
            break;
        case Primitive::Kind::Frame:
            painter.drawRect(exact(item.rect));
            break;
        case Primitive::Kind::Image:
            painter.drawImage(exact(item.rect), item.image);
            break;
        }
    }
    painter.restore();
}

Status paintDocument(QPagedPaintDevice &device, const Document &document)
{
    // An empty document fails before the device's layout is touched.
    if (document.pages.isEmpty())
        return Status::failure(QStringLiteral("В документе нет страниц."));
    const auto layoutFor = [](const Page &page) {
        return QPageLayout(QPageSize(QPageSize::A4), layoutOrientation(page.orientation),
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    // The first page's layout is set before begin(), and each later page's before newPage(), so
    // every page can take its own orientation.
    device.setPageLayout(layoutFor(document.pages.first()));
    QPainter painter;
    if (!painter.begin(&device))
        return Status::failure(QStringLiteral("Не удалось начать печать документа."));
    for (int i = 0; i < document.pages.size(); ++i) {
        const Page &page = document.pages.at(i);
        if (i > 0) {
            device.setPageLayout(layoutFor(page));
            if (!device.newPage()) {
                painter.end();
                return Status::failure(QStringLiteral("Не удалось начать новую страницу."));
            }
        }
        // The transform is reset each page, so the scales do not multiply from page to page.
        painter.resetTransform();
        // Page units are tenths of a millimetre; 100 %, no fitting to the
        // printable area, so a cell is where the document put it.
        const double scale = device.logicalDpiX() / 254.0;
        painter.scale(scale, device.logicalDpiY() / 254.0);
        paintPage(painter, page);
    }
    if (!painter.end())
        return Status::failure(QStringLiteral("Не удалось завершить печать документа."));
    return {};
}

Status writePdf(const Document &document, const QString &path)
{
    // QSaveFile writes into a temporary file and replaces the target only on commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Не удалось записать файл «%1»: %2")
                                   .arg(path, file.errorString()));
    {
        // The writer lives in this block, so it is destroyed, and so done with the file, before
        // commit().
        QPdfWriter writer(&file);
        // 1200 dpi makes one page unit about 4.7 PDF pixels, enough for the finest lines drawn in
        // page units.
        writer.setResolution(1200);
        writer.setTitle(document.subject.isEmpty() ? document.title
                                                   : document.title + QStringLiteral(" — ")
                                                         + document.subject);
        writer.setCreator(QStringLiteral("Hutchbook"));
        const Status painted = paintDocument(writer, document);
        if (!painted) {
            // Cancelling makes QSaveFile discard what was written, and whatever file was at the
            // path stays.
            file.cancelWriting();
            return painted;
        }
    }
    if (!file.commit())
        return Status::failure(QStringLiteral("Не удалось записать файл «%1»: %2")
                                   .arg(path, file.errorString()));
    return {};
}

QString suggestedPdfName(const Document &document)
{
    QString name = document.title.trimmed();
    // The subject is added, with a space, only when it holds more than whitespace.
    if (!document.subject.trimmed().isEmpty())
        name += QStringLiteral(" ") + document.subject.trimmed();
    static const QRegularExpression forbidden(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    // Removes backslash, slash, colon, asterisk, question mark, double quote, angle brackets, the
    // bar and control characters.
    name.remove(forbidden);
    // Collapses the whitespace the removal can leave behind: "a : b" becomes "a  b" and then "a
    // b".
    name = name.simplified();
    // A leading dot is stripped, so ".x" becomes "x" and a name of dots alone ends up empty.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // When nothing is left, a fixed name is used, so the result is never just ".pdf".
    if (name.isEmpty())
        name = QStringLiteral("Документ");
    return name + QStringLiteral(".pdf");
}

} // namespace hutch::print
