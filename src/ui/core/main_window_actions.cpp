// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The main window's actions that open the other windows of the program: each
// creates its window, shows it modally, reads its result and refreshes what
// the window may have changed.
#include "main_window.h"

#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "core/about_dialog.h"
#include "core/data_module.h"
#include "core/settings_window.h"
#include "reference/breeds_window.h"
#include "reference/lookups_window.h"
#include "reference/names_window.h"
#include "reference/statuses_window.h"
#include "reference/vaccines_window.h"
#include "young/cage_move_dialog.h"
#include "young/cages.h"
#include "young/cages_window.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace hutch {

void MainWindow::openBreeds()
{
    BreedsWindow window(m_dm, this);
    window.exec();
    // The group-breed panel offers the breeds at once, not only after a restart.
    if (Status loaded = m_dm.loadBreeds(); !loaded)
        prompt().error(this, loaded.error());
    refreshHerd(currentAnimalId());
}

void MainWindow::openLookups(int kind)
{
    LookupsWindow window(m_dm, kind, this);
    window.exec();
    refreshHerd(currentAnimalId());
}

void MainWindow::openNames()
{
    NamesWindow window(m_dm, this);
    window.setEditing(true);
    window.exec();
}

void MainWindow::openVaccines()
{
    VaccinesWindow window(m_dm, this);
    window.exec();
    refreshHerd(currentAnimalId());
}

void MainWindow::openStatuses()
{
    StatusesWindow window(m_dm, this);
    window.exec();
    refreshHerd(currentAnimalId());
}

void MainWindow::openCages()
{
    CagesWindow window(m_dm, this);
    window.exec();
    // Cages renamed or given another type show in the herd list's addresses.
    refreshHerd(currentAnimalId());
}

void MainWindow::moveToCage()
{
    const QList<int> ids = selectedAnimalIds();
    if (ids.isEmpty())
        return;
    CageMoveDialog dialog(m_dm, this);
    if (ids.size() > 1) {
        dialog.setMultiple(int(ids.size()));
    } else {
        const int row = m_herdModel->findRow(u"ID"_s, ids.first());
        const QVariant cage = m_herdModel->value(row, u"ID_KLETKI"_s);
        dialog.setSingle(cage.isNull() ? -1 : cage.toInt(),
                         RowSetModel::displayText(m_herdModel->value(row, u"KLETKA"_s)),
                         RowSetModel::displayText(m_herdModel->value(row, u"IMYACODE"_s)));
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failed move is rolled back whole and the list stays as it was.
    if (moveAnimalsToCage(m_dm, ids, dialog.newCageId(), dialog.date()))
        refreshAnimals(ids, ids.first());
}

void MainWindow::openAbout()
{
    AboutDialog dialog(m_dm, this);
    dialog.exec();
}

void MainWindow::openSettings()
{
    SettingsWindow window(m_dm, this);
    if (window.exec() == QDialog::Accepted) {
        // Counting thresholds and reminders changed: the day's work may read differently.
        refreshReminder();
        m_herdModel->refreshAll();
    }
}

} // namespace hutch
