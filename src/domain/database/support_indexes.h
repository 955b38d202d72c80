// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace hutch {

/** An index that only speeds up reading; it never changes what a statement returns. */
struct SupportIndex
{
    QString name;
    QString table;
    QString columns;
    /** Walked from the last key down: "latest row" lookups need it (the engine walks one way). */
    bool descending = false;
};

/**
 * The indexes the herd and young-stock lists, the program's herd view, the
 * kit counts and the work plan lean on.
 */
const QList<SupportIndex> &supportIndexes();

/**
 * Creates every support index that the database lacks, each in a
 * transaction of its own, and leaves existing ones alone, so running it
 * again is harmless.  The schema version is not touched.  A failure (say, a
 * table missing after a failed upgrade) does not stop the other indexes;
 * the first one is returned for the caller to report, never to stop on.
 */
Status ensureSupportIndexes(QSqlDatabase writeDb);

/** Drops the support indexes (for measuring the lists without them). */
Status dropSupportIndexes(QSqlDatabase writeDb);

} // namespace hutch
