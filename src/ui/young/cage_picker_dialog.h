// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class CagePickerDialog;
}

namespace hutch {

class DataModule;
class RowSetModel;

/**
 * Lets the user choose a cage, one row per cage with its occupants.  The
 * caller may position it on a cage, runs exec() and on Accepted reads
 * pickedId() and pickedAddress().  Rows without a cage number cannot be
 * picked.
 */
class CagePickerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CagePickerDialog(DataModule &dm, QWidget *parent = nullptr);
    ~CagePickerDialog() override;

    /** Makes the cage current; false when the list has no such cage. */
    bool positionOn(int cageId);

    /** The picked cage; 0 when nothing was picked. */
    int pickedId() const { return m_pickedId; }
    /** The picked cage's address: number, with " (" type ")" when typed. */
    const QString &pickedAddress() const { return m_pickedAddress; }

    /** Picks the current row and closes; refused (false, stays open) on a row without a number. */
    bool pickCurrent();
    /** Moves to the next free cage, as the link "к свободной клетке" does. */
    void findFreeCage();

private:
    void load();

    DataModule &m_dm;
    std::unique_ptr<Ui::CagePickerDialog> m_ui;
    RowSetModel *m_model = nullptr;
    int m_pickedId = 0;
    QString m_pickedAddress;
    bool m_searched = false;
};

} // namespace hutch
