// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "connection.h"
#include "core/result.h"

namespace hutch {

/**
 * Creates an empty Firebird database file (dialect 3, default character set
 * WIN1251) through the client library.  Refuses a path that already exists
 * or names a server; never touches an existing file.
 */
Status createEmptyDatabaseFile(const ConnectionSettings &settings);

} // namespace hutch
