// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "breeding_farm.h"

#include "farm_builder.h"

using namespace Qt::StringLiterals;

namespace hutch::test {

BreedingFarm buildBreedingFarm(TestFarm &farm)
{
    FarmBuilder b(farm);
    BreedingFarm f;
    f.breed = b.breed(u"Шиншилла"_s);
    const int other = b.breed(u"Бабочка"_s);
    f.status = b.status(u"Основной"_s, 0);
    b.status(u"Запасной"_s, 0);
    // Two years back is used as the write-off date for every animal that should no longer be
    // active.
    const QDate old = QDate::currentDate().addYears(-2);
    int line = b.animal({.name = u"Прародительница"_s, .writtenOff = old});
    const int root = line;
    // Each new mother is the daughter of the one before; after the loop, line is Мать3, so the
    // root sits five generations above Дочь.
    for (int g = 0; g < 4; ++g)
        line = b.animal({.name = u"Мать%1"_s.arg(g), .motherId = line, .writtenOff = old});
    f.father = b.animal({.name = u"Отец"_s, .sex = 0, .breedId = f.breed});
    f.doe =
        b.animal({.name = u"Дочь"_s, .breedId = f.breed, .motherId = line, .fatherId = f.father});
    // The aunt is another daughter of the root, which makes Дальний, her son, share only that one
    // ancestress with Дочь.
    const int aunt = b.animal({.name = u"Другая"_s, .motherId = root, .writtenOff = old});
    f.distant = b.animal({.name = u"Дальний"_s, .sex = 0, .breedId = f.breed, .motherId = aunt});
    b.animal({.name = u"Чужой"_s, .sex = 0, .breedId = f.breed});
    b.animal({.name = u"Иной"_s, .sex = 0, .breedId = other});
    b.animal({.name = u"Статусный"_s, .sex = 0, .breedId = f.breed, .statusId = f.status});
    // Born 30 days ago.
    b.animal({.name = u"Юный"_s,
              .sex = 0,
              .born = QDate::currentDate().addDays(-30),
              .breedId = f.breed});
    b.animal({.name = u"Списанный"_s, .sex = 0, .breedId = f.breed, .writtenOff = old});
    return f;
}

} // namespace hutch::test
