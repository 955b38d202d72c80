// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "nest_works.h"

#include "data_module.h"
#include "work_types.h"
#include "database/write_transaction.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** Kits of each batch with the doe, by the litter they were born in. */
Result<QHash<int, int>> batchKits(WriteTransaction &tr, int doeId)
{
    // Each :idm becomes a positional placeholder, and both bound values are the doe's id.
    QString statement = DataModule::kitsToWeanStatement();
    statement.replace(u":idm"_s, u"?"_s);
    const Result<RowSet> rows = tr.select(statement, {doeId, doeId});
    if (!rows)
        return rows.status();
    QHash<int, int> kits;
    for (int i = 0; i < rows->size(); ++i)
        kits[rows->value(i, u"ID"_s).toInt()] += rows->value(i, u"KOL"_s).toInt();
    return kits;
}

QString doseKey(const QVariant &vaccine, const QVariant &date)
{
    // The key leaves out the batch, so doses of one vaccine on one day share a key, just as they
    // share one reminder.
    return vaccine.toString() + u'|' + date.toDate().toString(Qt::ISODate);
}

Status setDone(WriteTransaction &tr, const QSet<int> &ids, bool done)
{
    // Each update's own result is dropped; what is returned is the transaction's status after the
    // loop.
    for (const int id : ids)
        (void)tr.exec(done ? u"update JOURNAL set DONE = 1 where ID = ?"_s
                           : u"update JOURNAL set DONE = null where ID = ?"_s,
                      {id});
    return tr.status();
}

} // namespace

Result<NestState> readNestState(WriteTransaction &tr, int doeId)
{
    NestState state;
    const Result<QVariant> kits =
        tr.selectValue(u"select ostatok from sp_deti_ostatok(?)"_s, {doeId});
    if (!kits)
        return kits.status();
    state.kits = kits->toInt();
    // This is the newest mating that was kindled with kits. An empty value converts to 0, which
    // NestState reads as "no litter".
    const Result<QVariant> litter =
        tr.selectValue(u"select ID from oper where id_m = ? and dt2 is not null and deti > 0 "
                       "order by dt_sluch desc rows 1"_s,
                       {doeId});
    if (!litter)
        return litter.status();
    state.latestLitter = litter->toInt();

    const Result<QHash<int, int>> batches = batchKits(tr, doeId);
    if (!batches)
        return batches.status();
    const Result<RowSet> doses =
        tr.select(u"select ID_OPER, ID_VAKCINA, DT from VAKCINACII "
                  "where ID_PASP = ? and ID_OPER is not null"_s,
                  {doeId});
    if (!doses)
        return doses.status();
    QSet<QString> dosesWithKits;
    for (int i = 0; i < doses->size(); ++i) {
        // A batch missing from the hash counts as 0 kits, so a dose of a batch that has left her
        // gives no key.
        if (batches->value(doses->value(i, u"ID_OPER"_s).toInt()) > 0)
            dosesWithKits.insert(
                doseKey(doses->value(i, u"ID_VAKCINA"_s), doses->value(i, u"DT"_s)));
    }
    const Result<RowSet> reminders =
        tr.select(u"select j.ID, v.ID_VAKCINA, v.DT from JOURNAL j "
                  "join VAKCINACII v on v.ID = j.ID_OPER "
                  "where j.F = 1 and j.ID_PASP = ? and v.ID_OPER is not null"_s,
                  {doeId});
    if (!reminders)
        return reminders.status();
    for (int i = 0; i < reminders->size(); ++i) {
        const int id = reminders->value(i, u"ID"_s).toInt();
        // A reminder counts as having kits when any batch of the same dose still has kits; it does
        // not matter which batch it was joined to.
        if (dosesWithKits.contains(
                doseKey(reminders->value(i, u"ID_VAKCINA"_s), reminders->value(i, u"DT"_s))))
            state.remindersWithKits.insert(id);
        else
            state.remindersWithoutKits.insert(id);
    }
    return state;
}

Status settleNestWorks(WriteTransaction &tr, int doeId, const NestState &before)
{
    const Result<NestState> after = readNestState(tr, doeId);
    if (!after)
        return after.status();
    // The after-state is read within the same transaction, so it already sees the operation's
    // changes.
    if (Status s = setDone(tr, after->remindersWithoutKits, true); !s)
        return s;
    // Only reminders that went from no kits to some kits are reopened. Reminders that had kits
    // both before and after keep whatever the farmer marked.
    if (Status s = setDone(tr, after->remindersWithKits & before.remindersWithoutKits, false); !s)
        return s;
    if (after->latestLitter == 0)
        return {};
    // With no kits left, the weaning-due work of her latest litter is done; a work already done is
    // not touched again.
    if (after->kits <= 0)
        return tr.exec(u"update JOURNAL set DONE = 1 where F = 0 and ID_WORK = ? and ID_PASP = ? "
                       "and ID_OPER = ? and (DONE is null or DONE <> 1)"_s,
                       {worktype::kWeaningDue, doeId, after->latestLitter});
    // The work is reopened only when kits came back to the same litter. If a new litter became the
    // latest, its work is left as it is.
    if (before.kits <= 0 && before.latestLitter == after->latestLitter)
        return tr.exec(u"update JOURNAL set DONE = null where F = 0 and ID_WORK = ? "
                       "and ID_PASP = ? and ID_OPER = ?"_s,
                       {worktype::kWeaningDue, doeId, after->latestLitter});
    return {};
}

Result<int> sucklingReminder(WriteTransaction &tr, int vaccinationId)
{
    // The reminder may hang on any batch's row of the dose, so the query goes through every row
    // with the same doe, vaccine and date, and takes the lowest journal id.
    const Result<QVariant> id =
        tr.selectValue(u"select first 1 j.ID from VAKCINACII v "
                       "join VAKCINACII d on d.ID_PASP = v.ID_PASP and d.ID_VAKCINA = v.ID_VAKCINA "
                       "  and d.DT = v.DT and d.ID_OPER is not null "
                       "join JOURNAL j on j.ID_OPER = d.ID and j.F = 1 and j.ID_PASP = v.ID_PASP "
                       "where v.ID = ? order by j.ID"_s,
                       {vaccinationId});
    if (!id)
        return id.status();
    // When there is no such reminder, the empty value converts to 0.
    return id->toInt();
}

} // namespace hutch
