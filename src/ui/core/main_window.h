// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/herd_list.h"
#include "core/herd_store.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace Ui {
class MainWindow;
}

namespace hutch {

class ColumnFitter;
class DataModule;
class ElidedButtonText;
class ListHeader;
class QuickSearch;
class RowSetModel;
class YoungStockPage;
class DoeColourLegend;

/**
 * The hub of the program: the pages of buttons, the herd list with its
 * filters, the young-stock list, the status bar and the day's reminder.
 * Every action's enabling rule runs in updateActions(), called whenever the
 * current row, a list or the page changes.
 */
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    /**
     * @param iniPath the settings file the placement, the last animal and
     *        the does' colour are read from and written to; empty takes the
     *        data module's program folder, and none when it has none
     */
    explicit MainWindow(DataModule &dm, const QString &iniPath = QString(),
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    /** Shows the window maximised or where it was left, as the settings file says. */
    void showPlaced();

    /**
     * Brings the herd list up to date, filters and sorting kept, and goes to
     * the animal; 0 goes to the first row.  The list is read again only when
     * something was written since it was read: after a window that changed
     * nothing this costs nothing.
     */
    void refreshHerd(int locateId = 0);
    /**
     * Reads only these animals again, after a window changed them (an animal
     * that left the herd leaves the list, a new one joins it), with the
     * offspring of any whose name or breed changed; keeps the filters and the
     * sorting, goes to `locateId` or, for 0, stays on the current animal, and
     * counts the status bar's heads anew.  The caller names every animal its
     * writes changed: the rest of the herd is not read, and the list counts as
     * up to date afterwards.
     */
    void refreshAnimals(const QList<int> &ids, int locateId = 0);
    /**
     * Brings the young-stock list up to date (read again only when something
     * was written since) and goes to the group's row, the first when absent.
     */
    void refreshYoungStock(int locateId = 0);
    /**
     * The head counts of the status bar, counted in the two lists; a list
     * something was written to since it was read is read again first.
     */
    void refreshStatusPanels();
    /** The day's work on the reminder button. */
    void refreshReminder();
    /** Applies every action's enabling rule. */
    void updateActions();

    /** Ids of the selected animals in list order, or the current one; empty for an empty list. */
    QList<int> selectedAnimalIds() const;
    /** Id of the current animal; 0 when the list is empty. */
    int currentAnimalId() const;
    /** Id of the current young-stock group's row; 0 when that list is empty. */
    int currentGroupId() const;

    /** The kits with does the status bar last showed. */
    int nursingKitsShown() const { return m_nursingKits; }
    /** Opens the colour dialog on the does' colour (only while the herd list shows). */
    void chooseDoeColour();
    /** Writes the placement, the current animal and the does' colour to the settings file. */
    void saveSettings();

    DataModule &dataModule() const { return m_dm; }
    /** The main window's action of that object name; nullptr when there is none. */
    QAction *action(const QString &name) const;
    /**
     * Makes an action available: connects it to what it does and shows it
     * with its buttons.  Actions nobody provides stay hidden.
     */
    void provide(const QString &actionName, std::function<void()> handler);
    /** The same for a page button that opens a window without an action behind it. */
    void provideButton(const QString &buttonName, std::function<void()> handler);

    QuickSearch *quickSearch() const { return m_quickSearch; }
    const HerdQuery &herdQuery() const { return m_query; }
    /** The whole herd as read, before the filters. */
    const HerdStore &herdStore() const { return m_store; }
    bool herdListShown() const { return !m_youngShown; }
    YoungStockPage *youngStockPage() const { return m_young.get(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    // The windows the actions open (main_window_actions.cpp).
    void openBreeds();
    /** Origins, cage types, write-off reasons or work types, by lookup kind. */
    void openLookups(int kind);
    void openNames();
    void openVaccines();
    void openStatuses();
    void openCages();
    /** Moves selectedAnimalIds() to a cage, then refreshHerd() on the first of them. */
    void moveToCage();
    void openAbout();
    void openSettings();

private:
    void createActions();
    void bindButtons();
    void setUpHerdGrid();
    void setUpStatusBar();
    void readPlacement();
    void applyFilter(int filter);
    void applyStatusFilter();
    void sortByColumn(int column, bool addToSort);
    void showSortMark();
    void pageChanged(int page);
    void setNumbering(bool on);
    /** Shows the store's rows as the filters and sorting choose and goes to the animal. */
    void showHerd(int locateId);
    /** The status bar's head counts from the lists as they are. */
    void showCounts();
    QVariant herdCell(const RowSet &rows, int row, int column, int role) const;
    int currentHerdRow() const;
    void locateHerdRow(int row);

    DataModule &m_dm;
    std::unique_ptr<Ui::MainWindow> m_ui;
    QString m_iniPath;
    HerdQuery m_query;
    HerdStore m_store;
    mutable HerdPaintContext m_paint;
    mutable QElapsedTimer m_todayRead;
    /** The herd view's columns the list reads. */
    QStringList m_herdFields;
    RowSetModel *m_herdModel = nullptr;
    ListHeader *m_herdHeader = nullptr;
    ColumnFitter *m_herdFitter = nullptr;
    ElidedButtonText *m_noteText = nullptr;
    std::unique_ptr<YoungStockPage> m_young;
    QuickSearch *m_quickSearch = nullptr;
    QMenu *m_herdMenu = nullptr;
    DoeColourLegend *m_legend = nullptr;
    bool m_youngShown = false;
    bool m_numbering = false;
    int m_nursingKits = 0;
    int m_startId = 0;
    bool m_maximized = true;
    QRect m_normalGeometry;
};

} // namespace hutch
