// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "weaning.h"

#include "core/data_module.h"
#include "core/date_rules.h"
#include "core/record_checks.h"
#include "core/young_stock.h"
#include "database/write_transaction.h"
#include "core/nest_works.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

using Reader = std::function<Result<RowSet>(const QString &, const QVariantList &)>;

/**
 * Every batch the statement gives, those without kits too.  Which batch is
 * the doe's own is decided by its litter: the own batch is her latest
 * kindled litter, fostered-in batches come from other does' litters.
 */
Result<QList<WeaningBatch>> readAllBatches(const Reader &read, int doeId)
{
    // The statement names the doe twice; positional markers bind her to both.
    QString statement = DataModule::kitsToWeanStatement();
    statement.replace(u":idm"_s, u"?"_s);
    const Result<RowSet> rows = read(statement, {doeId, doeId});
    if (!rows)
        return rows.status();
    const Result<RowSet> own = read(u"select first 1 ID from oper "
                                    "where dt2 is not null and deti > 0 and id_m = ? "
                                    "order by DT2 desc"_s,
                                    {doeId});
    if (!own)
        return own.status();
    const int ownLitter = own->isEmpty() ? 0 : own->value(0, 0).toInt();

    QList<WeaningBatch> batches;
    for (int row = 0; row < rows->size(); ++row) {
        WeaningBatch b;
        b.litterId = rows->value(row, u"ID"_s).toInt();
        b.born = rows->value(row, u"DT2"_s).toDate();
        b.from = rows->value(row, u"N"_s).toString().trimmed();
        // Ownership is decided by comparing litter ids, never by the text in `from`. When she has
        // no kindled litter with kits, ownLitter is 0, so any batch with a non-zero litter id
        // counts as fostered in.
        b.own = b.litterId == ownLitter;
        b.kits = rows->value(row, u"KOL"_s).toInt();
        b.age = rows->value(row, u"VOZ"_s).toInt();
        // The count starts at the batch's full number of kits, so the window first proposes
        // weaning the whole batch.
        b.count = b.kits;
        batches.append(b);
    }
    return batches;
}

// Linear search over the few batches of one doe. The pointer refers into `batches` and is only
// good while that list lives unchanged. Returns null when no batch comes from that litter.
const WeaningBatch *findBatch(const QList<WeaningBatch> &batches, int litterId)
{
    for (const WeaningBatch &b : batches) {
        if (b.litterId == litterId)
            return &b;
    }
    return nullptr;
}

/** A pick that will be written, with the batch it takes its kits from. */
struct PlannedBatch
{
    // Held by value, so a planned entry does not depend on the list the batch was found in.
    WeaningBatch batch;
    WeaningPick pick;
};

// Checks the date in a fixed order: valid, not after today, not before any weaned batch's
// kindling, and not before her own litter's kindling even when that batch is not weaned. For
// example, if her own litter was born 10.05 and a fostered batch born 01.05 is weaned alone on
// 05.05, the date is refused because it precedes 10.05.
Status checkDate(const QDate &date, const QList<PlannedBatch> &planned,
                 const QList<WeaningBatch> &batches)
{
    const Status bad = Status::failure(kBadWeaningDateMessage);
    if (!date.isValid())
        return bad;
    if (Status past = checkNotFuture(date); !past)
        return past;
    for (const PlannedBatch &p : planned) {
        if (date < p.batch.born)
            return bad;
    }
    for (const WeaningBatch &b : batches) {
        if (b.own && date < b.born)
            return bad;
    }
    return {};
}

// Gives the group a breed only when both parents have the same one. Mother breed 3 and sire breed
// 3 give 3. Breeds 3 and 5, or a missing breed on either side, give an empty value, stored as
// NULL.
Result<QVariant> groupBreed(WriteTransaction &tr, int litterId)
{
    // An artificial insemination (sire 0) finds no row and gives no breed.
    const Result<RowSet> rows =
        tr.select(u"select pm.id_poroda p_m, pf.id_poroda p_f from oper "
                  "join pasporta pm on pm.id = oper.id_m join pasporta pf on pf.id = oper.id_f "
                  "where oper.id = ?"_s,
                  {litterId});
    if (!rows)
        return rows.status();
    if (rows->isEmpty())
        return QVariant();
    const QVariant mother = rows->value(0, u"P_M"_s);
    const QVariant sire = rows->value(0, u"P_F"_s);
    if (mother.isNull() || sire.isNull() || mother.toInt() != sire.toInt())
        return QVariant();
    return mother;
}

/**
 * The kits take the vaccinations they had with this doe along: a link
 * for each, and the group's own copy of the doe's reminder of that dose.
 * The doe holds one reminder for a dose given to all her batches at once,
 * so it is found by the dose, not by this batch's row.
 */
Status carryVaccinations(WriteTransaction &tr, int doeId, int litterId, int groupId)
{
    // "order by ID + 0" sorts the litter's few rows; a plain "order by ID" has the engine walk
    // the whole primary key in order, which grows with the farm's history.
    const Result<RowSet> vaccinations =
        tr.select(u"select ID from vakcinacii where id_oper = ? and id_pasp = ? order by ID + 0"_s,
                  {litterId, doeId});
    if (!vaccinations)
        return vaccinations.status();
    // Each vaccination of this litter recorded on the doe is linked to the new group, so
    // readAnimalVaccinations later marks it as linked and it can no longer be deleted from the
    // doe.
    for (int i = 0; i < vaccinations->size(); ++i) {
        const QVariant vaccination = vaccinations->value(i, 0);
        (void)tr.exec(u"insert into tbl_link (id_vakc, id_molod) values (?, ?)"_s,
                      {vaccination, groupId});
        const Result<int> reminder = sucklingReminder(tr, vaccination.toInt());
        if (!reminder)
            return reminder.status();
        // A reminder id of 0 means the dose has no reminder to copy, so only the link is written.
        if (*reminder == 0)
            continue;
        (void)tr.exec(u"insert into journal (DT,ID_WORK,ID_PASP,NOTE,ID_OPER,F) "
                      "select DT, ID_WORK, cast(? as integer), NOTE, cast(? as integer), 1 from journal "
                      "where ID = ?"_s,
                      {qint64(groupId) + kGroupAddressBase, vaccination, *reminder});
    }
    // The exec results above are not checked one by one; the transaction's status reports a
    // failure of any of them.
    return tr.status();
}

} // namespace

// readAllBatches also keeps batches with no kits, because weanKits still needs her own batch's
// kindling date for checkDate. The window is shown only batches that still have kits.
Result<QList<WeaningBatch>> readWeaningBatches(const DataModule &dm, int doeId)
{
    const Result<QList<WeaningBatch>> all = readAllBatches(
        [&dm](const QString &sql, const QVariantList &params) { return dm.select(sql, params); },
        doeId);
    if (!all)
        return all.status();
    QList<WeaningBatch> shown;
    for (const WeaningBatch &b : *all) {
        if (b.kits > 0)
            shown.append(b);
    }
    return shown;
}

// Age equal to the weaning age is old enough. With weaningAge 45, a batch aged 44 stays with the
// doe and one aged 45 may be weaned.
bool tooYoungToWean(const WeaningBatch &batch, int weaningAge)
{
    return batch.age < weaningAge;
}

Result<AnimalHeading> readAnimalHeading(const DataModule &dm, int animalId)
{
    // The left join keeps an animal whose breed is unset; its breed text is then empty.
    const Result<RowSet> rows =
        dm.select(u"select p.IMYA, p.CODE, porody.PORODA from pasporta p "
                  "left join porody on porody.id = p.id_poroda where p.ID = ?"_s,
                  {animalId});
    if (!rows)
        return rows.status();
    AnimalHeading heading;
    if (rows->isEmpty())
        return heading;
    heading.name = rows->value(0, u"IMYA"_s).toString();
    const QVariant code = rows->value(0, u"CODE"_s);
    // Name N with code 12 gives "N (12)". With no code the plain name is used.
    heading.nameWithCode =
        code.isNull() ? heading.name : heading.name + u" ("_s + code.toString() + u')';
    heading.breed = rows->value(0, u"PORODA"_s).toString();
    return heading;
}

Result<LitterParents> readLitterParents(const DataModule &dm, int litterId)
{
    // Both passports are inner-joined. When the sire has no passport row, as with an artificial
    // insemination, no row comes back and every text stays empty.
    const Result<RowSet> rows = dm.select(
        u"select porm.poroda pm, porf.poroda pf, psf.imya from oper "
        "join pasporta psm on oper.id_m = psm.id left join porody porm on psm.id_poroda=porm.id "
        "join pasporta psf on oper.id_f = psf.id left join porody porf on psf.id_poroda=porf.id "
        "where oper.id = ?"_s,
        {litterId});
    if (!rows)
        return rows.status();
    LitterParents parents;
    if (rows->isEmpty())
        return parents;
    parents.motherBreed = rows->value(0, u"PM"_s).toString();
    parents.sireName = rows->value(0, u"IMYA"_s).toString();
    parents.sireBreed = rows->value(0, u"PF"_s).toString();
    return parents;
}

Result<QList<int>> weanKits(WriteTransaction &tr, int doeId, const QDate &date,
                            const QList<WeaningPick> &picks, int weaningAge)
{
    // The batches are read through the transaction, so counts reflect anything written earlier in
    // it.
    const Result<QList<WeaningBatch>> batches = readAllBatches(
        [&tr](const QString &sql, const QVariantList &params) { return tr.select(sql, params); },
        doeId);
    if (!batches)
        return batches.status();

    QList<PlannedBatch> planned;
    for (const WeaningPick &pick : picks) {
        // Picks without a cage or without a count are left out quietly and are not refused.
        if (pick.cageId <= 0 || pick.count <= 0)
            continue;
        const WeaningBatch *batch = findBatch(*batches, pick.litterId);
        // An unknown litter counts as having 0 kits. Any positive count for it is therefore
        // refused here, before the batch is dereferenced below.
        const int kits = batch ? std::max(batch->kits, 0) : 0;
        if (pick.count > kits)
            return Status::failure(
                u"Кроликов для пересадки не может быть больше указанного количества (%1)"_s.arg(
                    kits));
        // A batch that is too young is skipped rather than refused; the other picks still go
        // ahead.
        if (tooYoungToWean(*batch, weaningAge))
            continue;
        if (Status cage = checkCageExists(tr, pick.cageId); !cage)
            return cage;
        planned.append({*batch, pick});
    }
    // With nothing to wean, nothing is written and the date is not checked at all.
    if (planned.isEmpty())
        return QList<int>();
    // The date is checked only after every pick has passed, so a bad count is reported first.
    if (Status dated = checkDate(date, planned, *batches); !dated)
        return dated;

    // The nest state is taken before any group is inserted, so settleNestWorks can compare it with
    // the state after weaning and close the doe's reminders and weaning-due work.
    const Result<NestState> before = readNestState(tr, doeId);
    if (!before)
        return before.status();

    QList<int> groups;
    for (const PlannedBatch &p : planned) {
        // Two ids are drawn per group: `key` goes into the OWN column and `id` becomes the opening
        // row's id.
        const Result<int> key = drawId(tr, u"GEN_DICT_ID"_s);
        if (!key)
            return key.status();
        const Result<int> id = drawId(tr, u"GEN_DICT_ID"_s);
        if (!id)
            return id.status();
        const Result<QVariant> breed = groupBreed(tr, p.batch.litterId);
        if (!breed)
            return breed.status();
        (void)tr.exec(u"insert into molodye(id, dt, id_oper, kol, id_kletki, self, own, "
                      "id_pasp_ot, flag, id_poroda) values(?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"_s,
                      {*id, date, p.batch.litterId, p.pick.count, p.pick.cageId,
                       p.batch.own ? 1 : 0, *key, doeId, *breed});
        // The group row must exist first, because the links and reminder copies are addressed by
        // its id.
        if (Status carried = carryVaccinations(tr, doeId, p.batch.litterId, *id); !carried)
            return carried;
        (void)tr.exec(u"insert into TRANS_HISTORY (DT, ID_KLETKA, ID_MOLOD) values(?, ?, ?)"_s,
                      {date, p.pick.cageId, *id});
        // Stops at the first failed insert, so no later group is opened after an error.
        if (!tr.ok())
            return tr.status();
        groups.append(*id);
    }
    if (Status settled = settleNestWorks(tr, doeId, *before); !settled)
        return settled;
    return groups;
}

Result<QList<int>> saveWeaning(DataModule &dm, int doeId, const QDate &date,
                               const QList<WeaningPick> &picks)
{
    // The weaning age is read from the options before the transaction starts and is passed down
    // unchanged.
    const int weaningAge = dm.options().agePodsosInJunior;
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tr) {
        return weanKits(tr, doeId, date, picks, weaningAge);
    });
}

} // namespace hutch
