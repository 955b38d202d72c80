// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The mating and kindling windows, opened from the main window.
#include "common/user_prompt.h"
#include "core/main_window.h"
#include "core/window_wiring.h"
#include "herd/kindling_window.h"
#include "herd/mating_window.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/**
 * The herd list after a breeding record: only the doe's row shows it (her state, her kits,
 * and with them the counts), then the day's work.
 */
void refreshAfterBreeding(MainWindow &window, int doeId)
{
    window.refreshAnimals({doeId}, doeId);
    window.refreshReminder();
}

void mateCurrentDoe(MainWindow &window)
{
    const int doe = window.currentAnimalId();
    if (doe == 0)
        return;
    MatingWindow mating(window.dataModule(), QString(), &window);
    if (!mating.setDoe(doe))
        return;
    if (mating.exec() == QDialog::Accepted)
        refreshAfterBreeding(window, doe);
}

void recordResultOfCurrentDoe(MainWindow &window)
{
    const int doe = window.currentAnimalId();
    if (doe == 0)
        return;
    const Result<NewestMating> newest = newestMating(window.dataModule(), doe);
    if (!newest) {
        prompt().error(&window, newest.error());
        return;
    }
    KindlingWindow kindling(window.dataModule(), &window);
    if (!kindling.setMating(newest->matingId, newest->doeName))
        return;
    if (kindling.exec() != KindlingWindow::kNothingSaved)
        refreshAfterBreeding(window, doe);
}

} // namespace

void wireBreeding(MainWindow &window)
{
    window.provide(u"actSluchka"_s, [&window] { mateCurrentDoe(window); });
    window.provide(u"actOkrolProh"_s, [&window] { recordResultOfCurrentDoe(window); });
}

} // namespace hutch
