// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
//
// The printed documents on a large farm: a works report of 3,000 rows, the
// feed statement over ten years of feed books, the suckling list, a breeding
// certificate, the herd list as a printout, and the preview painting a
// 500 % view of a page against painting the whole page at that zoom.
// Prints its figures; never fails on time.  bench_print [adults] [years] [--farm FILE]
#include "bench_support.h"
#include "database/write_transaction.h"
#include "documents/certificate.h"
#include "documents/list_printout.h"
#include "documents/tabular_reports.h"
#include "farm/committed.h"
#include "farm/feed.h"
#include "page/page_painter.h"
#include "reports/certificate_data.h"
#include "reports/report_data.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::bench;

namespace {

// On success returns the value by value; on failure ends the bench with the error.
template <class T> T check(const Result<T> &result)
{
    if (!result)
        fail(result.error());
    return result.value();
}

/** Six feeds bought each fortnight and issued each week over the farm's years. */
int addFeedBooks(DataModule &dm, int years)
{
    int movements = 0;
    const QDate today = QDate::currentDate();
    // All feeds and movements go through committed in one write transaction. Its status after the
    // loop decides success, and a failure ends the bench.
    const Status written = committed(dm, [&](WriteTransaction &tx) -> Status {
        QList<int> feeds;
        for (int i = 0; i < 6; ++i)
            feeds.append(addFeedItem(tx, u"Корм %1"_s.arg(i + 1), u"кг"_s).valueOr(0));
        int week = 0;
        // With years = 10 the weekly loop runs 522 times: 6 × 522 = 3,132 issues and, on the 261
        // even weeks, 6 × 261 = 1,566 purchases, 4,698 movements in all.
        for (QDate day = today.addYears(-years); day <= today; day = day.addDays(7), ++week) {
            for (int i = 0; i < feeds.size(); ++i) {
                // Purchases come every other week and issues every week, each feed on its own
                // offset of 1 to 5 days; for example, i = 5 gives 1 + 0 = 1 day.
                if (week % 2 == 0) {
                    (void)addFeedMovement(tx, {day, feeds.at(i), 200 + 10 * i, feedop::kPurchase,
                                               1500 + 37 * i});
                    ++movements;
                }
                (void)addFeedMovement(tx, {day.addDays(1 + i % 5), feeds.at(i), 90 + 5 * i,
                                           feedop::kIssue, std::nullopt});
                ++movements;
            }
        }
        return tx.status();
    });
    if (!written)
        fail(written.error());
    return movements;
}

/** 3,000 works as the work plan lists them, with the farm's own names and addresses. */
RowSet worksOf(DataModule &dm)
{
    // At most 3,000 names with cage numbers. The left join keeps animals with no cage, whose NOMER
    // is then empty.
    const RowSet animals = check(dm.select(
        u"select first 3000 p.IMYA, k.NOMER from PASPORTA p left join KLETKI k on k.ID = p.ID_KLETKI"_s));
    RowSet works;
    works.setFields({u"DT"_s, u"RABOTA"_s, u"IMYA"_s, u"KLETKA"_s, u"NOTE"_s, u"DAYSDO"_s});
    const QDate today = QDate::currentDate();
    for (int i = 0; i < 3000; ++i) {
        // Cycles through the names read. max(1, …) keeps the modulo defined when none were read,
        // and placeholder names are then used.
        const int a = i % std::max(1, animals.size());
        // Twenty works per day: row 59 falls on today + 2 with DAYSDO 2. Rows divisible by 3 are
        // vaccinations, the rest matings, and every fifth row carries the long note.
        works.appendRow({today.addDays(i / 20), i % 3 ? u"Случка"_s : u"Вакцинация"_s,
                         animals.isEmpty() ? u"Кролик"_s : animals.value(a, 0).toString(),
                         animals.isEmpty() ? QString() : animals.value(a, 1).toString(),
                         i % 5 ? QString() : u"Проверить вес и состояние шерсти после линьки, "
                                             "записать в журнал"_s,
                         i / 20});
    }
    return works;
}

} // namespace

int main(int argc, char *argv[])
{
    // No widget is built here, only images are painted, so a QGuiApplication is used.
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    // Parsed before fromArguments removes "--farm FILE". years comes from the command line even
    // when the farm is copied, and it sets how far back the feed books reach.
    const SampleFarmParams params = GeneratedFarm::paramsFromArguments(args);
    const std::unique_ptr<GeneratedFarm> made = GeneratedFarm::fromArguments(args);
    GeneratedFarm &farm = *made;
    DataModule &dm = farm.dm();
    out() << farm.describe() << Qt::endl;
    const int movements = addFeedBooks(dm, params.years);
    out() << u"Feed books added: %1 movements"_s.arg(movements) << Qt::endl;

    const RowSet works = worksOf(dm);
    QList<int> allWorks;
    // Holds every row index, so the works report covers all 3,000 rows.
    for (int i = 0; i < works.size(); ++i)
        allWorks.append(i);
    const QDate today = QDate::currentDate();
    // Starts as far back as the feed books and ends a day after today.
    const Period tenYears{today.addYears(-params.years), today.addDays(1)};
    // The live doe with the most OPER rows, used for the certificate.
    const int doe = check(dm.selectValue(
                              u"select first 1 o.ID_M from OPER o join PASPORTA p on p.ID = o.ID_M "
                              "where p.DT_SPIS is null group by o.ID_M order by count(*) desc"_s))
                        .toInt();
    // Built once, outside the timed cases, so both preview cases paint the same laid-out first
    // page.
    print::Document herdPage;
    {
        print::ListPrintout herd;
        herd.title = u"Список по состоянию на "_s + today.toString(u"dd.MM.yyyy"_s);
        herd.columns = {{u"Имя"_s, 120}, {u"Порода"_s, 100}, {u"Возраст"_s, 90}, {u"Адрес"_s, 80}};
        const RowSet rows = check(dm.select(
            u"select p.IMYA, r.PORODA, p.DR, k.NOMER from PASPORTA p left join PORODY r on "
            "r.ID = p.ID_PORODA left join KLETKI k on k.ID = p.ID_KLETKI where p.DT_SPIS is null"_s));
        for (int i = 0; i < rows.size(); ++i)
            herd.rows.append({rows.value(i, 0).toString(), rows.value(i, 1).toString(),
                              rows.value(i, 2).toDate().toString(u"dd.MM.yyyy"_s),
                              rows.value(i, 3).toString()});
        herdPage = print::buildListPrintout(herd);
        out() << u"Herd list: %1 rows on %2 pages"_s.arg(herd.rows.size()).arg(herdPage.pageCount())
              << Qt::endl;
    }

    struct Case
    {
        QString title;
        std::function<void()> work;
    };
    const QList<Case> cases{
        {u"works report, 3,000 rows, built"_s,
         [&] { (void)print::buildWorksReport(works, allWorks, true); }},
        {u"feed statement, ten years, read and built"_s,
         [&] { (void)print::buildFeedStatement(check(readFeedStatement(dm, tenYears))); }},
        {u"suckling list, read and built"_s,
         [&] { (void)print::buildSucklingList(check(readSucklingList(dm))); }},
        {u"certificate of the doe with most litters, read and built"_s,
         [&] { (void)print::buildCertificate(check(readCertificateData(dm, doe)), {}); }},
        {u"preview at 500 %, a 1,300 × 700 view of page 1 painted"_s,
         [&] {
             QImage view(1300, 700, QImage::Format_ARGB32_Premultiplied);
             QPainter painter(&view);
             // The clip confines painting to the 1,300 × 700 image, the part of the page such a
             // view would show.
             painter.setClipRect(view.rect());
             // About 1.89, the same factor as in the whole-page case, so the two rows differ only
             // in how much is painted.
             const double scale = 5.0 * 96.0 / 254.0;
             painter.scale(scale, scale);
             print::paintPage(painter, herdPage.pages.first());
         }},
        {u"  (the same page painted whole at 500 %, for comparison)"_s,
         [&] {
             // The whole first page scaled by the same factor, so the image holds all of it at
             // that zoom.
             const QSize size = herdPage.pages.first().size() * (5.0 * 96.0 / 254.0);
             QImage page(size, QImage::Format_ARGB32_Premultiplied);
             QPainter painter(&page);
             const double scale = 5.0 * 96.0 / 254.0;
             painter.scale(scale, scale);
             print::paintPage(painter, herdPage.pages.first());
         }},
    };
    printHeader(u"operation"_s, {u"wall, ms"_s, u"processor, ms"_s});
    // measure and measureCpu each run the work themselves, so every case is done twice over, once
    // for each clock.
    for (const Case &c : cases)
        printRow(c.title, {measure(c.work), measureCpu(c.work)});
    return 0;
}
