// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "reference_grid_window.h"

namespace hutch {

/**
 * One of the small lookups, edited in place: origins (kind 0), cage types
 * (2, with the number of cages of each), write-off reasons (3) or work
 * types (4, with their days of grace).  Any other kind shows the origins.
 */
class LookupsWindow : public ReferenceGridWindow
{
    Q_OBJECT

public:
    LookupsWindow(DataModule &dm, int kind, QWidget *parent = nullptr);

    int kind() const { return m_kind; }

private:
    int m_kind;
};

} // namespace hutch
