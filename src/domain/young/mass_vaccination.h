// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

inline const QString kNoMedicineChosen = QStringLiteral("Нужно выбрать лекарство, вакцину!");
inline const QString kNobodyTreated =
    QStringLiteral("Выберите кроликов к которым применялось лечение, вакцинации!");

/**
 * The mass vaccinations recorded so far, newest first, one row each:
 * ID_MASS, DT, DTNEXT (the next date stored with it, may be empty),
 * ID_VAKCINA and VAKCINA.
 */
Result<RowSet> readMassVaccinations(const DataModule &dm);

/** Who was treated in a mass vaccination: passport ids and groups' opening row ids. */
struct MassMembers
{
    QSet<int> animals;
    QSet<int> groups;
};
Result<MassMembers> readMassMembers(const DataModule &dm, int massId);

/** A mass vaccination as the farmer ticks it. */
struct MassVaccination
{
    /** The earlier mass vaccination this one replaces; empty for a new one. */
    std::optional<int> replaces;
    QDate date;
    int vaccineId = 0;
    /** The next dose; empty gives no next date and no reminder. */
    std::optional<QDate> next;
    /** Passports treated, in list order. */
    QList<int> animals;
    /** Young-stock groups treated (opening row ids), in list order. */
    QList<int> groups;
};

/**
 * Records a mass vaccination: one vaccination per animal and per group, all
 * sharing a new mass id, each group linked to its row, and for each animal
 * a next-vaccination reminder when there is a next date and `remind` is set.
 * Replacing an earlier one first removes its rows, reminders and group links
 * for the animals still in the herd and the groups still with animals;
 * those that have left since keep their record.  Returns the new mass id.
 */
Result<int> saveMassVaccination(WriteTransaction &tx, const MassVaccination &mass, bool remind);

/** Deletes a mass vaccination with its reminders and group links. */
Status deleteMassVaccination(WriteTransaction &tx, int massId);

/** The same, each in a transaction of its own. */
Result<int> saveMassVaccination(DataModule &dm, const MassVaccination &mass, bool remind);
Status deleteMassVaccination(DataModule &dm, int massId);

} // namespace hutch
