// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/young_stock.h"

#include <QObject>

class QTableView;

namespace Ui {
class MainWindow;
}

namespace hutch {

class ColumnFitter;
class DataModule;
class RowSetModel;

/**
 * The young-stock page of the main window: the list of groups, the
 * vaccinations of a group beside it, and the group panel that sets a
 * group's sex or breed.  The main window owns the actions and calls in.
 */
class YoungStockPage : public QObject
{
    Q_OBJECT

public:
    /** The group panel's two modes. */
    enum class PanelMode { Sex = 0, Breed = 1 };

    YoungStockPage(DataModule &dm, Ui::MainWindow &ui, QWidget *window);

    RowSetModel *model() const { return m_model; }
    RowSetModel *vaccinationModel() const { return m_vaccinations; }

    /** Reads the list again and goes to the group with that id (the first group when absent). */
    void refresh(int locateId = 0);
    /** True before the first read and once a write was committed since the last. */
    bool isStale() const;
    /** The list was read at least once, and its last read succeeded. */
    bool isLoaded() const { return m_loaded; }
    /** Goes to the group with that id, the first group when absent. */
    void locate(int id);
    /** Young animals in all listed groups. */
    int total() const;
    /** Id of the current group's row; 0 when the list is empty. */
    int currentId() const;
    int currentRow() const;
    bool isEmpty() const;
    /** The facts of the current row the action rules need. */
    YoungRowFacts currentFacts() const;

    /** Row numbers in front of the dates while on. */
    void setNumbering(bool on);

    bool panelOpen() const;
    PanelMode panelMode() const { return m_mode; }

    // The group operations; each reports its failure itself.
    void undoWeaning();
    void openSexPanel();
    void openBreedPanel();
    void savePanel();
    void closePanel();
    void editEarCode();

signals:
    /** The herd changed (a weaning undone): re-read it and go to the animal. */
    void herdChanged(int locateId);
    /** The list, its current row or the panel changed: the actions' rules must run again. */
    void stateChanged();

private:
    void onCurrentRowChanged();
    void fillPanel();
    void fillBreedList();
    void showVaccinations();

    DataModule &m_dm;
    Ui::MainWindow &m_ui;
    QWidget *m_window;
    RowSetModel *m_model;
    RowSetModel *m_vaccinations;
    ColumnFitter *m_fitter = nullptr;
    PanelMode m_mode = PanelMode::Sex;
    quint64 m_readAt = 0;
    bool m_loaded = false;
    bool m_numbering = false;
    YoungRowFacts m_facts;
};

} // namespace hutch
