// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "herd/arrivals.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ArrivalWindow;
}

namespace hutch {

class DataModule;
class QuickSearch;
class RowSetModel;

/**
 * How adults enter the herd: animals born on the farm ("Привоз" clear) or
 * bought in with an arrival ("Привоз" ticked), each added, corrected or
 * deleted through its passport.  It returns nothing; the data module's
 * herd-changed flag tells the caller whether the herd changed.
 */
class ArrivalWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ArrivalWindow(DataModule &dm, QWidget *parent = nullptr);
    ~ArrivalWindow() override;

    /** Opens the passport of a new animal of the sex (0, 1, 2) for the current arrival. */
    void addAnimal(int sex);
    /** Opens the passport of the selected animal. */
    void openPassport();
    /** Deletes the selected animal after the checks and the question. */
    void deleteAnimal();
    /** Records the arrival typed in the date, origin and document boxes. */
    void addArrival();
    /** Writes the typed date, origin and document over the current arrival. */
    void correctArrival();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void modeChanged(bool boughtIn);
    void loadArrivals(int selectId);
    void arrivalChanged();
    void loadAnimals(int selectId = 0);
    void updateAnimalButtons();
    int currentArrival() const;
    int currentAnimalRow() const;
    ArrivalInput typedArrival() const;
    /** Runs the passport window; the saved passport's id, 0 when nothing was saved. */
    int runPassport(int sex, int animalId);

    DataModule &m_dm;
    std::unique_ptr<Ui::ArrivalWindow> m_ui;
    RowSetModel *m_arrivals = nullptr;
    RowSetModel *m_animals = nullptr;
    QuickSearch *m_search = nullptr;
};

} // namespace hutch
