// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>
#include <optional>

class QButtonGroup;

namespace Ui {
class FeedWindow;
}

namespace hutch {

class DataModule;
class RowSetModel;
struct FeedMovement;

/**
 * The feed book: the movements (purchases and issues) of every feed, the
 * stock of each on today's date, and the editors of a movement and of a
 * feed item.  Each button's change is written at once.  Shown modally; it
 * returns nothing.
 */
class FeedWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FeedWindow(DataModule &dm, QWidget *parent = nullptr);
    ~FeedWindow() override;

private:
    /** The feed statement of the period in the boxes. */
    void printStatement();
    void loadItems();
    void reloadMovements(int movementId);
    void reloadBalances(int itemId);
    void reloadAfterItemChange(int itemId);
    void updateButtons();
    void showMovement();
    void showItem();
    void operationChosen();
    /** The movement in the editor; false (the farmer told why) when a number is mistyped. */
    bool readMovement(FeedMovement &movement);
    std::optional<int> chosenItem() const;
    void addMovement();
    void changeMovement();
    void deleteMovement();
    void addItem();
    void changeItem();
    void deleteItem();
    void refused(const QString &message);
    int currentMovementId() const;
    int currentItemId() const;

    DataModule &m_dm;
    std::unique_ptr<Ui::FeedWindow> m_ui;
    RowSetModel *m_movements = nullptr;
    RowSetModel *m_balances = nullptr;
    QButtonGroup *m_operation = nullptr;
};

} // namespace hutch
