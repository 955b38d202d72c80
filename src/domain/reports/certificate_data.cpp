// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "reports/certificate_data.h"

#include "core/age_format.h"
#include "core/data_module.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Used both for the arrival date in the birthplace and for each vaccination date.
constexpr auto kDateFormat = "dd.MM.yyyy";

// A NULL, such as a sum over no rows, prints "---". With zeroIsNothing a 0 also prints "---", so 0
// kits prints "0" but 0 kindlings prints "---".
QString countText(const QVariant &value, bool zeroIsNothing)
{
    if (value.isNull())
        return u"---"_s;
    const qlonglong n = value.toLongLong();
    if (zeroIsNothing && n == 0)
        return u"---"_s;
    return QString::number(n);
}

// NULL keeps the weight absent, which is different from a weight of 0.
std::optional<int> weightOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

// Sex 1 counts the animal as a doe through id_m, and sex 0 as a buck through id_f. Any other code
// gives "---" kits and leaves the other counts empty. For a doe, kindlings count operations with
// dt2 set and more than zero kits, and weaned sums young-stock kol flagged 1 over her litters.
Result<OffspringCounts> readCounts(const DataModule &dm, int id, int sex)
{
    OffspringCounts counts;
    if (sex == 1) {
        // All three subqueries read from the single row of rdb$database, so one round trip gives
        // every number. Each placeholder takes the same id.
        const Result<RowSet> rows = dm.select(
            u"select (select sum(deti) from oper where id_m = ?) d, "
            "(select count(id) from oper where id_m = ? and dt2 is not null and deti > 0) cnt, "
            // Litter by litter through the young stock's index: "id_oper in (...)" or a join
            // makes the engine read every young-stock row of the farm.
            "(select sum(x.k) from (select (select sum(m.kol) from molodye m "
            "where m.id_oper = o.id and m.flag = 1) k from oper o where o.id_m = ?) x) k "
            "from rdb$database"_s,
            {id, id, id});
        if (!rows)
            return rows.status();
        // Kits and weaned print 0 as "0"; only kindlings print a 0 as "---".
        counts.kits = countText(rows->value(0, 0), false);
        counts.kindlings = countText(rows->value(0, 1), true);
        counts.weaned = countText(rows->value(0, 2), false);
    } else if (sex == 0) {
        const Result<RowSet> rows =
            dm.select(u"select (select sum(deti) from oper where id_f = ?) d, "
                      "(select count(id) from oper where id_f = ?) cnt from rdb$database"_s,
                      {id, id});
        if (!rows)
            return rows.status();
        counts.kits = countText(rows->value(0, 0), false);
        counts.matings = countText(rows->value(0, 1), true);
    } else {
        counts.kits = u"---"_s;
    }
    return counts;
}

/** The ancestor's row and its parents' ids; not recorded when the id is unset or the passport gone. */
Result<Ancestor> readAncestor(const DataModule &dm, const QVariant &idValue, int sexAsParent,
                              std::pair<QVariant, QVariant> *parents)
{
    Ancestor a;
    // The parent ids are cleared first, so they stay empty on every early return: unknown id,
    // missing passport or failed query.
    if (parents)
        *parents = {};
    // A NULL or non-positive id means the ancestor is not known.
    if (idValue.isNull() || idValue.toInt() <= 0)
        return a;
    // Reads PASPORTA itself rather than the herd view. The age comes from sp_age against the
    // current date, and the weight is the newest vesa row.
    const Result<RowSet> rows = dm.select(
        u"select p.ID, p.IMYA, p.POL, p.DR, p.ID_F, p.ID_M, p.BONITIROVKA, porody.PORODA, "
        "(select sage from sp_age(p.dr, current_date)) as VOZRAST, "
        "(select first 1 ves from vesa where id_pasp = p.id order by dt desc) as LASTVES "
        "from pasporta p left join porody on porody.id = p.id_poroda where p.ID = ?"_s,
        {idValue.toInt()});
    if (!rows)
        return rows.status();
    // A missing passport gives an unrecorded ancestor, not a failure.
    if (rows->isEmpty())
        return a;
    const RowSet &r = *rows;
    a.recorded = true;
    a.id = idValue.toInt();
    a.name = r.value(0, u"IMYA"_s).toString();
    a.breed = r.value(0, u"PORODA"_s).toString();
    a.born = r.value(0, u"DR"_s).toDate();
    // The age text is filled only when a birth date was read, so an unknown birth leaves it empty.
    if (a.born.isValid())
        a.age = formatAge(r.value(0, u"VOZRAST"_s).toString());
    a.weight = weightOf(r.value(0, u"LASTVES"_s));
    a.grades = gradesOf(r.value(0, u"BONITIROVKA"_s));
    // The counts follow the place in the pedigree: a mother is counted as a doe.
    const Result<OffspringCounts> counts = readCounts(dm, a.id, sexAsParent);
    if (!counts)
        return counts.status();
    a.counts = *counts;
    // The pair is (mother, father), taken from (ID_M, ID_F).
    if (parents)
        *parents = {r.value(0, u"ID_M"_s), r.value(0, u"ID_F"_s)};
    return a;
}

} // namespace

// Splits on commas, trims each item and keeps at most four. For example " 5, 4 ,5,4,3" gives 5, 4,
// 5, 4. An empty item stays: "5,,4" gives 5, "", 4.
std::optional<QStringList> gradesOf(const QVariant &grading)
{
    if (grading.isNull() || grading.toString().trimmed().isEmpty())
        return std::nullopt;
    QStringList grades = grading.toString().split(u',');
    for (QString &g : grades)
        g = g.trimmed();
    return grades.mid(0, 4);
}

// The animal is read through dm.herdView(), so an id outside that view fails. After it come the
// birthplace, its own counts, two parents, four grandparents and the vaccinations. The first
// failed query stops the whole read and returns its status.
Result<CertificateData> readCertificateData(const DataModule &dm, int animalId)
{
    const Result<RowSet> rows = dm.select(
        u"select v.ID, v.POL, v.PORODA, v.ID_PRIVOZ, v.DR, v.VOZRAST, v.IMYA, v.LASTVES, "
        "v.BONITIROVKA, v.ID_M, v.ID_F from "_s
            + dm.herdView() + u" v where v.ID = ?"_s,
        {animalId});
    if (!rows)
        return rows.status();
    if (rows->isEmpty())
        return Status::failure(u"Животного нет в стаде: возможно, оно списано или удалено."_s);
    const RowSet &r = *rows;
    CertificateData c;
    c.id = animalId;
    // A NULL POL becomes 2, which readCounts treats as neither sex.
    c.sex = r.value(0, u"POL"_s).isNull() ? 2 : r.value(0, u"POL"_s).toInt();
    c.breed = r.value(0, u"PORODA"_s).toString();
    c.born = r.value(0, u"DR"_s).toDate();
    c.age = formatAge(r.value(0, u"VOZRAST"_s).toString());
    c.name = r.value(0, u"IMYA"_s).toString();
    c.weight = weightOf(r.value(0, u"LASTVES"_s));
    c.grades = gradesOf(r.value(0, u"BONITIROVKA"_s));

    const QVariant arrival = r.value(0, u"ID_PRIVOZ"_s);
    // A NULL or 0 arrival means born on the farm. If the arrival row is not found, birthplace
    // stays empty.
    if (arrival.isNull() || arrival.toInt() == 0) {
        c.birthplace = u"ферма"_s;
    } else {
        const Result<RowSet> origin =
            dm.select(u"select privoz.dt, zony.zona from privoz join zony on zony.id = "
                      "privoz.id_zona where privoz.id = ?"_s,
                      {arrival.toInt()});
        if (!origin)
            return origin.status();
        if (!origin->isEmpty())
            c.birthplace = origin->value(0, 1).toString() + u" ("_s
                           + origin->value(0, 0).toDate().toString(QLatin1StringView(kDateFormat))
                           + u")"_s;
    }

    const Result<OffspringCounts> counts = readCounts(dm, animalId, c.sex);
    if (!counts)
        return counts.status();
    c.counts = *counts;

    std::pair<QVariant, QVariant> motherParents;
    std::pair<QVariant, QVariant> fatherParents;
    // The mother is counted as a doe (1) and the father as a buck (0), whatever their own POL.
    // Their parent ids are kept for the grandparent reads.
    Result<Ancestor> mother = readAncestor(dm, r.value(0, u"ID_M"_s), 1, &motherParents);
    if (!mother)
        return mother.status();
    c.mother = *mother;
    Result<Ancestor> father = readAncestor(dm, r.value(0, u"ID_F"_s), 0, &fatherParents);
    if (!father)
        return father.status();
    c.father = *father;
    // The first of each pair is a mother (1) and the second a father (0). A parent that was not
    // recorded left empty ids, so both of its grandparents read as not recorded.
    const std::array<std::pair<QVariant, int>, 4> grand{
        std::pair{motherParents.first, 1}, std::pair{motherParents.second, 0},
        std::pair{fatherParents.first, 1}, std::pair{fatherParents.second, 0}};
    for (int i = 0; i < 4; ++i) {
        const Result<Ancestor> g = readAncestor(dm, grand[i].first, grand[i].second, nullptr);
        if (!g)
            return g.status();
        c.grandparents[i] = *g;
    }

    // Only vaccinations tied to the passport alone are printed. Those linked to an operation or to
    // young stock are left out.
    const Result<RowSet> vaccinations = dm.select(
        u"select vakcinacii.DT, vakciny.VAKCINA from vakcinacii join vakciny on vakciny.id = "
        "vakcinacii.id_vakcina where vakcinacii.ID_PASP = ? and id_oper is null and id_molod is "
        "null order by vakcinacii.DT desc"_s,
        {animalId});
    if (!vaccinations)
        return vaccinations.status();
    // Each item starts with a space and ends with a semicolon, ready to be joined as printed.
    for (int i = 0; i < vaccinations->size(); ++i)
        c.vaccinations.append(u" "_s
                              + vaccinations->value(i, 0).toDate().toString(
                                  QLatin1StringView(kDateFormat))
                              + u" - "_s + vaccinations->value(i, 1).toString() + u";"_s);
    return c;
}

} // namespace hutch
