// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The arrival and passport windows, opened from the main window.
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/main_window.h"
#include "core/window_wiring.h"
#include "herd/arrival_window.h"
#include "herd/passport.h"
#include "herd/passport_window.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/**
 * Re-reads what a closed window changed, returning to the animal; clears the flag.  A
 * passport writes its own animal only (its breeding tabs the doe's matings): then only that
 * row is read again, with the offspring when the name or breed changed.
 */
void refreshAfter(MainWindow &window, bool changed, int animalId, bool onlyThatAnimal)
{
    DataModule &dm = window.dataModule();
    if (changed || dm.herdChanged()) {
        if (onlyThatAnimal) {
            window.refreshAnimals({animalId}, animalId);
        } else {
            window.refreshHerd(animalId);
            window.refreshStatusPanels();
        }
    }
    dm.setHerdChanged(false);
}

void openArrivals(MainWindow &window)
{
    ArrivalWindow arrivals(window.dataModule(), &window);
    arrivals.exec();
    refreshAfter(window, false, window.currentAnimalId(), false);
}

void openPassport(MainWindow &window)
{
    const int id = window.currentAnimalId();
    if (id == 0)
        return;
    DataModule &dm = window.dataModule();
    const Result<PassportKey> key = readPassportKey(dm, id);
    if (!key) {
        prompt().error(&window, key.error());
        return;
    }
    PassportWindow passport(dm, &window);
    passport.setSex(key->sex);
    passport.setArrival(key->arrivalId);
    if (!passport.loadPassport(id))
        return;
    // The breeding tabs write at once, so the list may have changed even after "Отмена".
    const bool saved = passport.exec() == QDialog::Accepted;
    refreshAfter(window, saved, saved ? passport.passportId() : id, true);
}

} // namespace

void wireHerdRegister(MainWindow &window)
{
    window.provide(u"actPrivoz"_s, [&window] { openArrivals(window); });
    window.provide(u"actPassport"_s, [&window] { openPassport(window); });
}

} // namespace hutch
