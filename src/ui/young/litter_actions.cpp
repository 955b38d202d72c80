// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Weaning, fostering, distribution and moving of young stock, opened from the main window.
#include "core/main_window.h"
#include "core/window_wiring.h"
#include "young/distribution_window.h"
#include "young/fostering_window.h"
#include "young/weaning_window.h"
#include "young/young_move_window.h"
#include "young/young_vaccination_dates_window.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

void wean(MainWindow &window)
{
    const int doe = window.currentAnimalId();
    // Zero means no doe is current. A failed initForDoe has already shown its message.
    if (doe == 0)
        return;
    WeaningWindow dialog(window.dataModule(), &window);
    if (!dialog.initForDoe(doe) || dialog.exec() != QDialog::Accepted)
        return;
    // The new groups first, so that the counts the doe's row brings up are whole.
    window.refreshYoungStock(dialog.weanedGroups().value(0));
    window.refreshAnimals({doe}, doe);
    window.refreshReminder();
}

void foster(MainWindow &window)
{
    const int doe = window.currentAnimalId();
    if (doe == 0)
        return;
    // Both the doe and the nurse rows are refreshed, because the kits leave one and join the
    // other.
    FosteringWindow dialog(window.dataModule(), &window);
    if (!dialog.initForDoe(doe) || dialog.exec() != QDialog::Accepted)
        return;
    // The kits leave one row and join the nurse's.
    window.refreshAnimals({doe, dialog.nurseId()}, doe);
}

void distribute(MainWindow &window)
{
    const int group = window.currentGroupId();
    if (group == 0)
        return;
    DistributionWindow dialog(window.dataModule(), &window);
    if (!dialog.initForGroup(group))
        return;
    // The exec result is not checked. The dialog's own flags say what was written, and only those
    // lists are refreshed.
    dialog.exec();
    if (dialog.distributed())
        window.refreshYoungStock(group);
    if (dialog.passportsWritten())
        window.refreshHerd(window.currentAnimalId());
    if (dialog.distributed()) {
        window.refreshStatusPanels();
        window.refreshReminder();
    }
}

void moveGroup(MainWindow &window)
{
    const int group = window.currentGroupId();
    if (group == 0)
        return;
    YoungMoveWindow dialog(window.dataModule(), &window);
    // The group's row is refreshed only after an accepted move.
    if (dialog.initForGroup(group) && dialog.exec() == QDialog::Accepted)
        window.refreshYoungStock(group);
}

void correctVaccinationDates(MainWindow &window)
{
    const int group = window.currentGroupId();
    if (group == 0)
        return;
    YoungVaccinationDatesWindow dialog(window.dataModule(), &window);
    // An accepted window that changed no dates refreshes nothing.
    if (!dialog.initForGroup(group) || dialog.exec() != QDialog::Accepted ||
        dialog.changedCount() == 0)
        return;
    window.refreshYoungStock(group);
    window.refreshReminder();
}

} // namespace

void wireLitters(MainWindow &window)
{
    // Each action name is bound to its handler. The handlers keep a reference to window.
    window.provide(u"actOtsadkaKMol"_s, [&window] { wean(window); });
    window.provide(u"actOtsadkaKDrugoi"_s, [&window] { foster(window); });
    window.provide(u"actRaspredMolodyh"_s, [&window] { distribute(window); });
    window.provide(u"actPeres_molodyh"_s, [&window] { moveGroup(window); });
    window.provide(u"actUpdVakcMolod"_s, [&window] { correctVaccinationDates(window); });
}

} // namespace hutch
