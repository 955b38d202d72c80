// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "herd/mating.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

namespace hutch {

/**
 * The mating window's buck list: name, age, breed, status, matings, kits,
 * the generation of kinship and the coefficient of inbreeding of a litter.
 * A breed other than the doe's shows on fuchsia, a relative's generation on
 * red.  Any column sorts; column -1 keeps the order the rows came in.
 */
class MatingCandidateModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Name,
        Age,
        Breed,
        Status,
        Matings,
        Kits,
        Generation,
        Coefficient,
        ColumnCount
    };

    explicit MatingCandidateModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    /** The doe's breed, which the breed colour compares with. */
    void setDoeBreed(std::optional<int> breedId) { m_doeBreed = breedId; }
    /** Replaces the rows and sorts them as the list was last sorted. */
    void setCandidates(QList<MatingCandidate> candidates);
    const MatingCandidate &candidate(int row) const { return m_rows.at(row); }
    /** The row of a buck; -1 when he is not listed. */
    int rowOf(int buckId) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void sortRows();

    QList<MatingCandidate> m_rows;
    std::optional<int> m_doeBreed;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace hutch
