// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "young_stock.h"

#include "data_module.h"
#include "nest_works.h"
#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// An empty optional becomes an invalid QVariant, which Qt binds as NULL in the updates below.
QVariant optionalValue(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant();
}

bool isNull(const QVariant &value)
{
    // Treats an invalid variant and a null one alike, whichever form a row or caller hands over.
    return !value.isValid() || value.isNull();
}

} // namespace

Result<RowSet> readYoungStock(const DataModule &dm)
{
    return dm.select(u"select * from v_molodye order by DT desc"_s);
}

Result<RowSet> readGroupVaccinations(const DataModule &dm, int groupId)
{
    // Vaccinations reach a group only through its tbl_link rows; id_molod is the group's opening
    // row id.
    return dm.select(u"select vi.dt, v.vakcina, vi.dtnext\n"
                     "from tbl_link l join vakcinacii vi on vi.id = l.id_vakc\n"
                     "  join vakciny v on vi.id_vakcina=v.id\n"
                     "where l.id_molod = ? order by dt desc"_s,
                     {groupId});
}

bool hasVaccinationPanel(const QVariant &vaccinationCount)
{
    // A count of 2 or more gives the panel; a count of 0 or 1, or NULL, does not.
    return !isNull(vaccinationCount) && vaccinationCount.toInt() > 1;
}

Result<int> undoWeaning(WriteTransaction &tr, int groupId)
{
    // FLAG = 1 picks the group's opening row. ID_PASP_OT is its nurse, possibly NULL, and OWN ties
    // the group's later rows to it.
    const Result<RowSet> group =
        tr.select(u"select ID_PASP_OT, OWN from molodye where ID = ? and FLAG = 1"_s, {groupId});
    if (!group)
        return group.status();
    // tr.fail marks the transaction failed as well as returning the refusal.
    if (group->isEmpty())
        return tr.fail(Status::failure(u"Этой отсадки уже нет в базе."_s));
    // Any molodye row with flag above 1 and the same OWN is a later row and blocks the undo.
    const Result<QVariant> later = tr.selectValue(
        u"select first 1 ID from molodye where flag > 1 and own = ?"_s, {group->value(0, 1)});
    if (!later)
        return later.status();
    if (!later->isNull())
        return tr.fail(Status::failure(kGroupHasLaterRows));
    const QVariant nurse = group->value(0, 0);
    // The nest state is read before the deletes, so settleNestWorks can compare it with the state
    // after them. It stays default when there is no nurse.
    NestState before;
    if (!nurse.isNull()) {
        const Result<NestState> read = readNestState(tr, nurse.toInt());
        if (!read)
            return read.status();
        before = *read;
    }
    // The group goes, and its works with it; the works of other groups of the same
    // vaccinations are theirs and stay as they are.
    (void)tr.exec(u"delete from journal where id_pasp = ?"_s,
                  {qint64(groupId) + kGroupAddressBase});
    (void)tr.exec(u"delete from molodye where ID = ?"_s, {groupId});
    // Exec results are not checked one by one; tr.ok() reports the first failure of either delete.
    if (!tr.ok())
        return tr.status();
    // Returns 0 for a group without a nurse, with no nest works to settle.
    if (nurse.isNull())
        return 0;
    if (Status settled = settleNestWorks(tr, nurse.toInt(), before); !settled)
        return settled;
    return nurse.toInt();
}

Result<int> undoWeaning(DataModule &dm, int groupId)
{
    return runInTransaction(dm.writeConnection(),
                            [groupId](WriteTransaction &tr) { return undoWeaning(tr, groupId); });
}

std::optional<int> groupSexFromChoice(int choice)
{
    // Choice 2 and any other value mean no sex.
    if (choice == 0 || choice == 1)
        return choice;
    return std::nullopt;
}

int groupSexChoice(const QVariant &pol)
{
    if (isNull(pol))
        return 2;
    const int sex = pol.toInt();
    // A POL other than 0 or 1 is shown as "Без пола" too.
    return (sex == 0 || sex == 1) ? sex : 2;
}

Status setGroupSex(DataModule &dm, int groupId, std::optional<int> sex)
{
    return dm.execWrite(u"update MOLODYE set POL=? where ID = ?"_s, {optionalValue(sex), groupId});
}

Status setGroupBreed(DataModule &dm, int groupId, std::optional<int> breedId)
{
    return dm.execWrite(u"update MOLODYE set ID_PORODA=? where ID=?"_s,
                        {optionalValue(breedId), groupId});
}

GroupBreedChoice groupBreedChoice(const QList<Breed> &breeds, const QVariant &groupBreedId,
                                  const QVariant &motherBreedId, const QVariant &fatherBreedId,
                                  const QString &groupBreedName)
{
    GroupBreedChoice choice;
    // kNoBreed always sits at index 0 with no id.
    choice.entries.append({std::nullopt, kNoBreed});
    if (isNull(groupBreedId)) {
        for (const Breed &b : breeds)
            choice.entries.append({b.id, b.name});
        choice.selected = 0;
        return choice;
    }
    const Breed *own = nullptr;
    // The group's own breed is looked up by name, not by groupBreedId.
    for (const Breed &b : breeds) {
        if (b.name == groupBreedName) {
            own = &b;
            break;
        }
    }
    // Parents count as alike only when both breed ids are known and equal.
    const bool parentsAlike = !isNull(motherBreedId) && !isNull(fatherBreedId)
                              && motherBreedId.toInt() == fatherBreedId.toInt();
    if (parentsAlike && own) {
        choice.entries.append({own->id, own->name});
    } else {
        for (const Breed &b : breeds)
            choice.entries.append({b.id, b.name});
    }
    // Selection is by name. In the shortened list [kNoBreed, own] it lands on 1, and if the name
    // is in no entry, selected stays -1.
    for (int i = 0; i < choice.entries.size(); ++i) {
        if (choice.entries.at(i).second == groupBreedName) {
            choice.selected = i;
            break;
        }
    }
    return choice;
}

Status setEarCode(DataModule &dm, int groupId, const QString &code)
{
    // Blanks are no code: stored, they would show as an empty "()" after the name.
    if (code.trimmed().isEmpty())
        return dm.execWrite(u"update MOLODYE set CODE=null where ID=?"_s, {groupId});
    // Blank codes are caught before the length test, so even a long run of blanks stores NULL. A
    // real code is stored untrimmed.
    if (code.size() > kEarCodeLength)
        return Status::failure(
            u"Ушной код не может быть длиннее %1 символов."_s.arg(kEarCodeLength));
    return dm.execWrite(u"update MOLODYE set CODE=? where ID=?"_s,
                        {code, groupId});
}

Result<YoungRowFacts> youngRowFacts(const DataModule &dm, const RowSet &rows, int row)
{
    YoungRowFacts facts;
    // A row outside the set gives facts with present false, without asking the database.
    if (row < 0 || row >= rows.size())
        return facts;
    facts.present = true;
    facts.vaccinationCount = rows.value(row, u"CNTVAKC"_s).toInt();
    const Result<bool> later = dm.groupHasLaterRows(rows.value(row, u"OWN"_s).toInt());
    if (!later)
        return later.status();
    facts.hasLaterRows = *later;
    return facts;
}

YoungActionRules youngActionRules(const YoungRowFacts &row, bool groupPanelOpen, int nursingKits)
{
    YoungActionRules rules;
    rules.distribute = row.present;
    rules.undoWeaning = row.present && !row.hasLaterRows;
    rules.move = row.present;
    rules.setSex = row.present && !groupPanelOpen;
    rules.setBreed = row.present && !groupPanelOpen;
    rules.vaccinationDates = row.present && row.vaccinationCount > 0;
    rules.earCode = row.present;
    // Unlike the other rules, the suckling list does not depend on a row being current.
    rules.sucklingList = nursingKits > 0;
    return rules;
}

} // namespace hutch
