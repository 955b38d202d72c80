// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "kindling.h"

#include "core/data_module.h"
#include "core/date_rules.h"
#include "core/options.h"
#include "core/work_types.h"
#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** Earliest kindling accepted, in days before the expected one. */
constexpr int kEarlyKindlingDays = 7;

// One query serves both the data-module read and the in-transaction record functions, so a mating
// is parsed by the same outcomeOf() in either place.
const QString kMating =
    u"select ID, ID_M, DT_SLUCH, DT2, DETI, DEAD, PROP from OPER where ID = ?"_s;

// Only the first row counts, since the query selects by ID. A failed query passes its status
// through. No row gives a refusal rather than a zero-filled outcome. A null DT2 becomes an invalid
// QDate, which is how an open result is told apart, and null counts read as 0.
Result<MatingOutcome> outcomeOf(const Result<RowSet> &rows)
{
    if (!rows)
        return rows.status();
    if (rows->isEmpty())
        return Status::failure(u"Вязка не найдена: возможно, она удалена."_s);
    MatingOutcome m;
    m.id = rows->value(0, u"ID"_s).toInt();
    m.doeId = rows->value(0, u"ID_M"_s).toInt();
    m.matingDate = rows->value(0, u"DT_SLUCH"_s).toDate();
    m.resultDate = rows->value(0, u"DT2"_s).toDate();
    m.born = rows->value(0, u"DETI"_s).toInt();
    m.dead = rows->value(0, u"DEAD"_s).toInt();
    m.lost = rows->value(0, u"PROP"_s).toInt();
    return m;
}

} // namespace

Result<MatingOutcome> readMatingOutcome(const DataModule &dm, int matingId)
{
    return outcomeOf(dm.select(kMating, {matingId}));
}

Result<NewestMating> newestMating(const DataModule &dm, int doeId)
{
    // IDSLUCH is the mating with the latest DT_SLUCH, or null when she has none, which toInt()
    // turns into 0. The name gets " (CODE)" only when CODE is not null.
    const Result<RowSet> rows = dm.select(
        u"select case when p.CODE is null then p.IMYA else p.IMYA || ' (' || p.CODE || ')' end "
        "  as IMYACODE, "
        "  (select first 1 ID from OPER where ID_M = p.ID order by DT_SLUCH desc) as IDSLUCH "
        "from PASPORTA p where p.ID = ?"_s,
        {doeId});
    if (!rows)
        return rows.status();
    // An empty set means no such passport, as distinct from a doe who was never mated.
    if (rows->isEmpty())
        return Status::failure(u"Самка не найдена в базе данных."_s);
    return NewestMating{rows->value(0, u"IDSLUCH"_s).toInt(),
                        rows->value(0, u"IMYACODE"_s).toString()};
}

// The order of the checks decides which message the user sees first. Example: with waitOkrol 31
// and a mating on 1 March, the expected kindling is 1 April and the earliest date accepted is 25
// March, 24 days after the mating.
Status checkKindling(const MatingOutcome &mating, const KindlingEntry &entry, int waitOkrol)
{
    if (Status past = checkNotFuture(entry.date); !past)
        return past;
    if (entry.born <= 0)
        return Status::failure(kNoKitsText);
    if (entry.date < expectedKindling(mating.matingDate, waitOkrol - kEarlyKindlingDays))
        return Status::failure(kKindlingTooEarlyText);
    // Losses equal to the births pass: born 5, dead 3, lost 2 is accepted, while dead 4, lost 2 is
    // refused.
    if (entry.dead + entry.lost > entry.born)
        return Status::failure(kTooManyLossesText);
    return {};
}

Status checkBarren(const MatingOutcome &mating, const QDate &date)
{
    if (Status past = checkNotFuture(date); !past)
        return past;
    // A barren result on the mating day itself is refused, so the day after is the earliest
    // accepted.
    if (date <= mating.matingDate)
        return Status::failure(kBarrenTooEarlyText);
    return {};
}

Status recordKindling(WriteTransaction &tx, const KindlingEntry &entry, const Options &options)
{
    // The mating is re-read through the transaction, so the rules judge the row as this
    // transaction sees it rather than a copy the caller read earlier.
    const Result<MatingOutcome> mating = outcomeOf(tx.select(kMating, {entry.matingId}));
    if (!mating)
        return mating.status();
    if (Status allowed = checkKindling(*mating, entry, options.waitOkrol); !allowed)
        return allowed;
    // The exec results are discarded; the function's outcome is the transaction's status at the
    // end.
    const int doe = mating->doeId;
    (void)tx.exec(u"update OPER set DT2 = ?, DETI = ?, DEAD = ?, PROP = ? where ID = ?"_s,
                  {entry.date, entry.born, entry.dead, entry.lost, entry.matingId});
    // The kindling-due reminder goes, and so does anything an earlier result of it planned.
    (void)tx.exec(u"delete from JOURNAL where F = 0 and ID_OPER = ? and ID_PASP = ?"_s,
                  {entry.matingId, doe});
    // The next-mating reminder carries no work type, which is how recordBarren() finds it again.
    // Example: a kindling on 1 May with sluchAfterOkrol 20 gives a reminder dated 21 May.
    if (options.remSluchAfterOkrol)
        (void)tx.exec(u"insert into JOURNAL (ID_WORK, DT, ID_PASP, ID_OPER, NOTE, F) "
                      "values (NULL, ?, ?, ?, ?, 0)"_s,
                      {entry.date.addDays(options.sluchAfterOkrol), doe, entry.matingId,
                       u"Следующая вязка"_s});
    // The weaning reminder is dated agePodsosInJunior days after the kindling and typed
    // kWeaningDue, so a later barren result can remove it.
    if (options.remAgePodsosInJunior)
        (void)tx.exec(u"insert into JOURNAL (ID_WORK, DT, ID_PASP, ID_OPER, F) "
                      "values (?, ?, ?, ?, 0)"_s,
                      {worktype::kWeaningDue, entry.date.addDays(options.agePodsosInJunior), doe,
                       entry.matingId});
    return tx.status();
}

Status recordBarren(WriteTransaction &tx, int matingId, const QDate &date)
{
    const Result<MatingOutcome> mating = outcomeOf(tx.select(kMating, {matingId}));
    if (!mating)
        return mating.status();
    if (Status allowed = checkBarren(*mating, date); !allowed)
        return allowed;
    // Only DT2 and DETI change; DEAD and PROP keep what an earlier kindling wrote. Unlike
    // recordKindling(), the kindling-due reminder is marked DONE rather than deleted.
    const int doe = mating->doeId;
    (void)tx.exec(u"update OPER set DT2 = ?, DETI = 0 where ID = ?"_s, {date, matingId});
    // Over a kindling (from the passport): no kits to wean, no next mating planned from it.
    (void)tx.exec(u"delete from JOURNAL where (ID_WORK is null or ID_WORK = ?) and F = 0 "
                  "and ID_PASP = ? and ID_OPER = ?"_s,
                  {worktype::kWeaningDue, doe, matingId});
    (void)tx.exec(u"update JOURNAL set DONE = 1 where F = 0 and ID_OPER = ? and ID_WORK = ? "
                  "and ID_PASP = ?"_s,
                  {matingId, worktype::kKindlingDue, doe});
    // Any failure among the writes surfaces here; committing is left to the caller.
    return tx.status();
}

// Commits only when recording succeeded; a refusal returns before commit().
Status saveKindling(DataModule &dm, const KindlingEntry &entry)
{
    WriteTransaction tx(dm.writeConnection());
    if (Status recorded = recordKindling(tx, entry, dm.options()); !recorded)
        return recorded;
    return tx.commit();
}

// Same shape as saveKindling(): no commit unless the barren result was recorded.
Status saveBarren(DataModule &dm, int matingId, const QDate &date)
{
    WriteTransaction tx(dm.writeConnection());
    if (Status recorded = recordBarren(tx, matingId, date); !recorded)
        return recorded;
    return tx.commit();
}

} // namespace hutch
