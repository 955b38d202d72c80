// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "mating_list.h"

#include "core/data_module.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The placeholder matingTotalsText() writes for a sum the database returned as NULL.
QString figure(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : u"---"_s;
}

// A NULL stays none rather than becoming 0, so that an empty sum can be shown as "---".
std::optional<qint64> optionalNumber(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

} // namespace

Result<RowSet> readMatingList(const DataModule &dm, const QDate &from, const QDate &to)
{
    // A mating is listed when either its mating date or its end date falls in the range, so the
    // range is bound twice, once for each test. The left joins keep a mating whose doe or buck has
    // no passport row; that animal's name column is then null.
    return dm.select(u"select oper.DT_SLUCH, oper.ID_M, oper.ID_F, oper.DT2, oper.DETI,\n"
                     "  doe.imya M, buck.imya O\n"
                     "from OPER\n"
                     "  left join pasporta doe on doe.ID = oper.ID_M\n"
                     "  left join pasporta buck on buck.ID = oper.ID_F\n"
                     "where (DT_SLUCH between ? and ?) or (DT2 between ? and ?)\n"
                     "order by oper.dt_sluch desc"_s,
                     {from, to, from, to});
}

Result<MatingTotals> readMatingTotals(const DataModule &dm, const QDate &from, const QDate &to)
{
    // Only rows with an end date and more than 0 kits count. Each row adds DEAD and PROP, with
    // NULL taken as 0. Without a group by, the aggregate gives one row even when nothing matches:
    // the count is 0 and both sums are NULL, so born and lost come back as none.
    const Result<RowSet> rows = dm.select(
        u"select count(id) okrolov, sum(deti) deti,\n"
        "  sum(coalesce(dead, 0) + coalesce(prop, 0)) propalo\n"
        "from oper\n"
        "where dt2 is not null and deti is not null and deti > 0 and dt2 between ? and ?"_s,
        {from, to});
    if (!rows)
        return rows.status();
    MatingTotals totals;
    // With no row at all the totals stay at 0 kindlings and no figures.
    if (rows->isEmpty())
        return totals;
    totals.kindlings = rows->value(0, u"OKROLOV"_s).toInt();
    totals.born = optionalNumber(rows->value(0, u"DETI"_s));
    totals.lost = optionalNumber(rows->value(0, u"PROPALO"_s));
    return totals;
}

QString matingTotalsText(const MatingTotals &totals)
{
    // Example: 3 kindlings, 20 born and a NULL loss sum give "Всего окролов: 3", "Всего рождено:
    // 20" and "Всего погибло: ---" on three lines.
    return u"Всего окролов: %1\nВсего рождено: %2\nВсего погибло: %3"_s.arg(totals.kindlings)
        .arg(figure(totals.born), figure(totals.lost));
}

} // namespace hutch
