// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "herd_list.h"

#include "age_format.h"
#include "data_module.h"
#include "database/sql_script.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

QString herdFilterStatement(int filter)
{
    switch (filter) {
    case herdfilter::kDoes:
        return u"select * from v_glavny where pol = 1"_s;
    case herdfilter::kBucks:
        return u"select * from v_glavny where pol = 0"_s;
    case herdfilter::kMated:
        return u"select * from V_GLAVNY where s_o_p='1'"_s;
    case herdfilter::kKindled:
        return u"select * from V_GLAVNY where s_o_p='2'"_s;
    case herdfilter::kBarren:
        return u"select * from V_GLAVNY where s_o_p='3'"_s;
    case herdfilter::kForSale:
        return u"select * from v_glavny where flag = 2"_s;
    case herdfilter::kForSlaughter:
        return u"select * from v_glavny where flag = 1"_s;
    case herdfilter::kRegular:
        return u"select * from v_glavny where flag = 4"_s;
    default:
        return u"select * from v_glavny"_s;
    }
}

void HerdQuery::setFilter(int filter)
{
    m_filter =
        (filter >= herdfilter::kFirst && filter <= herdfilter::kLast) ? filter : herdfilter::kAll;
    m_statusIds.clear();
}

void HerdQuery::setStatusFilter(const QList<int> &ids)
{
    m_statusIds = ids;
}

void HerdQuery::setSort(const QList<SortKey> &keys)
{
    m_sort.clear();
    for (const SortKey &key : keys) {
        if (isSqlIdentifier(key.field))
            m_sort.append(key);
    }
}

QString HerdQuery::text() const
{
    QStringList lines{herdFilterStatement(m_filter)};
    if (!m_statusIds.isEmpty()) {
        QStringList marks;
        for (qsizetype i = 0; i < m_statusIds.size(); ++i)
            marks.append(u"?"_s);
        const bool narrowed = lines.first().contains(u"where"_s, Qt::CaseInsensitive);
        lines.append((narrowed ? u"and id_status in ("_s : u"where id_status in ("_s) +
                     marks.join(u',') + u")"_s);
    }
    if (!m_sort.isEmpty()) {
        QStringList columns;
        for (const SortKey &key : m_sort)
            columns.append(key.descending ? key.field + u" DESC"_s : key.field);
        lines.append(u"ORDER BY "_s + columns.join(u", "_s));
    }
    return lines.join(u'\n');
}

QVariantList HerdQuery::params() const
{
    QVariantList values;
    for (int id : m_statusIds)
        values.append(id);
    return values;
}

Result<RowSet> readHerd(const DataModule &dm, const HerdQuery &query)
{
    return dm.select(query.text(), query.params());
}

Result<QList<HerdStatus>> herdStatuses(const DataModule &dm)
{
    const Result<RowSet> rows = dm.select(
        u"select * from statusy where id in (select id_status from pasporta where dt_spis is null) "
        "order by status"_s);
    if (!rows)
        return rows.status();
    QList<HerdStatus> statuses;
    for (int i = 0; i < rows->size(); ++i) {
        HerdStatus s;
        s.id = rows->value(i, u"ID"_s).toInt();
        s.status = rows->value(i, u"STATUS"_s).toString();
        s.sex = rows->value(i, u"POL"_s).toInt();
        s.sexText = s.sex == 0 ? u"самец"_s : u"самка"_s;
        statuses.append(s);
    }
    return statuses;
}

QString statusFilterText(const QList<int> &ids)
{
    if (ids.isEmpty())
        return {};
    QStringList parts;
    for (int id : ids)
        parts.append(QString::number(id));
    return u"("_s + parts.join(u',') + u")"_s;
}

QString herdFlagText(const QVariant &flag)
{
    if (isNull(flag))
        return {};
    const int bits = flag.toInt();
    QString text;
    if (bits & 1)
        text = u"На убой"_s;
    if (bits & 2)
        text = u"Пл.продажа"_s;
    if (bits & 4)
        text = u"Штатный"_s;
    return text;
}

QDate matingDateOfState(const QString &stateText)
{
    static const QString marker = u"Вязка-"_s;
    const qsizetype at = stateText.indexOf(marker);
    if (at < 0)
        return {};
    const QString date = stateText.mid(at + marker.size()).trimmed();
    static const QRegularExpression shortDate(u"^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2})$"_s);
    const QRegularExpressionMatch m = shortDate.match(date);
    if (!m.hasMatch())
        return {};
    // The state text carries a two-digit year; the farm's matings are all of this century.
    return QDate(2000 + m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

HerdCellStyle herdCellStyle(const RowSet &rows, int row, const QString &field,
                            const HerdPaintContext &context)
{
    HerdCellStyle style;
    const QVariant pol = rows.value(row, u"POL"_s);
    const bool doe = !isNull(pol) && pol.toInt() == 1;
    if (doe)
        style.background = context.doeColour;

    const QString name = field.toUpper();
    const QVariant value = rows.value(row, name);
    if (name == u"NEXTVAKC"_s) {
        if (!isNull(value) && value.toDate() <= context.today)
            style.redText = true;
    } else if (name == u"VOZRAST"_s) {
        style.text = formatAge(value.toString().trimmed());
        if (*style.text == kAgeError) {
            style.redText = true;
            style.keepWhenSelected = true;
        }
    } else if (name == u"SLUCH_OKROL"_s) {
        if (!isNull(value) && doe) {
            const QString state = value.toString();
            style.text = state.mid(6);
            if (rows.value(row, u"S_O_P"_s).toString().trimmed() == u"1"_s) {
                const QDate mated = matingDateOfState(state);
                if (mated.isValid() && context.today >= mated.addDays(context.waitOkrol - 5)) {
                    style.background = kDueToKindleColour;
                    style.keepWhenSelected = true;
                }
            }
        }
    } else if (name == u"CNTPODSOS"_s) {
        if (value.toString().trimmed() == u"0"_s)
            style.text = QString();
    } else if (name == u"FLAG"_s) {
        if (!isNull(value))
            style.text = herdFlagText(value);
    }
    return style;
}

Result<HerdRowFacts> herdRowFacts(const DataModule &dm, const RowSet &rows, int row)
{
    HerdRowFacts facts;
    if (row < 0 || row >= rows.size())
        return facts;
    facts.present = true;
    const QVariant pol = rows.value(row, u"POL"_s);
    if (!isNull(pol))
        facts.sex = pol.toInt();
    const QVariant state = rows.value(row, u"S_O_P"_s);
    if (!isNull(state))
        facts.breedingState = state.toString().trimmed();
    facts.born = rows.value(row, u"DR"_s).toDate();
    if (facts.sex == 1) {
        const Result<int> left = dm.kitsLeft(rows.value(row, u"ID"_s).toInt());
        if (!left)
            return left.status();
        facts.kitsLeft = *left;
    }
    return facts;
}

HerdActionRules herdActionRules(const HerdRowFacts &row, const HerdListState &state)
{
    HerdActionRules rules;
    const bool present = row.present && !state.herdEmpty;
    const bool doe = present && row.sex == 1;
    const QString &sop = row.breedingState;

    rules.passport = present;
    rules.writeOff = present;
    rules.cageMove = present;
    rules.mating = doe && (sop.isNull() || sop > u"1"_s) && row.born.isValid() &&
                   state.doeAgeLimitDate.isValid() && row.born <= state.doeAgeLimitDate;
    rules.kindling = doe && sop == u"1"_s;
    rules.fostering = doe && row.kitsLeft > 0;
    rules.weaning =
        doe && !sop.isNull() && (sop.startsWith(u'1') || sop.startsWith(u'2')) && row.kitsLeft > 0;
    rules.weighing = state.herdVisible && present;
    rules.certificate = state.herdVisible && present;
    rules.statusFilter = state.herdVisible && present;
    rules.massVaccination = !(state.herdEmpty && state.youngEmpty);
    return rules;
}

} // namespace hutch
