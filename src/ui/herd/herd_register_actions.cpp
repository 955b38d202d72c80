// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The arrival and passport windows, opened from the main window.
#include "core/main_window.h"
#include "core/window_wiring.h"

namespace hutch {

void wireHerdRegister(MainWindow &window)
{
    Q_UNUSED(window);
}

} // namespace hutch
