// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "main_window.h"

#include "core/data_module.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace hutch {

MainWindow::MainWindow(DataModule &dm, QWidget *parent) : QMainWindow(parent), m_dm(dm)
{
    setObjectName(u"Form3"_s);
    setWindowTitle(m_dm.options().nameHoz.isEmpty() ? u"Ферма"_s : m_dm.options().nameHoz);
    setMinimumSize(1024, 612);
    auto *label = new QLabel(u"База данных открыта: версия %1."_s.arg(m_dm.dbVersion()), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
}

} // namespace hutch
