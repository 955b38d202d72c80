// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

/** Days an untyped work stays in the planned list after its date. */
constexpr int kUntypedWorkGrace = 5;
/** Days after its date from which an untyped, unfinished work counts as overdue. */
constexpr int kUntypedWorkOverdueAfter = 2;
/** Grace of a work type saved from the work plan's "+" button. */
constexpr int kNewWorkTypeDelay = 2;
/** Characters JOURNAL.NOTE and VID_RABOT.RABOTA hold. */
constexpr int kWorkNoteLength = 150;
constexpr int kWorkTypeNameLength = 50;

/** The refusal of an added work without a date or a known work type. */
inline const QString kDateAndWorkRequired = QStringLiteral("Дата и работа должны быть указаны!");
/** The refusal of a changed work without a date. */
inline const QString kDateRequired = QStringLiteral("Дата должна быть указана!");

/** A work type as the work box offers it. */
struct WorkType
{
    int id = 0;
    QString name;
    /** Days of grace; none counts as 0. */
    std::optional<int> delay;
};

/**
 * One row of the work plan as a caller writes it.  The animal or group of a
 * row is given separately (its address) and never changes afterwards.
 */
struct PlannedWork
{
    QDate date;
    /** None: a work described by its note only. */
    std::optional<int> typeId;
    /** Stored as NULL when empty. */
    QString note;
    bool done = false;
};

/**
 * The work as the window's editor holds it: the work box gives either the
 * item the farmer chose or just the text typed into it.
 */
struct WorkEntry
{
    QDate date;
    /** The chosen item's type; set only while the box shows that item's own text. */
    std::optional<int> chosenTypeId;
    /** The text of the work box; looked up by its exact name when no item was chosen. */
    QString typeText;
    QString note;
    bool done = false;
};

/** Where a work belongs: an adult's passport or a young-stock group's opening row. */
struct WorkAddress
{
    bool group = false;
    int id = 0;
};

/**
 * The animal or group an ID_PASP value names: below 10000000 a passport,
 * from there on 10000000 + a group's opening row; none for NULL or 0.
 */
std::optional<WorkAddress> workAddress(const QVariant &idPasp);

/**
 * The planned list: every work not done whose grace (its type's DELAY, 0
 * without one; 5 days for an untyped work) has not yet run out on `today`,
 * by date.  Columns ID, ID_WORK, DT, ID_PASP, NOTE, ID_OPER, DONE, F,
 * RABOTA, IMYA (name with the ear code in brackets, "Молодняк" for a group),
 * DDD (the last day of grace), DAYSDO ("сегодня" or the signed days from
 * today) and KLETKA (the cage address of a living animal or a listed group).
 */
Result<RowSet> readPlannedWorks(const DataModule &dm, const QDate &today = QDate::currentDate());

/** The works of a planned list dated `today` or before: those the day's reminder counts. */
RowSet dueWorks(const RowSet &planned, const QDate &today);

/**
 * The done-and-overdue list of the last `days` days: works done, and works
 * whose grace ran out (2 days for an untyped work), dated `today` − `days`
 * or later, newest first.  The same columns as the planned list, except that
 * IMYA is the passport's name alone (empty for a group), DAYSDO is always a
 * number, and DONE2 is DONE with 0 for none.
 */
Result<RowSet> readDoneAndOverdueWorks(const DataModule &dm, int days,
                                       const QDate &today = QDate::currentDate());

/** Every work type, by name, the program's own included. */
Result<QList<WorkType>> readWorkTypes(const DataModule &dm);

// --- writes inside a running transaction (for larger operations) -------------

/**
 * Writes the work once for each address (a passport id, or 10000000 + a
 * group's opening row), in the given order, or once without an address when
 * the list is empty.  Returns the new rows' ids in the same order.
 */
Result<QList<int>> planWorks(WriteTransaction &tx, const PlannedWork &work,
                             const QList<int> &addresses);

/**
 * Changes a work's date, type, note and done mark; its animal or group
 * stays as it is.  Refused when the row no longer exists.
 */
Status changeWork(WriteTransaction &tx, int workId, const PlannedWork &work);

/** Deletes the works; ids that no longer exist are passed over. */
Status deleteWorks(WriteTransaction &tx, const QList<int> &workIds);

/** How long a work stays in the journal: the program clears older ones at every exit. */
constexpr int kWorkKeepDays = 120;

/** Removes the works dated kWorkKeepDays or more days before `today`, done or not. */
Status purgeOldWorks(WriteTransaction &tx, const QDate &today);

/** The work type of exactly that name; none when there is no such type. */
Result<std::optional<int>> findWorkType(WriteTransaction &tx, const QString &name);

/**
 * Saves a work type of that name with a grace of 2 days and returns its id;
 * when a type of exactly that name exists, returns that one instead.  The
 * new id is never one of the types the program writes itself.
 */
Result<int> addWorkType(WriteTransaction &tx, const QString &name);

// --- the window's operations, each in a transaction of its own ---------------

/**
 * Adds the editor's work for the picked addresses (or without an address),
 * all or none.  Refused with "Дата и работа должны быть указаны!" without a
 * date, without a work type, or with a typed name no work type has.  The
 * rows are written as not done.
 */
Result<QList<int>> addWorks(DataModule &dm, const WorkEntry &entry, const QList<int> &addresses);

/**
 * Writes the editor into an existing work.  Refused with "Дата должна быть
 * указана!" without a date, and with "Дата и работа должны быть указаны!"
 * for a typed name no work type has; an empty work box clears the type.
 */
Status saveWork(DataModule &dm, int workId, const WorkEntry &entry);

/** Deletes the works in one transaction: all of them or none. */
Status deleteWorks(DataModule &dm, const QList<int> &workIds);

/** addWorkType() in a transaction of its own; the name is taken without outer blanks. */
Result<int> addWorkType(DataModule &dm, const QString &name);

// --- how the list paints its rows ---------------------------------------------

/** The painting of one row of the list. */
struct WorkRowStyle
{
    /** Planned list: dated today or earlier. */
    bool due = false;
    /** Planned list: dated today. */
    bool redText = false;
    /** Done-and-overdue list: dated today or earlier and not done. */
    bool overdue = false;
};

WorkRowStyle workRowStyle(bool doneList, const QDate &date, bool done,
                          const QDate &today = QDate::currentDate());

} // namespace hutch
