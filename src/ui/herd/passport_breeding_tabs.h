// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace Ui {
class PassportWindow;
}

class QTableView;

namespace hutch {

class DataModule;
class PassportWindow;
class RowSetModel;

/**
 * The passport's breeding tabs: a buck's matings; a doe's results with
 * their marks, her matings with their results, her litters with the kits
 * fostered out and in and the young stock formed from them.  Every action
 * here is written at once, each in one transaction, and shows its lists
 * anew; a refusal or a failure is shown and changes nothing.
 */
class PassportBreedingTabs : public QObject
{
    Q_OBJECT

public:
    PassportBreedingTabs(DataModule &dm, Ui::PassportWindow &ui, PassportWindow *window);

    /** Fills the tabs of the sex for an animal; 0 (a new animal) leaves them empty. */
    void load(int animalId, int sex);
    /** Reads a doe's lists anew (after her matings changed) and returns to a mating. */
    void reload(int matingId);

private:
    void reloadMatings(int matingId);
    void loadResults(int selectId = 0);
    void loadLitters(int selectId = 0);
    void litterChanged();
    void fosteredInChanged();
    void matingChanged();
    void setMark(bool notToMate);
    void clearMark(bool notToMate);
    void deleteMating();
    void deleteResult();
    void editResult();
    void undoFostering(QTableView *view, RowSetModel *model);
    /** Shows a failure; true when the action went through. */
    bool done(const QString &error);
    int currentId(QTableView *view, RowSetModel *model) const;
    /** True when a row became current, which has run the list's change handler. */
    template <class Read> bool fill(RowSetModel *model, QTableView *view, Read read, int selectId);

    DataModule &m_dm;
    Ui::PassportWindow &m_ui;
    PassportWindow *m_window;
    int m_animal = 0;
    RowSetModel *m_fertilized = nullptr;
    RowSetModel *m_results = nullptr;
    RowSetModel *m_matings = nullptr;
    RowSetModel *m_litters = nullptr;
    RowSetModel *m_fosteredOut = nullptr;
    RowSetModel *m_young = nullptr;
    RowSetModel *m_fosteredIn = nullptr;
    int m_kitsLeft = 0;
};

} // namespace hutch
