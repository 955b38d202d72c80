// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "database/row_set.h"
#include "result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace hutch {

class DataModule;

/** The radio filters of the herd list, numbered as their buttons RB1..RB9. */
namespace herdfilter {
constexpr int kAll = 1;
constexpr int kDoes = 2;
constexpr int kBucks = 3;
constexpr int kMated = 4;
constexpr int kKindled = 5;
constexpr int kBarren = 6;
constexpr int kForSale = 7;
constexpr int kForSlaughter = 8;
constexpr int kRegular = 9;
constexpr int kFirst = kAll;
constexpr int kLast = kRegular;
} // namespace herdfilter

/**
 * The statement of a radio filter (1..9) on a herd view; the statement of
 * "Все" for any other number.
 */
QString herdFilterStatement(int filter, const QString &view = QStringLiteral("v_glavny"));

/** One column the herd list is sorted by. */
struct SortKey
{
    QString field;
    bool descending = false;
    bool operator==(const SortKey &) const = default;
};

/**
 * What the herd list shows: one radio filter, optionally narrowed to some
 * statuses, ordered by the sorted columns and then by the animal's ID, so
 * animals with equal keys keep one order.  Choosing a radio filter drops
 * the status filter; a new status filter replaces the earlier one, so the
 * statement never holds more than one status line.  The list applies it in
 * memory (HerdStore); text() is the same choice as a statement, whose
 * status ids travel as bound parameters.
 */
class HerdQuery
{
public:
    int filter() const { return m_filter; }
    void setFilter(int filter);

    const QList<int> &statusIds() const { return m_statusIds; }
    /** An empty list removes the status filter. */
    void setStatusFilter(const QList<int> &ids);

    const QList<SortKey> &sort() const { return m_sort; }
    /** Fields that are not plain column names are left out. */
    void setSort(const QList<SortKey> &keys);

    /**
     * The statement on a herd view, lines separated by "\n": the filter's
     * statement, the status line, the ORDER BY line; the ids are its
     * parameters.
     */
    QString text(const QString &view = QStringLiteral("v_glavny")) const;
    QVariantList params() const;

private:
    int m_filter = herdfilter::kAll;
    QList<int> m_statusIds;
    QList<SortKey> m_sort{{QStringLiteral("IMYACODE"), false}};
};

/** Every row of the herd list as the query asks, read and ordered by the database. */
Result<RowSet> readHerd(const DataModule &dm, const HerdQuery &query);

/** "Количество кроликов: N (в т.ч. молодняк: M)", N counting the young too. */
QString herdCountLine(qint64 adults, qint64 young);

/** A status some animal of the herd carries, for the status filter. */
struct HerdStatus
{
    int id = 0;
    QString status;
    int sex = 0;
    /** "самец" or "самка". */
    QString sexText;
};

/** The statuses animals in the herd carry, by name. */
Result<QList<HerdStatus>> herdStatuses(const DataModule &dm);

/** The status filter's text: empty, or "(" + ids joined by "," + ")". */
QString statusFilterText(const QList<int> &ids);

/** Herd-list background of a doe being due to kindle (a Windows colour value). */
constexpr int kDueToKindleColour = 0x949CFE;

/** What the colouring rules make of one cell of the herd list. */
struct HerdCellStyle
{
    /** The text to show instead of the value; nothing keeps the value's text. */
    std::optional<QString> text;
    /** Background as a Windows colour value (bytes blue, green, red); nothing keeps the grid's. */
    std::optional<int> background;
    bool redText = false;
    /** The background stays even in a selected row. */
    bool keepWhenSelected = false;
};

/** What the colouring rules depend on besides the row. */
struct HerdPaintContext
{
    /** Option "clrs". */
    int doeColour = 0xDDFFDD;
    /** Option "WaitOkrol". */
    int waitOkrol = 30;
    QDate today = QDate::currentDate();
};

/** The row rule, then the column's rule, for the cell of a field of a herd row. */
HerdCellStyle herdCellStyle(const RowSet &rows, int row, const QString &field,
                            const HerdPaintContext &context);

/** The text of the FLAG column: the last of "На убой", "Пл.продажа", "Штатный" whose bit is set. */
QString herdFlagText(const QVariant &flag);

/**
 * A doe's state as the farmer reads it: the text without the six-digit
 * sort key it starts with ("260814Окрол-14.08.26" gives "Окрол-14.08.26").
 */
QString doeStateText(const QString &stateText);

/**
 * The mating date a doe's state text carries ("yymmddВязка-dd.mm.yy"); an
 * invalid date when the text is no mating.
 */
QDate matingDateOfState(const QString &stateText);

/** The facts of the herd list's current row the action rules depend on. */
struct HerdRowFacts
{
    /** The list has a current row. */
    bool present = false;
    /** POL: 0 buck, 1 doe; nothing when NULL. */
    std::optional<int> sex;
    /** S_O_P; a null QString when NULL. */
    QString breedingState;
    QDate born;
    /** Kits now with the doe (only asked for does). */
    int kitsLeft = 0;
};

/**
 * Reads the facts of a row of the herd list.  The kits are the row's
 * CNTPODSOS, the very count KitsLeft asks the database for, so moving along
 * the list asks the database nothing.
 */
HerdRowFacts herdRowFacts(const RowSet &rows, int row);

/** Which of the herd actions may run. */
struct HerdActionRules
{
    bool passport = false;
    bool mating = false;
    bool kindling = false;
    bool fostering = false;
    bool weaning = false;
    bool writeOff = false;
    bool cageMove = false;
    bool weighing = false;
    bool certificate = false;
    bool massVaccination = false;
    bool statusFilter = false;
    /**
     * Why a breeding action of the current animal may not run, where the
     * rule is the farmer's own (a buck, a doe already mated, too young, no
     * kits); empty while the action may run or no animal is chosen.
     */
    QString matingWhyNot;
    QString kindlingWhyNot;
    QString fosteringWhyNot;
    QString weaningWhyNot;
};

/** The situation of the main window the action rules look at. */
struct HerdListState
{
    bool herdVisible = true;
    bool herdEmpty = true;
    bool youngEmpty = true;
    /** A doe born on or before this date may be mated. */
    QDate doeAgeLimitDate;
};

HerdActionRules herdActionRules(const HerdRowFacts &row, const HerdListState &state);

} // namespace hutch
