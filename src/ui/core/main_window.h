// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>

namespace hutch {

class DataModule;

/** The program's main window. */
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(DataModule &dm, QWidget *parent = nullptr);

private:
    DataModule &m_dm;
};

} // namespace hutch
