// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QSqlDatabase>
#include <QStringList>

namespace hutch::test {

/**
 * Every user object of a database as sorted lines of text: tables and
 * views with their columns' types and widths, procedures with their
 * parameters and bodies, triggers, indexes, constraints, generators and
 * the stored version.  Names the engine makes up (RDB$nnn) are left out,
 * so two databases that went different ways to the same schema compare
 * equal.
 */
Result<QStringList> schemaFingerprint(QSqlDatabase db);

} // namespace hutch::test
