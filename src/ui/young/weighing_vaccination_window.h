// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "young/weighing_vaccination.h"

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class WeighingVaccinationWindow;
}

namespace hutch {

class DataModule;
class RowSetModel;

/**
 * An animal's weighings with their gains, and its vaccinations and
 * treatments (a doe's also for her sucklings) with their next dates and
 * reminders.  Every change is written at once.  Shown modally after
 * initForAnimal(); changed() tells the caller to read the herd list again.
 */
class WeighingVaccinationWindow : public QDialog
{
    Q_OBJECT

public:
    explicit WeighingVaccinationWindow(DataModule &dm, QWidget *parent = nullptr);
    ~WeighingVaccinationWindow() override;

    /** Loads the animal's records; `name` is the name with ear code shown on top. */
    void initForAnimal(int animalId, const QString &name);
    bool changed() const { return m_changed; }

private:
    enum class Panel
    {
        Hidden,
        Adding,
        Correcting
    };

    void loadWeighings(int locateId);
    void loadVaccinations(int locateId);
    void weighingRowChanged();
    void addWeighing();
    void changeWeighing();
    void deleteWeighing();
    void vaccinationRowChanged();
    void vaccineChosen();
    void openPanel(Panel mode);
    void closePanel();
    void saveVaccination();
    void deleteVaccination();
    void updateVaccinationButtons();
    int currentWeighing() const;
    int currentVaccination() const;
    VaccinationEntry entry() const;

    DataModule &m_dm;
    std::unique_ptr<Ui::WeighingVaccinationWindow> m_ui;
    RowSetModel *m_weighings = nullptr;
    RowSetModel *m_vaccinations = nullptr;
    AnimalVaccinations m_list;
    QList<Vaccine> m_vaccines;
    SucklingState m_sucklings;
    int m_animalId = 0;
    Panel m_panel = Panel::Hidden;
    bool m_changed = false;
};

} // namespace hutch
