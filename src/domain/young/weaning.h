// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QDate>
#include <QList>
#include <QString>

namespace hutch {

class DataModule;
class WriteTransaction;

/** The text a batch of the doe's own kits shows in the "from" column. */
inline const QString kOwnKitsText = QStringLiteral("Свои");

/** Refusal of a weaning date before the litter was born or after today. */
inline const QString kBadWeaningDateMessage = QStringLiteral("Неверная дата пересадки!");

/**
 * One batch of suckling kits a doe can wean: her own kits of her latest
 * litter, or the kits fostered to her from one other litter.
 */
struct WeaningBatch
{
    /** The litter the kits were born in. */
    int litterId = 0;
    /** That litter's kindling date. */
    QDate born;
    /** kOwnKitsText for her own kits, else the name of the mother they came from. */
    QString from;
    /** Her own kits; never decided by the text of `from` (a mother may be named so). */
    bool own = false;
    /** Kits of the batch still with the doe. */
    int kits = 0;
    /** Age of the litter today, in days. */
    int age = 0;
    /** The cage chosen for the batch; 0 while none is. */
    int cageId = 0;
    QString address;
    /** How many to wean; starts as `kits`. */
    int count = 0;
};

/**
 * The batches a doe can wean, newest litter first, each with its count set
 * to all of its kits.  Batches without kits left are not listed.
 */
Result<QList<WeaningBatch>> readWeaningBatches(const DataModule &dm, int doeId);

/** True when the batch is younger than the weaning age (days) and must stay with the doe. */
bool tooYoungToWean(const WeaningBatch &batch, int weaningAge);

/** A doe's name with her ear code ("Имя (код)") and her breed, for a window's heading. */
struct AnimalHeading
{
    QString name;
    QString nameWithCode;
    QString breed;
};

/** The heading of an animal; empty texts when there is no such passport. */
Result<AnimalHeading> readAnimalHeading(const DataModule &dm, int animalId);

/** What the detail panel shows about a litter's parents. */
struct LitterParents
{
    QString motherBreed;
    QString sireName;
    QString sireBreed;
};

/** The breeds of a litter's parents and the sire's name; empty for an artificial insemination. */
Result<LitterParents> readLitterParents(const DataModule &dm, int litterId);

/** One batch to wean: which litter's kits, how many, into which cage. */
struct WeaningPick
{
    int litterId = 0;
    int count = 0;
    /** 0: no cage chosen, the batch stays with the doe. */
    int cageId = 0;
};

/**
 * Weans a doe's kits inside the running transaction: each pick with a
 * cage, a count above 0 and kits old enough (`weaningAge` days) opens a
 * young group of its own (an opening row of MOLODYE), takes the
 * vaccinations the kits had with this doe along (links and copies of their
 * next-vaccination reminders) and starts the group's cage history.  Other
 * picks are skipped.  The doe's reminders of doses none of whose kits stay
 * with her are done, and so is her weaning-due work once she has no kits.
 *
 * The batches and the doe's kits are read inside the transaction.  Refused,
 * with nothing written, when a count exceeds the kits of its batch ("Кроликов
 * для пересадки не может быть больше указанного количества (N)") or the date
 * lies before the kindling of a weaned litter or of the doe's own litter,
 * or after today (kBadWeaningDateMessage).
 *
 * Returns the opening rows' ids (the new groups), in the order of the picks.
 */
Result<QList<int>> weanKits(WriteTransaction &tr, int doeId, const QDate &date,
                            const QList<WeaningPick> &picks, int weaningAge);

/** weanKits() in a transaction of its own, with the weaning age of the options. */
Result<QList<int>> saveWeaning(DataModule &dm, int doeId, const QDate &date,
                               const QList<WeaningPick> &picks);

} // namespace hutch
