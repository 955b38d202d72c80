// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The printed documents the main window opens.
#include "common/list_printing.h"
#include "common/print_preview_window.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/main_window.h"
#include "core/window_wiring.h"
#include "documents/tabular_reports.h"
#include "reports/certificate_printing.h"
#include "reports/report_data.h"

#include <QDate>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The current date as day, month and four-digit year separated by dots, used in the list headings.
QString today()
{
    return QDate::currentDate().toString(u"dd.MM.yyyy"_s);
}

void printSucklingList(MainWindow &window)
{
    // If the rows cannot be read, the error is shown and no preview opens.
    const Result<QList<SucklingRow>> rows = readSucklingList(window.dataModule());
    if (!rows) {
        prompt().error(&window, rows.error());
        return;
    }
    PrintPreviewWindow::preview(&window, print::buildSucklingList(*rows));
}

/** The herd list as shown, with its filters; the farmer's selection stays. */
void printHerdList(MainWindow &window)
{
    // Both widgets are looked up by object name. Without the grid nothing is printed; a missing
    // sale button counts as unchecked and gives the plain heading.
    auto *grid = window.findChild<QTableView *>(u"GridP"_s);
    auto *sale = window.findChild<QRadioButton *>(u"RB7"_s);
    if (!grid)
        return;
    const QString heading = sale && sale->isChecked() ? u"Племенной список по состоянию на "_s
                                                      : u"Список по состоянию на "_s;
    print::ListPrintout list = listPrintout(*grid, heading + today());
    // The count is of the rows printed, so it agrees with the table under it.
    list.before = u"Позиций всего: "_s + QString::number(list.rows.size());
    // With the twoPages option, the herd list uses 9-point text.
    if (window.dataModule().options().twoPages)
        list.pointSize = 9;
    previewList(&window, list);
}

void printYoungList(MainWindow &window)
{
    auto *grid = window.findChild<QTableView *>(u"GridM"_s);
    if (!grid)
        return;
    print::ListPrintout list =
        listPrintout(*grid, u"Список молодняка по состоянию на "_s + today());
    // With twoPages, the young-stock list also turns to portrait besides the smaller text.
    if (window.dataModule().options().twoPages) {
        list.pointSize = 9;
        list.orientation = print::Orientation::Portrait;
    }
    previewList(&window, list);
}

} // namespace

void wireReports(MainWindow &window)
{
    window.provide(u"actPlemSvid"_s, [&window] {
        // The current animal is read when the action fires. printCertificate ignores ids of 0 or
        // below.
        printCertificate(&window, window.dataModule(), window.currentAnimalId());
    });
    window.provide(u"actListPods"_s, [&window] { printSucklingList(window); });
    window.provideButton(u"btPrintHerd"_s, [&window] { printHerdList(window); });
    window.provideButton(u"btPrintYoung"_s, [&window] { printYoungList(window); });
}

} // namespace hutch
