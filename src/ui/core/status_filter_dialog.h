// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/herd_list.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <memory>

namespace Ui {
class StatusFilterDialog;
}

namespace hutch {

class DataModule;

/** The statuses of the status filter, each with its "В фильтр" mark. */
class StatusFilterModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Entry
    {
        HerdStatus status;
        bool mark = false;
    };

    explicit StatusFilterModel(QObject *parent = nullptr);
    void setEntries(QList<Entry> entries);
    const QList<Entry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Entry> m_entries;
};

/**
 * Lets the farmer pick the statuses whose animals the herd list shows.
 * Opens with the last choice of this run marked; "Установить" keeps the
 * marked ones, "Сбросить" or closing the window clears the choice.  The
 * choice is kept in DataModule::statusFilterIds().
 */
class StatusFilterDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StatusFilterDialog(DataModule &dm, QWidget *parent = nullptr);
    ~StatusFilterDialog() override;

    /** Why the statuses could not be read; empty when they were. */
    const QString &loadError() const { return m_loadError; }
    StatusFilterModel *model() const { return m_model; }
    /** Marks or unmarks the status of a row. */
    void setMarked(int row, bool marked);

    /** After closing: empty, or "(" + the chosen ids separated by "," + ")". */
    QString resultText() const { return statusFilterText(m_chosen); }
    /** After closing: the chosen ids in the list's order; empty when none or not confirmed. */
    const QList<int> &chosenIds() const { return m_chosen; }

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggleMark(int row);

    DataModule &m_dm;
    std::unique_ptr<Ui::StatusFilterDialog> m_ui;
    StatusFilterModel *m_model = nullptr;
    QList<int> m_chosen;
    QString m_loadError;
};

} // namespace hutch
