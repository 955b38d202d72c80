// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "herd_graphs.h"

#include "core/data_module.h"
#include "database/row_set.h"

#include <QHash>
#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Reads the herd figures the graphs draw and shapes them for display: today's make-up of the herd
// with its pie slices and percentage labels, the herd's running size per day with a count of
// undated animals, and the growth curves of one animal or one young-stock group with the farm's
// average curve of the same breed and sex beside them. Each read runs one or a few select
// statements through DataModule, passes any failed Result status straight back, and turns the rows
// into the plain structs of the header. A growth read that finds nothing to draw still succeeds,
// carrying a problem text.
constexpr int kBuck = 0;
constexpr int kDoe = 1;
// These are the pol values the queries compare against. kNoSex also stands for a null pol, through
// coalesce(p.pol, 2).
constexpr int kNoSex = 2;

qint64 number(const RowSet &rows, const QString &field)
{
    // An empty result gives 0 instead of reading row 0, so each HerdToday count stays zero when
    // the read returns no row.
    return rows.isEmpty() ? 0 : rows.value(0, field).toLongLong();
}

/** The farm's average weight for each week of age, of one breed and sex (any sex when none). */
Result<GrowthLine> readAverage(const DataModule &dm, const QVariant &breed, std::optional<int> sex)
{
    // Weeks smooth out the days on which few animals were weighed.
    QString sql = u"select datediff(day, p.dr, v.dt) / 7 wk,\n"
                  "  avg(cast(datediff(day, p.dr, v.dt) as double precision)) age,\n"
                  "  avg(cast(v.ves as double precision)) ves\n"
                  "from vesa v join pasporta p on p.id = v.id_pasp\n"
                  "where p.dr is not null and v.dt >= p.dr and v.ves > 0\n"
                  "  and coalesce(p.id_poroda, 0) = ?\n"_s;
    // A null breed binds 0, which matches coalesce(p.id_poroda, 0) = 0, so animals with no breed
    // get an average of their own.
    QVariantList params{breed.isNull() ? 0 : breed.toInt()};
    // With no sex the filter is left out and all sexes are averaged. A value of 2 (kNoSex) selects
    // only animals whose pol is 2 or null.
    if (sex) {
        sql += u"  and coalesce(p.pol, 2) = ?\n"_s;
        params.append(*sex);
    }
    // Rows are grouped by the first column, the week. A weighing 20 days after dr falls in week 20
    // / 7 = 2, and that week's point is the mean age in days and the mean weight of its weighings.
    sql += u"group by 1 order by 1"_s;
    const Result<RowSet> rows = dm.select(sql, params);
    if (!rows)
        return rows.status();
    GrowthLine line;
    // There is one point per week, in week order, and ages and grams grow together so they stay
    // the same length.
    for (int r = 0; r < rows->size(); ++r) {
        line.ages.append(rows->value(r, u"AGE"_s).toDouble());
        line.grams.append(rows->value(r, u"VES"_s).toDouble());
    }
    return line;
}

// Builds the legend label from the breed's name in porody, or a fixed text when there is no breed.
// A sex word is added only for kBuck or kDoe, so kNoSex and no sex add nothing.
QString averageName(const DataModule &dm, const QVariant &breed, std::optional<int> sex)
{
    QStringList what;
    if (!breed.isNull()) {
        const Result<QVariant> name =
            dm.selectValue(u"select poroda from porody where id = ?"_s, {breed});
        // A failed lookup or a blank name adds nothing to the label rather than failing the read.
        if (name && !name->toString().isEmpty())
            what.append(name->toString());
    } else {
        what.append(u"без породы"_s);
    }
    if (sex == kBuck)
        what.append(u"самцы"_s);
    else if (sex == kDoe)
        what.append(u"самки"_s);
    return u"Среднее по ферме ("_s + what.join(u", "_s) + u")"_s;
}

/** Each animal's weighings over its age, named by the animal; animals without a birth date are left
 * out. */
Result<QList<GrowthLine>> readAnimalLines(const DataModule &dm, const QString &animals,
                                          const QVariantList &params)
{
    // `animals` is spliced into the IN list as either a single placeholder or a subquery with its
    // own placeholders, and `params` must match it. Ordering by name, then id, then date keeps
    // each animal's weighings together and in date order.
    const Result<RowSet> rows = dm.select(u"select p.id, p.imya, p.code, p.dr, v.dt, v.ves\n"
                                          "from pasporta p join vesa v on v.id_pasp = p.id\n"
                                          "where p.id in ("_s +
                                              animals +
                                              u") and p.dr is not null and v.dt >= p.dr\n"
                                              "order by p.imya, p.id, v.dt, v.id"_s,
                                          params);
    if (!rows)
        return rows.status();
    QList<GrowthLine> lines;
    int current = -1;
    for (int r = 0; r < rows->size(); ++r) {
        const int id = rows->value(r, u"ID"_s).toInt();
        // A new id opens a new line, so two animals with the same name still get separate lines.
        // current starts at -1 so that the first row always opens one.
        if (id != current) {
            current = id;
            QString name = rows->value(r, u"IMYA"_s).toString();
            const QString code = rows->value(r, u"CODE"_s).toString();
            if (!code.isEmpty())
                name += u" ("_s + code + u")"_s;
            lines.append({name, {}, {}});
        }
        const QDate born = rows->value(r, u"DR"_s).toDate();
        // Age is the number of whole days from dr to the weighing date. Weighings before dr are
        // already excluded by the query.
        lines.last().ages.append(double(born.daysTo(rows->value(r, u"DT"_s).toDate())));
        lines.last().grams.append(rows->value(r, u"VES"_s).toDouble());
    }
    return lines;
}

} // namespace

Result<HerdToday> readHerdToday(const DataModule &dm)
{
    // The herd view's name is spliced in as a table source in two places: once for the sex counts
    // and once for the nursing count.
    const QString herd = dm.herdView();
    // The herd is read once for the sexes and once more, does only, for
    // their kits.  The young stock's sex is its group's, kept on the group's
    // opening row; only groups with animals left are looked up.
    const Result<RowSet> rows = dm.select(
        u"select a.bucks, a.does, a.nosex, y.young, y.youngbucks, y.youngdoes,\n"
        "  (select coalesce(sum(cntpodsos), 0) from "_s +
        herd +
        u" where pol = 1) nursing\n"
        "from (select coalesce(sum(iif(pol = 0, 1, 0)), 0) bucks,\n"
        "        coalesce(sum(iif(pol = 1, 1, 0)), 0) does,\n"
        "        coalesce(sum(iif(pol = 0 or pol = 1, 0, 1)), 0) nosex\n"
        "      from "_s +
        herd +
        u") a\n"
        "  cross join (select coalesce(sum(g.kol), 0) young,\n"
        "        coalesce(sum(iif(o.pol = 0, g.kol, 0)), 0) youngbucks,\n"
        "        coalesce(sum(iif(o.pol = 1, g.kol, 0)), 0) youngdoes\n"
        "      from (select own, sum(kol) kol from molodye group by own having sum(kol) <> 0) g\n"
        "        left join molodye o on o.id = g.own) y"_s);
    if (!rows)
        return rows.status();
    HerdToday today;
    // The seven counts come from the single row of the cross join; number() reads each one by its
    // column name.
    today.bucks = number(*rows, u"BUCKS"_s);
    today.does = number(*rows, u"DOES"_s);
    today.noSex = number(*rows, u"NOSEX"_s);
    today.young = number(*rows, u"YOUNG"_s);
    today.youngBucks = number(*rows, u"YOUNGBUCKS"_s);
    today.youngDoes = number(*rows, u"YOUNGDOES"_s);
    today.nursing = number(*rows, u"NURSING"_s);
    return today;
}

QList<PieSlice> herdSlices(const HerdToday &herd)
{
    QList<PieSlice> slices;
    // Zero and negative values are dropped, so no empty slice is drawn and an empty herd gives an
    // empty list.
    auto add = [&slices](const QString &label, qint64 value) {
        if (value > 0)
            slices.append({label, value});
    };
    add(u"Самки"_s, herd.does);
    add(u"Самцы"_s, herd.bucks);
    add(u"Без пола"_s, herd.noSex);
    if (herd.young > 0) {
        // Young stock is split only when both marked sexes are present, and the unmarked rest is
        // young minus both. Example: young 10, youngBucks 4 and youngDoes 3 give slices of 4, 3
        // and 3. With youngBucks 4 and youngDoes 0, a single slice of 10 is shown instead.
        if (herd.youngBucks > 0 && herd.youngDoes > 0) {
            add(u"Молодняк (самцы)"_s, herd.youngBucks);
            add(u"Молодняк (самки)"_s, herd.youngDoes);
            add(u"Молодняк (неопр.)"_s, herd.young - herd.youngBucks - herd.youngDoes);
        } else {
            add(u"Молодняк"_s, herd.young);
        }
    }
    add(u"Подсосные"_s, herd.nursing);
    return slices;
}

QString percentText(qint64 value, qint64 total)
{
    // A zero or negative total gives "0%" and never divides by it.
    if (total <= 0)
        return u"0%"_s;
    // Rounds the share to two decimals. For 6 of 17: 10000 × 6 / 17 = 3529.41, rounded to 3529,
    // divided by 100 gives 35.29, which prints as "35,29".
    const double share = std::round(10000.0 * double(value) / double(total)) / 100;
    QString text = QLocale(QLocale::Russian, QLocale::Russia).toString(share, 'f', 2);
    // "##0.##": no trailing zeros, no lone comma.
    while (text.endsWith(u'0') && text.contains(u','))
        text.chop(1);
    // For 1 of 2 the text is "50,00". The loop strips it to "50," and this step drops the comma,
    // giving "50". The comma test in the loop keeps "100" from losing its zeros.
    if (text.endsWith(u','))
        text.chop(1);
    return text + u"%"_s;
}

Result<HerdOverTime> readHerdOverTime(const DataModule &dm)
{
    // Every animal enters once (+1) and, when written off, leaves once (-1);
    // "union all" keeps a birth and an arrival of the same day apart, and an
    // animal whose entry has no date is left out whole, write-off included,
    // so that it cannot pull the totals below the herd.
    const Result<RowSet> rows =
        dm.select(u"select e.dt, e.pol, sum(e.cnt) cnt\n"
                  "from (\n"
                  "  select iif(p.id_privoz > 0, coalesce(pr.dt, p.dr), p.dr) dt,\n"
                  "    coalesce(p.pol, 2) pol, 1 cnt\n"
                  "  from pasporta p left join privoz pr on pr.id = p.id_privoz\n"
                  "  union all\n"
                  "  select p.dt_spis, coalesce(p.pol, 2), -1\n"
                  "  from pasporta p left join privoz pr on pr.id = p.id_privoz\n"
                  "  where p.dt_spis is not null\n"
                  "    and iif(p.id_privoz > 0, coalesce(pr.dt, p.dr), p.dr) is not null\n"
                  ") e\n"
                  "group by e.dt, e.pol\n"
                  "order by e.dt"_s);
    if (!rows)
        return rows.status();
    HerdOverTime series;
    // The three totals run over all rows in date order, and each point records their values after
    // that date.
    qint64 all = 0;
    qint64 does = 0;
    qint64 bucks = 0;
    // Rows come one per date and sex, so a date can have several rows: the first appends a point
    // and the rest overwrite it. Example from zero totals: pol 1 with +3, then pol 0 with +2 on
    // the same date, give one point with all 5, does 3 and bucks 2.
    for (int r = 0; r < rows->size(); ++r) {
        const QVariant dt = rows->value(r, u"DT"_s);
        const int sex = rows->value(r, u"POL"_s).toInt();
        const qint64 count = rows->value(r, u"CNT"_s).toLongLong();
        // Only the entry branch can give a null date, and only when neither an arrival date nor dr
        // is known. Such counts go to undated and never reach the running totals.
        if (dt.isNull()) {
            series.undated += count;
            continue;
        }
        const QDate date = dt.toDate();
        all += count;
        // Animals whose pol is 2 or null change only the all total.
        if (sex == kDoe)
            does += count;
        else if (sex == kBuck)
            bucks += count;
        if (series.dates.isEmpty() || series.dates.last() != date) {
            series.dates.append(date);
            series.all.append(all);
            series.does.append(does);
            series.bucks.append(bucks);
        } else {
            series.all.last() = all;
            series.does.last() = does;
            series.bucks.last() = bucks;
        }
    }
    return series;
}

QString undatedNote(qint64 undated)
{
    // A count of zero or less gives an empty string, so no note is shown.
    if (undated <= 0)
        return {};
    return u"Не показаны на графике животные без даты рождения и привоза: "_s +
           QLocale(QLocale::Russian, QLocale::Russia).toString(undated);
}

namespace {

// The farm's curve for the same breed and sex goes beside every growth curve.
Result<Growth> withAverage(const DataModule &dm, Growth growth, const QVariant &breed,
                           std::optional<int> sex)
{
    // A failed average read fails the whole growth read, even though the animal lines were already
    // read.
    Result<GrowthLine> average = readAverage(dm, breed, sex);
    if (!average)
        return average.status();
    growth.average = *average;
    // The name is set after the line is copied, because readAverage leaves it empty.
    growth.average.name = averageName(dm, breed, sex);
    return growth;
}

} // namespace

// The checks run in order: the animal exists, it has a dr, and it has weighings. Each miss returns
// success with a problem text and no average.
Result<Growth> readAnimalGrowth(const DataModule &dm, int passportId)
{
    const Result<RowSet> animal =
        dm.select(u"select imya, dr, id_poroda, pol from pasporta where id = ?"_s, {passportId});
    if (!animal)
        return animal.status();
    Growth growth;
    if (animal->isEmpty()) {
        growth.problem = u"Животное не найдено."_s;
        return growth;
    }
    if (animal->value(0, u"DR"_s).isNull()) {
        growth.problem = u"У животного не указана дата рождения: возраст при взвешиваниях "
                         "неизвестен."_s;
        return growth;
    }
    // A single placeholder puts the one passport id into readAnimalLines' IN list.
    Result<QList<GrowthLine>> lines = readAnimalLines(dm, u"?"_s, {passportId});
    if (!lines)
        return lines.status();
    growth.animals = *lines;
    if (growth.animals.isEmpty()) {
        growth.problem = u"Животное ещё не взвешивали."_s;
        return growth;
    }
    const QVariant breed = animal->value(0, u"ID_PORODA"_s);
    const QVariant sexValue = animal->value(0, u"POL"_s);
    // A null pol is passed as kNoSex, so the average covers animals whose pol is 2 or unset and
    // its label carries no sex word.
    return withAverage(dm, std::move(growth), breed, sexValue.isNull() ? kNoSex : sexValue.toInt());
}

Result<Growth> readGroupGrowth(const DataModule &dm, int groupId)
{
    const Result<RowSet> group =
        dm.select(u"select id_poroda, pol from molodye where id = ?"_s, {groupId});
    if (!group)
        return group.status();
    Growth growth;
    if (group->isEmpty()) {
        growth.problem = u"Группа молодняка не найдена."_s;
        return growth;
    }
    // Only this group's rows (own) with flag 2 and a non-null id_pasp give animals, and their
    // passports' weighings are read as lines.
    Result<QList<GrowthLine>> lines = readAnimalLines(
        dm, u"select id_pasp from molodye where own = ? and flag = 2 and id_pasp is not null"_s,
        {groupId});
    if (!lines)
        return lines.status();
    growth.animals = *lines;
    if (growth.animals.isEmpty()) {
        growth.problem = u"Животных этой группы ещё не взвешивали: взвешивают животных, "
                         "получивших паспорт."_s;
        return growth;
    }
    const QVariant breed = group->value(0, u"ID_PORODA"_s);
    const QVariant sexValue = group->value(0, u"POL"_s);
    // Only a group marked 0 or 1 narrows the average by sex. Any other value, or null, leaves sex
    // empty, so the average takes every sex of the breed.
    std::optional<int> sex;
    if (!sexValue.isNull() && (sexValue.toInt() == kBuck || sexValue.toInt() == kDoe))
        sex = sexValue.toInt();
    return withAverage(dm, std::move(growth), breed, sex);
}

} // namespace hutch
