// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "young_writes.h"

using namespace Qt::StringLiterals;

namespace hutch {

// Each case reads gen_id(generator, 1) from the one-row RDB$DATABASE table, which steps the
// generator by one and yields the new value. That 64-bit value is narrowed to int.
Result<int> drawKey(WriteTransaction &tr, KeyGenerator generator)
{
    QString sql;
    switch (generator) {
    case KeyGenerator::Dict:
        sql = u"select gen_id(GEN_DICT_ID, 1) from RDB$DATABASE"_s;
        break;
    case KeyGenerator::Passports:
        sql = u"select gen_id(GEN_PASPORTA_ID, 1) from RDB$DATABASE"_s;
        break;
    case KeyGenerator::Vaccinations:
        sql = u"select gen_id(GEN_VAKCINACII_ID, 1) from RDB$DATABASE"_s;
        break;
    }
    // A failed read passes its status through, and no key is returned.
    const Result<QVariant> key = tr.selectValue(sql);
    if (!key)
        return key.status();
    return int(key->toLongLong());
}

} // namespace hutch
