// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The printed documents the main window opens.
#include "core/data_module.h"
#include "core/main_window.h"
#include "core/window_wiring.h"
#include "reports/certificate_printing.h"

using namespace Qt::StringLiterals;

namespace hutch {

void wireReports(MainWindow &window)
{
    window.provide(u"actPlemSvid"_s, [&window] {
        printCertificate(&window, window.dataModule(), window.currentAnimalId());
    });
}

} // namespace hutch
