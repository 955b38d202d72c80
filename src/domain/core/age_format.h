// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace hutch {

/**
 * Display text of an age code from the database's SP_AGE: characters 1-2
 * whole months, 3-4 remaining days, from 5 on the total days, all
 * zero-padded; from 100 months on, the months' tens are a letter ("A0" is
 * 100).  "0312093" reads "3 м. 12 д. (93 дн)", "C2053717" reads
 * "122 м. 5 д. (3717 дн)".  An empty code, "0"
 * or a text that is already formatted gives an empty text; a code with a
 * minus sign (an age that could not be computed) gives "ОШИБКА".
 */
QString formatAge(const QString &code);

/** The text formatAge() gives for a code that could not be computed. */
inline const QString kAgeError = QStringLiteral("ОШИБКА");

} // namespace hutch
