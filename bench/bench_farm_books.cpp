// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
//
// How long the farm books take on a large farm: the generated farm with ten
// years of feed movements and money entries added, each window opened
// (statements and widgets), and the lists read alone, with the support
// indexes (and with --compare first without).  Run headless
// (QT_QPA_PLATFORM=offscreen): bench_farm_books [adults] [years] [--compare]

#include "bench_support.h"
#include "database/support_indexes.h"
#include "database/write_transaction.h"
#include "farm/cash_book.h"
#include "farm/cash_book_window.h"
#include "farm/committed.h"
#include "farm/feed.h"
#include "farm/feed_window.h"
#include "farm/mating_list.h"
#include "farm/mating_list_window.h"
#include "farm/sale_candidates.h"
#include "farm/sale_candidates_window.h"

#include <QApplication>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::bench;

namespace {

constexpr int kFeeds = 6;

struct BooksSize
{
    int firstFeed = 0;
    int movements = 0;
    int entries = 0;
};

/**
 * Every feed bought each fortnight and issued each week, and three or four
 * money entries a week, over the farm's years up to today; written through
 * the books' own functions, stock checks included.
 */
BooksSize addBooks(DataModule &dm, int years)
{
    BooksSize size;
    const QDate today = QDate::currentDate();
    const QDate start = today.addYears(-years);
    const Status written = committed(dm, [&](WriteTransaction &tx) -> Status {
        QList<int> feeds;
        for (int i = 0; i < kFeeds; ++i)
            feeds.append(addFeedItem(tx, u"Корм %1"_s.arg(i + 1), u"кг"_s).valueOr(0));
        size.firstFeed = feeds.first();
        int week = 0;
        for (QDate day = start; day <= today; day = day.addDays(7), ++week) {
            for (int i = 0; i < kFeeds; ++i) {
                if (week % 2 == 0) {
                    (void)addFeedMovement(
                        tx, {day, feeds.at(i), 200 + 10 * i, feedop::kPurchase, 1500 + 37 * i});
                    ++size.movements;
                }
                (void)addFeedMovement(tx, {day.addDays(1 + i % 5), feeds.at(i), 90 + 5 * i,
                                           feedop::kIssue, std::nullopt});
                ++size.movements;
            }
            const int entries = 3 + week % 2;
            for (int e = 0; e < entries; ++e) {
                (void)addCashEntry(tx, {day.addDays(e), 1 + (week + e) % 5,
                                        e % 2 ? std::optional<Hundredths>(12'50 + e) : std::nullopt,
                                        1234'56 + 101 * week + e});
                ++size.entries;
            }
        }
        return tx.status();
    });
    if (!written)
        fail(written.error());
    return size;
}

struct Case
{
    QString title;
    std::function<void()> work;
    /** Runs on the herd view, which takes hours on a large farm without its indexes. */
    bool needsHerdIndexes = false;
};

template <class T> void check(const Result<T> &result)
{
    if (!result)
        fail(result.error());
}

template <class Window> void openWindow(DataModule &dm)
{
    Window window(dm);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool compare = args.removeAll(u"--compare"_s) > 0;
    const SampleFarmParams params = GeneratedFarm::paramsFromArguments(args);
    const std::unique_ptr<GeneratedFarm> made = GeneratedFarm::fromArguments(args);
    GeneratedFarm &farm = *made;
    out() << farm.describe() << Qt::endl;
    const BooksSize books = addBooks(farm.dm(), params.years);
    DataModule &dm = farm.dm();
    // The generated farm marks few animals for sale; here a third of the herd is marked, for
    // slaughter and for breeding sale in turn.
    if (Status marked = dm.execWrite(u"update PASPORTA set FLAG = 1 + mod(ID, 2) "
                                     "where DT_SPIS is null and mod(ID, 3) = 0"_s);
        !marked)
        fail(marked.error());
    const Result<QVariant> marked =
        dm.selectValue(u"select count(*) from PASPORTA where DT_SPIS is null and "
                       "(bin_and(FLAG,1)=1 or bin_and(FLAG,2)=2)"_s);
    check(marked);
    out() << u"Books: %1 feed movements, %2 money entries; %3 animals marked for sale"_s
                 .arg(books.movements)
                 .arg(books.entries)
                 .arg(marked->toInt())
          << Qt::endl;

    const ConnectionSettings settings = farm.settings();
    dm.close();

    const QDate today = QDate::currentDate();
    const QDate newYear(today.year(), 1, 1);
    int backDated = 0;
    const QList<Case> cases{
        {u"feed window opens"_s, [&] { openWindow<FeedWindow>(dm); }},
        {u"  feed movements, all"_s, [&] { check(readFeedMovements(dm)); }},
        {u"  feed balances"_s, [&] { check(readFeedBalances(dm)); }},
        {u"back-dated feed issue added (stock check, write)"_s,
         [&] {
             // A day of its own each time: an item has one issue a day.
             const QDate day = today.addDays(-400 - 7 * backDated++);
             const Result<RowSet> free = dm.select(
                 u"select ID from UCHET_KORMOV where ID_KORM = ? and DT = ? and OPER = 1"_s,
                 {books.firstFeed, day});
             check(free);
             const QDate issueDay = free->isEmpty() ? day : day.addDays(3);
             check(addFeedMovement(dm, {issueDay, books.firstFeed, 1, feedop::kIssue, {}}));
         }},
        {u"money window opens"_s, [&] { openWindow<CashBookWindow>(dm); }},
        {u"  money entries and totals"_s,
         [&] {
             const Result<RowSet> rows = readCashEntries(dm);
             check(rows);
             (void)cashTotals(*rows);
         }},
        {u"sale candidates window opens"_s, [&] { openWindow<SaleCandidatesWindow>(dm); }},
        {u"  sale candidates, all"_s, [&] { check(readSaleCandidates(dm)); }},
        {u"  the same from the herd view v_glavny"_s,
         [&] {
             check(dm.select(u"select IMYACODE,PORODA,VOZRAST,KLETKA,STATUS,STRPOL,FLAG from "
                             "v_glavny where bin_and(FLAG,1)=1 or bin_and(FLAG,2)=2"_s));
         },
         true},
        {u"mating list window opens (this year)"_s, [&] { openWindow<MatingListWindow>(dm); }},
        {u"  mating list and totals, ten years"_s,
         [&] {
             check(readMatingList(dm, today.addYears(-10), today));
             check(readMatingTotals(dm, today.addYears(-10), today));
         }},
        {u"  mating list and totals, this year"_s,
         [&] {
             check(readMatingList(dm, newYear, today));
             check(readMatingTotals(dm, newYear, today));
         }},
    };

    // Indexes are dropped and made on a fresh connection, before any list is read: the engine
    // will not change a table's indexes while another attachment holds its statements.
    auto runAll = [&](bool indexed) {
        if (Status opened = dm.open(settings); !opened)
            fail(opened.error());
        const Status changed = indexed ? ensureSupportIndexes(dm.writeConnection())
                                       : dropSupportIndexes(dm.writeConnection());
        if (!changed)
            fail(changed.error());
        QList<double> times;
        for (const Case &c : cases)
            times.append(indexed || !c.needsHerdIndexes ? measure(c.work, 5) : std::nan(""));
        dm.close();
        return times;
    };
    const QList<double> without = compare ? runAll(false) : QList<double>();
    const QList<double> with = runAll(true);

    out() << Qt::endl;
    printHeader(u"operation"_s, {u"no indexes, ms"_s, u"indexes, ms"_s});
    for (int i = 0; i < cases.size(); ++i)
        printRow(cases.at(i).title, {compare ? without.at(i) : std::nan(""), with.at(i)});
    return 0;
}
