// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "young/distribution.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QStyledItemDelegate>

namespace hutch {

/**
 * The distribution grid: one row per animal of the group.  Breed, sex,
 * name and position are edited in their cells, the write-off mark is a
 * check box; status and cage come from their pickers through setRow().
 */
class DistributionModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        BreedColumn,
        SexColumn,
        NameColumn,
        StatusColumn,
        PositionColumn,
        CageColumn,
        WriteOffColumn,
        ColumnCount
    };

    explicit DistributionModel(QObject *parent = nullptr);

    void setRows(QList<DistributionRow> rows, const BreedOffer &offer);
    const QList<DistributionRow> &rows() const { return m_rows; }
    QList<DistributionRow> &rowsForChange() { return m_rows; }
    const DistributionRow &row(int row) const { return m_rows.at(row); }
    void setRow(int row, const DistributionRow &value);
    /** Tells the views that rows changed in place (after a fill, say). */
    void rowsChanged();
    bool breedFixed() const { return m_offer.fixed; }
    const BreedOffer &breedOffer() const { return m_offer; }

    /** The column of a filling or clearing action; nothing for the write-off column. */
    static std::optional<DistributionColumn> fillColumnOf(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<DistributionRow> m_rows;
    BreedOffer m_offer;
};

/** The texts of the sex and position choices, by value. */
QList<QPair<int, QString>> sexChoices();
QList<QPair<int, QString>> positionChoices();

/**
 * A drop-down editor over a list of (value, text) choices; the value goes
 * to the model as the edit role.
 */
class ChoiceDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ChoiceDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}
    void setChoices(QList<QPair<int, QString>> choices) { m_choices = std::move(choices); }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QList<QPair<int, QString>> m_choices;
};

} // namespace hutch
