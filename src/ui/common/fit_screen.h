// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

class QDialog;

namespace hutch {

/**
 * The lowest screen the windows are made for: a 1,366 × 768 laptop with a
 * task bar leaves 728 pixels, less a title bar of 30.
 */
constexpr int kLowestScreenHeight = 698;

/**
 * Keeps a tall dialog's buttons on the screen: everything above its last
 * row (the row of buttons, which must be the last item of the dialog's
 * vertical layout) moves into a scroll area, so on a low screen the content
 * scrolls while the buttons stay in sight.  The dialog opens as tall as its
 * content, but never taller than the screen's free height.
 */
void scrollAboveButtons(QDialog *dialog);

} // namespace hutch
