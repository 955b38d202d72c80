// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QVariant>

namespace hutch {

/** Where an animal is headed (PASPORTA.FLAG), in the order the passport's radio items show it. */
enum class Position
{
    NotSet,       ///< "Не определено": NULL
    Slaughter,    ///< "На убой": 1
    BreedingSale, ///< "Племенная продажа": 2
    Kept,         ///< "Штатный": 4
};

/** The position a stored FLAG stands for: the highest of the bits 4, 2, 1 that is set. */
Position positionOfFlag(const QVariant &flag);
/** The FLAG stored for a position: NULL, 1, 2 or 4. */
QVariant flagOfPosition(Position position);

} // namespace hutch
