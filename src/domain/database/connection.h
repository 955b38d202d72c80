// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QSqlDatabase>
#include <QString>

namespace hutch {

/** Where the farm database is and whom to present to it. */
struct ConnectionSettings
{
    /** A file path opens through the embedded engine; "host:path" goes to a server. */
    QString path;
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("plumtree9");
};

/** True for "host:path" and "host/port:path": the database lives on a server. */
bool isServerPath(const QString &path);

/**
 * Opens a named Qt SQL connection to the farm database.
 *
 * The connection speaks UTF-8 with the database, whose texts are stored in
 * WIN1251.  On failure the named connection is removed again and the
 * message names the path and the reason in Russian.
 */
Result<QSqlDatabase> openConnection(const QString &connectionName,
                                    const ConnectionSettings &settings);

/**
 * Why a database could not be opened, in Russian, for the engine's text of
 * the error: the common reasons in plain words, followed by the engine's
 * text in brackets.
 */
QString openFailureReason(const QString &engineText);

/** Closes and forgets a named connection; harmless when it does not exist. */
void closeConnection(const QString &connectionName);

} // namespace hutch
