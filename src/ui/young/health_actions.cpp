// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Weighing, vaccination, mass vaccination and write-off windows, opened from the main window.
#include "core/main_window.h"
#include "core/window_wiring.h"

namespace hutch {

void wireHealth(MainWindow &window)
{
    Q_UNUSED(window);
}

} // namespace hutch
