// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "vaccines_window.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

// Uses the shared in-place grid with the vaccines book. Only the object name and a 220-pixel first
// column are set here.
VaccinesWindow::VaccinesWindow(DataModule &dm, QWidget *parent)
    : ReferenceGridWindow(dm, vaccinesBook(), u"Вызов справки клавишей F1"_s, parent)
{
    setObjectName(u"Vaksina"_s);
    grid()->setColumnWidth(0, 220);
}

} // namespace hutch
