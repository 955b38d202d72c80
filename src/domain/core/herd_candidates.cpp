// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "herd_candidates.h"

#include "age_format.h"
#include "data_module.h"
#include "natural_order.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

const QStringList kFields{u"MLD"_s,       u"ID"_s,      u"IMYA"_s,     u"PORODA"_s, u"STATUS"_s,
                          u"STRPOL"_s,    u"VOZRAST"_s, u"KLETKA"_s,   u"CNT"_s,    u"ID_OPER"_s,
                          u"ID_KLETKI"_s, u"OWN"_s,     u"CNTPODSOS"_s};

// The kits with a doe, as SP_DETI_OSTATOK counts them, worked out for her latest
// kindled litter only (the procedure works out every litter of hers before it picks
// the latest one); the batches weaned from fostered-in kits are looked for only
// where kits were fostered in.  The same count, a good deal cheaper over a herd.
// Of two matings of one day the later made counts, as in the herd list, and the
// order walks the descending support index instead of sorting.
const QString kKitsWithDoe =
    u"coalesce((select x.deti - coalesce(x.dead, 0) - coalesce(x.prop, 0)\n"
    "    - coalesce((select sum(kol) from podkid where id_oper_ot = x.id), 0)\n"
    "    - coalesce((select sum(kol) from molodye where id_oper = x.id and flag = 1 and self = 1), "
    "0)\n"
    "    + coalesce((select sum(kol) from podkid where id_oper_k = x.id), 0)\n"
    "    - iif(exists (select 1 from podkid where id_oper_k = x.id),\n"
    "        coalesce((select sum(m.kol) from molodye m\n"
    "          where m.id_pasp_ot = p.id and m.flag = 1 and m.self = 0 and exists\n"
    "            (select 1 from podkid where m.id_oper = podkid.id_oper_ot and podkid.id_oper_k = "
    "x.id)), 0),\n"
    "        0)\n"
    "  from (select first 1 o.id, o.deti, o.dead, o.prop from oper o\n"
    "        where o.id_m = p.id and o.dt2 is not null and o.deti is not null and o.deti > 0\n"
    "        order by o.id_m desc, o.dt_sluch desc, o.id desc) x), 0)"_s;

// The kit count is read only where a list needs it.
QString adultsStatement(bool withKits)
{
    return u"select p.id,\n"
           "  case when p.code is null then p.imya else p.imya || ' (' || p.code || ')' end imya,\n"
           "  porody.poroda, statusy.status, p.pol,\n"
           "  (select sage from sp_age(p.dr, current_date)) vozrast,\n"
           "  kletki.nomer || coalesce(' (' || vid_kletok.vid || ')', '') kletka,\n  "_s +
           (withKits ? u"iif(p.pol = 0, 0, "_s + kKitsWithDoe + u")"_s : u"0"_s) +
           u" cntpodsos\n"
           "from pasporta p\n"
           "  left join porody on porody.id = p.id_poroda\n"
           "  left join statusy on statusy.id = p.id_status\n"
           "  left join kletki on kletki.id = p.id_kletki\n"
           "  left join vid_kletok on vid_kletok.id = kletki.id_vid\n"
           "where p.dt_spis is null"_s;
}

// Every group is summed in one pass over the table, its opening row's fields taken
// along; a join back to the rows would make the engine look up each group, live or not.
const QString kGroupsStatement =
    u"select g.id, g.kol, g.id_oper, g.id_kletki, g.own,\n"
    "  (select sage from sp_age((select dt2 from oper where id = g.id_oper), current_date)) "
    "vozrast,\n"
    "  (select kletki.nomer || coalesce(' (' || vid_kletok.vid || ')', '') from kletki\n"
    "     left join vid_kletok on vid_kletok.id = kletki.id_vid where kletki.id = g.id_kletki) "
    "kletka\n"
    "from (select own, sum(kol) kol, max(iif(flag = 1, id, null)) id,\n"
    "        max(iif(flag = 1, id_oper, null)) id_oper, max(iif(flag = 1, id_kletki, null)) "
    "id_kletki\n"
    "      from molodye group by own\n"
    "      having sum(kol) > 0 and max(iif(flag = 1, id, null)) is not null) g"_s;

QString sexText(const QVariant &pol)
{
    if (!pol.isNull() && pol.toInt() == 0)
        return u"Самец"_s;
    if (!pol.isNull() && pol.toInt() == 1)
        return u"Самка"_s;
    return u"---"_s;
}

} // namespace

Result<RowSet> readHerdCandidates(const DataModule &dm, const CandidateChoice &choice)
{
    RowSet list;
    list.setFields(kFields);
    if (choice.adults) {
        const Result<RowSet> adults = dm.select(adultsStatement(choice.withoutKits));
        if (!adults)
            return adults.status();
        for (int i = 0; i < adults->size(); ++i) {
            const int kits = adults->value(i, u"CNTPODSOS"_s).toInt();
            if (choice.withoutKits && kits != 0)
                continue;
            list.appendRow({0, adults->value(i, u"ID"_s), adults->value(i, u"IMYA"_s),
                            adults->value(i, u"PORODA"_s), adults->value(i, u"STATUS"_s),
                            sexText(adults->value(i, u"POL"_s)), adults->value(i, u"VOZRAST"_s),
                            adults->value(i, u"KLETKA"_s), 1, 0, 0, 0, kits});
        }
    }
    const Result<RowSet> groups = dm.select(kGroupsStatement);
    if (!groups)
        return groups.status();
    const QString none = u"---"_s;
    for (int i = 0; i < groups->size(); ++i) {
        list.appendRow({1, groups->value(i, u"ID"_s), kYoungStockName, none, none, none,
                        groups->value(i, u"VOZRAST"_s), groups->value(i, u"KLETKA"_s),
                        groups->value(i, u"KOL"_s), groups->value(i, u"ID_OPER"_s),
                        groups->value(i, u"ID_KLETKI"_s), groups->value(i, u"OWN"_s), 0});
    }

    // By name, as the lists open; equal names (the groups) newest first.
    QList<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    const int name = list.column(u"IMYA"_s), id = list.column(u"ID"_s);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int byName =
            naturalCompare(list.value(a, name).toString(), list.value(b, name).toString());
        if (byName != 0)
            return byName < 0;
        return list.value(a, id).toInt() > list.value(b, id).toInt();
    });
    RowSet sorted;
    sorted.setFields(kFields);
    for (const int row : std::as_const(order))
        sorted.appendRow(list.row(row));
    return sorted;
}

QString candidateAgeText(const QVariant &ageCode)
{
    const QString code = ageCode.toString().trimmed();
    if (code.contains(u'-'))
        return {};
    return formatAge(code);
}

int ageCodeDays(const QVariant &ageCode)
{
    const QString code = ageCode.toString().trimmed();
    if (code.size() < 5 || code.contains(u'-'))
        return -1;
    bool ok = false;
    const int days = code.mid(4).toInt(&ok);
    return ok ? days : -1;
}

QString groupHasAnimalsSql(const QString &openingRow)
{
    return u"(select sum(m.kol) from molodye m where m.own = %1.own) > 0"_s.arg(openingRow);
}

} // namespace hutch
