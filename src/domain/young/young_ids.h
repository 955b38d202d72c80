// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

namespace hutch {

class WriteTransaction;

/** The generators the litter and young-stock writes draw their keys from. */
enum class KeyGenerator
{
    Dict,         ///< GEN_DICT_ID: young-stock rows and group keys
    Passports,    ///< GEN_PASPORTA_ID
    Vaccinations, ///< GEN_VAKCINACII_ID
};

/** Draws the next key of a generator through the running transaction. */
Result<int> drawKey(WriteTransaction &tr, KeyGenerator generator);

} // namespace hutch
