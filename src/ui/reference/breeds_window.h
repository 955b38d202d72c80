// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "reference_grid_window.h"

namespace hutch {

/** The breeds, edited in place; deleting asks no question. */
class BreedsWindow : public ReferenceGridWindow
{
    Q_OBJECT

public:
    explicit BreedsWindow(DataModule &dm, QWidget *parent = nullptr);
};

} // namespace hutch
