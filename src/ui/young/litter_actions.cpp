// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Weaning, fostering, distribution and moving of young stock, opened from the main window.
#include "core/main_window.h"
#include "core/window_wiring.h"

namespace hutch {

void wireLitters(MainWindow &window)
{
    Q_UNUSED(window);
}

} // namespace hutch
