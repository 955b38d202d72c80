// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "documents/tabular_reports.h"

#include "page/page_builder.h"

using namespace Qt::StringLiterals;

namespace hutch::print {

namespace {

// Two-digit day and month and a four-digit year, separated by dots.
constexpr auto kDateFormat = "dd.MM.yyyy";
// Height of a title row and of each fixed-height data row.
constexpr int kRow = 50;
/** Cells are drawn 12 units in from each side and 6 from the top and bottom. */
constexpr int kCellPadX = 24;
constexpr int kCellPadY = 12;
/** Landscape tables stop here, as the works report always did. */
constexpr int kLandscapeTableBottom = 2000;

// An invalid or null QDate gives an empty string here, so a missing date leaves its cell blank.
QString dateText(const QDate &date)
{
    return date.toString(QLatin1StringView(kDateFormat));
}

// A column's left and right edges in page units and the alignment its cells are drawn with.
struct Column
{
    int left;
    int right;
    TextFormat format;
};

// Columns past the end of cells get an empty optional from QList::value, so a short cell list
// still draws a box for every column.
void drawRow(PageBuilder &page, const QList<Column> &columns, int top, int height,
             const QList<std::optional<QString>> &cells)
{
    for (int i = 0; i < columns.size(); ++i)
        page.drawCell(box(columns[i].left, top, columns[i].right, top + height), cells.value(i),
                      columns[i].format);
}

// Titles are centred in boxes kRow high; a title missing from the list gives an empty string.
void drawTitles(PageBuilder &page, const QList<Column> &columns, int top,
                const QStringList &titles)
{
    for (int i = 0; i < columns.size(); ++i)
        page.drawCell(box(columns[i].left, top, columns[i].right, top + kRow), titles.value(i),
                      TextFormat::Centred);
}

QString amount(Hundredths value)
{
    return formatAmountHundredths(2, value);
}

// Scales a whole count by 100 so it goes through the same hundredths formatter as money, with 0
// instead of 2 as the first argument.
QString quantity(qint64 value)
{
    return formatAmountHundredths(0, value * 100);
}

// --- works report ---------------------------------------------------------------

const QList<Column> &worksColumns()
{
    // The fifth and sixth columns are 600 and 700 units wide; buildWorksReport measures the
    // address and note in exactly these widths less the padding, so the two must change together.
    static const QList<Column> columns{
        {100, 200, TextFormat::Right},    {200, 400, TextFormat::Centred},
        {400, 850, TextFormat::Left},     {850, 1400, TextFormat::Left},
        {1400, 2000, TextFormat::Wrapped}, {2000, 2700, TextFormat::Wrapped},
        {2700, 2870, TextFormat::Centred}};
    return columns;
}

// One title per column, in the same order as worksColumns().
const QStringList kWorksTitles{u"№"_s,      u"Дата"_s,       u"Работа"_s, u"Животное"_s,
                               u"Адрес"_s,  u"Примечание"_s, u"Дней до"_s};

// --- feed statement ---------------------------------------------------------------

constexpr std::array<int, 4> kFeedGroups{1050, 1500, 1950, 2400};

// A 100-unit header from x 150 to 2800: the name cell spans both halves, and each of the four
// groups puts its label in the top 50 units over a 205-unit quantity cell and a 245-unit sum cell.
void drawFeedHeader(PageBuilder &page, const FeedStatement &s, int top)
{
    page.drawLine({150, top}, {2800, top});
    page.drawCell(box(150, top, 1050, top + 100), u"Наименование"_s, TextFormat::Centred);
    const QStringList groups{u"Остаток на "_s + dateText(s.period.from), u"Покупки"_s,
                             u"Раздача"_s, u"Остаток на "_s + dateText(s.period.to)};
    for (int g = 0; g < 4; ++g) {
        const int x0 = kFeedGroups[g];
        page.drawCell(box(x0, top, x0 + 450, top + 50), groups[g], TextFormat::Centred);
        page.drawCell(box(x0, top + 50, x0 + 205, top + 100), u"кол-во"_s, TextFormat::Centred);
        page.drawCell(box(x0 + 205, top + 50, x0 + 450, top + 100), u"сумма"_s,
                      TextFormat::Centred);
    }
}

// --- cash statement ---------------------------------------------------------------

void drawCashHeader(PageBuilder &page, int top)
{
    page.drawCell(box(200, top, 400, top + 100), u"Дата"_s, TextFormat::Centred);
    page.drawCell(box(400, top, 1200, top + 100), u"Статья"_s, TextFormat::Centred);
    // Income and expense each span 400 units in the top half over a 170-unit quantity cell and a
    // 230-unit sum cell, matching the row columns of buildCashStatement.
    page.drawCell(box(1200, top, 1600, top + 50), u"Доходы"_s, TextFormat::Centred);
    page.drawCell(box(1600, top, 2000, top + 50), u"Расходы"_s, TextFormat::Centred);
    page.drawCell(box(1200, top + 50, 1370, top + 100), u"кол-во"_s, TextFormat::Centred);
    page.drawCell(box(1370, top + 50, 1600, top + 100), u"сумма"_s, TextFormat::Centred);
    page.drawCell(box(1600, top + 50, 1770, top + 100), u"кол-во"_s, TextFormat::Centred);
    page.drawCell(box(1770, top + 50, 2000, top + 100), u"сумма"_s, TextFormat::Centred);
}

} // namespace

Document buildWorksReport(const RowSet &works, const QList<int> &rows, bool planned,
                          const QDate &today)
{
    PageBuilder page(Orientation::Landscape);
    page.setFont(PageFont{.pointSize = 12, .bold = true});
    // Planned works carry the given day in the title; the other report has no date in its heading.
    const QString title = planned
                              ? u"Запланированные работы по состоянию на "_s + dateText(today)
                              : u"Выполненные и просроченные работы"_s;
    page.drawTextInRect(box(100, 210, 2800, 260), title, TextFormat::Centred);
    page.setFont(PageFont{.pointSize = 10});
    drawTitles(page, worksColumns(), 300, kWorksTitles);
    // Rows start under the titles drawn at 300, which are kRow high.
    int y = 350;
    int number = 0;
    for (int row : rows) {
        const QString note = works.value(row, u"NOTE"_s).toString();
        const QString address = works.value(row, u"KLETKA"_s).toString();
        // Measured in the widths the cells draw their texts in, so a long
        // note or address prints whole.
        const int textHeight = std::max(page.wrappedHeight(700 - kCellPadX, note),
                                        page.wrappedHeight(600 - kCellPadX, address));
        // Example: a note wrapping to three lines of 40 units gives 120, plus 12 padding is 132,
        // so the row grows from 50 to 132.
        const int height = std::max(kRow, textHeight + kCellPadY);
        // The y > 250 test stops a row taller than a whole page from breaking again on a fresh
        // page, where y is 250, so it is drawn there instead of being pushed past a page holding
        // only titles.
        if (y + height > kLandscapeTableBottom && y > 250) {
            page.newPage();
            // Only the size is set after the break; on later pages the titles start at 200 and the
            // rows at 250.
            page.setFontSize(10);
            drawTitles(page, worksColumns(), 200, kWorksTitles);
            y = 250;
        }
        const QDate date = works.value(row, u"DT"_s).toDate();
        drawRow(page, worksColumns(), y, height,
                {QString::number(++number), dateText(date),
                 works.value(row, u"RABOTA"_s).toString(), works.value(row, u"IMYA"_s).toString(),
                 address, note, works.value(row, u"DAYSDO"_s).toString().trimmed()});
        y += height;
    }
    return page.finish(planned ? u"Запланированные работы"_s : u"Выполненные и просроченные работы"_s,
                       dateText(today));
}

Document buildFeedStatement(const FeedStatement &s)
{
    PageBuilder page(Orientation::Landscape);
    page.setFont(PageFont{.pointSize = 12, .bold = true});
    // The heading and footer show the day before period.to as the period's last day, while the
    // opening group is labelled with period.from and the closing group with period.to itself.
    const QDate last = s.period.to.addDays(-1);
    page.drawTextInRect(box(100, 210, 2800, 260),
                        u"Ведомость по кормам за период от "_s + dateText(s.period.from)
                            + u" по "_s + dateText(last),
                        TextFormat::Centred);
    page.setFontSize(10);
    drawFeedHeader(page, s, 300);
    int y = 400;
    // Starts a new page with the header at 100 and rows at 200 when the needed units would pass
    // the fixed landscape bottom of 2000; otherwise does nothing.
    const auto room = [&](int needed) {
        if (y + needed <= kLandscapeTableBottom)
            return;
        page.newPage();
        page.setFont(PageFont{.pointSize = 10, .bold = true});
        drawFeedHeader(page, s, 100);
        y = 200;
    };
    for (const FeedStatementRow &row : s.rows) {
        room(kRow);
        page.drawCell(box(150, y, 1050, y + kRow), row.name, TextFormat::Left);
        // Only the issued value can be absent; an empty optional leaves that sum cell blank while
        // its quantity is still printed.
        const std::array<std::pair<qint64, std::optional<Hundredths>>, 4> groups{
            std::pair{row.openingQuantity, std::optional(row.openingValue)},
            std::pair{row.boughtQuantity, std::optional(row.boughtValue)},
            std::pair{row.issuedQuantity, row.issuedValue},
            std::pair{row.closingQuantity, std::optional(row.closingValue)}};
        for (int g = 0; g < 4; ++g) {
            const int x0 = kFeedGroups[g];
            page.drawCell(box(x0, y, x0 + 205, y + kRow), quantity(groups[g].first),
                          TextFormat::Right);
            page.drawCell(box(x0 + 205, y, x0 + 450, y + kRow),
                          groups[g].second ? amount(*groups[g].second) : QString(),
                          TextFormat::Right);
        }
        y += kRow;
    }
    // The totals row gets the same page check, so it can land alone on a new page under a fresh
    // header.
    room(kRow);
    page.drawCell(box(150, y, 1050, y + kRow), u"Итого:"_s, TextFormat::Right);
    // Each total spans its group's full 450 units, quantity and sum cells together, in the group
    // order of kFeedGroups.
    for (int g = 0; g < 4; ++g)
        page.drawCell(box(kFeedGroups[g], y, kFeedGroups[g] + 450, y + kRow), amount(s.totals[g]),
                      TextFormat::Right);
    return page.finish(u"Ведомость по кормам"_s,
                       dateText(s.period.from) + u"-"_s + dateText(last));
}

Document buildCashStatement(const CashStatement &s)
{
    PageBuilder page(Orientation::Portrait);
    page.setFont(PageFont{.pointSize = 12, .bold = true});
    // As in the feed statement, the heading and footer end a day before period.to, but the closing
    // balance line is dated period.to itself.
    const QDate last = s.period.to.addDays(-1);
    page.drawTextInRect(box(200, 100, 2000, 150),
                        u"Оборотно-сальдовая ведомость за период с "_s + dateText(s.period.from)
                            + u" по "_s + dateText(last),
                        TextFormat::Centred);
    page.setFontSize(10);
    page.drawTextInRect(box(200, 170, 2000, 220),
                        u"Остаток средств на "_s + dateText(s.period.from) + u":     "_s
                            + amount(s.opening),
                        TextFormat::Plain);
    drawCashHeader(page, 220);
    // The header sits under the opening balance line at 220 and is 100 high, so rows start at 320.
    int y = 320;
    const int bottom = page.contentBottom();
    // Unlike the landscape reports, the break point here is the builder's content bottom.
    const auto room = [&](int needed) {
        if (y + needed <= bottom)
            return;
        page.newPage();
        page.setFont(PageFont{.pointSize = 10, .bold = true});
        drawCashHeader(page, 100);
        y = 200;
    };
    // Edges match drawCashHeader's cells: date, item, then income quantity and sum, then expense
    // quantity and sum.
    static const QList<Column> columns{{200, 400, TextFormat::Centred},
                                       {400, 1200, TextFormat::Left},
                                       {1200, 1370, TextFormat::Right},
                                       {1370, 1600, TextFormat::Right},
                                       {1600, 1770, TextFormat::Right},
                                       {1770, 2000, TextFormat::Right}};
    for (const CashMovement &m : s.rows) {
        room(kRow);
        const QString count = formatAmount(1, m.quantity);
        const QString sum = amount(m.amount);
        // An income fills the third and fourth cells and an expense the fifth and sixth; the other
        // pair gets empty optionals.
        if (m.income)
            drawRow(page, columns, y, kRow, {dateText(m.date), m.item, count, sum, {}, {}});
        else
            drawRow(page, columns, y, kRow, {dateText(m.date), m.item, {}, {}, count, sum});
        y += kRow;
    }
    // The totals and the closing balance stay together.
    room(110);
    // 110 covers this 50-unit row, a 10-unit gap and the 50-unit balance line drawn from y + 60.
    page.drawCell(box(200, y, 1200, y + kRow), u"Итого по оборотам"_s, TextFormat::Right);
    page.drawCell(box(1200, y, 1600, y + kRow), amount(s.income), TextFormat::Right);
    page.drawCell(box(1600, y, 2000, y + kRow), amount(s.expense), TextFormat::Right);
    // The closing balance comes from s.closing() and is dated period.to, the day after the last
    // day shown in the heading.
    page.drawTextInRect(box(200, y + 60, 2000, y + 110),
                        u"Остаток средств на "_s + dateText(s.period.to) + u":       "_s
                            + amount(s.closing()),
                        TextFormat::Plain);
    Document document = page.finish(u"Оборотно-сальдовая ведомость"_s,
                                    dateText(s.period.from) + u"-"_s + dateText(last));
    document.pageLabelOnSinglePage = false;
    return document;
}

Document buildCageList(const CageList &list, const QDate &today)
{
    PageBuilder page(Orientation::Portrait);
    page.setFont(PageFont{.pointSize = 12, .bold = true});
    page.drawTextInRect(box(200, 110, 2100, 160),
                        u"Список клеток по состоянию на "_s + dateText(today), TextFormat::Centred);
    page.setFont(PageFont{.pointSize = 10});
    // The busy and free counts sit side by side on one line between the heading and the titles.
    page.drawTextInRect(box(400, 180, 900, 230), u"Клеток занято: "_s + QString::number(list.busy),
                        TextFormat::Plain);
    page.drawTextInRect(box(1000, 180, 1700, 230),
                        u"Клеток свободно: "_s + QString::number(list.free), TextFormat::Plain);
    static const QList<Column> columns{{250, 450, TextFormat::Centred},
                                       {450, 1150, TextFormat::Left},
                                       {1150, 1950, TextFormat::Left}};
    static const QStringList titles{u"Номер"_s, u"Назначение"_s, u"По этому адресу"_s};
    drawTitles(page, columns, 250, titles);
    int y = 300;
    for (const CageListRow &row : list.rows) {
        // Rows are a fixed kRow high; on a new page the titles go at 110 and the rows resume at
        // 160.
        if (y + kRow > page.contentBottom()) {
            page.newPage();
            page.setFontSize(10);
            drawTitles(page, columns, 110, titles);
            y = 160;
        }
        drawRow(page, columns, y, kRow, {row.number, row.purpose, row.occupant});
        y += kRow;
    }
    Document document = page.finish(u"Список клеток"_s, dateText(today));
    document.pageLabelOnSinglePage = false;
    return document;
}

Document buildSucklingList(const QList<SucklingRow> &rows)
{
    PageBuilder page(Orientation::Portrait);
    page.setFont(PageFont{.pointSize = 10});
    // The heading uses the same 10-point font as the table, not a bold larger one.
    page.drawTextInRect(box(150, 100, 2000, 150), u"Список подсосных"_s, TextFormat::Centred);
    static const QList<Column> columns{
        {150, 550, TextFormat::Left},      {550, 950, TextFormat::Left},
        {950, 1100, TextFormat::Centred},  {1100, 1300, TextFormat::Centred},
        {1300, 1450, TextFormat::Centred}, {1450, 2000, TextFormat::Left}};
    static const QStringList titles{u"Самка"_s,   u"Самец"_s,  u"№ кл."_s,
                                    u"Возр,дн"_s, u"Кол-во"_s, u"Примечание"_s};
    const auto titlesAt = [&](int top) {
        for (int i = 0; i < columns.size(); ++i)
            page.drawCell(box(columns[i].left, top, columns[i].right, top + kRow), titles[i],
                          TextFormat::Centred);
    };
    titlesAt(150);
    int y = 200;
    for (const SucklingRow &row : rows) {
        // A row with a fostered pair takes two lines, and both are measured together so they never
        // split across pages.
        const int height = row.fostered ? 2 * kRow : kRow;
        if (y + height > page.contentBottom()) {
            page.newPage();
            page.setFontSize(10);
            titlesAt(110);
            y = 160;
        }
        drawRow(page, columns, y, kRow,
                {row.doe, row.buck, row.cage, QString::number(row.age), QString::number(row.count),
                 QString()});
        if (row.fostered) {
            const QString ditto = u"--\"--"_s;
            // The second line repeats the first three columns with ditto marks and puts the
            // fostered pair's first value under age and its second under count.
            drawRow(page, columns, y + kRow, kRow,
                    {ditto, ditto, ditto, QString::number(row.fostered->first),
                     QString::number(row.fostered->second), QString()});
        }
        y += height;
    }
    Document document = page.finish(u"Список подсосных"_s);
    document.pageLabelOnSinglePage = false;
    return document;
}

} // namespace hutch::print
