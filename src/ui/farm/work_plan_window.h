// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "farm/work_plan.h"

#include <QDialog>
#include <QList>

#include <memory>
#include <optional>

class QAction;

namespace Ui {
class WorkPlanWindow;
}

namespace hutch {

class DataModule;
class RowSetModel;

/**
 * The work plan: the works still to do, or those done and overdue in the
 * last 30, 60 or 90 days; adding a work for no animal or for the animals
 * picked, changing, marking done and deleting works, and saving a typed
 * work name as a new work type.  Shown modally.  Closed by "Перейти", it
 * names the animal or group of the current work for the main window to show.
 */
class WorkPlanWindow : public QDialog
{
    Q_OBJECT

public:
    explicit WorkPlanWindow(DataModule &dm, QWidget *parent = nullptr);
    /** Narrows the planned list to the works of today and the days before (the reminder's). */
    void showDueOnly();
    ~WorkPlanWindow() override;

    /** Where "Перейти" asked to go; none when the window was closed otherwise. */
    std::optional<WorkAddress> jumpTarget() const { return m_jump; }
    /** True while the done-and-overdue list is shown. */
    bool doneListShown() const { return m_doneList; }
    /** The passport ids picked for the next added work, in the picker's order. */
    const QList<int> &pickedAnimals() const { return m_picked; }

signals:
    /** A work was added, changed or deleted: the day's reminder may read differently. */
    void worksChanged();

private:
    void setUpList();
    void loadWorkTypes(std::optional<int> selectId);
    void reload(int locateId);
    void showCurrentRow();
    void updateActions();
    void addWork();
    void saveWork();
    void deleteMarked();
    /** The works report of every row of the list, or of the marked ones. */
    void printWorks(bool markedOnly);
    void addWorkType();
    void pickAnimals();
    void switchList();
    void jump();
    WorkEntry editorEntry() const;
    int periodDays() const;
    int currentRow() const;
    QVariant current(const QString &field) const;

    DataModule &m_dm;
    std::unique_ptr<Ui::WorkPlanWindow> m_ui;
    RowSetModel *m_model = nullptr;
    QAction *m_actAdd = nullptr;
    QAction *m_actEdit = nullptr;
    QAction *m_actDel = nullptr;
    QList<int> m_picked;
    bool m_doneList = false;
    std::optional<WorkAddress> m_jump;
};

} // namespace hutch
