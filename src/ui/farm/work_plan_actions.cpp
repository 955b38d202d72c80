// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The work plan, opened from the main window's reminder and its page.
#include "core/main_window.h"
#include "core/window_wiring.h"

namespace hutch {

void wireWorkPlan(MainWindow &window)
{
    Q_UNUSED(window);
}

} // namespace hutch
