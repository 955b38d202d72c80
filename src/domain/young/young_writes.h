// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/write_transaction.h"

#include <QSqlDatabase>

namespace hutch {

/** The generators the litter and young-stock writes draw their keys from. */
enum class KeyGenerator
{
    Dict,         ///< GEN_DICT_ID: young-stock rows and group keys
    Passports,    ///< GEN_PASPORTA_ID
    Vaccinations, ///< GEN_VAKCINACII_ID
};

/** Draws the next key of a generator through the running transaction. */
Result<int> drawKey(WriteTransaction &tr, KeyGenerator generator);

/**
 * Runs a write that composes into larger ones (it takes the running
 * transaction) in a transaction of its own, for a window: committed when
 * the write succeeded, rolled back otherwise.  Returns what the write
 * returned (a Status or a Result), or the commit's failure.
 */
template <class Write> auto inOwnTransaction(QSqlDatabase db, Write write)
{
    WriteTransaction tr(std::move(db));
    auto outcome = write(tr);
    if (!outcome.ok())
        return outcome;
    if (Status committed = tr.commit(); !committed)
        return decltype(outcome)(committed);
    return outcome;
}

} // namespace hutch
