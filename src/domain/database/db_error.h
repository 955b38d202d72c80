// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QString>

class QSqlDatabase;
class QSqlError;

namespace hutch {

/**
 * Turns a database error into a message for the farmer.
 *
 * The usual troubles (a character the database cannot store, a text longer
 * than its field, a record busy in another operation) get a plain Russian
 * sentence; anything else keeps the database's own wording after a Russian
 * lead-in, so that a support call can still quote it.
 */
QString describeSqlError(const QSqlError &error);

/** True when the error comes from a character that WIN1251 cannot hold. */
bool isTransliterationError(const QSqlError &error);

/**
 * True when the engine says the file itself is damaged: an input/output
 * error, a file shorter than its pages, a page of the wrong kind, a failed
 * consistency check.
 */
bool isDamageError(const QSqlError &error);

/**
 * Remembers, for the rest of the process, that a database reported damage.
 * Called wherever a statement fails; errors of other kinds are ignored.
 * A database that reported damage must not replace a backup copy.
 */
void noteDatabaseError(const QString &database, const QSqlError &error);

/**
 * The failure of a statement on `db`: noted against its database (see
 * noteDatabaseError()) and worded by describeSqlError().
 */
Status databaseFailure(const QSqlDatabase &db, const QSqlError &error);

/** Whether the database (by the name its connection was opened with) reported damage. */
bool damageReported(const QString &database);

} // namespace hutch
