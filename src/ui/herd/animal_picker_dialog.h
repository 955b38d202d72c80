// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "database/row_set.h"
#include "herd/animal_picker.h"

#include <QDialog>
#include <QList>

#include <memory>
#include <optional>

namespace Ui {
class AnimalPickerDialog;
}

namespace hutch {

class ColumnFitter;
class DataModule;
class RowSetModel;

/**
 * Lets the user mark one or several animals of the herd, filtered by sex,
 * breeding state and status.  Accepted means "closed with a choice"; the
 * caller then reads selectedIds() or selectedRows().
 */
class AnimalPickerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AnimalPickerDialog(DataModule &dm, QWidget *parent = nullptr);
    ~AnimalPickerDialog() override;

    /** Passport ids of the marked rows, in list order. */
    QList<int> selectedIds() const;
    /** The marked rows with every column of the herd view, in list order (read when asked). */
    RowSet selectedRows() const;

    /** The radio item now shown. */
    AnimalShow shownItem() const;
    /** Shows another radio item; the status filter is cleared. */
    void setShownItem(AnimalShow item);
    /** Narrows the list to a status (0 or none: no status filter). */
    void setStatusFilter(std::optional<int> statusId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadStatuses();
    void reload();
    QList<int> markedRows() const;

    DataModule &m_dm;
    std::unique_ptr<Ui::AnimalPickerDialog> m_ui;
    RowSetModel *m_model = nullptr;
    RowSetModel *m_statusModel = nullptr;
    ColumnFitter *m_fitter = nullptr;
    std::optional<int> m_statusId;
};

} // namespace hutch
