// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/position.h"
#include "core/result.h"
#include "reference/write_off_reasons.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

/** A young group as the distribution window reads it: its opening row and its litter. */
struct DistributionGroup
{
    /** The opening row's id. */
    int id = 0;
    int litterId = 0;
    /** The group key shared by all its rows. */
    int groupKey = 0;
    std::optional<int> cageId;
    /** Ear code; empty when none. */
    QString code;
    /** Sex of the group: 0 bucks, 1 does; none when not set. */
    std::optional<int> sex;
    int motherId = 0;
    int sireId = 0;
    /** Breed ids of the parents; 0 when unknown. */
    int motherBreedId = 0;
    int sireBreedId = 0;
    QString motherBreed;
    QString sireBreed;
    QString motherName;
    QString sireName;
    QDate born;
    /** Animals still in the group. */
    int size = 0;
    QString ageText;
};

/** The group of an opening row; a failure when there is no such group. */
Result<DistributionGroup> readDistributionGroup(const DataModule &dm, int groupId);

/** "Мать (порода) - Отец (порода)", each breed shown only when known. */
QString parentsLine(const DistributionGroup &group);

/** A breed the breed column can offer. */
struct BreedEntry
{
    int id = 0;
    QString name;
    QString colour;
};

/** How the breed column behaves for a group. */
struct BreedOffer
{
    /** Both parents share a breed: every animal has it and it cannot change. */
    bool fixed = false;
    /** The breeds offered, in order. */
    QList<BreedEntry> entries;
};

/**
 * The breeds offered for a group's animals: with both parents of one breed
 * that breed, fixed; with parents of two known breeds the mother's, the
 * sire's and every breed whose name starts with "Гибрид"; otherwise every
 * breed by name.
 */
Result<BreedOffer> readBreedOffer(const DataModule &dm, const DistributionGroup &group);

/** One animal of the group and where it goes. */
struct DistributionRow
{
    QString breed;
    /** 0: no breed chosen. */
    int breedId = 0;
    QString name;
    /** The name-book entry the name was issued from; 0 for a typed name. */
    int nameId = 0;
    int nameNumber = 0;
    /** 0 buck, 1 doe, -1 not set. */
    int sex = -1;
    QString cage;
    /** 0: no cage chosen. */
    int cageId = 0;
    bool writeOff = false;
    /** 0: no status. */
    int statusId = 0;
    QString status;
    /** Sex of the status; -1 when there is none. */
    int statusSex = -1;
    Position position = Position::NotSet;
};

/** One row per animal of the group, the group's sex preset, a fixed breed filled in. */
QList<DistributionRow> initialRows(const DistributionGroup &group, const BreedOffer &offer);

/**
 * Sets a row's sex.  A status belongs to one sex, so a status of the other
 * sex is cleared; a status of the new sex or one for both stays.
 */
void setRowSex(DistributionRow &row, int sex);

/** Sets a row's status; a row without a sex takes the status's sex. */
void setRowStatus(DistributionRow &row, int statusId, const QString &status, int statusSex);

/** Every row: nothing chosen, no sex, marked for write-off. */
void markAllForWriteOff(QList<DistributionRow> &rows);

/** The columns the fill and clear buttons act on. */
enum class DistributionColumn
{
    Breed,
    Sex,
    Name,
    Status,
    Position,
    Cage,
};

/**
 * Fills the empty cells of a column from the value above them: each
 * non-empty cell becomes the value carried down.  A carried name made of
 * digits only counts on (7 fills 8, 9, ...); any other name fills nothing.
 * A carried status stops at the first row of another sex.
 */
void fillColumn(QList<DistributionRow> &rows, DistributionColumn column);

/** Empties a column in every row. */
void clearColumn(QList<DistributionRow> &rows, DistributionColumn column);

/**
 * The running numbers the window has given out, per name-book entry:
 * picking the same entry again gives the next number.
 */
class NameNumbers
{
public:
    /**
     * The name for a pick of an entry whose base name and next number
     * (TEK_IND) the book holds: "<base>-<number>", the number counting on
     * from the last one given out in this window.
     */
    QString issue(int entryId, const QString &baseName, int bookNumber, int *number = nullptr);
    /** Entry id → the last number given out. */
    const QMap<int, int> &numbers() const { return m_numbers; }

private:
    QMap<int, int> m_numbers;
};

/** What a distribution would do: animals written off, given passports, left in the group. */
struct DistributionCounts
{
    int writtenOff = 0;
    int passports = 0;
    int staying = 0;
};

/** True when a row not marked for write-off has what a passport needs: breed, name, cage, sex. */
bool isComplete(const DistributionRow &row);
DistributionCounts countDistribution(const QList<DistributionRow> &rows);

/** Everything a distribution writes. */
struct DistributionRequest
{
    int groupId = 0;
    QDate date;
    QList<DistributionRow> rows;
    /** Needed when any row is marked for write-off. */
    std::optional<int> writeOffReason;
    /** Entry id → last number given out; each entry's TEK_IND becomes that number + 1. */
    QMap<int, int> nameNumbers;
    /** Write next-vaccination reminders for the new animals (the option remNextVakc). */
    bool remindNextVaccination = false;
};

/** What a distribution wrote. */
struct DistributionOutcome
{
    QList<int> passportIds;
    int writtenOff = 0;
    int staying = 0;
};

/** The message when rows are marked for write-off and no reason is chosen. */
/** The message when no row is complete or marked. */
inline const QString kNothingToDistributeMessage =
    QStringLiteral("Какого-либо распределения не обнаружено!");

/**
 * Distributes a group inside the running transaction: a passport for each
 * complete row (with copies of the group's vaccinations, their reminders
 * when asked for, and a cage-history row), one write-off row for all rows
 * marked, the name book's running numbers, and the group's reminders done
 * when no animal stays.  Rows marked for write-off are only written off.
 *
 * Refused, with nothing written: marked rows without a reason
 * (kNoWriteOffReason), nothing to do (kNothingToDistributeMessage),
 * a passport's name the database cannot hold (a message naming the row),
 * more animals than the group now holds.
 */
Result<DistributionOutcome> distributeGroup(WriteTransaction &tr,
                                            const DistributionRequest &request);

/** distributeGroup() in a transaction of its own, reminders as the options say. */
Result<DistributionOutcome> saveDistribution(DataModule &dm, DistributionRequest request);

/** A new animal made from a young group. */
struct GroupPassport
{
    QString name;
    int sex = 0;
    QDate born;
    int motherId = 0;
    int sireId = 0;
    int breedId = 0;
    /** 0: none. */
    int statusId = 0;
    int cageId = 0;
    Position position = Position::NotSet;
    /** Empty: none. */
    QString code;
};

/** Writes the passport of an animal leaving a young group and returns its id. */
Result<int> insertGroupPassport(WriteTransaction &tr, const GroupPassport &passport);

} // namespace hutch
