// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class CagesWindow;
}

namespace hutch {

class DataModule;
class RowSetModel;

/**
 * The cage register: every cage with its occupants, the busy and free
 * counts, and adding, renaming, retyping and deleting cages.  Shown modally;
 * it returns nothing.
 */
class CagesWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CagesWindow(DataModule &dm, QWidget *parent = nullptr);
    ~CagesWindow() override;

    /** Makes the cage's first row current; false when the list has no such cage. */
    bool positionOn(int cageId);
    /** Counts busy and free cages, as the link "Клеток" does. */
    void showCounts();
    /** Moves to the next free cage, as "свободно" does. */
    void findFreeCage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** The cage list, with its counts. */
    void printList();
    void loadTypes();
    void reload(int cageId);
    void showTotal();
    void currentRowChanged();
    void addCage();
    void saveCage();
    void deleteCage();
    void closeOnRow();
    int currentRow() const;
    std::optional<int> selectedType() const;

    DataModule &m_dm;
    std::unique_ptr<Ui::CagesWindow> m_ui;
    RowSetModel *m_model = nullptr;
    bool m_searched = false;
};

} // namespace hutch
