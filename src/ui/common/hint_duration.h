// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

class QObject;

namespace hutch {

/** How long a hint stays on screen, in milliseconds. */
constexpr int kHintDuration = 30000;

/**
 * Keeps every hint of the application on screen for kHintDuration, those of
 * widgets and those of list cells and titles alike (Qt's own default lets a
 * short hint go after ten seconds).  Lives as long as `owner`.
 */
void keepHintsLonger(QObject *owner);

} // namespace hutch
