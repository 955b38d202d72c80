// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QSqlDatabase>
#include <QString>

namespace hutch {

/**
 * The program's herd view: every column and value of V_GLAVNY (one row per
 * animal in the herd, the same names and types), read without a procedure
 * call per row, so a list of two thousand animals reads in a fraction of the
 * time.  V_GLAVNY itself stays as the schema defines it, for older files and
 * other tools.  Where two rows tie on the latest date (two vaccinations of
 * one day) this view takes the one with the highest ID.
 *
 * Lists read it through DataModule::herdView(), which falls back to
 * V_GLAVNY when this view could not be made (a server user without the
 * right to create views, say).
 */
inline const QString kHerdView = QStringLiteral("HB_V_GLAVNY");

/** The statement that creates the view or replaces its text. */
QString herdViewStatement();

/**
 * Creates the herd view when it is missing, and re-creates it when its text
 * differs from the program's or when a column it shows has grown since it
 * was made (a view keeps the widths its columns had on the day it was made,
 * and a longer value would then fail every read).  Running it again costs
 * two prepared statements and one read.  Needs the support indexes first:
 * the view is only fast with them.
 */
Status ensureHerdView(QSqlDatabase writeDb);

} // namespace hutch
