// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Feed, money, sale candidates and the mating list, opened from the main window's page.
#include "cash_book_window.h"
#include "core/main_window.h"
#include "core/window_wiring.h"
#include "feed_window.h"
#include "mating_list_window.h"
#include "sale_candidates_window.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** Opens a window of the farm books modally; none of them changes the herd. */
template <class Window> void openModal(MainWindow &main)
{
    Window window(main.dataModule(), &main);
    window.exec();
}

} // namespace

void wireFarmBooks(MainWindow &window)
{
    window.provideButton(u"btFeed"_s, [&window] { openModal<FeedWindow>(window); });
    window.provideButton(u"btCashBook"_s, [&window] { openModal<CashBookWindow>(window); });
    window.provideButton(u"btSaleCandidates"_s,
                         [&window] { openModal<SaleCandidatesWindow>(window); });
    window.provideButton(u"btMatingList"_s, [&window] { openModal<MatingListWindow>(window); });
}

} // namespace hutch
