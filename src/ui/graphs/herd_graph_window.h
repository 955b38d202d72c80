// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class HerdGraphWindow;
}

namespace hutch {

class DataModule;
class GraphControl;

/** The herd over time: all animals, does and bucks after each day the herd changed. */
class HerdGraphWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HerdGraphWindow(DataModule &dm, QWidget *parent = nullptr);
    ~HerdGraphWindow() override;

    /** Reads the herd's history into the graph; false after a message when it cannot. */
    bool load();
    GraphControl &graph();

private:
    DataModule &m_dm;
    std::unique_ptr<Ui::HerdGraphWindow> m_ui;
};

} // namespace hutch
