// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/position.h"
#include "core/result.h"
#include "database/row_set.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

/** Longest texts the passport's columns hold. */
constexpr int kPassportNameLength = 30;
constexpr int kBaseNameLength = 25;
constexpr int kPassportCodeLength = 30;
constexpr int kNotesLength = 500;

/** Why a passport cannot be saved without more input. */
inline const QString kPassportIncomplete =
    QStringLiteral("Не все необходимые данные введены! (порода, имя, адрес)");
/** Why an animal with breeding records keeps its sex. */
inline const QString kSexLocked =
    QStringLiteral("Нельзя изменить пол: у животного есть вязки или окролы.");
inline const QString kSexLockedParent =
    QStringLiteral("Нельзя изменить пол: животное записано родителем.");
inline const QString kOwnParentText = QStringLiteral("Животное не может быть своим родителем!");
inline const QString kMotherYoungerText = QStringLiteral("Мать родилась позже животного!");
inline const QString kFatherYoungerText = QStringLiteral("Отец родился позже животного!");

/**
 * The four grades of an animal, in the order by weight, build, density of
 * the fur and colour of the fur; each one of kGradeItems.  Stored as the
 * four texts joined by commas.
 */
struct Grading
{
    static inline const QStringList kGradeItems{QStringLiteral("Нет"), QStringLiteral("I"),
                                                QStringLiteral("II"), QStringLiteral("III"),
                                                QStringLiteral("Э")};

    std::array<QString, 4> grades{kGradeItems.at(0), kGradeItems.at(0), kGradeItems.at(0),
                                  kGradeItems.at(0)};

    /** Splits a stored text at the commas; a missing grade reads "Нет". */
    static Grading parse(const QString &stored);
    /** The stored text, e.g. "Нет,I,Нет,Э". */
    QString text() const;
    bool operator==(const Grading &) const = default;
};

/** One passport as the passport window shows it on opening. */
struct PassportRecord
{
    int id = 0;
    QString name;
    /** 0 buck, 1 doe, 2 no sex yet. */
    int sex = 2;
    /** Invalid when none is recorded. */
    QDate born;
    int breedId = 0;
    int statusId = 0;
    QString notes;
    /** What the herd view shows for the parents (name with breed, or arrival date and origin). */
    QString fatherLabel;
    QString motherLabel;
    int fatherId = 0;
    int motherId = 0;
    int fatherBreedId = 0;
    int motherBreedId = 0;
    /** The age code of the herd view (see formatAge()). */
    QString ageCode;
    /** The last weighing in grams; null when never weighed. */
    QVariant lastWeight;
    int cageId = 0;
    QString cageAddress;
    QString code;
    Grading grading;
    Position position = Position::NotSet;
    int arrivalId = 0;
    /** True when the animal was given its passport out of a young-stock group. */
    bool fromYoungGroup = false;
};

/**
 * Reads a live animal's passport.  Fails with a message when the animal is
 * not in the herd (written off or deleted meanwhile).
 */
Result<PassportRecord> readPassport(const DataModule &dm, int id);

/** The sex and the arrival (0 = born on the farm) the passport window is opened with. */
struct PassportKey
{
    int sex = 2;
    int arrivalId = 0;
};
Result<PassportKey> readPassportKey(const DataModule &dm, int id);

/**
 * The number of cage-history rows of an animal (its own and those of the
 * young group it came from).  When there are none, the history is started
 * at once with a row dated `date` for `cageId` (0 when it has no cage), in
 * the same transaction that counted.  Returns the count found before.
 */
Result<int> startCageHistory(DataModule &dm, int id, int cageId, const QDate &date);

/** "dd.MM.yyyy, origin" of an arrival; empty for 0 or an arrival that does not exist. */
Result<QString> arrivalCaption(const DataModule &dm, int arrivalId);

/** The breeds for the breed picker: ID, PORODA, SOCR, CVET, ordered by name. */
Result<RowSet> readBreedChoices(const DataModule &dm);

/** The live animals that may be picked as the mother and as the father. */
struct ParentChoices
{
    RowSet mothers;
    RowSet fathers;
};

/**
 * The animals that may be picked as a parent of `animalId` (0 for a new
 * animal): the live does and bucks, only bought-in ones when
 * `boughtInOnly`, never the animal itself nor any of its descendants on
 * either side (whatever their sex, and also through written-off animals).
 * The `currentParents` (the recorded mother and father) are listed even
 * when they have left the herd, so the farmer sees them as they are.
 * Columns ID, POL, IMYACODE, PORODA, DR; in natural order of the name.
 * Reads the passports directly, in two statements whatever the herd's size.
 */
Result<ParentChoices> readParentChoices(const DataModule &dm, int animalId, bool boughtInOnly,
                                        const QList<int> &currentParents = {});

/**
 * The parents of an animal born on `born` from `all`: without the animals
 * born after it (a parent cannot be younger than its young), except the
 * `kept` ones (the recorded parents, shown whatever their dates).  An
 * invalid `born` leaves the lists whole; animals without a birth date stay.
 */
ParentChoices parentsBornBy(const ParentChoices &all, const QDate &born, const QList<int> &kept);

/** What the breed picker does after the parents changed. */
struct BreedSuggestion
{
    /** The breed to set: both parents have this breed. */
    std::optional<int> breedId;
    /**
     * The breeds that may be picked when the parents' breeds differ: the
     * two parents' breeds and the hybrids; empty when every breed may be.
     */
    QList<int> allowed;
};

/**
 * The suggestion for an animal whose two parents are known (breed 0 = the
 * parent has none); `breeds` as readBreedChoices() gives them.
 */
BreedSuggestion suggestBreed(const RowSet &breeds, int fatherBreedId, int motherBreedId);

/** Everything the passport's main tab and notes hold, as saved. */
struct PassportInput
{
    /** 0 for a new animal: the save draws its id. */
    int id = 0;
    QString name;
    /** The base name picked from the names list; 0 looks the name up by its text. */
    int nameId = 0;
    int sex = 2;
    QDate born;
    int fatherId = 0;
    int motherId = 0;
    int breedId = 0;
    int statusId = 0;
    Grading grading;
    QString notes;
    /** Written for a new animal only; 0 = born on the farm. */
    int arrivalId = 0;
    int cageId = 0;
    /** The date of the cage-history row written when the cage changes. */
    QDate moveDate = QDate::currentDate();
    Position position = Position::NotSet;
    QString code;
    /**
     * The save gives out the name's running number in the names list (and
     * adds a name the list does not know).  False for an edit that keeps
     * the animal's name, such as a new status: the list stays as it is.
     */
    bool issuesName = true;
};

/**
 * The checks that need no database: a name or an ear code, a breed and a
 * cage; a birth date; texts that fit their columns and code page 1251.
 * The failure names the field.
 */
Status checkPassport(const PassportInput &input);

/**
 * Writes a passport in the caller's transaction and returns its id: the
 * passport row, the running number of its base name (a base name typed by
 * hand that is not in the names list joins it with running number 1), and a
 * cage-history row dated `moveDate` when the cage differs from the stored one.
 * Refused, inside the transaction, when the sex of an animal with matings
 * or litters or named as a parent would change (checkSexChange()), when a
 * parent is the animal itself, not an animal of that sex, or born after it,
 * and when the breed, the status or the cage does not exist.
 */
Result<int> savePassport(WriteTransaction &tx, const PassportInput &input);

/**
 * The same in a transaction of its own, committed; sets the herd-changed
 * flag.  On any failure nothing is stored.
 */
Result<int> savePassport(DataModule &dm, const PassportInput &input);

/**
 * Why the animal's sex may not change: kSexLocked when it has matings or
 * litters (as doe or as buck), kSexLockedParent when other passports name
 * it as mother or father; success when it may.
 */
Status checkSexChange(const DataModule &dm, int id);

} // namespace hutch
