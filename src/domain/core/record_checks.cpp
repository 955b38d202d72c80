// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "record_checks.h"

#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

Status checkKeyExists(WriteTransaction &tx, const QString &table, int id, const QString &refusal)
{
    if (id == 0)
        return {};
    // The table name is one of the program's own, never a typed text.
    const Result<QVariant> found =
        tx.selectValue(u"select ID from %1 where ID = ?"_s.arg(table), {id});
    if (!found)
        return found.status();
    return found->isNull() ? Status::failure(refusal) : Status();
}

Status checkCageExists(WriteTransaction &tx, int cageId)
{
    return checkKeyExists(tx, u"KLETKI"_s, cageId, kNoSuchCageMessage);
}

} // namespace hutch
