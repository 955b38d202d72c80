// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

/** Where a young group lives and how many animals it holds. */
struct GroupPlace
{
    int size = 0;
    /** None when the group has no cage. */
    std::optional<int> cageId;
    /** The cage's address text; empty without a cage. */
    QString address;
};

/** The place of the group of an opening row; a failure when there is no such row. */
Result<GroupPlace> readGroupPlace(const DataModule &dm, int groupId);

/**
 * Moves a whole young group to a cage (none: out of every cage) inside the
 * running transaction, and writes the move into the group's cage history
 * on `date`, which the animals made from the group carry along.  Refused
 * when there is no such group.
 */
Status moveGroup(WriteTransaction &tr, int groupId, std::optional<int> cageId, const QDate &date);

/** moveGroup() today, in a transaction of its own. */
Status saveGroupMove(DataModule &dm, int groupId, std::optional<int> cageId);

/** A vaccination that applies to a group, as the date window edits it. */
struct GroupVaccinationDate
{
    int id = 0;
    /** The date as edited; invalid when the cell was emptied. */
    QDate date;
    /** The date stored. */
    QDate storedDate;
    QString vaccine;
    /** The stored next date; invalid when there is none. */
    QDate next;
};

/** The vaccinations linked to a group, newest first. */
Result<QList<GroupVaccinationDate>> readGroupVaccinationDates(const DataModule &dm, int groupId);

/**
 * The next date a vaccination gets when its date moves: the same number
 * of days after the new date as before; none when it had none.
 */
QDate shiftedNextDate(const GroupVaccinationDate &vaccination);

/**
 * Writes the changed dates inside the running transaction: each changed
 * vaccination gets its new date and shifted next date, and this group's
 * next-vaccination reminder of it moves to the next date.  Returns how many
 * vaccinations changed.  Refused, writing nothing, when a date was emptied.
 */
Result<int> changeVaccinationDates(WriteTransaction &tr, int groupId,
                                   const QList<GroupVaccinationDate> &vaccinations);

/** changeVaccinationDates() in a transaction of its own. */
Result<int> saveVaccinationDates(DataModule &dm, int groupId,
                                 const QList<GroupVaccinationDate> &vaccinations);

} // namespace hutch
