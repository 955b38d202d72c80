// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
//
// How long the litter windows take to open on a large farm, and the
// young-stock list they refresh: bench_litters [adults] [years]
// Runs headless; the windows are built as the main window builds them.

#include "bench_support.h"
#include "core/young_stock.h"
#include "database/support_indexes.h"
#include "young/distribution_window.h"
#include "young/fostering_window.h"
#include "young/weaning_window.h"
#include "young/young_move_window.h"
#include "young/young_vaccination_dates_window.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::bench;

namespace {

// Takes the first column of the first row. A failed query, no row or a null value ends the bench
// through fail, so no case is built on a missing id.
int firstId(DataModule &dm, const QString &sql)
{
    const Result<QVariant> id = dm.selectValue(sql);
    if (!id || id->isNull())
        fail(u"No row for: "_s + sql);
    return id->toInt();
}

// One row of the table: its title, and the work that measure runs and times.
struct Case
{
    QString title;
    std::function<void()> work;
};

// Each call builds, loads and destroys a fresh window, so the time covers the whole opening. The
// init member is passed in because some windows are loaded for a doe and others for a group. A
// false return ends the bench.
template <class Window> void open(DataModule &dm, bool (Window::*init)(int), int id)
{
    Window window(dm);
    if (!(window.*init)(id))
        fail(u"The window could not be loaded."_s);
}

} // namespace

int main(int argc, char *argv[])
{
    // Set only when empty, so a real display can still be chosen through the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    const std::unique_ptr<GeneratedFarm> made = GeneratedFarm::fromArguments(arguments);
    GeneratedFarm &farm = *made;
    out() << farm.describe() << Qt::endl;
    DataModule &dm = farm.dm();
    // Reopened so the timed reads run on connections opened after the speed-ups, as the program
    // runs them after start-up.
    farm.reopenAsAtStart();

    // The doe with the most kits, and the largest group with a vaccination.
    const int doe =
        firstId(dm, u"select first 1 id from v_glavny where pol = 1 "
                    "order by (select ostatok from sp_deti_ostatok(v_glavny.id)) desc"_s);
    const int group =
        firstId(dm, u"select first 1 id from v_molodye order by cntvakc desc, kol desc"_s);
    out() << "doe " << doe << " with " << dm.kitsLeft(doe).valueOr(0) << " kits, group " << group
          << Qt::endl;

    const QList<Case> cases{
        {u"weaning window: open"_s, [&] { open(dm, &WeaningWindow::initForDoe, doe); }},
        {u"fostering window: open"_s, [&] { open(dm, &FosteringWindow::initForDoe, doe); }},
        {u"distribution window: open"_s,
         [&] { open(dm, &DistributionWindow::initForGroup, group); }},
        {u"young move window: open"_s, [&] { open(dm, &YoungMoveWindow::initForGroup, group); }},
        {u"vaccination dates window: open"_s,
         [&] { open(dm, &YoungVaccinationDatesWindow::initForGroup, group); }},
        {u"young-stock list (v_molodye)"_s,
         [&] {
             // The rows are discarded, so only the read is timed; a failed read ends the bench
             // with its error.
             if (const Result<RowSet> rows = readYoungStock(dm); !rows)
                 fail(rows.error());
         }},
    };
    out() << Qt::endl;
    printHeader(u"operation"_s, {u"median, ms"_s});
    // Each case runs five times, and its median in milliseconds fills the row.
    for (const Case &c : cases)
        printRow(c.title, {measure(c.work, 5)});
    return 0;
}
