// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "reference_grid_window.h"

namespace hutch {

/** The vaccines and treatments with their days to the next dose, edited in place. */
class VaccinesWindow : public ReferenceGridWindow
{
    Q_OBJECT

public:
    explicit VaccinesWindow(DataModule &dm, QWidget *parent = nullptr);
};

} // namespace hutch
