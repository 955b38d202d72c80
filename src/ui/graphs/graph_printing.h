// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace hutch {

/**
 * Opens the preview of one landscape page holding the picture as drawn
 * now under the window's title, to print or save as PDF.
 */
void previewGraph(QWidget &window, QWidget &picture);

} // namespace hutch
