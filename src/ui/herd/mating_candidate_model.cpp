// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "mating_candidate_model.h"

#include "core/age_format.h"
#include "core/natural_order.h"

#include <QColor>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// These are background colours: fuchsia for a breed other than the doe's, red for a relative's
// generation.
const QColor kFuchsia(255, 0, 255);
const QColor kRed(255, 0, 0);

/** A value that orders the column as the farmer reads it. */
QVariant sortKey(const MatingCandidate &c, int column)
{
    // Names, breeds and statuses compare without regard to case. Numbers compare as they are.
    switch (column) {
    case MatingCandidateModel::Name:
        return c.name.toLower();
    case MatingCandidateModel::Age:
        // The older, the earlier born.
        return c.born.isValid() ? -c.born.toJulianDay() : LLONG_MIN;
    case MatingCandidateModel::Breed:
        return c.breed.toLower();
    case MatingCandidateModel::Status:
        return c.status.toLower();
    case MatingCandidateModel::Matings:
        return c.matings;
    case MatingCandidateModel::Kits:
        // Bucks without a kits count sort below those with 0.
        return c.kits.value_or(-1);
    case MatingCandidateModel::Generation:
        // An unrelated buck is the most distant of all.
        return c.generation > 0 ? c.generation : INT_MAX;
    default:
        // The coefficient column, the only one not listed above, sorts by kinship.
        return c.kinship;
    }
}

// Two strings use natural order, so "Buck 2" comes before "Buck 10". Other pairs use
// QVariant::compare, and a pair it cannot order counts as not less.
bool less(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return naturalCompare(a.toString(), b.toString()) < 0;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace

// The sort runs inside the reset, so views never see the rows unsorted.
void MatingCandidateModel::setCandidates(QList<MatingCandidate> candidates)
{
    beginResetModel();
    m_rows = std::move(candidates);
    sortRows();
    endResetModel();
}

// A linear scan, used by sort to find each buck again after his row moves.
int MatingCandidateModel::rowOf(int buckId) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).id == buckId)
            return row;
    return -1;
}

int MatingCandidateModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MatingCandidateModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MatingCandidateModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const MatingCandidate &c = m_rows.at(index.row());
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        switch (column) {
        case Name:
            return c.name;
        case Age:
            return formatAge(c.ageCode);
        case Breed:
            return c.breed;
        case Status:
            return c.status;
        case Matings:
            return c.matings;
        case Kits:
            // A missing kits count shows as an empty cell, not 0.
            return c.kits ? QVariant(*c.kits) : QVariant();
        case Generation:
            return generationText(c.generation);
        default:
            return coefficientText(c.kinship);
        }
    }
    if (role == Qt::BackgroundRole) {
        // When the doe's breed is unset, every buck with a breed counts as different and is
        // coloured.
        if (column == Breed && c.breedId && c.breedId != m_doeBreed)
            return kFuchsia;
        if (column == Generation && c.generation > 0)
            return kRed;
    }
    // White text stays readable on the red background set above.
    if (role == Qt::ForegroundRole && column == Generation && c.generation > 0)
        return QColor(Qt::white);
    if (role == Qt::TextAlignmentRole &&
        (column == Matings || column == Kits || column == Coefficient))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant MatingCandidateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        static const QStringList titles{
            u"Имя"_s,    u"Возраст"_s, u"Порода"_s,          u"Статус"_s,
            u"Случек"_s, u"Детей"_s,   u"Степень родства"_s, u"Инбридинг, %"_s};
        // value() gives an empty title for a section outside the eight.
        return titles.value(section);
    }
    if (role == Qt::ToolTipRole && section == Coefficient)
        return u"Коэффициент инбридинга помёта от этой пары (по Райту), по всей записанной "
               "родословной"_s;
    return {};
}

void MatingCandidateModel::sort(int column, Qt::SortOrder order)
{
    // The column and order are kept so that setCandidates sorts new rows the same way.
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The current buck stays current wherever the sort takes him.
    const QModelIndexList before = persistentIndexList();
    QList<int> ids;
    for (const QModelIndex &i : before)
        ids.append(m_rows.at(i.row()).id);
    sortRows();
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i)
        after.append(index(rowOf(ids.at(i)), before.at(i).column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void MatingCandidateModel::sortRows()
{
    // Column -1, the starting value, or any out-of-range column leaves the rows in the order they
    // came in.
    if (m_sortColumn < 0 || m_sortColumn >= ColumnCount)
        return;
    const int column = m_sortColumn;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // stable_sort keeps bucks with equal keys in their previous order. Descending swaps the
    // arguments rather than reversing the result, so equal keys stay stable in that direction too.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [column, descending](const MatingCandidate &a, const MatingCandidate &b) {
                         return descending ? less(sortKey(b, column), sortKey(a, column))
                                           : less(sortKey(a, column), sortKey(b, column));
                     });
}

} // namespace hutch
