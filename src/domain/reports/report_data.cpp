// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "reports/report_data.h"

#include "core/data_module.h"
#include "young/cages.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** numerator / denominator rounded to the nearest whole number, a half to the even one. */
qint64 divideHalfEven(qint64 numerator, qint64 denominator)
{
    // Moving the sign onto the numerator keeps the denominator positive. A zero denominator is not
    // handled; both calls here pass a positive one.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // C++ division truncates toward zero. A negative remainder is moved into [0, denominator) by
    // stepping the quotient down, which makes the quotient the floor: -7/2 gives quotient -3 and
    // remainder -1, which become -4 and 1.
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    if (remainder < 0) {
        remainder += denominator;
        --quotient;
    }
    // More than half rounds up, and exactly half goes to the even quotient. So 5/2 stays 2, 7/2
    // becomes 4, and -7/2 stays -4.
    const qint64 twice = remainder * 2;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// An amount that hundredthsOf cannot give counts as 0.
Hundredths money(const QVariant &value)
{
    return hundredthsOf(value).value_or(0);
}

} // namespace

// The period is checked before any query. Each feed item is summed over movements before D1 and
// over D1 up to D2, with D2 excluded. The left join keeps items that have no movements; their sums
// come out 0.
Result<FeedStatement> readFeedStatement(const DataModule &dm, const Period &period)
{
    if (Status checked = checkPeriod(period); !checked)
        return checked;
    // One pass over the movements up to the period's end, summed per item,
    // instead of four statements for every item.
    const Result<RowSet> rows = dm.select(
        uR"(select k.ID, k.KORM, k.EDIZM,
  sum(iif(u.DT < t.D1 and u.OPER = 0, u.KOL, 0)) Q_BOUGHT_BEFORE,
  sum(iif(u.DT < t.D1 and u.OPER = 0, u.SUMMA, 0)) S_BOUGHT_BEFORE,
  sum(iif(u.DT < t.D1 and u.OPER = 1, u.KOL, 0)) Q_ISSUED_BEFORE,
  sum(iif(u.DT >= t.D1 and u.OPER = 0, u.KOL, 0)) Q_BOUGHT,
  sum(iif(u.DT >= t.D1 and u.OPER = 0, u.SUMMA, 0)) S_BOUGHT,
  sum(iif(u.DT >= t.D1 and u.OPER = 1, u.KOL, 0)) Q_ISSUED
from (select cast(? as date) D1, cast(? as date) D2 from RDB$DATABASE) t
  cross join KORMA k
  left join UCHET_KORMOV u on u.ID_KORM = k.ID and u.DT < t.D2
group by k.KORM, k.ID, k.EDIZM
order by k.KORM, k.ID)"_s,
        {period.from, period.to});
    if (!rows)
        return rows.status();
    FeedStatement statement;
    statement.period = period;
    const RowSet &r = *rows;
    for (int i = 0; i < r.size(); ++i) {
        FeedStatementRow row;
        const QString unit = r.value(i, u"EDIZM"_s).toString();
        // The unit is appended after a comma only when there is one.
        row.name = r.value(i, u"KORM"_s).toString() + (unit.isEmpty() ? QString() : u", "_s + unit);
        const qint64 boughtBefore = r.value(i, u"Q_BOUGHT_BEFORE"_s).toLongLong();
        const qint64 issuedBefore = r.value(i, u"Q_ISSUED_BEFORE"_s).toLongLong();
        // Without purchases before the period there is no price to value a
        // stock by, so the opening stays empty whatever was issued.
        if (boughtBefore > 0) {
            const Hundredths boughtBeforeValue = money(r.value(i, u"S_BOUGHT_BEFORE"_s));
            row.openingQuantity = boughtBefore;
            row.openingValue = boughtBeforeValue;
            if (issuedBefore > 0) {
                // The opening value is the purchases less the issued share at the average purchase
                // price. Bought 10 for 10000 hundredths with 4 issued gives 4*10000/10 = 4000,
                // leaving 6 units worth 6000.
                row.openingValue -= divideHalfEven(issuedBefore * boughtBeforeValue, boughtBefore);
                row.openingQuantity -= issuedBefore;
            }
        }
        const qint64 bought = r.value(i, u"Q_BOUGHT"_s).toLongLong();
        if (bought > 0) {
            row.boughtQuantity = bought;
            row.boughtValue = money(r.value(i, u"S_BOUGHT"_s));
        }
        const qint64 issued = r.value(i, u"Q_ISSUED"_s).toLongLong();
        if (issued > 0) {
            row.issuedQuantity = issued;
            // Issues are valued at the average price of opening plus purchases. Opening 6 worth
            // 6000 plus 4 bought for 5000, with 5 issued, gives 5*11000/10 = 5500. With no stock,
            // issuedValue stays empty and counts as 0 below.
            const qint64 stock = row.boughtQuantity + row.openingQuantity;
            if (stock > 0)
                row.issuedValue =
                    divideHalfEven(issued * (row.boughtValue + row.openingValue), stock);
        }
        // Plain arithmetic, so the closing goes negative when more is issued than was held.
        row.closingQuantity = row.openingQuantity + row.boughtQuantity - row.issuedQuantity;
        row.closingValue = row.openingValue + row.boughtValue - row.issuedValue.value_or(0);
        // The totals run in the order opening, bought, issued, closing.
        statement.totals[0] += row.openingValue;
        statement.totals[1] += row.boughtValue;
        statement.totals[2] += row.issuedValue.value_or(0);
        statement.totals[3] += row.closingValue;
        statement.rows.append(row);
    }
    return statement;
}

// The opening balance is income sales before the start, less feed purchases and less expense sales
// before it. coalesce turns empty sums into 0.
Result<CashStatement> readCashStatement(const DataModule &dm, const Period &period)
{
    if (Status checked = checkPeriod(period); !checked)
        return checked;
    CashStatement statement;
    statement.period = period;
    const Result<RowSet> opening = dm.select(
        uR"(select
  coalesce((select sum(s.SUMMA) from SALES s join PRIHODRASHOD pr on pr.ID = s.KIND
            where pr.FLAG = 1 and s.DT < t.D1), 0) INCOME,
  coalesce((select sum(u.SUMMA) from UCHET_KORMOV u where u.DT < t.D1 and u.OPER = 0), 0) FEED,
  coalesce((select sum(s.SUMMA) from SALES s join PRIHODRASHOD pr on pr.ID = s.KIND
            where pr.FLAG = 0 and s.DT < t.D1), 0) EXPENSE
from (select cast(? as date) D1 from RDB$DATABASE) t)"_s,
        {period.from});
    if (!opening)
        return opening.status();
    statement.opening = money(opening->value(0, 0)) - money(opening->value(0, 1))
                        - money(opening->value(0, 2));
    // Joins feed purchases (FL 0) and sales with their PRIHODRASHOD flag, both within [from, to).
    // The union is ordered by date alone.
    const Result<RowSet> rows = dm.select(
        uR"(select u.DT, u.SUMMA, coalesce(u.KOL, 0) KOL, 0 FL,
  k.KORM || coalesce(', ' || k.EDIZM, '') ST
from UCHET_KORMOV u join KORMA k on k.ID = u.ID_KORM
where u.DT >= ? and u.DT < ? and u.OPER = 0
union all
select s.DT, s.SUMMA, coalesce(s.KOL, 0) KOL, pr.FLAG FL,
  pr.KIND || coalesce(', ' || pr.EDIZM, '') ST
from SALES s join PRIHODRASHOD pr on pr.ID = s.KIND
where s.DT >= ? and s.DT < ?
order by 1)"_s,
        {period.from, period.to, period.from, period.to});
    if (!rows)
        return rows.status();
    for (int i = 0; i < rows->size(); ++i) {
        CashMovement m;
        m.date = rows->value(i, 0).toDate();
        m.amount = money(rows->value(i, 1));
        m.quantity = rows->value(i, 2).toDouble();
        // Only flag 1 is income. Any other flag, including the 0 of feed purchases, adds to
        // expense.
        m.income = rows->value(i, 3).toInt() == 1;
        m.item = rows->value(i, 4).toString();
        (m.income ? statement.income : statement.expense) += m.amount;
        statement.rows.append(m);
    }
    return statement;
}

// Joins the cage register rows with the busy and free counts. Either failure returns its status.
Result<CageList> readCageList(const DataModule &dm)
{
    const Result<RowSet> rows = readCageRegister(dm);
    if (!rows)
        return rows.status();
    const Result<CageCounts> counts = cageCounts(dm);
    if (!counts)
        return counts.status();
    CageList list;
    list.busy = counts->busy;
    list.free = counts->free;
    for (int i = 0; i < rows->size(); ++i)
        list.rows.append({rows->value(i, u"NOMER"_s).toString(), rows->value(i, u"VID"_s).toString(),
                          rows->value(i, u"IMYA"_s).toString()});
    return list;
}

Result<QList<SucklingRow>> readSucklingList(const DataModule &dm, const QDate &today)
{
    // The litter is the one SP_DETI_OSTATOK counts (the latest kindling with
    // kits, by mating date), so the two numbers always speak of the same kits.
    const Result<RowSet> rows = dm.select(
        uR"(select
  case when p.CODE is null then p.IMYA else p.IMYA || ' (' || p.CODE || ')' end IMYA,
  (select case when f.CODE is null then f.IMYA else f.IMYA || ' (' || f.CODE || ')' end
     from PASPORTA f where f.ID = o.ID_F) IMYAF,
  o.DETI - coalesce(o.DEAD, 0) - coalesce(o.PROP, 0)
    - coalesce((select sum(KOL) from PODKID where ID_OPER_OT = o.ID), 0)
    - coalesce((select sum(KOL) from MOLODYE where ID_OPER = o.ID and FLAG = 1 and SELF = 1), 0) CNT,
  datediff(day, o.DT2, t.TODAY) SELF_VOZ,
  (select sum(KOL) from PODKID where ID_OPER_K = o.ID) PODK,
  (select first 1 datediff(day, op.DT2, t.TODAY) from PODKID pk join OPER op on op.ID = pk.ID_OPER_OT
     where pk.ID_OPER_K = o.ID order by op.DT2 desc) PODK_VOZ,
  s.OSTATOK,
  (select k.NOMER from KLETKI k where k.ID = p.ID_KLETKI) KLETKA
from (select cast(? as date) TODAY from RDB$DATABASE) t
  cross join PASPORTA p
  join OPER o on o.ID = (select first 1 x.ID from OPER x
                         where x.ID_M = p.ID and x.DT2 is not null and x.DETI is not null
                           and x.DETI > 0
                         order by x.DT_SLUCH desc)
  cross join SP_DETI_OSTATOK(p.ID) s
where p.DT_SPIS is null and s.OSTATOK > 0
order by p.IMYA, p.ID)"_s,
        {today});
    // The query keeps only passports without DT_SPIS whose remainder is above zero, one row per
    // doe.
    if (!rows)
        return rows.status();
    QList<SucklingRow> list;
    const RowSet &r = *rows;
    for (int i = 0; i < r.size(); ++i) {
        SucklingRow row;
        row.doe = r.value(i, u"IMYA"_s).toString();
        row.buck = r.value(i, u"IMYAF"_s).toString();
        row.cage = r.value(i, u"KLETKA"_s).toString();
        // The litter's age is the number of days from its DT2 to today.
        row.age = r.value(i, u"SELF_VOZ"_s).toInt();
        const int left = r.value(i, u"OSTATOK"_s).toInt();
        const QVariant fosteredAge = r.value(i, u"PODK_VOZ"_s);
        const bool fosteredIn = !r.value(i, u"PODK"_s).isNull();
        // The kits are split only when fostered kits came in and the newest fostering litter's age
        // differs from her own. Own kits are CNT clamped to [0, left], and the rest are fostered.
        // With left 9, CNT 6 and ages 20 and 25, count is 6 and fostered is (25, 3). Otherwise
        // every remaining kit goes into count.
        if (fosteredIn && !fosteredAge.isNull() && fosteredAge.toInt() != row.age) {
            const int own = std::clamp(r.value(i, u"CNT"_s).toInt(), 0, left);
            row.count = own;
            row.fostered = std::pair{fosteredAge.toInt(), left - own};
        } else {
            row.count = left;
        }
        list.append(row);
    }
    return list;
}

} // namespace hutch
