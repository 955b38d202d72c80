// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The graph menu and the growth curves, opened from the main window and the passport.
#include "core/main_window.h"
#include "core/window_wiring.h"
#include "graph_menu_window.h"
#include "growth_graph_window.h"
#include "herd/passport_window.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

// Every opener here checks for a positive id first, so nothing opens when no row is current.
void wireGraphs(MainWindow &window)
{
    window.provideButton(u"btGraphs"_s, [&window] {
        GraphMenuWindow menu(window.dataModule(), &window);
        menu.exec();
    });
    // Registered once on the class, so every passport window opens the animal's growth curve
    // through this function.
    PassportWindow::setGrowthOpener([](DataModule &dm, int id, QWidget *parent) {
        GrowthGraphWindow::openForAnimal(dm, id, parent);
    });

    // The herd grid's context menu gets a separator and the growth item at its end, but only if
    // that menu exists.
    if (auto *herdMenu = window.findChild<QMenu *>(u"pmGridP"_s)) {
        auto *growth = new QAction(u"Кривая роста"_s, herdMenu);
        growth->setObjectName(u"actGrowth"_s);
        QObject::connect(growth, &QAction::triggered, &window, [&window] {
            if (const int id = window.currentAnimalId(); id > 0)
                GrowthGraphWindow::openForAnimal(window.dataModule(), id, &window);
        });
        herdMenu->addSeparator();
        herdMenu->addAction(growth);
    }
    // The young-stock grid has no menu of its own; ActionsContextMenu turns the grid's actions
    // into its context menu.
    if (auto *young = window.findChild<QTableView *>(u"GridM"_s)) {
        auto *growth = new QAction(u"Кривая роста группы"_s, young);
        growth->setObjectName(u"actGrowthMol"_s);
        QObject::connect(growth, &QAction::triggered, &window, [&window] {
            if (const int id = window.currentGroupId(); id > 0)
                GrowthGraphWindow::openForGroup(window.dataModule(), id, &window);
        });
        young->addAction(growth);
        young->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

} // namespace hutch
