// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "breeding_record.h"

#include "core/data_module.h"
#include "core/work_types.h"
#include "database/sql_script.h"
#include "database/write_transaction.h"
#include "core/nest_works.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// A result whose kits were fostered, weaned or vaccinated cannot be taken back:
// those rows would lose the litter they count from.  `oper` is the mating.
const QString kTouched =
    u"(exists (select id from podkid where id_oper_ot = oper.id) "
    "or exists (select id from podkid where id_oper_k = oper.id) "
    "or exists (select id from molodye where id_oper = oper.id) "
    "or exists (select id from vakcinacii where id_pasp = oper.id_m and id_oper = oper.id))"_s;

// Lists a doe's or buck's matings, litters, fosterings and young stock, and changes them: it sets
// and clears litter marks, deletes a mating or its result, and undoes a fostering. Each writer has
// a WriteTransaction form and a DataModule form that wraps it through inTransaction. kTouched is
// spliced into statements as a condition on the row aliased oper, and the take-back operations
// refuse while it holds. Deleting a result restores the kindling reminder, and undoing a fostering
// settles both does' nest works against their state before the change.
const QString kYoungFrom = u"select first 1 id from molodye where id_oper = ?"_s;

const QString kNoResult = u"У этой вязки нет окрола или прохолоста."_s;
const QString kMatingGone = u"Вязки уже нет в базе."_s;

// Picks notkuk for NotToMate and losslact for any other mark. The name is checked with
// checkSqlIdentifiers because it is spliced into the update text rather than bound.
Result<QString> markColumn(LitterMark mark)
{
    const QString column = mark == LitterMark::NotToMate ? u"notkuk"_s : u"losslact"_s;
    if (Status named = checkSqlIdentifiers({column}); !named)
        return named;
    return column;
}

// Runs the operation in a new WriteTransaction and commits only when it succeeds. On failure the
// commit is skipped and the failure is returned.
template <class Operation> Status inTransaction(DataModule &dm, Operation operation)
{
    WriteTransaction tx(dm.writeConnection());
    if (Status done = operation(tx); !done)
        return done;
    return tx.commit();
}

Result<RowSet> matingRow(WriteTransaction &tx, int matingId)
{
    Result<RowSet> row =
        tx.select(u"select id_m, dt_sluch, dt2 from oper where id = ?"_s, {matingId});
    // A missing mating becomes a kMatingGone failure, so callers can read row 0 after any
    // successful result.
    if (row && row->isEmpty())
        return Status::failure(kMatingGone);
    return row;
}

} // namespace

// The message names lactEnd, the number of days after the kindling within which a mark date is
// accepted.
QString markDateRefusal(int lactEnd)
{
    return u"Дата не может быть меньше даты окрола или максимального количества дней ("_s +
           QString::number(lactEnd) + u") после окрола!"_s;
}

// --- lists ----------------------------------------------------------------------

Result<QVariant> kitsTotal(const DataModule &dm, int animalId, bool sire)
{
    // With sire set the animal is matched as id_f, otherwise as id_m. Summing over no rows yields
    // null rather than 0.
    return dm.selectValue(sire ? u"select sum(deti) d from oper where id_f = ?"_s
                               : u"select sum(deti) d from oper where id_m = ?"_s,
                          {animalId});
}

Result<RowSet> readBuckMatings(const DataModule &dm, int buckId)
{
    return dm.select(u"select oper.*,\n"
                     "  (select imya from pasporta where id = oper.id_m) imya_m\n"
                     "from oper where oper.id_f=? order by oper.dt_sluch desc"_s,
                     {buckId});
}

Result<RowSet> readDoeResults(const DataModule &dm, int doeId)
{
    return dm.select(u"select oper.*\n"
                     "from oper \n"
                     "where oper.id_m=? and DT2 is not null\n"
                     "order by oper.dt_sluch desc"_s,
                     {doeId});
}

Result<RowSet> readDoeMatings(const DataModule &dm, int doeId)
{
    // dt_wait is 30 days after the mating date. An id_f of 0 is shown as a fixed text instead of a
    // buck's name. untouched is 1 only when kTouched does not hold.
    return dm.select(u"select oper.*,\n"
                     "dateadd(day, 30, oper.dt_sluch) dt_wait,\n"
                     "case when oper.id_f = 0 then 'иск.осеменение' else\n"
                     "  (select imya from pasporta where id = oper.id_f)\n"
                     "end imya,\n"
                     "case when "_s +
                         kTouched +
                         u" then 0 else 1 end untouched\n"
                         "from oper where oper.id_m=? order by oper.dt_sluch desc"_s,
                     {doeId});
}

Result<RowSet> readLitters(const DataModule &dm, int doeId)
{
    // Lists only litters with kits (deti > 0). propalo adds dead and prop, counting null as 0.
    // kol_junior adds this litter's young stock (flag 1) to young formed from litters fostered to
    // it that name this doe in id_pasp_ot with self 0. vozr is the number of days since dt2.
    return dm.select(
        u"select o.id, o.dt_sluch, o.dt2, o.deti, "
        "coalesce(o.dead, 0) + coalesce(o.prop, 0) propalo, "
        "(select sum(kol) from podkid where id_oper_ot = o.id) kol_podk, "
        "(select sum(kol) from podkid where id_oper_k = o.id) kol_priem, "
        "coalesce((select sum(kol) from molodye where id_oper = o.id and flag = 1), 0) "
        "+ coalesce((select sum(m.kol) from podkid p join molodye m on m.id_oper = p.id_oper_ot "
        "  where p.id_oper_k = o.id and m.id_pasp_ot = o.id_m and m.flag = 1 and m.self = 0), 0) "
        "kol_junior, "
        "datediff(day, o.dt2, current_date) vozr "
        "from oper o where o.id_m = ? and o.dt2 is not null and o.deti > 0 "
        "order by o.dt_sluch desc"_s,
        {doeId});
}

Result<RowSet> readFosteredOut(const DataModule &dm, int litterId)
{
    return dm.select(u"select p1.*, pasporta.imya, pasporta.id as pid\n"
                     "from podkid p1 join oper o1 on o1.id = p1.id_oper_ot\n"
                     "join oper O2 on O2.id = p1.id_oper_k join pasporta on pasporta.id = o2.id_m\n"
                     "where o1.id = ?\n"
                     "order by p1.dt desc"_s,
                     {litterId});
}

Result<RowSet> readFosteredIn(const DataModule &dm, int litterId)
{
    return dm.select(
        u"select p1.*, pasporta.imya\n"
        "from podkid p1 join oper o1 on o1.id = p1.id_oper_k\n"
        "join oper O2 on O2.id = p1.id_oper_ot join pasporta on pasporta.id = o2.id_m\n"
        "where o1.id = ?\n"
        "order by p1.dt desc"_s,
        {litterId});
}

Result<RowSet> readLitterYoung(const DataModule &dm, int doeId, int litterId)
{
    const QString head =
        u"select m.id, m.dt, m.kol, k.nomer, case when k.id_vid is not null then "
        "(select vid from vid_kletok where id = k.id_vid) else '' end vid "
        "from molodye m left join kletki k on k.id = m.id_kletki where m.flag = 1 and "_s;
    // Both halves share head. The first takes young formed from this litter; the second takes
    // young of litters fostered to it that name this doe with self 0. Parameters bind as litterId,
    // doeId, litterId, and "order by 2" sorts on dt, newest first.
    return dm.select(head + u"m.id_oper = ? union all "_s + head +
                         u"m.self = 0 and m.id_pasp_ot = ? and m.id_oper in "
                         "(select id_oper_ot from podkid where id_oper_k = ?) order by 2 desc"_s,
                     {litterId, doeId, litterId});
}

// --- rules ------------------------------------------------------------------------

bool marksOpen(const RowSet &results, const QDate &today, int lactEnd)
{
    // Reads row 0, so results must come newest first, as readDoeResults orders them. No results
    // means marks are closed.
    if (results.isEmpty())
        return false;
    const QDate kindled = results.value(0, u"DT2"_s).toDate();
    // Marks stay open until lactEnd days after dt2. With lactEnd 45 and a kindling on day K, day
    // K+44 is open and day K+45 is not.
    return kindled.isValid() && today < kindled.addDays(lactEnd);
}

bool isBarren(const RowSet &matings, int row)
{
    // A recorded result with deti 0 counts as barren; a null deti also reads as 0 here.
    return !matings.value(row, u"DT2"_s).isNull() && matings.value(row, u"DETI"_s).toInt() == 0;
}

QDate expectedKindling(const RowSet &matings, int row, int waitOkrol)
{
    const QDate mated = matings.value(row, u"DT_SLUCH"_s).toDate();
    // An invalid mating date or a barren result gives an invalid date, meaning no kindling is
    // expected.
    if (!mated.isValid() || isBarren(matings, row))
        return {};
    return mated.addDays(waitOkrol);
}

// --- marks ------------------------------------------------------------------------

Status setLitterMark(WriteTransaction &tx, int matingId, LitterMark mark, const QDate &date,
                     int lactEnd)
{
    if (!date.isValid())
        return Status::failure(kMarkDateMissing);
    const Result<RowSet> row = matingRow(tx, matingId);
    if (!row)
        return row.status();
    const QDate kindled = row->value(0, u"DT2"_s).toDate();
    if (!kindled.isValid())
        return Status::failure(kNoResult);
    // The date must come after dt2 and no later than dt2 + lactEnd. With lactEnd 45, the kindling
    // day K is refused, K+1 through K+45 are accepted, and K+46 is refused.
    if (date <= kindled || date > kindled.addDays(lactEnd))
        return Status::failure(markDateRefusal(lactEnd));
    const Result<QString> column = markColumn(mark);
    if (!column)
        return column.status();
    return tx.exec(u"update oper set "_s + *column + u"=? where id = ?"_s, {date, matingId});
}

Status setLitterMark(DataModule &dm, int matingId, LitterMark mark, const QDate &date, int lactEnd)
{
    return inTransaction(
        dm, [&](WriteTransaction &tx) { return setLitterMark(tx, matingId, mark, date, lactEnd); });
}

Status clearLitterMark(DataModule &dm, int matingId, LitterMark mark)
{
    const Result<QString> column = markColumn(mark);
    if (!column)
        return column.status();
    // Clearing a mark is a single write, with no date check and no read of the mating row.
    return dm.execWrite(u"update oper set "_s + *column + u"=NULL where id = ?"_s, {matingId});
}

// --- taking records back -------------------------------------------------------------

Result<bool> litterUntouched(const DataModule &dm, int matingId)
{
    // True when the mating shows no fostering, young stock or vaccination of its kits. An id with
    // no mating row also gives true.
    const Result<RowSet> rows =
        dm.select(u"select first 1 id from oper where id = ? and "_s + kTouched, {matingId});
    if (!rows)
        return rows.status();
    return rows->isEmpty();
}

Status deleteMating(WriteTransaction &tx, int matingId)
{
    const Result<RowSet> row = matingRow(tx, matingId);
    if (!row)
        return row.status();
    // A mating that has a result is refused; the result must be deleted first through
    // deleteResult.
    if (!row->value(0, u"DT2"_s).isNull())
        return Status::failure(
            u"У вязки есть окрол или прохолост: сначала удалите его, потом вязку."_s);
    (void)tx.exec(u"delete from JOURNAL where ID_OPER = ? and F=0"_s, {matingId});
    // The mating's journal rows with F 0 are deleted before the mating itself.
    return tx.exec(u"delete from OPER where ID = ?"_s, {matingId});
}

Status deleteMating(DataModule &dm, int matingId)
{
    return inTransaction(dm, [&](WriteTransaction &tx) { return deleteMating(tx, matingId); });
}

Status deleteResult(WriteTransaction &tx, int matingId, int waitOkrol)
{
    const Result<RowSet> row = matingRow(tx, matingId);
    if (!row)
        return row.status();
    if (row->value(0, u"DT2"_s).isNull())
        return Status::failure(kNoResult);
    // Runs the same kTouched test as litterUntouched, read inside the transaction before anything
    // changes.
    const Result<RowSet> touched =
        tx.select(u"select first 1 id from oper where id = ? and "_s + kTouched, {matingId});
    if (!touched)
        return touched.status();
    if (!touched->isEmpty())
        return Status::failure(u"Удалять нельзя: с крольчатами этого окрола уже работали "
                               "(пересадка, молодняк или вакцинация)."_s);

    // The doe and the mating date are read before the reset, because the journal steps and the
    // reminder's due date need them.
    const int doe = row->value(0, u"ID_M"_s).toInt();
    const QDate mated = row->value(0, u"DT_SLUCH"_s).toDate();
    (void)tx.exec(u"update OPER set DT2 = NULL, DETI=NULL, DEAD=NULL, PROP=NULL, "
                  "NOTKUK=NULL, LOSSLACT=NULL where ID = ?"_s,
                  {matingId});
    (void)tx.exec(u"update journal set DONE = 0 where F=0 and id_oper = ? and id_work = ? "
                  "and id_pasp = ?"_s,
                  {matingId, worktype::kKindlingDue, doe});
    (void)tx.exec(u"delete from journal where (ID_WORK is null or ID_WORK = ?) and F=0 "
                  "and ID_PASP = ? and id_oper = ?"_s,
                  {worktype::kWeaningDue, doe, matingId});
    // A kindling removed the reminder when it was recorded; the mating waits again.
    const Result<RowSet> reminder =
        tx.select(u"select first 1 id from journal where F=0 and id_oper = ? and id_work = ? "
                  "and id_pasp = ?"_s,
                  {matingId, worktype::kKindlingDue, doe});
    if (!reminder)
        return reminder.status();
    // The kindling reminder is reinserted only when none exists and the mating date is valid. It
    // is due waitOkrol days after the mating: mated on day M with waitOkrol 31, it is due on M+31.
    if (reminder->isEmpty() && mated.isValid())
        (void)tx.exec(u"insert into journal(ID_WORK,DT,ID_PASP,ID_OPER,F) values (?, ?, ?, ?, 0)"_s,
                      {worktype::kKindlingDue, mated.addDays(waitOkrol), doe, matingId});
    // Returns the transaction's status, not the result of any single write above.
    return tx.status();
}

Status deleteResult(DataModule &dm, int matingId, int waitOkrol)
{
    return inTransaction(
        dm, [&](WriteTransaction &tx) { return deleteResult(tx, matingId, waitOkrol); });
}

Result<bool> noYoungFrom(const DataModule &dm, int litterId)
{
    const Result<RowSet> rows = dm.select(kYoungFrom, {litterId});
    if (!rows)
        return rows.status();
    // True when no young-stock row names this litter in id_oper.
    return rows->isEmpty();
}

namespace {

/**
 * Deletes a nurse's vaccinations of one fostered litter.  A reminder that
 * pointed at one of them moves to another row of the same dose (her own
 * kits', say), or goes when the dose has no other row.
 */
Status dropNurseDoses(WriteTransaction &tx, int nurse, int litter)
{
    const Result<RowSet> doses =
        tx.select(u"select ID from VAKCINACII where ID_PASP = ? and ID_OPER = ?"_s, {nurse, litter});
    if (!doses)
        return doses.status();
    for (int i = 0; i < doses->size(); ++i) {
        const QVariant dose = doses->value(i, 0);
        // Looks for another vaccination with the same animal, vaccine and date on a different,
        // non-null litter, taking the lowest id first.
        const Result<QVariant> other = tx.selectValue(
            u"select first 1 o.ID from VAKCINACII v join VAKCINACII o on o.ID_PASP = v.ID_PASP "
            "and o.ID_VAKCINA = v.ID_VAKCINA and o.DT = v.DT and o.ID_OPER is not null "
            "and o.ID_OPER <> v.ID_OPER where v.ID = ? order by o.ID"_s,
            {dose});
        if (!other)
            return other.status();
        // Journal rows with F 1 point at a vaccination id through ID_OPER. If no other dose is
        // found they are deleted; otherwise they are repointed to it. Either way this happens
        // before the vaccination itself is deleted.
        if (other->isNull())
            (void)tx.exec(u"delete from JOURNAL where F = 1 and ID_OPER = ?"_s, {dose});
        else
            (void)tx.exec(u"update JOURNAL set ID_OPER = ? where F = 1 and ID_OPER = ?"_s,
                          {*other, dose});
        (void)tx.exec(u"delete from VAKCINACII where ID = ?"_s, {dose});
    }
    return tx.status();
}

} // namespace

Status undoFostering(WriteTransaction &tx, int fosteringId)
{
    // The fostering gives the litter the kits came from, and through the receiving litter's id_m,
    // the nurse.
    const Result<RowSet> row =
        tx.select(u"select p.id_oper_ot, o.id_m from podkid p join oper o on o.id = p.id_oper_k "
                  "where p.id = ?"_s,
                  {fosteringId});
    if (!row)
        return row.status();
    if (row->isEmpty())
        return Status::failure(u"Этой пересадки уже нет в базе."_s);
    const int giving = row->value(0, 0).toInt();
    const int nurse = row->value(0, 1).toInt();
    // Refused once young stock has been formed from the giving litter, checked with the same query
    // as noYoungFrom.
    const Result<RowSet> young = tx.select(kYoungFrom, {giving});
    if (!young)
        return young.status();
    if (!young->isEmpty())
        return Status::failure(
            u"Отменить пересадку нельзя: из крольчат этого окрола уже сформирован молодняк."_s);
    const Result<QVariant> mother =
        tx.selectValue(u"select ID_M from OPER where ID = ?"_s, {giving});
    if (!mother)
        return mother.status();
    // Both does' nest states are read before any change, because settleNestWorks compares against
    // them after the delete.
    const Result<NestState> motherBefore = readNestState(tx, mother->toInt());
    if (!motherBefore)
        return motherBefore.status();
    const Result<NestState> nurseBefore = readNestState(tx, nurse);
    if (!nurseBefore)
        return nurseBefore.status();

    // The nurse's vaccinations of these kits stay while another fostering of the same litter
    // still keeps some of them with her.
    const Result<QVariant> others =
        tx.selectValue(u"select count(*) from PODKID p join OPER o on o.ID = p.ID_OPER_K "
                       "where p.ID_OPER_OT = ? and o.ID_M = ? and p.ID <> ?"_s,
                       {giving, nurse, fosteringId});
    if (!others)
        return others.status();
    // The nurse's doses for these kits are dropped only when no other fostering of the same litter
    // to this nurse remains.
    if (others->toInt() == 0) {
        if (Status moved = dropNurseDoses(tx, nurse, giving); !moved)
            return moved;
    }
    (void)tx.exec(u"delete from PODKID where ID = ?"_s, {fosteringId});
    // The mother is settled first, then the nurse. A failure for the mother skips the nurse, and
    // in the DataModule form the transaction is then not committed.
    if (Status settled = settleNestWorks(tx, mother->toInt(), *motherBefore); !settled)
        return settled;
    return settleNestWorks(tx, nurse, *nurseBefore);
}

Status undoFostering(DataModule &dm, int fosteringId)
{
    return inTransaction(dm, [&](WriteTransaction &tx) { return undoFostering(tx, fosteringId); });
}

} // namespace hutch
