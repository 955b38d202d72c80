// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class YoungVaccinationDatesWindow;
}

namespace hutch {

class DataModule;
class VaccinationDatesModel;

/**
 * Corrects the dates of the vaccinations a young group had: each changed
 * date moves its next date and this group's reminder by the same number of
 * days.  The caller runs initForGroup(), then exec(); Accepted means
 * "Сохранить" wrote, and changedCount() tells how many dates changed.
 * "Выход" writes nothing.  A refused or failed save shows its message and
 * keeps the window open with the dates as edited.
 */
class YoungVaccinationDatesWindow : public QDialog
{
    Q_OBJECT

public:
    explicit YoungVaccinationDatesWindow(DataModule &dm, QWidget *parent = nullptr);
    ~YoungVaccinationDatesWindow() override;

    /** Loads the group's vaccinations; false (after showing why) when they cannot be read. */
    bool initForGroup(int groupId);

    /** Writes the changed dates and closes with Accepted. */
    bool save();
    int changedCount() const { return m_changed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataModule &m_dm;
    std::unique_ptr<Ui::YoungVaccinationDatesWindow> m_ui;
    VaccinationDatesModel *m_model = nullptr;
    int m_groupId = 0;
    int m_changed = 0;
};

} // namespace hutch
