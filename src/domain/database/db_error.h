// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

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

} // namespace hutch
