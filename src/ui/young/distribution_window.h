// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "young/distribution.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DistributionWindow;
}

namespace hutch {

class ChoiceDelegate;
class DataModule;
class DistributionModel;

/**
 * Distributes a young group animal by animal: a passport for each animal
 * given a breed, sex, name and cage, a write-off for each one marked.
 * The caller runs initForGroup(), then exec(); on Accepted the
 * distribution is written and passportsWritten()/distributed() tell what
 * to refresh.  A refused or failed distribution shows its message and
 * keeps the window open with every row as entered.
 */
class DistributionWindow : public QDialog
{
    Q_OBJECT

public:
    explicit DistributionWindow(DataModule &dm, QWidget *parent = nullptr);
    ~DistributionWindow() override;

    /** Loads the group; false (after showing why) when it cannot be read. */
    bool initForGroup(int groupId);

    /** At least one passport was written. */
    bool passportsWritten() const { return m_passports; }
    /** At least one passport or write-off was written. */
    bool distributed() const { return m_distributed; }

    // What the grid's buttons do, for the row given.
    void chooseName(int row);
    void clearName(int row);
    void chooseStatus(int row);
    void chooseCage(int row);
    /** Fills or empties the current column (the floating buttons). */
    void fillCurrentColumn();
    void clearCurrentColumn();
    void markAllForWriteOff();
    /** Writes the distribution and closes with Accepted; on a refusal shows it and stays open. */
    bool distribute();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeFillButtons();
    std::optional<int> chosenReason() const;

    DataModule &m_dm;
    std::unique_ptr<Ui::DistributionWindow> m_ui;
    DistributionModel *m_model = nullptr;
    ChoiceDelegate *m_breeds = nullptr;
    DistributionGroup m_group;
    NameNumbers m_names;
    bool m_passports = false;
    bool m_distributed = false;
};

} // namespace hutch
