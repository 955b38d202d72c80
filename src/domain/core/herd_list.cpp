// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "herd_list.h"

#include "age_format.h"
#include "data_module.h"
#include "database/sql_script.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// A value never set, such as a column the row set lacks, counts the same as an SQL NULL.
bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

QString herdFilterStatement(int filter, const QString &view)
{
    // kAll and any number outside the cases leave the condition empty, so the whole view is
    // selected with no where clause.
    QString condition;
    switch (filter) {
    case herdfilter::kDoes:
        condition = u"pol = 1"_s;
        break;
    case herdfilter::kBucks:
        condition = u"pol = 0"_s;
        break;
    case herdfilter::kMated:
        condition = u"s_o_p='1'"_s;
        break;
    case herdfilter::kKindled:
        condition = u"s_o_p='2'"_s;
        break;
    case herdfilter::kBarren:
        condition = u"s_o_p='3'"_s;
        break;
    // FLAG is matched by equality, so a FLAG of 3 passes neither kForSale nor kForSlaughter.
    case herdfilter::kForSale:
        condition = u"flag = 2"_s;
        break;
    case herdfilter::kForSlaughter:
        condition = u"flag = 1"_s;
        break;
    case herdfilter::kRegular:
        condition = u"flag = 4"_s;
        break;
    default:
        break;
    }
    const QString statement = u"select * from "_s + view;
    return condition.isEmpty() ? statement : statement + u" where "_s + condition;
}

void HerdQuery::setFilter(int filter)
{
    // Numbers outside kFirst..kLast fall back to kAll: 0 or 12 both become 1.
    m_filter =
        (filter >= herdfilter::kFirst && filter <= herdfilter::kLast) ? filter : herdfilter::kAll;
    // A new radio filter drops the status narrowing until setStatusFilter() is called again.
    m_statusIds.clear();
}

void HerdQuery::setStatusFilter(const QList<int> &ids)
{
    m_statusIds = ids;
}

void HerdQuery::setSort(const QList<SortKey> &keys)
{
    // Field names go straight into the ORDER BY text, so any that fails isSqlIdentifier() is
    // dropped without error.
    m_sort.clear();
    for (const SortKey &key : keys) {
        if (isSqlIdentifier(key.field))
            m_sort.append(key);
    }
}

QString HerdQuery::text(const QString &view) const
{
    QStringList lines{herdFilterStatement(m_filter, view)};
    if (!m_statusIds.isEmpty()) {
        QStringList marks;
        for (qsizetype i = 0; i < m_statusIds.size(); ++i)
            marks.append(u"?"_s);
        // A where exists only when the radio filter added a condition, so the status test either
        // joins it with and or opens its own where; three ids give "in (?,?,?)".
        const bool narrowed = lines.first().contains(u"where"_s, Qt::CaseInsensitive);
        lines.append((narrowed ? u"and id_status in ("_s : u"where id_status in ("_s) +
                     marks.join(u',') + u")"_s);
    }
    QStringList columns;
    bool byId = false;
    for (const SortKey &key : m_sort) {
        columns.append(key.descending ? key.field + u" DESC"_s : key.field);
        byId = byId || key.field.compare(u"ID"_s, Qt::CaseInsensitive) == 0;
    }
    // ID closes the order unless a key already names it in any case, so equal keys keep one fixed
    // order; the default sort gives "ORDER BY IMYACODE, ID".
    if (!byId)
        columns.append(u"ID"_s);
    lines.append(u"ORDER BY "_s + columns.join(u", "_s));
    return lines.join(u'\n');
}

QVariantList HerdQuery::params() const
{
    // Values follow the ? marks text() writes, one per status id and in the same order.
    QVariantList values;
    for (int id : m_statusIds)
        values.append(id);
    return values;
}

Result<RowSet> readHerd(const DataModule &dm, const HerdQuery &query)
{
    return dm.select(query.text(dm.herdView()), query.params());
}

QString herdCountLine(qint64 adults, qint64 young)
{
    // herdCountLine(10, 4) reads "Количество кроликов: 14 (в т.ч. молодняк: 4)".
    return u"Количество кроликов: "_s + QString::number(adults + young) + u" (в т.ч. молодняк: "_s +
           QString::number(young) + u")"_s;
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
        // Only 0 reads "самец", so a NULL POL, which toInt() turns into 0, reads "самец" too, and
        // every other value reads "самка".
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
    // Each set bit overwrites the text of the lower one, so 3 gives "Пл.продажа", 5 or 7 give
    // "Штатный", and 0 or higher bits alone give an empty text.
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

QString doeStateText(const QString &stateText)
{
    // The key is the date as yymmdd; a text without one is shown whole.
    const QStringView key = QStringView(stateText).left(6);
    // Keyed only when the first six characters are all digits; a shorter text or one like "Холост"
    // comes back whole.
    const bool keyed = key.size() == 6 &&
                       std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); });
    return keyed ? stateText.mid(6) : stateText;
}

QDate matingDateOfState(const QString &stateText)
{
    static const QString marker = u"Вязка-"_s;
    const qsizetype at = stateText.indexOf(marker);
    if (at < 0)
        return {};
    const QString date = stateText.mid(at + marker.size()).trimmed();
    // Day and month take one or two digits, the year exactly two; trailing text fails the match,
    // and an impossible day or month gives an invalid QDate.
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
    // The row rule comes first: every cell of a doe gets the doe colour, which a column rule below
    // may replace.
    HerdCellStyle style;
    const QVariant pol = rows.value(row, u"POL"_s);
    const bool doe = !isNull(pol) && pol.toInt() == 1;
    if (doe)
        style.background = context.doeColour;

    const QVariant value = rows.value(row, field);
    auto is = [&field](QStringView name) { return field.compare(name, Qt::CaseInsensitive) == 0; };
    if (is(u"NEXTVAKC")) {
        // A vaccination dated today or earlier is overdue; a NULL date is never red.
        if (!isNull(value) && value.toDate() <= context.today)
            style.redText = true;
    } else if (is(u"VOZRAST")) {
        style.text = formatAge(value.toString().trimmed());
        // A bad age code stays red even in a selected row.
        if (*style.text == kAgeError) {
            style.redText = true;
            style.keepWhenSelected = true;
        }
    } else if (is(u"SLUCH_OKROL")) {
        if (!isNull(value) && doe) {
            const QString state = value.toString();
            style.text = doeStateText(state);
            if (rows.value(row, u"S_O_P"_s).toString().trimmed() == u"1"_s) {
                const QDate mated = matingDateOfState(state);
                // Due from waitOkrol - 5 days after mating: with the default 30, from the 25th day
                // on, while S_O_P is still 1.
                if (mated.isValid() && context.today >= mated.addDays(context.waitOkrol - 5)) {
                    style.background = kDueToKindleColour;
                    style.keepWhenSelected = true;
                }
            }
        }
    } else if (is(u"CNTPODSOS")) {
        // A zero kit count is blanked so only does with kits show a number.
        if (value.toString().trimmed() == u"0"_s)
            style.text = QString();
    } else if (is(u"FLAG")) {
        if (!isNull(value))
            style.text = herdFlagText(value);
    }
    return style;
}

HerdRowFacts herdRowFacts(const RowSet &rows, int row)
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
    // Kits are read only for does; for anyone else kitsLeft stays 0.
    if (facts.sex == 1)
        facts.kitsLeft = rows.value(row, u"CNTPODSOS"_s).toInt();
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
    // S_O_P compares as text: NULL, "2" or "3" allow mating, "0" or "1" do not; the birth date
    // must also be valid and no later than a valid age limit date.
    rules.mating = doe && (sop.isNull() || sop > u"1"_s) && row.born.isValid() &&
                   state.doeAgeLimitDate.isValid() && row.born <= state.doeAgeLimitDate;
    rules.kindling = doe && sop == u"1"_s;
    rules.fostering = doe && row.kitsLeft > 0;
    // Weaning needs a state starting with 1 or 2 plus kits; fostering needs the kits alone.
    rules.weaning =
        doe && !sop.isNull() && (sop.startsWith(u'1') || sop.startsWith(u'2')) && row.kitsLeft > 0;
    rules.weighing = state.herdVisible && present;
    rules.certificate = state.herdVisible && present;
    rules.statusFilter = state.herdVisible && present;
    rules.massVaccination = !(state.herdEmpty && state.youngEmpty);

    if (!present)
        return rules;
    if (!doe) {
        const QString notDoe = u"Это не самка: выберите в таблице самку"_s;
        rules.matingWhyNot = rules.kindlingWhyNot = rules.fosteringWhyNot = rules.weaningWhyNot =
            notDoe;
        return rules;
    }
    // The first fitting reason is kept; when the age limit date is invalid, mating is refused with
    // an empty reason.
    if (!rules.mating) {
        if (sop == u"1"_s)
            rules.matingWhyNot = u"Самка уже покрыта: сначала отметьте окрол или прохолост"_s;
        else if (!row.born.isValid())
            rules.matingWhyNot = u"У самки не указана дата рождения: укажите её в паспорте"_s;
        else if (state.doeAgeLimitDate.isValid())
            rules.matingWhyNot = u"Самка слишком молода для вязки: допускаются самки, родившиеся "
                                 "не позже %1 (возраст задаётся в окне «Настройка»)"_s.arg(
                                     state.doeAgeLimitDate.toString(u"dd.MM.yyyy"_s));
    }
    if (!rules.kindling)
        rules.kindlingWhyNot = u"Самка не покрыта: окрол или прохолост отмечают после вязки"_s;
    // No kits gives fostering and weaning one reason; with kits, only weaning can still be
    // refused, by the breeding state.
    if (row.kitsLeft <= 0) {
        rules.fosteringWhyNot = u"У самки нет подсосных"_s;
        rules.weaningWhyNot = rules.fosteringWhyNot;
    } else if (!rules.weaning) {
        rules.weaningWhyNot = u"Подсосных отсаживают после вязки или окрола самки"_s;
    }
    return rules;
}

} // namespace hutch
