// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "support_indexes.h"

#include "sql_script.h"
#include "write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

const QList<SupportIndex> &supportIndexes()
{
    // Chosen from the correlated sub-selects of the herd and young-stock views,
    // the kit-count procedures and the reminder: each runs once per listed row.
    static const QList<SupportIndex> indexes{
        {u"HB_IDX_OPER_M_SLUCH"_s, u"OPER"_s, u"ID_M, DT_SLUCH"_s},
        {u"HB_IDX_OPER_F"_s, u"OPER"_s, u"ID_F"_s},
        {u"HB_IDX_MOLODYE_OPER"_s, u"MOLODYE"_s, u"ID_OPER"_s},
        {u"HB_IDX_MOLODYE_OWN"_s, u"MOLODYE"_s, u"OWN"_s},
        {u"HB_IDX_MOLODYE_PASP_OT"_s, u"MOLODYE"_s, u"ID_PASP_OT"_s},
        // The passport asks whether its animal came out of a young group.
        {u"HB_IDX_MOLODYE_PASP"_s, u"MOLODYE"_s, u"ID_PASP"_s},
        {u"HB_IDX_PODKID_OT"_s, u"PODKID"_s, u"ID_OPER_OT"_s},
        {u"HB_IDX_PODKID_K"_s, u"PODKID"_s, u"ID_OPER_K"_s},
        {u"HB_IDX_VESA_PASP_DT"_s, u"VESA"_s, u"ID_PASP, DT"_s},
        {u"HB_IDX_VAKCINACII_PASP_DT"_s, u"VAKCINACII"_s, u"ID_PASP, DT"_s},
        {u"HB_IDX_JOURNAL_DT"_s, u"JOURNAL"_s, u"DT"_s},
        {u"HB_IDX_JOURNAL_PASP"_s, u"JOURNAL"_s, u"ID_PASP"_s},
        {u"HB_IDX_PASPORTA_M"_s, u"PASPORTA"_s, u"ID_M"_s},
        {u"HB_IDX_PASPORTA_F"_s, u"PASPORTA"_s, u"ID_F"_s},
        {u"HB_IDX_TRANS_HISTORY_MOLOD"_s, u"TRANS_HISTORY"_s, u"ID_MOLOD"_s},
        // The program's herd view takes each latest row as the first step down these;
        // the ID segment orders rows of one date.
        {u"HB_IDX_OPER_M_SLUCH_D"_s, u"OPER"_s, u"ID_M, DT_SLUCH, ID"_s, true},
        {u"HB_IDX_VESA_PASP_DT_D"_s, u"VESA"_s, u"ID_PASP, DT, ID"_s, true},
        {u"HB_IDX_VAKCINACII_PASP_DT_D"_s, u"VAKCINACII"_s, u"ID_PASP, DT, ID"_s, true},
        {u"HB_IDX_VAKCINACII_PASP_NEXT"_s, u"VAKCINACII"_s, u"ID_PASP, DTNEXT"_s},
        // The feed balances and the stock check walk one item's movements by date.
        {u"HB_IDX_UCHET_KORMOV_KORM_DT"_s, u"UCHET_KORMOV"_s, u"ID_KORM, DT"_s},
        // The mating and kindling list picks a period's matings by either of their dates.
        {u"HB_IDX_OPER_SLUCH"_s, u"OPER"_s, u"DT_SLUCH"_s},
        {u"HB_IDX_OPER_DT2"_s, u"OPER"_s, u"DT2"_s},
        // Reminders, links and rows of a vaccination or a mass vaccination, found by their key.
        {u"HB_IDX_JOURNAL_OPER"_s, u"JOURNAL"_s, u"ID_OPER"_s},
        {u"HB_IDX_VAKCINACII_MASS"_s, u"VAKCINACII"_s, u"ID_MASS"_s},
        {u"HB_IDX_TBL_LINK_VAKC"_s, u"TBL_LINK"_s, u"ID_VAKC"_s},
        // The write-off archive lists young-stock rows from a date on.
        {u"HB_IDX_MOLODYE_DT"_s, u"MOLODYE"_s, u"DT"_s},
    };
    return indexes;
}

namespace {

Result<bool> indexExists(QSqlDatabase db, const QString &name)
{
    const Result<QVariant> found =
        selectScalar(db, u"select count(*) from RDB$INDICES where RDB$INDEX_NAME = ?"_s, {name});
    if (!found)
        return found.status();
    return found->toInt() > 0;
}

/**
 * Runs `change` on every support index whose presence differs from
 * `wanted`, each in a transaction of its own; the first failure is kept and
 * the other indexes are still handled.
 */
template <typename Change> Status changeIndexesNot(QSqlDatabase writeDb, bool wanted, Change change)
{
    Status first;
    for (const SupportIndex &index : supportIndexes()) {
        // The names are spliced into the statement: only plain identifiers may pass.
        Status done = checkSqlIdentifiers({index.name, index.table, index.columns});
        if (done) {
            const Result<bool> exists = indexExists(writeDb, index.name);
            if (!exists)
                done = exists.status();
            else if (*exists != wanted)
                done = execInTransaction(writeDb, change(index));
        }
        if (!done && first)
            first = done;
    }
    return first;
}

} // namespace

Status ensureSupportIndexes(QSqlDatabase writeDb)
{
    return changeIndexesNot(writeDb, true, [](const SupportIndex &index) {
        return u"CREATE %1INDEX %2 ON %3 (%4)"_s.arg(index.descending ? u"DESCENDING "_s
                                                                      : QString(),
                                                     index.name, index.table, index.columns);
    });
}

Status dropSupportIndexes(QSqlDatabase writeDb)
{
    return changeIndexesNot(writeDb, false, [](const SupportIndex &index) {
        return u"DROP INDEX %1"_s.arg(index.name);
    });
}

} // namespace hutch
