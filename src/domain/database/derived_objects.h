// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QSqlDatabase>

namespace hutch {

/** Characters of the longest name with its ear code: 30 + " (" + 30 + ")". */
inline constexpr int kNameWithCodeLength = 63;
/**
 * Characters of the longest parent text: a name of 30, " (" and a short
 * breed name of up to 15, ")/" and an origin of 40.
 */
inline constexpr int kParentTextLength = 89;

/**
 * Views and procedures whose result columns must hold what the tables can
 * now give them.  A view fixes its column widths when it is created, and
 * a procedure declares its own: the herd view made before the ear code
 * was widened to 30 characters, the cage procedures (60 characters) and
 * the parent text (50) empty whole lists behind "string right truncation"
 * as soon as one animal's text is longer.  Each object whose widths differ
 * is created again with its own statement (the procedures with the wider
 * declaration), procedures before the view that reads them.  The age
 * procedure SP_AGE gets the body that gives ages of 100 months and more.
 *
 * Run after a successful upgrade, at every start: an object that already
 * matches costs one read, so old files are mended once and new ones never.
 * The schema version is not touched.
 */
Status ensureDerivedObjects(QSqlDatabase writeDb);

/**
 * Gives a view the text of `statement` (an "alter view ... as" text) when
 * the select the database keeps differs beyond blanks; a view the database
 * does not have is left to the upgrade that creates it.
 */
Status ensureViewSource(QSqlDatabase writeDb, const QString &view, const QString &statement);

/**
 * Gives a stored procedure the body of `statement` (a "create or alter
 * procedure" text) when the body it has differs; a procedure the database
 * does not have yet is left to the upgrade that creates it.
 */
Status ensureProcedureBody(QSqlDatabase writeDb, const QString &procedure, const QString &statement);

} // namespace hutch
