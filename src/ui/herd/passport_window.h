// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "database/row_set.h"
#include "herd/passport.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

namespace Ui {
class PassportWindow;
}

namespace hutch {

class DataModule;
class PassportBreedingTabs;

/**
 * The passport of one adult animal: its main tab, edited and stored by
 * "Сохранить", and, by sex, the breeding tabs whose actions write at once.
 *
 * The caller configures it before showing it: setSex() and setArrival(),
 * then loadPassport() (for a new animal setSex() may follow
 * loadPassport(0)); after Accepted it reads passportId().  A save that
 * fails shows why and keeps the window open with everything typed.
 */
class PassportWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PassportWindow(DataModule &dm, QWidget *parent = nullptr);
    ~PassportWindow() override;

    /**
     * What the "Кривая роста" button opens for a stored animal (the graphs
     * provide it); the button is hidden while there is none.
     */
    static void setGrowthOpener(std::function<void(DataModule &, int, QWidget *)> opener);

    /** The arrival a new animal belongs to (0 = born on the farm); shown under "Поступление:". */
    void setArrival(int arrivalId);
    /** 0 buck, 1 doe, 2 none: the sex box, the breeding tabs and the statuses offered. */
    void setSex(int sex);
    /**
     * Fills the window from a passport, or prepares a new animal for 0.
     * False when the passport cannot be read; the message has been shown.
     */
    bool loadPassport(int id);
    /** The saved passport's id; 0 while a new animal is not stored. */
    int passportId() const { return m_id; }

    /** Stores the main tab and the notes; on success the window closes with Accepted. */
    bool save();

    /** Opens the kindling window for a mating and shows its matings anew when it saved. */
    void openKindling(int matingId);

private:
    void setEditing(bool editing);
    void loadParentLists();
    void showParentLists();
    void parentPicked(bool mother);
    void clearParent(bool mother);
    void suggestBreed();
    void showBreeds(const QList<int> &allowed);
    void breedChosen();
    void sexChosen(int index);
    void pickName();
    void pickCage();
    void showHistory();
    void grade();
    void showGrading(const Grading &grading);
    Grading shownGrading() const;
    PassportInput input() const;
    void bobPicture();

    DataModule &m_dm;
    std::unique_ptr<Ui::PassportWindow> m_ui;
    std::unique_ptr<PassportBreedingTabs> m_breeding;
    RowSet m_breeds;
    RowSet m_statuses;
    int m_id = 0;
    int m_sex = 2;
    int m_arrival = 0;
    int m_motherId = 0;
    int m_fatherId = 0;
    int m_motherBreed = 0;
    int m_fatherBreed = 0;
    int m_cageId = 0;
    int m_nameId = 0;
    bool m_fromYoungGroup = false;
    bool m_parentsLoaded = false;
    /** Every animal that may be a parent, before the birth date narrows them. */
    ParentChoices m_parentChoices;
    QList<int> m_recordedParents;
    QTimer m_pictureTimer;
    int m_pictureHeight = 0;
};

} // namespace hutch
