// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "mass_vaccination.h"

#include "core/data_module.h"
#include "core/herd_candidates.h"
#include "core/work_types.h"
#include "database/write_transaction.h"
#include "weighing_vaccination.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/**
 * Removes the rows of a mass vaccination with their reminders and group
 * links: all of them, or (`keepLeavers`) only those of animals still in the
 * herd and of groups that still have animals.
 *
 * Each statement is one pass over the mass's own rows: MERGE walks its
 * source and reaches the reminders and links through their indexes.  Links
 * go before the rows, and a group's row is dropped once it has no link left,
 * so the rows of groups that left keep their links and stay.
 */
Status removeMassRows(WriteTransaction &tx, int massId, bool keepLeavers)
{
    const QString adultInHerd =
        u"exists (select 1 from PASPORTA p where p.ID = v.ID_PASP and p.DT_SPIS is null)"_s;
    const QString groupStays = groupHasAnimalsSql(u"ml"_s);
    const QString current =
        keepLeavers ? u" and (%1 or exists (select 1 from TBL_LINK l join MOLODYE ml on ml.ID = "
                      "l.ID_MOLOD where l.ID_VAKC = v.ID and %2))"_s.arg(adultInHerd, groupStays)
                    : QString();
    (void)tx.exec(u"merge into JOURNAL j\n"
                  "using (select v.ID from VAKCINACII v where v.ID_MASS = ?%1) s\n"
                  "on j.ID_OPER = s.ID and j.F = 1\n"
                  "when matched then delete"_s.arg(current),
                  {massId});
    // Only a group's row has links; it has no animal.
    (void)tx.exec(
        u"merge into TBL_LINK t\n"
        "using (select l.ID from VAKCINACII v join TBL_LINK l on l.ID_VAKC = v.ID\n"
        "  join MOLODYE ml on ml.ID = l.ID_MOLOD\n"
        "  where v.ID_MASS = ? and v.ID_PASP is null%1) s\n"
        "on t.ID = s.ID\n"
        "when matched then delete"_s.arg(keepLeavers ? u" and "_s + groupStays : QString()),
        {massId});
    const QString rows =
        keepLeavers ? u" and (%1 or (v.ID_PASP is null and not exists "
                      "(select 1 from TBL_LINK l where l.ID_VAKC = v.ID)))"_s.arg(adultInHerd)
                    : QString();
    return tx.exec(u"delete from VAKCINACII v where v.ID_MASS = ?"_s + rows, {massId});
}

} // namespace

Result<RowSet> readMassVaccinations(const DataModule &dm)
{
    // One entry per mass id, described by its first row: later changes to a
    // group's dates must not split it into several entries.
    return dm.select(u"select v.ID_MASS, v.DT, v.DTNEXT, v.ID_VAKCINA, k.VAKCINA\n"
                     "from (select ID_MASS, min(ID) ID from VAKCINACII where ID_MASS is not null "
                     "group by ID_MASS) f\n"
                     "  join VAKCINACII v on v.ID = f.ID\n"
                     "  join VAKCINY k on k.ID = v.ID_VAKCINA\n"
                     "order by v.DT desc, v.ID_MASS desc"_s);
}

Result<MassMembers> readMassMembers(const DataModule &dm, int massId)
{
    const Result<RowSet> animals = dm.select(
        u"select distinct ID_PASP from VAKCINACII where ID_MASS = ? and ID_PASP is not null"_s,
        {massId});
    if (!animals)
        return animals.status();
    const Result<RowSet> groups =
        dm.select(u"select distinct l.ID_MOLOD from VAKCINACII v "
                  "join TBL_LINK l on l.ID_VAKC = v.ID where v.ID_MASS = ?"_s,
                  {massId});
    if (!groups)
        return groups.status();
    MassMembers members;
    for (int i = 0; i < animals->size(); ++i)
        members.animals.insert(animals->value(i, 0).toInt());
    for (int i = 0; i < groups->size(); ++i)
        members.groups.insert(groups->value(i, 0).toInt());
    return members;
}

Result<int> saveMassVaccination(WriteTransaction &tx, const MassVaccination &mass, bool remind)
{
    if (mass.vaccineId <= 0)
        return tx.fail(Status::failure(kNoMedicineChosen));
    if (mass.animals.isEmpty() && mass.groups.isEmpty())
        return tx.fail(Status::failure(kNobodyTreated));
    if (!mass.date.isValid())
        return tx.fail(Status::failure(u"Укажите дату вакцинации, лечения."_s));
    const Result<QVariant> name =
        tx.selectValue(u"select VAKCINA from VAKCINY where ID = ?"_s, {mass.vaccineId});
    if (!name)
        return name.status();
    if (name->isNull())
        return tx.fail(Status::failure(kVaccineGone));

    if (mass.replaces) {
        if (Status removed = removeMassRows(tx, *mass.replaces, true); !removed)
            return removed;
    }

    // The mass id comes first, then one id per row, all from one draw.
    const int count = int(mass.animals.size() + mass.groups.size());
    const Result<int> before = reserveIds(tx, u"GEN_VAKCINACII_ID"_s, count + 1);
    if (!before)
        return before.status();
    const int massId = *before + 1;
    const QVariant next = mass.next ? QVariant(*mass.next) : QVariant();
    int id = massId;

    QList<QVariantList> animalRows, reminders;
    for (const int animal : mass.animals) {
        ++id;
        animalRows.append({id, mass.date, mass.vaccineId, animal, next, massId});
        reminders.append(
            {worktype::kNextVaccination, next, animal, id, name->toString().trimmed()});
    }
    QList<QVariantList> groupRows, links;
    for (const int group : mass.groups) {
        ++id;
        groupRows.append({id, mass.date, mass.vaccineId, next, massId});
        links.append({id, group});
    }
    (void)tx.execEach(u"insert into VAKCINACII (ID, DT, ID_VAKCINA, ID_PASP, DTNEXT, ID_MASS) "
                      "values (?, ?, ?, ?, ?, ?)"_s,
                      animalRows);
    (void)tx.execEach(u"insert into VAKCINACII (ID, DT, ID_VAKCINA, DTNEXT, ID_MASS) "
                      "values (?, ?, ?, ?, ?)"_s,
                      groupRows);
    (void)tx.execEach(u"insert into TBL_LINK (ID_VAKC, ID_MOLOD) values (?, ?)"_s, links);
    if (remind && mass.next)
        (void)tx.execEach(u"insert into JOURNAL (ID_WORK, DT, ID_PASP, ID_OPER, NOTE, F) "
                          "values (?, ?, ?, ?, ?, 1)"_s,
                          reminders);
    if (!tx.ok())
        return tx.status();
    return massId;
}

Status deleteMassVaccination(WriteTransaction &tx, int massId)
{
    return removeMassRows(tx, massId, false);
}

Result<int> saveMassVaccination(DataModule &dm, const MassVaccination &mass, bool remind)
{
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tx) {
        return saveMassVaccination(tx, mass, remind);
    });
}

Status deleteMassVaccination(DataModule &dm, int massId)
{
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tx) {
        return deleteMassVaccination(tx, massId);
    });
}

} // namespace hutch
