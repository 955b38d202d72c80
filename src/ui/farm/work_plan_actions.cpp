// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The work plan, opened from the main window's reminder and its page.
#include "core/main_window.h"
#include "core/window_wiring.h"
#include "farm/work_plan_window.h"

#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Pages of the main window's page control.
constexpr int kHerdPage = 0;
constexpr int kYoungPage = 3;

void openWorkPlan(MainWindow &window, bool dueOnly)
{
    std::optional<WorkAddress> target;
    {
        WorkPlanWindow plan(window.dataModule(), &window);
        if (dueOnly)
            plan.showDueOnly();
        QObject::connect(&plan, &WorkPlanWindow::worksChanged, &window,
                         &MainWindow::refreshReminder);
        plan.exec();
        target = plan.jumpTarget();
    }
    window.refreshReminder();
    if (target) {
        window.findChild<QTabWidget *>(u"PCMain"_s)
            ->setCurrentIndex(target->group ? kYoungPage : kHerdPage);
        if (target->group)
            window.refreshYoungStock(target->id);
        else
            // The plan writes its journal only, which no herd row shows: the animal's own row
            // is read again, not the herd.
            window.refreshAnimals({target->id}, target->id);
    }
    const QString list = window.herdListShown() ? u"GridP"_s : u"GridM"_s;
    if (auto *view = window.findChild<QTableView *>(list))
        view->setFocus();
}

} // namespace

void wireWorkPlan(MainWindow &window)
{
    window.provideButton(u"sbHozplan"_s, [&window] { openWorkPlan(window, false); });
    // The reminder counts today's and overdue works: it opens on just those.
    window.provideButton(u"btnNote"_s, [&window] { openWorkPlan(window, true); });
}

} // namespace hutch
