// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QString>

namespace hutch {

/** True when every character of the text has a place in code page 1251. */
bool fitsWin1251(const QString &text);

/**
 * Checks a text before it is written to a column of `maxLength`
 * characters: too long, or holding a character the database cannot keep,
 * gives a failure that names the field by its title.  Spaces and
 * apostrophes are ordinary characters.
 */
Status checkText(const QString &text, int maxLength, const QString &fieldTitle);

} // namespace hutch
