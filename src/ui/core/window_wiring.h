// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

namespace hutch {

class MainWindow;

/**
 * Each subsystem makes its windows reachable from the main window in a file
 * of its own: it provides the actions and page buttons that open them
 * (MainWindow::provide(), provideButton()) and refreshes the main window's
 * lists after they close.
 */
void wireHerdRegister(MainWindow &window); // herd/herd_register_actions.cpp
void wireBreeding(MainWindow &window);     // herd/breeding_actions.cpp
void wireLitters(MainWindow &window);      // young/litter_actions.cpp
void wireHealth(MainWindow &window);       // young/health_actions.cpp
void wireWorkPlan(MainWindow &window);     // farm/work_plan_actions.cpp
void wireFarmBooks(MainWindow &window);    // farm/farm_books_actions.cpp
void wireReports(MainWindow &window);      // reports/report_actions.cpp
void wireGraphs(MainWindow &window);       // graphs/graph_actions.cpp

inline void wireSubsystems(MainWindow &window)
{
    wireHerdRegister(window);
    wireBreeding(window);
    wireLitters(window);
    wireHealth(window);
    wireWorkPlan(window);
    wireFarmBooks(window);
    wireReports(window);
    wireGraphs(window);
}

} // namespace hutch
