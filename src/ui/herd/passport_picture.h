// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

namespace hutch {

/** How many decorative pictures the passport chooses from. */
constexpr int kPassportPictures = 2;

/** One of the passport's decorative pictures (0 or 1): a rabbit's head in the program's colours. */
QPixmap passportPicture(int variant);

} // namespace hutch
