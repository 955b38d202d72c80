// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

namespace hutch {

/**
 * Splits a script in isql form into statements.
 *
 * Statements end with the current terminator (";" at first); "SET TERM x ;"
 * changes it, as isql does, so procedure bodies can keep their own
 * semicolons.  Comment lines outside statements and "COMMIT" are dropped:
 * the caller decides where transactions end.
 */
QStringList splitSqlScript(const QString &script);

/**
 * The text of a statement kept as a resource (":/sql/<name>"), without its
 * leading comment lines, exactly as written otherwise.  Empty when missing.
 */
QString sqlResource(const QString &name);

/**
 * True for a plain database object or column name (a letter, then letters,
 * digits, "_" or "$", at most 63 in all).  Names the program splices into a
 * statement are checked with this, so nothing else can reach the text.
 */
bool isSqlIdentifier(const QString &name);

/**
 * Success when every name passes isSqlIdentifier(); otherwise the message
 * "Недопустимое имя объекта базы данных: «name»." for the first that fails.
 * A name may be a comma-separated column list ("ID_M, DT_SLUCH").
 */
Status checkSqlIdentifiers(const QStringList &names);

} // namespace hutch
