// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class GraphMenuWindow;
}

namespace hutch {

class DataModule;

/**
 * The graph menu: the herd's make-up today as a pie, and the way into the
 * herd over time.  Shown modally from the main window.
 */
class GraphMenuWindow : public QDialog
{
    Q_OBJECT

public:
    explicit GraphMenuWindow(DataModule &dm, QWidget *parent = nullptr);
    ~GraphMenuWindow() override;

    /** Reads the herd and draws the pie; false after a message when there is nothing to draw. */
    bool showHerdPie();
    /** Opens the herd over time modally. */
    void openHerdOverTime();

private:
    void entryChosen(int row);

    DataModule &m_dm;
    std::unique_ptr<Ui::GraphMenuWindow> m_ui;
};

} // namespace hutch
