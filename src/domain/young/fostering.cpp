// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "fostering.h"

#include "core/data_module.h"
#include "core/date_rules.h"
#include "database/sql_script.h"
#include "database/write_transaction.h"
#include "core/nest_works.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The doe's latest litter by mating date and her own kits of it still with her
// (born alive, not fostered away, not weaned).
const QString kOwnKitsLeftStatement =
    u"select oper.ID, oper.ID_M, oper.deti - coalesce(oper.dead, 0)-coalesce(oper.prop, 0)"
    " - coalesce((select sum(kol) from podkid where id_oper_ot = oper.id), 0)"
    " - coalesce((select sum(kol) from molodye where id_oper = oper.id and flag=1 and self=1), 0)"
    " OWN_LEFT from oper where oper.dt2 is not null and oper.deti > 0 and oper.id_m = ?"
    " order by oper.dt_sluch desc rows 1"_s;

} // namespace

// Reads the doe's latest litter by mating date that was born with kits. With no such litter, only
// kitsNow is filled and the litter fields keep their defaults.
Result<FosteringSource> readFosteringSource(const DataModule &dm, int doeId)
{
    // SELF is the kits born less the dead, the PROP count and those fostered away. SELF_VOZ is
    // their age in days. PODK is the kits fostered in, and PODK_VOZ is the age of the youngest
    // litter they came from.
    const Result<RowSet> rows = dm.select(
        u"select oper.*, oper.deti - coalesce(oper.dead, 0)-coalesce(oper.prop, 0) - "
        "coalesce((select sum(kol) from podkid where id_oper_ot = oper.id), 0) self,"
        "datediff(day, oper.dt2, current_date) self_voz,"
        "(select sum(kol) from podkid where id_oper_k = oper.id) podk,"
        "(select first 1 datediff(day, o.dt2, current_date) from podkid, oper o "
        "where podkid.id_oper_ot = o.id and podkid.id_oper_k = oper.id order by o.dt2 desc) "
        "podk_voz from oper where oper.dt2 is not null and oper.deti > 0 and oper.id_m = ? "
        "order by oper.dt_sluch desc rows 1"_s,
        {doeId});
    if (!rows)
        return rows.status();
    FosteringSource source;
    // Both queries take the latest litter by the same ordering, so they describe the same litter.
    if (!rows->isEmpty()) {
        source.litterId = rows->value(0, u"ID"_s).toInt();
        source.ownKits = rows->value(0, u"SELF"_s).toInt();
        source.ownAge = rows->value(0, u"SELF_VOZ"_s).toInt();
        // A NULL sum means nothing was fostered in, and the fostered-in age is then left unset.
        if (const QVariant in = rows->value(0, u"PODK"_s); !in.isNull()) {
            source.fosteredIn = in.toInt();
            source.fosteredInAge = rows->value(0, u"PODK_VOZ"_s).toInt();
        }
    }
    const Result<RowSet> left = dm.select(kOwnKitsLeftStatement, {doeId});
    if (!left)
        return left.status();
    // A count below zero is shown as 0.
    if (!left->isEmpty())
        source.ownKitsLeft = std::max(0, left->value(0, u"OWN_LEFT"_s).toInt());
    // The doe's total kits now comes from DataModule, separately from the two counts of her own
    // kits.
    const Result<int> now = dm.kitsLeft(doeId);
    if (!now)
        return now.status();
    source.kitsNow = *now;
    return source;
}

Result<RowSet> readNurses(const DataModule &dm, int doeId, int lactationDays)
{
    // The statement is loaded once and reused by every later call. It takes the doe and the
    // lactation length in days.
    static const QString statement = sqlResource(u"nurses.sql"_s);
    return dm.select(statement, {doeId, lactationDays});
}

Status fosterKits(WriteTransaction &tr, int doeId, int nurseLitterId, int count, const QDate &date)
{
    // The input is checked in this order: count, date, then that the date is not in the future.
    // All of this happens before any read.
    if (count < 1)
        return Status::failure(u"Укажите, сколько крольчат отсадить: не меньше одного."_s);
    if (!date.isValid())
        return Status::failure(u"Укажите дату пересадки."_s);
    if (Status past = checkNotFuture(date); !past)
        return past;
    // Her own kits are counted again inside the transaction, because the figure shown earlier may
    // be stale.
    const Result<RowSet> litter = tr.select(kOwnKitsLeftStatement, {doeId});
    if (!litter)
        return litter.status();
    const int ownLeft = litter->isEmpty() ? 0 : litter->value(0, u"OWN_LEFT"_s).toInt();
    if (count > ownLeft)
        return Status::failure(
            u"У самки осталось своих крольчат: %1. Больше отсадить нельзя."_s.arg(
                std::max(0, ownLeft)));
    // Reaching this line needs count >= 1 and count <= ownLeft, so the litter row exists even
    // though the empty case above gave 0.
    const int givingLitter = litter->value(0, u"ID"_s).toInt();

    // The nurse litter must be born with kits, must not be the doe's own, and its mother must not
    // be written off.
    const Result<RowSet> nurse =
        tr.select(u"select oper.ID_M from oper join pasporta p on p.id = oper.id_m "
                  "where oper.id = ? and oper.dt2 is not null and oper.deti > 0 "
                  "and oper.id_m <> ? and p.dt_spis is null"_s,
                  {nurseLitterId, doeId});
    if (!nurse)
        return nurse.status();
    if (nurse->isEmpty())
        return Status::failure(u"Эта крольчиха не может быть кормилицей: "
                               "у неё нет окрола или она списана."_s);
    const QVariant nurseId = nurse->value(0, 0);

    // Both nest states are read before any write, so settleNestWorks can compare them with the
    // state after the move.
    const Result<NestState> givingBefore = readNestState(tr, doeId);
    if (!givingBefore)
        return givingBefore.status();
    const Result<NestState> nurseBefore = readNestState(tr, nurseId.toInt());
    if (!nurseBefore)
        return nurseBefore.status();

    (void)tr.exec(u"insert into PODKID(id_oper_ot, id_oper_k, kol, dt) values(?, ?, ?, ?)"_s,
                  {givingLitter, nurseLitterId, count, date});
    // A second fostering to the same nurse must not give her kits every vaccination twice.
    const Result<RowSet> vaccinations = tr.select(
        u"select v.ID, v.ID_VAKCINA, v.DT, v.DTNEXT from VAKCINACII v "
        "where v.id_oper = ? and v.id_pasp = ? and not exists (select * from VAKCINACII c "
        "where c.id_pasp = ? and c.id_oper = v.id_oper and c.id_vakcina = v.id_vakcina "
        "and c.dt = v.dt) order by v.ID"_s,
        {givingLitter, doeId, nurseId});
    if (!vaccinations)
        return vaccinations.status();
    // Each vaccination is copied to the nurse under the giving litter, with a new id.
    for (int i = 0; i < vaccinations->size(); ++i) {
        const Result<int> id = drawId(tr, u"GEN_VAKCINACII_ID"_s);
        if (!id)
            return id.status();
        (void)tr.exec(u"insert into VAKCINACII(ID, ID_PASP,ID_OPER,ID_VAKCINA,DT,DTNEXT) "
                      "values (?, ?, ?, ?, ?, ?)"_s,
                      {*id, nurseId, givingLitter, vaccinations->value(i, u"ID_VAKCINA"_s),
                       vaccinations->value(i, u"DT"_s), vaccinations->value(i, u"DTNEXT"_s)});
        // The kits' next dose is due wherever they are: the nurse gets her own copy of the
        // mother's reminder, unless she already has one for the same dose.
        const Result<int> mothers = sucklingReminder(tr, vaccinations->value(i, u"ID"_s).toInt());
        if (!mothers)
            return mothers.status();
        const Result<int> nurses = sucklingReminder(tr, *id);
        if (!nurses)
            return nurses.status();
        // A reminder is copied only when the mother has one and the nurse has none for this copy.
        // The insert-select copies its date, work and note, and points it at the nurse and at the
        // new copy.
        if (*mothers != 0 && *nurses == 0)
            (void)tr.exec(u"insert into JOURNAL (DT, ID_WORK, ID_PASP, NOTE, ID_OPER, F) "
                          "select DT, ID_WORK, cast(? as integer), NOTE, cast(? as integer), 1 "
                          "from JOURNAL where ID = ?"_s,
                          {nurseId, *id, *mothers});
    }
    // Nest works are settled for the giving doe first, then for the nurse, each against her own
    // state from before the move.
    if (Status settled = settleNestWorks(tr, doeId, *givingBefore); !settled)
        return settled;
    if (Status settled = settleNestWorks(tr, nurseId.toInt(), *nurseBefore); !settled)
        return settled;
    // Returning the transaction's status surfaces any failed exec whose result was discarded
    // above.
    return tr.status();
}

Status saveFostering(DataModule &dm, int doeId, int nurseLitterId, int count, const QDate &date)
{
    // The lambda captures by reference, so the transaction must run before this call returns.
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tr) {
        return fosterKits(tr, doeId, nurseLitterId, count, date);
    });
}

} // namespace hutch
