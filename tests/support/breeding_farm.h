// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "test_farm.h"

namespace hutch::test {

/** What buildBreedingFarm() made. */
struct BreedingFarm
{
    int doe = 0;
    int breed = 0;
    /** The buck status "Основной"; "Запасной" exists too, unused. */
    int status = 0;
    int father = 0;
    int distant = 0;
};

/**
 * A doe "Дочь" of the breed "Шиншилла" with a recorded line of ancestresses
 * five generations deep (written off), and bucks to mate her with: her
 * father "Отец"; "Дальний", who shares only her great-great-great-
 * grandmother; "Чужой", unrelated; "Иной" of the breed "Бабочка";
 * "Статусный" with the status "Основной"; "Юный", too young to mate; and
 * "Списанный", written off.
 */
BreedingFarm buildBreedingFarm(TestFarm &farm);

} // namespace hutch::test
