// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QString>

namespace hutch {

class WriteTransaction;

/** Said when a write names a cage that is not in the register. */
inline const QString kNoSuchCageMessage =
    QStringLiteral("Клетка не найдена: возможно, её удалили. Выберите клетку заново.");

/**
 * Refused with `refusal` when `table` has no row with the key `id`, read
 * inside `tx`; a key of 0 (nothing chosen) is left to the caller.  The
 * schema keeps few foreign keys, so the writes check the keys they name.
 */
Status checkKeyExists(WriteTransaction &tx, const QString &table, int id, const QString &refusal);

/** checkKeyExists() for a cage of the register (KLETKI). */
Status checkCageExists(WriteTransaction &tx, int cageId);

} // namespace hutch
