// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "herd/mating.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class MatingWindow;
}

namespace hutch {

class DataModule;
class MatingCandidateModel;

/**
 * Mating a doe: the bucks old enough to mate, tested for kinship with her,
 * filtered by her breed, by kinship and by the statuses admitted; saving
 * records the mating with its kindling-due reminder and accepts the window.
 * The statuses admitted are kept in the settings file when it closes.
 */
class MatingWindow : public QDialog
{
    Q_OBJECT

public:
    /**
     * @param iniPath the settings file that keeps the statuses admitted;
     *        empty takes the one in the data module's program folder, and
     *        none when it has no folder
     */
    explicit MatingWindow(DataModule &dm, const QString &iniPath = QString(),
                          QWidget *parent = nullptr);
    ~MatingWindow() override;

    /**
     * Tests the bucks against the doe and lists those the filters admit.
     * False, with the reason shown, when they cannot be tested: the window
     * then offers no list and should not be shown.
     */
    bool setDoe(int doeId);

    /** The mating saved; 0 while none was. */
    int savedMatingId() const { return m_savedId; }

    void done(int result) override;

private:
    CandidateFilter filter() const;
    QList<int> tickedStatuses() const;
    void applyFilter();
    /** Widens the columns whose breeds, statuses or names would be cut. */
    void widenToTexts();
    void save();

    DataModule &m_dm;
    std::unique_ptr<Ui::MatingWindow> m_ui;
    QString m_iniPath;
    MatingCandidates m_candidates;
    MatingCandidateModel *m_model = nullptr;
    bool m_loaded = false;
    int m_savedId = 0;
};

} // namespace hutch
