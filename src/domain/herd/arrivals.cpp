// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "arrivals.h"

#include "core/data_module.h"
#include "core/date_rules.h"
#include "database/write_transaction.h"
#include "reference/text_rules.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Offspring, matings on either side and young stock: what would lose a parent,
// a nurse or its origin if the passport went.
const QString kUsedBy = u"select first 1 1 from rdb$database where "
                        "exists (select id from pasporta where id_m = ? or id_f = ?) "
                        "or exists (select id from oper where id_m = ? or id_f = ?) "
                        "or exists (select id from molodye where id_pasp_ot = ?) "
                        "or exists (select id from molodye where id_pasp = ?)"_s;

// Reads and writes arrival records and deletes passports entered by mistake. Each writer comes in
// two forms: one works inside the caller's WriteTransaction, and the other opens its own, calls
// the first and commits only when it succeeded. One in-use query guards both the delete check,
// read through DataModule, and the delete itself, read inside the transaction; a template accepts
// either reader.
QVariantList usedByParams(int animalId)
{
    // One copy of the id is supplied for each of the six placeholders in kUsedBy.
    return QVariantList(6, animalId);
}

template <class Reader> Status inUseCheck(Reader &reader, int animalId)
{
    const Result<RowSet> rows = reader.select(kUsedBy, usedByParams(animalId));
    if (!rows)
        return rows.status();
    // Any row means some record still refers to the animal. An empty result means the delete may
    // go ahead.
    return rows->isEmpty() ? Status() : Status::failure(kAnimalInUse);
}

} // namespace

Result<RowSet> readArrivals(const DataModule &dm)
{
    return dm.select(u"select privoz.*, ZONY.zona\n"
                     "from privoz left join zony on zony.id = privoz.id_zona\n"
                     "order by privoz.dt desc"_s);
}

Result<RowSet> readOrigins(const DataModule &dm)
{
    return dm.select(u"select ID, ZONA from ZONY order by ZONA"_s);
}

Result<RowSet> readArrivalAnimals(const DataModule &dm, int arrivalId)
{
    // The herd view's columns for these few fields, without its per-animal
    // procedures: a farm of thousands opens this list at once.
    const QString columns =
        u"select p.ID, p.IMYA, p.POL, p.DR, p.ID_PRIVOZ, p.CODE, "
        "case when p.code is null then p.IMYA else p.imya||' ('||p.code||')' end IMYACODE, "
        "CASE WHEN p.pol=0 THEN 'Самец' WHEN p.pol=1 THEN 'Самка' else '---' end as strPol, "
        "(select sage from sp_age(p.dr, current_date)) as vozrast, "
        "porody.poroda, statusy.status "
        "from pasporta p left join porody on p.id_poroda = porody.id "
        "left join statusy on p.id_status = statusy.id "
        "where p.dt_spis is null and "_s;
    // 0 selects animals with no arrival. Their id_privoz may be null or 0, and a bound 0 alone
    // would miss the nulls.
    if (arrivalId == 0)
        return dm.select(columns + u"(p.id_privoz is null or p.id_privoz = 0) order by p.imya"_s);
    return dm.select(columns + u"p.id_privoz = ? order by p.imya"_s, {arrivalId});
}

Status checkArrival(const ArrivalInput &input)
{
    // A missing date or origin is refused before the other checks, so kArrivalIncomplete is
    // reported first.
    if (!input.date.isValid() || input.originId == 0)
        return Status::failure(kArrivalIncomplete);
    if (Status past = checkNotFuture(input.date); !past)
        return past;
    // The document text is checked against kArrivalDocumentLength, with the field label used in
    // the message.
    return checkText(input.document, kArrivalDocumentLength, u"№ док-та"_s);
}

Result<int> addArrival(WriteTransaction &tx, const ArrivalInput &input)
{
    if (Status checked = checkArrival(input); !checked)
        return checked;
    // The id is drawn from GEN_DICT_ID before the insert so that it can be written and returned.
    const Result<int> id = drawId(tx, u"GEN_DICT_ID"_s);
    if (!id)
        return id.status();
    const Status written =
        tx.exec(u"insert into PRIVOZ(ID, DT, ID_ZONA, NOMER_DOK) values (?, ?, ?, ?)"_s,
                {*id, input.date, input.originId, input.document});
    if (!written)
        return written;
    return *id;
}

Result<int> addArrival(DataModule &dm, const ArrivalInput &input)
{
    WriteTransaction tx(dm.writeConnection());
    const Result<int> id = addArrival(tx, input);
    if (!id)
        return id;
    // A failed commit is returned in place of the id.
    if (Status done = tx.commit(); !done)
        return done;
    return id;
}

Status correctArrival(WriteTransaction &tx, int arrivalId, const ArrivalInput &input)
{
    if (Status checked = checkArrival(input); !checked)
        return checked;
    return tx.exec(u"update PRIVOZ SET DT = ?, ID_ZONA = ?, NOMER_DOK = ? where ID = ?"_s,
                   {input.date, input.originId, input.document, arrivalId});
}

Status correctArrival(DataModule &dm, int arrivalId, const ArrivalInput &input)
{
    WriteTransaction tx(dm.writeConnection());
    if (Status done = correctArrival(tx, arrivalId, input); !done)
        return done;
    return tx.commit();
}

Status checkAnimalDelete(const DataModule &dm, int animalId)
{
    return inUseCheck(dm, animalId);
}

Status deleteAnimal(WriteTransaction &tx, int animalId)
{
    // The in-use check is repeated inside the transaction, so it reads the same state the deletes
    // act on.
    if (Status free = inUseCheck(tx, animalId); !free)
        return free;
    (void)tx.exec(u"delete from journal where id_pasp = ?"_s, {animalId});
    // The animal's journal rows are deleted before its passport. The result reported is the
    // passport delete's.
    return tx.exec(u"delete from pasporta where id = ?"_s, {animalId});
}

Status deleteAnimal(DataModule &dm, int animalId)
{
    WriteTransaction tx(dm.writeConnection());
    if (Status done = deleteAnimal(tx, animalId); !done)
        return done;
    if (Status done = tx.commit(); !done)
        return done;
    // The herd-changed flag is set only after the commit has succeeded.
    dm.setHerdChanged(true);
    return {};
}

QString deleteAnimalQuestion(const QString &name)
{
    return u"Вы действительно хотите удалить "_s + name;
}

} // namespace hutch
