// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class MatingListWindow;
}

namespace hutch {

class DataModule;
class RowSetModel;

/**
 * The matings made or ended in a period, newest first, with the period's
 * kindlings, kits born and kits lost.  Opens on this year up to today.
 * Read-only; shown modally.
 */
class MatingListWindow : public QDialog
{
    Q_OBJECT

public:
    explicit MatingListWindow(DataModule &dm, QWidget *parent = nullptr);
    ~MatingListWindow() override;

    /** Reads the list and the totals of the period in the date boxes. */
    void showPeriod();

private:
    /** The list as shown, in the preview. */
    void printList();
    DataModule &m_dm;
    std::unique_ptr<Ui::MatingListWindow> m_ui;
    RowSetModel *m_model = nullptr;
};

} // namespace hutch
