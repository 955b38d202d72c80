// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/data_module.h"
#include "database/write_transaction.h"

#include <utility>

namespace hutch {

/**
 * Runs a write operation that takes the running transaction in a
 * transaction of its own, for a window that does one thing at a time: the
 * transaction is committed when the operation succeeds and rolled back
 * otherwise.  Returns the operation's result, or the failure to commit.
 */
template <class Operation>
auto committed(DataModule &dm, Operation &&operation)
    -> decltype(operation(std::declval<WriteTransaction &>()))
{
    WriteTransaction tx(dm.writeConnection());
    auto result = operation(tx);
    if (!result)
        return result;
    if (Status done = tx.commit(); !done)
        return decltype(result)(done);
    return result;
}

} // namespace hutch
