// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "pedigree.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

/** The doe a mating is being chosen for. */
struct MatingDoe
{
    int id = 0;
    /** Her name with " (" ear code ")" when she has one. */
    QString name;
    /** Empty when she has no breed. */
    std::optional<int> breedId;
    QString breed;
    /** Her newest mating; an invalid date when she was never mated. */
    QDate lastMating;
    /** Her own coefficient of inbreeding, as a fraction. */
    double inbreeding = 0;
};

/** A buck old enough to mate, with what the candidate list shows of him. */
struct MatingCandidate
{
    int id = 0;
    QString name;
    std::optional<int> breedId;
    QString breed;
    std::optional<int> statusId;
    QString status;
    QDate born;
    /** The age code of SP_AGE, for formatAge(). */
    QString ageCode;
    int matings = 0;
    /** Kits born of his matings; empty when none has a result. */
    std::optional<int> kits;
    /** Generation of kinship with the doe; 0 when unrelated. */
    int generation = 0;
    /** Coefficient of kinship with the doe, as a fraction. */
    double kinship = 0;
};

/** The three filters of the candidate list. */
struct CandidateFilter
{
    /** "Гетерозис": bucks of every breed, not only hers. */
    bool allBreeds = false;
    /** "Инбридинг": relatives within the inbreeding level are listed too. */
    bool relatives = false;
    /** Only bucks with these statuses; empty admits every status. */
    QList<int> statusIds;
};

/**
 * Why the buck list is empty, for the farmer: without "Гетерозис" her breed
 * has no buck to offer ("Нет самцов породы «…». Отметьте «Гетерозис», чтобы
 * выбрать самцов других пород."); with it, the statuses or the kinship keep
 * every buck out.
 */
QString emptyBuckListText(const QString &doeBreed, const CandidateFilter &filter);

/**
 * The bucks a doe may be mated with and the kinship test that marks them.
 *
 * The whole pedigree is read once and walked in memory; only the bucks the
 * list can show (in the herd, old enough) are tested.  Relatives of a
 * generation up to the inbreeding level are hidden unless the filter asks
 * for them; relatives of the next generation stay listed, marked.
 */
class MatingCandidates
{
public:
    /**
     * Reads the doe, the pedigree and the bucks born on or before the data
     * module's buck age limit, and tests each at the option's inbreeding
     * level.  On failure nothing is left: a list without its kinship marks
     * would offer every relative as unrelated.
     */
    Status load(const DataModule &dm, int doeId);

    const MatingDoe &doe() const { return m_doe; }
    /** Every tested buck, by name. */
    const QList<MatingCandidate> &all() const { return m_all; }
    int level() const { return m_level; }

    /** The bucks the filter lets through, by name. */
    QList<MatingCandidate> filtered(const CandidateFilter &filter) const;

    /**
     * Tests bucks against a doe in a pedigree already read: their generation
     * of kinship at the level and their coefficient of kinship.
     */
    static void testKinship(const Pedigree &pedigree, int doeId, int level,
                            QList<MatingCandidate> &bucks, double *doeInbreeding = nullptr);

private:
    MatingDoe m_doe;
    QList<MatingCandidate> m_all;
    int m_level = 0;
};

/** Every passport with its parents, written-off animals included. */
Result<Pedigree> readPedigree(const DataModule &dm);

/** "-" for an unrelated buck, else "N-е поколение". */
QString generationText(int generation);
/** A coefficient in percent with one decimal; empty for 0. */
QString coefficientText(double fraction);

/** A status a buck may carry, for the candidate list's status filter. */
struct BuckStatus
{
    int id = 0;
    QString name;
};

/** The bucks' statuses, by name. */
Result<QList<BuckStatus>> buckStatuses(const DataModule &dm);

/** The status ids of a "StatFlt" value: integers only, anything else is ignored. */
QList<int> parseStatusIds(const QString &text);
/** The statuses admitted to mating, as the settings file keeps them; none without a file. */
QList<int> readAdmittedStatuses(const QString &iniPath);
/**
 * Keeps the statuses admitted to mating as "StatFlt" of section "Options",
 * or removes the key when there are none.  An empty path writes nothing.
 */
Status writeAdmittedStatuses(const QString &iniPath, const QList<int> &ids);

/** A mating to record. */
struct MatingEntry
{
    int doeId = 0;
    int buckId = 0;
    QDate date;
};

inline const QString kMatingNotLaterText =
    QStringLiteral("Дата вязки должна быть позже даты предыдущей вязки!");
inline const QString kDoeAwaitsKindlingText =
    QStringLiteral("Самка уже покрыта и ждёт окрола: сначала отметьте окрол или прохолост.");
inline const QString kNoSuchDoeText =
    QStringLiteral("Самка не найдена в стаде: возможно, она списана или удалена.");
inline const QString kNoSuchBuckText =
    QStringLiteral("Самец не найден в стаде: возможно, он списан или удалён.");

/**
 * Refuses a date on or before her newest mating: such a row would not be
 * her newest, so she would still look unmated and could be mated again.
 */
Status checkMatingDate(const QDate &date, const QDate &lastMating);

/**
 * Records a mating and its kindling-due reminder (work type 319, the date +
 * waitOkrol days) within a running transaction; the date rule is checked
 * against her matings as the transaction sees them.  Returns the new
 * mating's id.  A refusal writes nothing and leaves the transaction usable.
 */
Result<int> recordMating(WriteTransaction &tx, const MatingEntry &entry, int waitOkrol);

/** recordMating() in a transaction of its own, with the option WaitOkrol. */
Result<int> saveMating(DataModule &dm, const MatingEntry &entry);

} // namespace hutch
