// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Feed, money, sale candidates and the mating list, opened from the main window's page.
#include "core/main_window.h"
#include "core/window_wiring.h"

namespace hutch {

void wireFarmBooks(MainWindow &window)
{
    Q_UNUSED(window);
}

} // namespace hutch
