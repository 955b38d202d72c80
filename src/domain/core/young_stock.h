// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "database/row_set.h"
#include "result.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;
struct Breed;

/** The young-stock list: one row per group, newest first. */
Result<RowSet> readYoungStock(const DataModule &dm);

/** The vaccinations linked to a group's opening row, newest first: DT, VAKCINA, DTNEXT. */
Result<RowSet> readGroupVaccinations(const DataModule &dm, int groupId);

/** A group shows its vaccinations in a panel of their own only when it has more than one. */
bool hasVaccinationPanel(const QVariant &vaccinationCount);

/** Work-plan address of a young-stock group: 10000000 + its opening row's id. */
constexpr int kGroupAddressBase = 10000000;

/** Refusal to undo a weaning once animals left the group. */
inline const QString kGroupHasLaterRows =
    QStringLiteral("Отсадку удалить нельзя: из группы уже переводили в стадо или списывали.");

/**
 * Undoes a weaning inside the running transaction: the group's opening row
 * goes (its links with it) together with every work-plan row of the group,
 * so the kits count as their nurse's again, and the nurse's works that the
 * weaning closed for want of kits are planned again (settleNestWorks()).
 * Reminders of other groups of the same vaccinations are left alone.
 * Refused while the group has later rows (kGroupHasLaterRows).  Returns the
 * nurse's id, 0 when none.
 */
Result<int> undoWeaning(WriteTransaction &tr, int groupId);
/** undoWeaning() in a transaction of its own. */
Result<int> undoWeaning(DataModule &dm, int groupId);

/** Sex of a group from the panel's choice: 0 bucks, 1 does; "Без пола" (2) is none. */
std::optional<int> groupSexFromChoice(int choice);
/** The panel's choice for a group's POL: NULL shows "Без пола" (2). */
int groupSexChoice(const QVariant &pol);

/** Writes the sex of the group's row; nothing stores NULL. */
Status setGroupSex(DataModule &dm, int groupId, std::optional<int> sex);
/** Writes the breed of the group's row; nothing stores NULL. */
Status setGroupBreed(DataModule &dm, int groupId, std::optional<int> breedId);

/** The entry of the breed list that stands for no breed. */
inline const QString kNoBreed = QStringLiteral("<Без породы>");

/** The breeds the group panel offers, and the one it selects. */
struct GroupBreedChoice
{
    /** Breeds in order; the first is kNoBreed with no id. */
    QList<std::pair<std::optional<int>, QString>> entries;
    int selected = -1;
};

/**
 * The breed list of the group panel for a group: kNoBreed, then every
 * breed.  A group whose parents share a breed and whose own breed is known
 * is offered only kNoBreed and its own breed.  The group's breed is
 * selected; kNoBreed when the group has none.
 */
GroupBreedChoice groupBreedChoice(const QList<Breed> &breeds, const QVariant &groupBreedId,
                                  const QVariant &motherBreedId, const QVariant &fatherBreedId,
                                  const QString &groupBreedName);

/** Longest ear code a group can carry. */
constexpr int kEarCodeLength = 12;

/**
 * Writes a group's ear code; an empty code or one of blanks only stores
 * NULL, a longer one than the field holds nothing.
 */
Status setEarCode(DataModule &dm, int groupId, const QString &code);

/** The facts of the young-stock list's current row the action rules depend on. */
struct YoungRowFacts
{
    bool present = false;
    bool hasLaterRows = false;
    int vaccinationCount = 0;
};

/** Reads the facts of a row of the young-stock list (asks the database whether the group has later rows). */
Result<YoungRowFacts> youngRowFacts(const DataModule &dm, const RowSet &rows, int row);

/** Which of the young-stock actions may run. */
struct YoungActionRules
{
    bool distribute = false;
    bool undoWeaning = false;
    bool move = false;
    bool setSex = false;
    bool setBreed = false;
    bool vaccinationDates = false;
    bool earCode = false;
    bool sucklingList = false;
};

/**
 * @param groupPanelOpen the group panel is showing
 * @param nursingKits the kits with does the status bar last showed
 */
YoungActionRules youngActionRules(const YoungRowFacts &row, bool groupPanelOpen, int nursingKits);

} // namespace hutch
