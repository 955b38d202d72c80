// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "query_tuning.h"

#include "herd_view.h"
#include "sql_script.h"
#include "support_indexes.h"
#include "write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** What the database keeps of a procedure statement: the text after its AS line. */
QString bodyOf(const QString &statement)
{
    return statement.mid(statement.indexOf(u"\nas\n"_s) + 4).trimmed();
}

} // namespace

Status tuneCageOccupancy(QSqlDatabase writeDb)
{
    const QString statement = sqlResource(u"sp_kletka_buzy_by_cage.sql"_s);
    const Result<QVariant> stored = selectScalar(
        writeDb,
        u"select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'SP_KLETKA_BUZY'"_s);
    if (!stored)
        return stored.status();
    // A database older than the procedure gets it from its upgrade, not from here.
    if (stored->isNull())
        return {};
    if (stored->toString().trimmed() == bodyOf(statement))
        return {};
    return execInTransaction(writeDb, statement);
}

Status ensureSpeedUps(QSqlDatabase writeDb)
{
    const Status indexed = ensureSupportIndexes(writeDb);
    const Status tuned = tuneCageOccupancy(writeDb);
    const Status viewed = ensureHerdView(writeDb);
    return !indexed ? indexed : !tuned ? tuned : viewed;
}

} // namespace hutch
