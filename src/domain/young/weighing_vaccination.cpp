// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "weighing_vaccination.h"

#include "core/data_module.h"
#include "core/date_rules.h"
#include "core/work_types.h"
#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

bool isNull(const QVariant &value)
{
    // An invalid QVariant and an SQL NULL are treated alike.
    return !value.isValid() || value.isNull();
}

Status checkWeighing(const QDate &date, int grams)
{
    if (!date.isValid())
        return Status::failure(u"Укажите дату взвешивания."_s);
    if (Status past = checkNotFuture(date); !past)
        return past;
    // Both bounds are inclusive: kMinWeight and kMaxWeight themselves are accepted.
    if (grams < kMinWeight || grams > kMaxWeight)
        return Status::failure(
            u"Вес должен быть от %1 до %2 гр."_s.arg(kMinWeight).arg(kMaxWeight));
    return {};
}

// Only the vaccine and the date are required; a missing or zero day count is handled by nextDate.
Status checkVaccination(const VaccinationEntry &entry)
{
    if (entry.vaccineId <= 0)
        return Status::failure(u"Нужно выбрать вакцину, лекарство."_s);
    if (!entry.date.isValid())
        return Status::failure(u"Укажите дату прививки."_s);
    return {};
}

QDate nextDate(const VaccinationEntry &entry)
{
    // A missing or non-positive day count falls back to kDefaultDaysToNext. Given 01.03 with 21
    // days, the next dose falls on 22.03; with 0 days, the default applies.
    const int days = entry.days && *entry.days > 0 ? *entry.days : kDefaultDaysToNext;
    return entry.date.addDays(days);
}

Result<QString> vaccineName(WriteTransaction &tx, int vaccineId)
{
    const Result<QVariant> name =
        tx.selectValue(u"select VAKCINA from VAKCINY where ID = ?"_s, {vaccineId});
    if (!name)
        return name.status();
    // A null name is refused as a vaccine that no longer exists, before any row is written.
    if (name->isNull())
        return tx.fail(Status::failure(kVaccineGone));
    return name->toString().trimmed();
}

/** The litters of the kits with a doe now, one per batch (her own, then each fostered in). */
Result<QVariantList> sucklingBatches(WriteTransaction &tx, int doeId)
{
    QVariantList litters;
    const Result<QVariant> kits =
        tx.selectValue(u"select ostatok from sp_deti_ostatok(?)"_s, {doeId});
    if (!kits)
        return kits.status();
    // With no kits left, no batch is listed and the caller records a dose for the doe alone.
    if (kits->toInt() <= 0)
        return litters;
    // This is the same batch statement the weaning window uses, so each dose row lines up with a
    // batch the doe can later wean.
    QString statement = DataModule::kitsToWeanStatement();
    statement.replace(u":idm"_s, u"?"_s);
    const Result<RowSet> batches = tx.select(statement, {doeId, doeId});
    if (!batches)
        return batches.status();
    for (int i = 0; i < batches->size(); ++i) {
        // Batches whose kits are all gone get no row of their own.
        if (batches->value(i, u"KOL"_s).toInt() > 0)
            litters.append(batches->value(i, u"ID"_s));
    }
    return litters;
}

/** The stored row of a vaccination, with whether it is the doe's own litter and a group's. */
Result<RowSet> storedVaccination(WriteTransaction &tx, int vaccinationId)
{
    // LITTER_MOTHER lets callers tell her own litter from a fostered-in one. LINKS counts the
    // groups that took the dose over at weaning.
    Result<RowSet> row =
        tx.select(u"select vi.ID_PASP, vi.ID_OPER, vi.ID_VAKCINA, vi.DTNEXT,\n"
                  "  (select ID_M from OPER where ID = vi.ID_OPER) LITTER_MOTHER,\n"
                  "  (select count(*) from TBL_LINK where ID_VAKC = vi.ID) LINKS\n"
                  "from VAKCINACII vi where vi.ID = ?"_s,
                  {vaccinationId});
    // An id with no row is refused with a message, so correcting or deleting a removed dose fails
    // instead of silently doing nothing.
    if (row && row->isEmpty())
        return tx.fail(Status::failure(u"Прививка не найдена: возможно, её уже удалили."_s));
    return row;
}

bool fosteredIn(const RowSet &row)
{
    const QVariant litter = row.value(0, u"ID_OPER"_s);
    // The dose belongs to a litter whose mother is not the vaccinated animal, so it came with
    // fostered-in kits.
    return !isNull(litter) &&
           row.value(0, u"LITTER_MOTHER"_s).toInt() != row.value(0, u"ID_PASP"_s).toInt();
}

} // namespace

// --- weighings ---------------------------------------------------------------------

Result<RowSet> readWeighings(const DataModule &dm, int animalId)
{
    // For each weighing, the three subqueries find the animal's previous weighing: its date, the
    // gain since it and the days between. The same animal id is bound to all four markers. For
    // example, 1000 g on 01.03 and 1300 g on 11.03 give the 11.03 row a gain of 300 and 10 days.
    // The earliest row has NULL for both.
    return dm.select(
        u"select v.*,\n"
        "(select dt from vesa where id_pasp = ? and dt < v.dt order by dt desc rows 1) dt2,\n"
        "(select v.ves-ves from vesa where id_pasp = ? and dt < v.dt order by dt desc rows 1) "
        "priv,\n"
        "(select datediff(day, dt, v.dt) from vesa where id_pasp = ? and dt < v.dt "
        "order by dt desc rows 1) dn\n"
        "from VESA v\n"
        "where v.ID_PASP = ? order by v.DT desc, v.ID desc"_s,
        {animalId, animalId, animalId, animalId});
}

WeighingTotals weighingTotals(const RowSet &weighings)
{
    WeighingTotals totals;
    for (int i = 0; i < weighings.size(); ++i) {
        // The earliest row's NULL gain and day count read as 0. Gains of 300 over 10 days and 200
        // over 5 days sum to 500 g over 15 days.
        totals.gain += weighings.value(i, u"PRIV"_s).toInt();
        totals.days += weighings.value(i, u"DN"_s).toInt();
    }
    return totals;
}

Result<int> addWeighing(WriteTransaction &tx, int animalId, const QDate &date, int grams)
{
    if (Status checked = checkWeighing(date, grams); !checked)
        return tx.fail(checked);
    if (Status born = checkNotBeforeBirth(tx, animalId, date); !born)
        return tx.fail(born);
    // The value returned precedes the reserved block, so the new row takes the next id.
    const Result<int> before = reserveIds(tx, u"GEN_VESA_ID"_s);
    if (!before)
        return before.status();
    const int id = *before + 1;
    if (Status s = tx.exec(u"insert into VESA (ID, DT, ID_PASP, VES) values (?, ?, ?, ?)"_s,
                           {id, date, animalId, grams});
        !s)
        return s;
    return id;
}

Status changeWeighing(WriteTransaction &tx, int weighingId, const QDate &date, int grams)
{
    if (Status checked = checkWeighing(date, grams); !checked)
        return tx.fail(checked);
    // The animal comes from the stored weighing, so the birth check uses the animal the weighing
    // belongs to.
    const Result<QVariant> animal =
        tx.selectValue(u"select ID_PASP from VESA where ID = ?"_s, {weighingId});
    if (!animal)
        return animal.status();
    if (Status born = checkNotBeforeBirth(tx, animal->toInt(), date); !born)
        return tx.fail(born);
    if (Status s =
            tx.exec(u"update VESA set DT = ?, VES = ? where ID = ?"_s, {date, grams, weighingId});
        !s)
        return s;
    // An update that matched no row means the weighing is gone, and that is refused.
    if (tx.rowsAffected() == 0)
        return tx.fail(Status::failure(u"Взвешивание не найдено: возможно, его уже удалили."_s));
    return {};
}

Status deleteWeighing(WriteTransaction &tx, int weighingId)
{
    // Deleting an id that no longer exists is not reported.
    return tx.exec(u"delete from VESA where ID = ?"_s, {weighingId});
}

Result<int> addWeighing(DataModule &dm, int animalId, const QDate &date, int grams)
{
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tx) {
        return addWeighing(tx, animalId, date, grams);
    });
}

Status changeWeighing(DataModule &dm, int weighingId, const QDate &date, int grams)
{
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tx) {
        return changeWeighing(tx, weighingId, date, grams);
    });
}

Status deleteWeighing(DataModule &dm, int weighingId)
{
    return runInTransaction(dm.writeConnection(),
                            [&](WriteTransaction &tx) { return deleteWeighing(tx, weighingId); });
}

// --- vaccinations ------------------------------------------------------------------

Result<QList<Vaccine>> readVaccines(const DataModule &dm)
{
    const Result<RowSet> rows =
        dm.select(u"select ID, VAKCINA, DNEY from VAKCINY order by VAKCINA"_s);
    if (!rows)
        return rows.status();
    QList<Vaccine> vaccines;
    for (int i = 0; i < rows->size(); ++i) {
        // A NULL DNEY leaves the vaccine without a default interval.
        const QVariant days = rows->value(i, u"DNEY"_s);
        vaccines.append({rows->value(i, u"ID"_s).toInt(),
                         rows->value(i, u"VAKCINA"_s).toString().trimmed(),
                         isNull(days) ? std::nullopt : std::optional<int>(days.toInt())});
    }
    return vaccines;
}

Result<AnimalVaccinations> readAnimalVaccinations(const DataModule &dm, int animalId)
{
    // The CASE branches fill dtOkr with the kindling date of the dose's litter. They fill self
    // only when that litter is this animal's own; fostered-in litters get NULL.
    Result<RowSet> rows = dm.select(u"select vi.*, v.vakcina,\n"
                                    "case when vi.id_oper is not null then\n"
                                    "(select dt2 from oper where id = vi.id_oper)\n"
                                    "else null end dtOkr,\n"
                                    "case when vi.id_oper is not null then\n"
                                    "(select id from oper where id_m = ? and id = vi.id_oper)\n"
                                    "else null end self\n"
                                    "from vakcinacii vi join vakciny v on v.id = vi.id_vakcina\n"
                                    "where vi.ID_PASP = ? order by vi.DT desc, vi.ID desc"_s,
                                    {animalId, animalId});
    if (!rows)
        return rows.status();
    // These are the ids of doses a weaned group has taken over; canDeleteVaccination refuses them.
    const Result<RowSet> links =
        dm.select(u"select vi.ID from VAKCINACII vi where vi.ID_PASP = ? and "
                  "exists (select 1 from TBL_LINK l where l.ID_VAKC = vi.ID)"_s,
                  {animalId});
    if (!links)
        return links.status();
    AnimalVaccinations list{std::move(rows.value()), {}};
    for (int i = 0; i < links->size(); ++i)
        list.linked.insert(links->value(i, 0).toInt());
    return list;
}

Result<SucklingState> readSucklingState(const DataModule &dm, int animalId)
{
    SucklingState state;
    const Result<int> kits = dm.kitsLeft(animalId);
    if (!kits)
        return kits.status();
    state.kitsNow = *kits;
    // Without kits, latestLitter keeps its default value.
    if (state.kitsNow <= 0)
        return state;
    const Result<QVariant> litter =
        dm.selectValue(u"select ID from oper where id_m = ? and dt2 is not null and deti is not "
                       "null and deti > 0 order by dt_sluch desc rows 1"_s,
                       {animalId});
    if (!litter)
        return litter.status();
    state.latestLitter = litter->toInt();
    return state;
}

bool isSucklingVaccination(const RowSet &rows, int row)
{
    return !isNull(rows.value(row, u"ID_OPER"_s));
}

QString kindlingText(const RowSet &rows, int row)
{
    if (!isSucklingVaccination(rows, row))
        return {};
    // A suckling dose of a fostered-in litter shows the not-own text instead of a date.
    if (isNull(rows.value(row, u"SELF"_s)))
        return u"не свои"_s;
    return rows.value(row, u"DTOKR"_s).toDate().toString(u"dd.MM.yyyy"_s);
}

std::optional<int> daysToNext(const RowSet &rows, int row)
{
    const QVariant next = rows.value(row, u"DTNEXT"_s);
    const QVariant given = rows.value(row, u"DT"_s);
    if (isNull(next) || isNull(given))
        return std::nullopt;
    // DT 01.03 with DTNEXT 22.03 gives 21. A next date before the given date gives a negative
    // count.
    return int(given.toDate().daysTo(next.toDate()));
}

bool canCorrectVaccination(const RowSet &rows, int row)
{
    // Her own doses and those of her own litters may be corrected; fostered-in litters' doses may
    // not, matching correctVaccination's refusal.
    return !isSucklingVaccination(rows, row) || !isNull(rows.value(row, u"SELF"_s));
}

bool canDeleteVaccination(const AnimalVaccinations &list, int row)
{
    // A dose taken over by a group may also not be deleted, matching deleteVaccination's refusal.
    return canCorrectVaccination(list.rows, row) &&
           !list.linked.contains(list.rows.value(row, u"ID"_s).toInt());
}

Result<int> addVaccination(WriteTransaction &tx, const VaccinationEntry &entry, bool remind)
{
    if (Status checked = checkVaccination(entry); !checked)
        return tx.fail(checked);
    if (Status born = checkNotBeforeBirth(tx, entry.animalId, entry.date); !born)
        return tx.fail(born);
    const Result<QString> name = vaccineName(tx, entry.vaccineId);
    if (!name)
        return name.status();
    QVariantList litters;
    // With several batches, the dose is recorded once per batch so that each batch carries it at
    // weaning.
    if (entry.sucklings) {
        const Result<QVariantList> batches = sucklingBatches(tx, entry.animalId);
        if (!batches)
            return batches.status();
        litters = *batches;
    }
    // Without a batch of kits to point at, the dose can only have been the doe's own.
    const bool sucklings = !litters.isEmpty();
    if (!sucklings)
        litters.append(QVariant());

    // With two batches and a reserved value of 100, the rows get ids 101 and 102. The returned id
    // and the reminder both point at 102.
    const Result<int> before = reserveIds(tx, u"GEN_VAKCINACII_ID"_s, int(litters.size()));
    if (!before)
        return before.status();
    const QDate next = nextDate(entry);
    QList<QVariantList> rows;
    for (int i = 0; i < litters.size(); ++i)
        rows.append(
            {*before + i + 1, entry.animalId, litters.at(i), entry.vaccineId, entry.date, next});
    if (Status s = tx.execEach(u"insert into VAKCINACII (ID, ID_PASP, ID_OPER, ID_VAKCINA, DT, "
                               "DTNEXT) values (?, ?, ?, ?, ?, ?)"_s,
                               rows);
        !s)
        return s;
    const int last = *before + int(litters.size());
    if (remind) {
        // A single reminder covers the dose for all batches, marked with the suckling prefix when
        // it was given to kits.
        const QString note = sucklings ? kSucklingNotePrefix + *name : *name;
        if (Status s = tx.exec(u"insert into JOURNAL (ID_WORK, DT, ID_PASP, ID_OPER, NOTE, F) "
                               "values (?, ?, ?, ?, ?, 1)"_s,
                               {worktype::kNextVaccination, next, entry.animalId, last, note});
            !s)
            return s;
    }
    return last;
}

Status correctVaccination(WriteTransaction &tx, int vaccinationId, const VaccinationEntry &entry,
                          bool remind)
{
    if (Status checked = checkVaccination(entry); !checked)
        return tx.fail(checked);
    const Result<RowSet> stored = storedVaccination(tx, vaccinationId);
    if (!stored)
        return stored.status();
    // Doses of fostered-in kits are refused before anything is written.
    if (fosteredIn(*stored))
        return tx.fail(Status::failure(kNotOwnSucklings));
    if (Status born = checkNotBeforeBirth(tx, entry.animalId, entry.date); !born)
        return tx.fail(born);
    const Result<QString> name = vaccineName(tx, entry.vaccineId);
    if (!name)
        return name.status();

    const QDate next = nextDate(entry);
    if (Status s = tx.exec(u"update VAKCINACII set ID_VAKCINA = ?, DT = ?, DTNEXT = ? "
                           "where ID = ?"_s,
                           {entry.vaccineId, entry.date, next, vaccinationId});
        !s)
        return s;

    // Only the animal's own reminder follows: a group's copy from the weaning keeps its date.
    const QVariant animal = stored->value(0, u"ID_PASP"_s);
    // Either change needs the reminder rewritten: the date follows DTNEXT, and the note carries
    // the vaccine's name.
    const bool moved = stored->value(0, u"DTNEXT"_s).toDate() != next;
    const bool renamed = stored->value(0, u"ID_VAKCINA"_s).toInt() != entry.vaccineId;
    if (remind && (moved || renamed)) {
        const QString note =
            isNull(stored->value(0, u"ID_OPER"_s)) ? *name : kSucklingNotePrefix + *name;
        return tx.exec(u"update JOURNAL set DT = ?, NOTE = ? "
                       "where ID_OPER = ? and F = 1 and ID_PASP = ?"_s,
                       {next, note, vaccinationId, animal});
    }
    // With reminders off, the reminder is dropped only when the date moved. A correction that
    // keeps the date leaves any existing reminder untouched.
    if (!remind && moved)
        return tx.exec(u"delete from JOURNAL where ID_OPER = ? and F = 1 and ID_PASP = ?"_s,
                       {vaccinationId, animal});
    return {};
}

Status deleteVaccination(WriteTransaction &tx, int vaccinationId)
{
    const Result<RowSet> stored = storedVaccination(tx, vaccinationId);
    if (!stored)
        return stored.status();
    // The group check comes first, so a dose that a group took over reports that reason even when
    // it also belongs to fostered-in kits.
    if (stored->value(0, u"LINKS"_s).toInt() > 0)
        return tx.fail(Status::failure(kTakenOverByGroup));
    if (fosteredIn(*stored))
        return tx.fail(Status::failure(kNotOwnSucklings));
    (void)tx.exec(u"delete from JOURNAL where ID_OPER = ? and F = 1"_s, {vaccinationId});
    return tx.exec(u"delete from VAKCINACII where ID = ?"_s, {vaccinationId});
}

Result<int> addVaccination(DataModule &dm, const VaccinationEntry &entry, bool remind)
{
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tx) {
        return addVaccination(tx, entry, remind);
    });
}

Status correctVaccination(DataModule &dm, int vaccinationId, const VaccinationEntry &entry,
                          bool remind)
{
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tx) {
        return correctVaccination(tx, vaccinationId, entry, remind);
    });
}

Status deleteVaccination(DataModule &dm, int vaccinationId)
{
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tx) {
        return deleteVaccination(tx, vaccinationId);
    });
}

Result<QString> animalNameWithCode(const DataModule &dm, int animalId)
{
    const Result<QVariant> name = dm.selectValue(
        u"select case when code is null then imya else imya || ' (' || code || ')' end "
        "from PASPORTA where ID = ?"_s,
        {animalId});
    if (!name)
        return name.status();
    return name->toString().trimmed();
}

} // namespace hutch
