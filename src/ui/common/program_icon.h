// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace hutch {

/**
 * The program's icon, in every size it is drawn at (16 to 256 pixels); the
 * same pictures the package installs for the desktop's menu.
 */
QIcon programIcon();

} // namespace hutch
