// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Weighing, vaccination, mass vaccination and write-off windows, opened from the main window.
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/main_window.h"
#include "core/window_wiring.h"
#include "herd/write_off_archive_window.h"
#include "herd/write_off_window.h"
#include "young/mass_vaccination_window.h"
#include "young/weighing_vaccination.h"
#include "young/weighing_vaccination_window.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Zero or a negative id means no animal is current, and nothing opens.
void openWeighingVaccination(MainWindow &window)
{
    const int animal = window.currentAnimalId();
    if (animal <= 0)
        return;
    DataModule &dm = window.dataModule();
    // The name with code is read before the dialog opens. A read error stops here with its
    // message.
    const Result<QString> name = animalNameWithCode(dm, animal);
    if (!name) {
        prompt().error(&window, name.error());
        return;
    }
    WeighingVaccinationWindow dialog(dm, &window);
    dialog.initForAnimal(animal, *name);
    dialog.exec();
    // Weights and vaccinations of this animal (or of her suckling kits) show in her row only.
    if (dialog.changed()) {
        window.refreshAnimals({animal}, animal);
        window.refreshReminder();
    }
}

// A mass vaccination can touch any adult or young group. When it changed anything, the herd, young
// stock and reminder are all refreshed on their current rows.
void openMassVaccination(MainWindow &window)
{
    MassVaccinationWindow dialog(window.dataModule(), &window);
    dialog.exec();
    if (dialog.changed()) {
        window.refreshHerd(window.currentAnimalId());
        window.refreshYoungStock(window.currentGroupId());
        window.refreshReminder();
    }
}

void openWriteOff(MainWindow &window)
{
    WriteOffWindow dialog(window.dataModule(), &window);
    // The dialog opens on the current adult while the herd list is shown, otherwise on the current
    // young group. The second argument tells which kind of id it is.
    if (window.herdListShown())
        dialog.positionOn(window.currentAnimalId(), false);
    else
        dialog.positionOn(window.currentGroupId(), true);
    // A cancelled write-off refreshes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    window.refreshHerd(window.currentAnimalId());
    window.refreshYoungStock(window.currentGroupId());
    window.refreshStatusPanels();
    window.refreshReminder();
}

void openWriteOffArchive(MainWindow &window)
{
    WriteOffArchiveWindow dialog(window.dataModule(), &window);
    dialog.exec();
    // Only the list whose entries changed is reloaded. Status panels and the reminder follow
    // whenever either one did.
    if (dialog.adultsChanged())
        window.refreshHerd(window.currentAnimalId());
    if (dialog.youngChanged())
        window.refreshYoungStock(window.currentGroupId());
    if (dialog.adultsChanged() || dialog.youngChanged()) {
        window.refreshStatusPanels();
        window.refreshReminder();
    }
}

} // namespace

void wireHealth(MainWindow &window)
{
    // Each action or button name is bound to its handler. The handlers keep a reference to window.
    window.provide(u"actVesVakc"_s, [&window] { openWeighingVaccination(window); });
    window.provide(u"actMassVakc"_s, [&window] { openMassVaccination(window); });
    window.provide(u"actSpis"_s, [&window] { openWriteOff(window); });
    window.provideButton(u"btWriteOffArchive"_s, [&window] { openWriteOffArchive(window); });
}

} // namespace hutch
