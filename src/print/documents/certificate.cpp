// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "documents/certificate.h"

#include "page/page_builder.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>

using namespace Qt::StringLiterals;

namespace hutch::print {

namespace {

// Day, month and four-digit year; every date on the certificate uses it, both the birth dates and
// the footer date.
constexpr auto kDateFormat = "dd.MM.yyyy";

QString dateText(const QDate &date)
{
    return date.toString(QLatin1StringView(kDateFormat));
}

// Built once, on first use. The caption order is the order of the four grades each animal carries,
// index 0 to 3.
const QStringList &gradeCaptions()
{
    static const QStringList captions{u"По весу: "_s, u"По телосложению: "_s,
                                      u"По густоте волосяного покрова: "_s,
                                      u"По окраске волосяного покрова: "_s};
    return captions;
}

void drawGrades(PageBuilder &page, int x, int y, const std::optional<QStringList> &grades)
{
    if (!grades)
        return;
    // Draws at most four grades, 50 units apart. A longer list is cut at four, and a shorter one
    // draws fewer lines.
    for (int i = 0; i < grades->size() && i < 4; ++i)
        page.drawText(QPoint(x, y + 50 * i), gradeCaptions().at(i) + grades->at(i));
}

QString weightText(const std::optional<int> &grams, const QString &missing)
{
    return grams ? QString::number(*grams) + u", гр."_s : missing;
}

/** A parent's box, upper part of the pedigree: x0 the left column, x1 the right one. */
void drawMother(PageBuilder &page, const Ancestor &m)
{
    // An unrecorded mother gets underscored blanks to fill in by hand, at the same places as the
    // recorded texts, plus four blank grade lines.
    if (!m.recorded) {
        page.drawText({200, 900}, u"Кличка: _________________"_s);
        page.drawText({850, 900}, u"Дата рожд.: ___________"_s);
        page.drawText({200, 950}, u"Возраст: ________, дн"_s);
        page.drawText({850, 950}, u"Вес: ________, гр"_s);
        page.drawText({200, 1000}, u"Всего крольчат: ____"_s);
        page.drawText({850, 1000}, u"Всего окролов: ____"_s);
        page.drawText({200, 1050}, u"Всего отсаженных: ____"_s);
        page.drawText({850, 1050}, u"Порода: ____________"_s);
        for (int i = 0; i < 4; ++i)
            page.drawText({200, 1150 + 50 * i}, gradeCaptions().at(i) + u"_____"_s);
        return;
    }
    page.drawText({200, 1000}, u"Всего крольчат: "_s + m.counts.kits);
    page.drawText({850, 1000}, u"Всего окролов: "_s + m.counts.kindlings);
    page.drawText({200, 1050}, u"Всего отсаженных: "_s + m.counts.weaned);
    page.drawText({850, 1050}, u"Порода: "_s + m.breed);
    page.drawText({200, 900}, u"Кличка: "_s + m.name);
    // Without a valid birth date this line is left out altogether, not drawn as a blank.
    if (m.born.isValid())
        page.drawText({850, 900}, u"Дата рожд.: "_s + dateText(m.born));
    // An empty age prints an underscored blank for hand filling.
    page.drawText({200, 950}, u"Возраст: "_s + (m.age.isEmpty() ? u"_________, дн."_s : m.age));
    page.drawText({850, 950}, u"Вес: "_s + weightText(m.weight, u"_____, гр."_s));
    drawGrades(page, 200, 1150, m.grades);
}

void drawFather(PageBuilder &page, const Ancestor &f)
{
    // Mirrors drawMother in the right half of the frame, from x 1500. A father has matings where a
    // mother has kindlings and weaned counts.
    if (!f.recorded) {
        page.drawText({1500, 900}, u"Кличка: _________________"_s);
        page.drawText({2200, 900}, u"Дата рожд.: __________"_s);
        page.drawText({1500, 950}, u"Возраст: ______, дн"_s);
        page.drawText({2200, 950}, u"Вес: ________, гр"_s);
        page.drawText({1500, 1000}, u"Оплодотворений: ___"_s);
        page.drawText({2200, 1000}, u"Всего крольчат: ___"_s);
        page.drawText({2200, 1050}, u"Порода: ____________"_s);
        for (int i = 0; i < 4; ++i)
            page.drawText({1500, 1150 + 50 * i}, gradeCaptions().at(i) + u"___"_s);
        return;
    }
    page.drawText({1500, 1000}, u"Оплодотворений: "_s + f.counts.matings);
    page.drawText({2200, 1000}, u"Всего крольчат: "_s + f.counts.kits);
    page.drawText({2200, 1050}, u"Порода: "_s + f.breed);
    page.drawText({1500, 900}, u"Кличка: "_s + f.name);
    if (f.born.isValid())
        page.drawText({2200, 900}, u"Дата рожд.: "_s + dateText(f.born));
    page.drawText({1500, 950}, u"Возраст: "_s + (f.age.isEmpty() ? u"_________, дн."_s : f.age));
    page.drawText({2200, 950}, u"Вес: "_s + weightText(f.weight, u"_____, гр."_s));
    drawGrades(page, 1500, 1150, f.grades);
}

void drawGrandparent(PageBuilder &page, int column, const Ancestor &g)
{
    // Columns 0 to 3 land at x 200, 850, 1500 and 2150, one per grandparent cell. Even columns
    // (mother's mother, father's mother) are does and get kindling and weaning counts; odd columns
    // get matings.
    const int x = 200 + 650 * column;
    const bool doe = column % 2 == 0;
    if (!g.recorded) {
        page.drawText({x, 1500}, u"Кличка: _______________"_s);
        page.drawText({x, 1550}, u"Дата рожд.: ________"_s);
        page.drawText({x, 1600}, u"Возраст: ________, дн"_s);
        page.drawText({x, 1650}, u"Вес: ______, гр"_s);
        if (doe) {
            page.drawText({x, 1700}, u"Всего крольчат: ___"_s);
            page.drawText({x, 1750}, u"Всего окролов: ___"_s);
            page.drawText({x, 1800}, u"Всего отсаженных: ___"_s);
        } else {
            page.drawText({x, 1700}, u"Оплодотворений: ___"_s);
            page.drawText({x, 1750}, u"Всего крольчат: ___"_s);
        }
        page.drawText({x, 1850}, u"Порода: ________"_s);
        return;
    }
    page.drawText({x, 1500}, u"Кличка: "_s + g.name);
    if (g.born.isValid())
        page.drawText({x, 1550}, u"Дата рожд.: "_s + dateText(g.born));
    page.drawText({x, 1600}, u"Возраст: "_s + (g.age.isEmpty() ? u"________, дн"_s : g.age));
    page.drawText({x, 1650}, u"Вес: "_s + weightText(g.weight, u"______, гр"_s));
    if (doe) {
        page.drawText({x, 1700}, u"Всего крольчат: "_s + g.counts.kits);
        page.drawText({x, 1750}, u"Всего окролов: "_s + g.counts.kindlings);
        page.drawText({x, 1800}, u"Всего отсаженных: "_s + g.counts.weaned);
    } else {
        page.drawText({x, 1700}, u"Оплодотворений: "_s + g.counts.matings);
        page.drawText({x, 1750}, u"Всего крольчат: "_s + g.counts.kits);
    }
    page.drawText({x, 1850}, u"Порода: "_s + g.breed);
}

/** "Прививки: ..." cut at a whole item with "…" when the list outgrows its two lines. */
QString vaccinationText(const PageBuilder &page, const QStringList &items, const QRect &room)
{
    // Items are joined with no separator, so each item must carry its own.
    QString text = u"Прививки: "_s + items.join(QString());
    if (page.wrappedHeight(room.width(), text) <= room.height())
        return text;
    // Drops items from the end one at a time. With three items that overflow, it tries the first
    // two plus " …", then the first one, then none.
    for (qsizetype kept = items.size() - 1; kept >= 0; --kept) {
        text = u"Прививки: "_s + items.mid(0, kept).join(QString()) + u" …"_s;
        if (page.wrappedHeight(room.width(), text) <= room.height())
            return text;
    }
    // Reached only when the text with no items and " …" is still too tall for the room.
    return u"Прививки: …"_s;
}

} // namespace

QString certificateTitle(const QString &settingsTitle, const QString &seriesPrefix,
                         const QString &number)
{
    // A blank or whitespace-only setting falls back to kDefaultCertificateTitle; a non-blank one
    // is used as given, spaces kept. Title "T", prefix "A" and number "17" give "T № A17".
    const QString title =
        settingsTitle.trimmed().isEmpty() ? kDefaultCertificateTitle : settingsTitle;
    return title + u" № "_s + seriesPrefix + number;
}

Result<QImage> loadLogo(const QString &path)
{
    // No path, or a path that is not a file, is not an error: an empty image comes back, and
    // buildCertificate then draws no logo.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    const QImage image = reader.read();
    // A file that cannot be read, or reads as an image without size, is a failure that carries the
    // reader's error text.
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return Status::failure(u"Не удалось загрузить логотип «%1»: %2. Свидетельство печатается без него."_s
                                   .arg(path, reader.errorString()));
    return image;
}

QSize logoSize(const QSize &pixels)
{
    // An empty pixel size gives an empty size, before the width-to-height ratio could divide by a
    // zero height.
    if (pixels.isEmpty())
        return {};
    double w = pixelsToLoMetric(pixels.width());
    double h = pixelsToLoMetric(pixels.height());
    const double ratio = w / h;
    // Width is capped at 400 and then height at 330, each time keeping the ratio. Converted sizes
    // of 800 by 400 become 400 by 200; 300 by 600 become 165 by 330.
    if (w > 400) {
        w = 400;
        h = std::round(400 / ratio);
    }
    if (h > 330) {
        h = 330;
        w = std::round(ratio * 330);
    }
    return QSize(int(w), int(h));
}

Document buildCertificate(const CertificateData &data, const CertificateHeader &header)
{
    PageBuilder page(Orientation::Landscape);
    page.setFont(PageFont{.pointSize = 12, .bold = true, .italic = true});
    if (!header.farmName.isEmpty())
        page.drawTextInRect(box(100, 154, 2870, 234), header.farmName, TextFormat::Plain);
    page.setFont(PageFont{.pointSize = 14, .bold = true});
    page.drawTextInRect(box(100, 240, 2770, 300), header.title, TextFormat::CentredTop);
    if (!header.logo.isNull()) {
        const QSize size = logoSize(header.logo.size());
        // The logo's right edge stays at 2890 and its bottom at 410, so whatever its size it grows
        // up and to the left from that corner, above the rule at 420.
        page.drawImage(box(2890 - size.width(), 410 - size.height(), 2890, 410), header.logo);
    }

    page.setFont(PageFont{.pointSize = 12, .bold = true});
    QString sexText;
    QString kits = u"---"_s;
    // Sex 1 is a doe with kindling and weaned counts, and 0 is a buck with matings. 2 prints a
    // blank to fill in. With 2 or any other value the kits count stays "---", and any other value
    // also leaves the sex line empty.
    switch (data.sex) {
    case 1:
        sexText = u"Самка"_s;
        page.drawText({2300, 450}, u"Всего окролов: "_s + data.counts.kindlings);
        page.drawText({2300, 650}, u"Всего отсаженных: "_s + data.counts.weaned);
        kits = data.counts.kits;
        break;
    case 0:
        sexText = u"Самец"_s;
        page.drawText({2300, 450}, u"Оплодотворений: "_s + data.counts.matings);
        kits = data.counts.kits;
        break;
    case 2:
        sexText = u"______"_s;
        break;
    default:
        break;
    }
    page.drawTextInRect(box(100, 310, 2770, 370), sexText, TextFormat::CentredTop);
    page.drawTextInRect(box(100, 360, 2770, 420), u"Порода "_s + data.breed, TextFormat::CentredTop);
    page.drawLine({100, 420}, {2870, 420});
    page.drawText({1450, 450}, u"Бонитировка: "_s);
    page.drawText({2300, 550}, u"Всего крольчат: "_s + kits);

    page.setFont(PageFont{.pointSize = 12});
    // The birthplace line is drawn only when a birthplace is given.
    if (data.birthplace)
        page.drawText({180, 450}, u"Место рождения:  "_s + *data.birthplace);
    page.drawText({180, 510}, u"Дата рождения:"_s);
    page.drawText({530, 510}, dateText(data.born));
    page.drawText({180, 570}, u"Возраст: "_s);
    page.drawText({530, 570}, data.age);
    page.drawText({180, 630}, u"Кличка: "_s);
    // The name alone is set larger and bold; the plain 12-point font returns right after it.
    page.setFont(PageFont{.pointSize = 14, .bold = true});
    page.drawText({530, 625}, data.name);
    page.setFont(PageFont{.pointSize = 12});
    page.drawText({180, 700}, u"Вес: "_s);
    if (data.weight)
        page.drawText({530, 700}, QString::number(*data.weight) + u", гр."_s);
    if (data.grades) {
        for (int i = 0; i < data.grades->size() && i < 4; ++i)
            page.drawText({1450, 510 + 60 * i}, gradeCaptions().at(i) + data.grades->at(i));
    }

    // The horizontal line at 1380 splits parents above from grandparents below. The line at 1480
    // splits mother from father, and the lines at 830 and 2130 make the four grandparent cells
    // that drawGrandparent's columns fill.
    page.drawFrame(box(180, 800, 2780, 1900));
    page.drawLine({180, 1380}, {2780, 1380});
    page.drawLine({1480, 800}, {1480, 1900});
    page.drawLine({830, 1380}, {830, 1900});
    page.drawLine({2130, 1380}, {2130, 1900});
    page.setFont(PageFont{.pointSize = 12, .bold = true, .underline = true});
    page.drawTextInRect(box(180, 820, 1480, 870), u"Мать"_s, TextFormat::CentredTop);
    page.drawTextInRect(box(180, 1100, 1480, 1200), u"Бонитировка: "_s, TextFormat::CentredTop);
    page.drawTextInRect(box(1480, 820, 2780, 870), u"Отец"_s, TextFormat::CentredTop);
    page.drawTextInRect(box(1480, 1100, 2780, 1200), u"Бонитировка: "_s, TextFormat::CentredTop);
    page.drawTextInRect(box(180, 1400, 830, 1450), u"Мать матери"_s, TextFormat::CentredTop);
    page.drawTextInRect(box(830, 1400, 1480, 1450), u"Отец матери"_s, TextFormat::CentredTop);
    page.drawTextInRect(box(1480, 1400, 2130, 1450), u"Мать отца"_s, TextFormat::CentredTop);
    page.drawTextInRect(box(2130, 1400, 2780, 1450), u"Отец отца"_s, TextFormat::CentredTop);
    page.setFont(PageFont{.pointSize = 12});
    drawMother(page, data.mother);
    drawFather(page, data.father);
    // Needs at least four grandparents, in cell order.
    for (int i = 0; i < 4; ++i)
        drawGrandparent(page, i, data.grandparents.at(i));

    if (!data.vaccinations.isEmpty()) {
        // The list is set at 8 points before vaccinationText measures it, so the fitting is judged
        // in the font it is printed in.
        page.setFontSize(8);
        const QRect room = box(180, 1910, 2870, 1990);
        page.drawTextInRect(room, vaccinationText(page, data.vaccinations, room),
                            TextFormat::Wrapped);
        page.setFontSize(10);
    }
    page.drawText({200, 1990}, u"Дата формирования: "_s + dateText(header.made));
    QString title = header.title;
    // The document name is the title before " № ", so "T № A17" gives "T". A title without " № ",
    // or one that starts with it, is used whole.
    const qsizetype numberAt = title.indexOf(u" № "_s);
    return page.finish(numberAt > 0 ? title.left(numberAt) : title, data.name);
}

} // namespace hutch::print
