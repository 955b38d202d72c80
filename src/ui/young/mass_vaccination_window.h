// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "database/row_set.h"
#include "young/weighing_vaccination.h"

#include <QDate>
#include <QDialog>
#include <QList>

#include <memory>
#include <optional>

namespace Ui {
class MassVaccinationWindow;
}

namespace hutch {

class DataModule;
class TickListModel;

/**
 * One vaccination or treatment of many animals and young-stock groups on
 * one day: ticking them, and showing again, replacing or deleting a mass
 * vaccination recorded before.  Shown modally; it is accepted once a mass
 * vaccination was saved, and changed() tells whether anything was written.
 */
class MassVaccinationWindow : public QDialog
{
    Q_OBJECT

public:
    explicit MassVaccinationWindow(DataModule &dm, QWidget *parent = nullptr);
    ~MassVaccinationWindow() override;

    bool changed() const { return m_changed; }
    /** The next date that would be stored; empty for none. */
    std::optional<QDate> nextDate() const { return m_next; }

private:
    void loadCandidates();
    void loadVaccines();
    void loadPast();
    void vaccineChosen();
    void recomputeNext();
    void showNext();
    void pastChosen(int index);
    void startNew();
    void deletePast();
    void save();
    std::optional<int> chosenVaccineDays() const;
    std::optional<int> chosenPast() const;

    DataModule &m_dm;
    std::unique_ptr<Ui::MassVaccinationWindow> m_ui;
    TickListModel *m_model = nullptr;
    QList<Vaccine> m_vaccines;
    RowSet m_past;
    std::optional<QDate> m_next;
    bool m_changed = false;
    bool m_settling = false;
};

} // namespace hutch
