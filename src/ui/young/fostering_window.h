// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class FosteringWindow;
}

namespace hutch {

class DataModule;
class QuickSearch;
class RowSetModel;

/**
 * Hands some of a doe's own suckling kits to a nurse: another doe of the
 * herd whose litter is young enough.  The caller runs initForDoe(), then
 * exec(); on Accepted the fostering is written.  A refused or failed
 * fostering shows its message and keeps the window open.
 */
class FosteringWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FosteringWindow(DataModule &dm, QWidget *parent = nullptr);
    ~FosteringWindow() override;

    /** Loads the doe's litter and the nurses; false (after showing why) when they cannot be read.
     */
    bool initForDoe(int doeId);

    /** Writes the fostering to the current nurse and closes with Accepted. */
    bool foster();

    /** The nurse chosen when the fostering was written (her passport id); 0 before. */
    int nurseId() const { return m_nurseId; }

private:
    DataModule &m_dm;
    std::unique_ptr<Ui::FosteringWindow> m_ui;
    RowSetModel *m_model = nullptr;
    QuickSearch *m_search = nullptr;
    int m_doeId = 0;
    int m_nurseId = 0;
};

} // namespace hutch
