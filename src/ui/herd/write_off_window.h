// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class WriteOffWindow;
}

namespace hutch {

class DataModule;
class TickListModel;

/**
 * Writes off adults and whole young-stock groups on one date for one
 * reason.  Shown modally; it is accepted when something was written off,
 * and stays open with what was entered when the write-off fails.
 */
class WriteOffWindow : public QDialog
{
    Q_OBJECT

public:
    explicit WriteOffWindow(DataModule &dm, QWidget *parent = nullptr);
    ~WriteOffWindow() override;

    /** Makes the row of an adult (or of a young-stock group) current; false when it is not listed.
     */
    bool positionOn(int id, bool group);

private:
    void loadReasons();
    void loadCandidates();
    void writeOff();

    DataModule &m_dm;
    std::unique_ptr<Ui::WriteOffWindow> m_ui;
    TickListModel *m_model = nullptr;
};

} // namespace hutch
