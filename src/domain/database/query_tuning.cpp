// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "query_tuning.h"

#include "derived_objects.h"
#include "herd_view.h"
#include "sql_script.h"
#include "support_indexes.h"
#include "write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

Status tuneCageOccupancy(QSqlDatabase writeDb)
{
    return ensureProcedureBody(std::move(writeDb), u"SP_KLETKA_BUZY"_s,
                               sqlResource(u"sp_kletka_buzy_by_cage.sql"_s));
}

Status ensureSpeedUps(QSqlDatabase writeDb)
{
    const Status indexed = ensureSupportIndexes(writeDb);
    const Status tuned = tuneCageOccupancy(writeDb);
    const Status viewed = ensureHerdView(writeDb);
    // Each of the three steps runs whatever the others' outcome. The result is the first failure
    // in the order indexes, procedure, view; when none fails, it is the view's success.
    return !indexed ? indexed : !tuned ? tuned : viewed;
}

} // namespace hutch
