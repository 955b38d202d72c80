// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "position.h"

namespace hutch {

// The bits are tested from high to low, so a combined value such as 6 (bits 4 and 2) reads as
// Kept. NULL, 0 and values without any of these bits give NotSet.
Position positionOfFlag(const QVariant &flag)
{
    if (flag.isNull())
        return Position::NotSet;
    const int bits = flag.toInt();
    if (bits & 4)
        return Position::Kept;
    if (bits & 2)
        return Position::BreedingSale;
    if (bits & 1)
        return Position::Slaughter;
    return Position::NotSet;
}

QVariant flagOfPosition(Position position)
{
    switch (position) {
    case Position::Slaughter:
        return 1;
    case Position::BreedingSale:
        return 2;
    case Position::Kept:
        return 4;
    case Position::NotSet:
        break;
    }
    // NotSet gives a null QVariant that still carries the int type, not an invalid one.
    return QVariant(QMetaType::fromType<int>());
}

} // namespace hutch
