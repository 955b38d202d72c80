// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "breeds_window.h"

using namespace Qt::StringLiterals;

namespace hutch {

BreedsWindow::BreedsWindow(DataModule &dm, QWidget *parent)
    : ReferenceGridWindow(dm, breedsBook(), u"Справка вызывается клавишей F1"_s, parent)
{
    setObjectName(u"Poroda"_s);
    resize(520, 440);
}

} // namespace hutch
