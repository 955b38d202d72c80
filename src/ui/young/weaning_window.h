// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "young/weaning.h"

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class WeaningWindow;
}

namespace hutch {

class DataModule;
class WeaningModel;

/**
 * Weans a doe's suckling kits into young groups: one row per batch (her
 * own kits, and the kits fostered to her from each other litter), a cage
 * and a count per row.  The caller runs initForDoe(), then exec(); on
 * Accepted the weaning is written and weanedGroups() names the new groups.
 * A refused or failed weaning shows its message and keeps the window open
 * with what was entered.
 */
class WeaningWindow : public QDialog
{
    Q_OBJECT

public:
    explicit WeaningWindow(DataModule &dm, QWidget *parent = nullptr);
    ~WeaningWindow() override;

    /** Loads the doe's heading and batches; false (after showing why) when they cannot be read. */
    bool initForDoe(int doeId);

    /** The groups the weaning opened, in row order; empty until it was written. */
    const QList<int> &weanedGroups() const { return m_groups; }

    /** Opens the cage picker for a row; a pick becomes the row's cage. */
    void chooseCage(int row);
    /** Writes the weaning and closes with Accepted; on a refusal shows it and stays open. */
    bool wean();

private:
    void rowChanged();
    int currentRow() const;

    DataModule &m_dm;
    std::unique_ptr<Ui::WeaningWindow> m_ui;
    WeaningModel *m_model = nullptr;
    int m_doeId = 0;
    QList<int> m_groups;
};

} // namespace hutch
