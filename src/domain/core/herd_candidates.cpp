// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "herd_candidates.h"

#include "age_format.h"
#include "data_module.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

const QStringList kFields{u"MLD"_s,       u"ID"_s,      u"IMYA"_s,     u"PORODA"_s, u"STATUS"_s,
                          u"STRPOL"_s,    u"VOZRAST"_s, u"KLETKA"_s,   u"CNT"_s,    u"ID_OPER"_s,
                          u"ID_KLETKI"_s, u"OWN"_s,     u"CNTPODSOS"_s};

// The kit count runs a procedure per doe, so it is read only where a list needs it.
QString adultsStatement(bool withKits)
{
    return u"select p.id,\n"
           "  case when p.code is null then p.imya else p.imya || ' (' || p.code || ')' end imya,\n"
           "  porody.poroda, statusy.status, p.pol,\n"
           "  (select sage from sp_age(p.dr, current_date)) vozrast,\n"
           "  kletki.nomer || coalesce(' (' || vid_kletok.vid || ')', '') kletka,\n"_s +
           (withKits
                ? u"  iif(p.pol = 0, 0, (select ostatok from sp_deti_ostatok(p.id))) cntpodsos\n"_s
                : u"  0 cntpodsos\n"_s) +
           u"from pasporta p\n"
           "  left join porody on porody.id = p.id_poroda\n"
           "  left join statusy on statusy.id = p.id_status\n"
           "  left join kletki on kletki.id = p.id_kletki\n"
           "  left join vid_kletok on vid_kletok.id = kletki.id_vid\n"
           "where p.dt_spis is null"_s;
}

// Group sizes are summed once over the whole table rather than once per group.
const QString kGroupsStatement =
    u"select ml.id, g.kol, ml.id_oper, ml.id_kletki, ml.own,\n"
    "  (select sage from sp_age(o.dt2, current_date)) vozrast,\n"
    "  kletki.nomer || coalesce(' (' || vid_kletok.vid || ')', '') kletka\n"
    "from (select own, sum(kol) kol from molodye group by own having sum(kol) > 0) g\n"
    "  join molodye ml on ml.own = g.own and ml.flag = 1\n"
    "  join oper o on o.id = ml.id_oper\n"
    "  left join kletki on kletki.id = ml.id_kletki\n"
    "  left join vid_kletok on vid_kletok.id = kletki.id_vid"_s;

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

    // By name, as the lists open; equal names keep the order of their ids.
    QList<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    const int name = list.column(u"IMYA"_s), id = list.column(u"ID"_s);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int byName = list.value(a, name).toString().compare(list.value(b, name).toString(),
                                                                  Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return list.value(a, id).toInt() < list.value(b, id).toInt();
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

QString groupHasAnimalsSql(const QString &groupIdSql)
{
    return u"(select sum(m.kol) from molodye opening join molodye m on m.own = opening.own "
           "where opening.id = %1) > 0"_s.arg(groupIdSql);
}

} // namespace hutch
