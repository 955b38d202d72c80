// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QDate>
#include <QString>

namespace hutch {

class DataModule;
class WriteTransaction;
struct Options;

/** One mating as the kindling window completes it (a row of OPER). */
struct MatingOutcome
{
    int id = 0;
    int doeId = 0;
    QDate matingDate;
    /** The kindling or barren date; invalid while the result is open. */
    QDate resultDate;
    int born = 0;
    int dead = 0;
    int lost = 0;

    bool isBarren() const { return resultDate.isValid() && born == 0; }
};

/** Reads a mating; a failure when there is no such mating (any more). */
Result<MatingOutcome> readMatingOutcome(const DataModule &dm, int matingId);

/** The mating the herd list's kindling action completes: a doe's newest, with her name. */
struct NewestMating
{
    /** 0 when she was never mated. */
    int matingId = 0;
    /** Her name with " (" ear code ")" when she has one. */
    QString doeName;
};

Result<NewestMating> newestMating(const DataModule &dm, int doeId);

/** The day a kindling is expected: the mating date + waitOkrol days. */
inline QDate expectedKindling(const QDate &matingDate, int waitOkrol)
{
    return matingDate.addDays(waitOkrol);
}

/** A kindling to record over a mating. */
struct KindlingEntry
{
    int matingId = 0;
    QDate date;
    int born = 0;
    int dead = 0;
    int lost = 0;
};

inline const QString kNoKitsText = QStringLiteral("Не указано количество родившихся крольчат!");
inline const QString kKindlingTooEarlyText =
    QStringLiteral("Дата окрола более ранняя, чем ожидаемая дата окрола!");
inline const QString kTooManyLossesText =
    QStringLiteral("Мёртвых и погибших не может быть больше, чем родилось!");
inline const QString kBarrenTooEarlyText =
    QStringLiteral("Дата прохолоста более ранняя, чем дата вязки!");

/**
 * The rules of a kindling: kits born, a date no earlier than seven days
 * before the expected one, no more dead and lost than born.
 */
Status checkKindling(const MatingOutcome &mating, const KindlingEntry &entry, int waitOkrol);
/** A barren result must be dated after the mating. */
Status checkBarren(const MatingOutcome &mating, const QDate &date);

/**
 * Records a kindling within a running transaction: the counts and date on
 * the mating, every reminder of the mating removed, then "Следующая вязка"
 * (SluchAfterOkrol days on) and the weaning reminder (work type 330,
 * AgePodsosInJunior days on) when their switches are on.  The rules are
 * checked against the mating as the transaction sees it; a refusal writes
 * nothing and leaves the transaction usable.
 */
Status recordKindling(WriteTransaction &tx, const KindlingEntry &entry, const Options &options);

/**
 * Records a barren result within a running transaction: the date and no
 * kits on the mating, the kindling-due reminder marked done, and any
 * next-mating and weaning reminders of an earlier kindling of it removed.
 */
Status recordBarren(WriteTransaction &tx, int matingId, const QDate &date);

/** recordKindling() in a transaction of its own, with the data module's options. */
Status saveKindling(DataModule &dm, const KindlingEntry &entry);
/** recordBarren() in a transaction of its own. */
Status saveBarren(DataModule &dm, int matingId, const QDate &date);

} // namespace hutch
