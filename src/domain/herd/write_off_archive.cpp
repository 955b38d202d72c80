// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "write_off_archive.h"

#include "core/data_module.h"
#include "core/young_stock.h"
#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Concatenating with a null cage type makes the bracketed part null, so coalesce drops it: cage
// "12" of type "A" gives "12 (A)", and a cage without a type gives "12".
const QString kCageAddress =
    u"kletki.nomer || coalesce(' (' || vid_kletok.vid || ')', '') kletka"_s;
// %1 is the column that holds the cage id; the left joins keep rows without a cage, whose kletka
// is then null.
const QString kCageJoins = u"  left join kletki on kletki.id = %1\n"
                           "  left join vid_kletok on vid_kletok.id = kletki.id_vid\n"_s;

QString parentWithBreed(const QString &alias)
{
    // Builds the same "name (breed)" text for the parent under the given alias, leaving the
    // brackets out when the breed is unknown.
    return u"%1.imya || coalesce(' (' || (select poroda from porody where id = %1.id_poroda) "
           "|| ')', '')"_s.arg(alias);
}

/** A row of a young-stock table with its date; refuses rows that are not of that kind. */
Result<RowSet> youngRow(WriteTransaction &tx, int rowId, int flag)
{
    // The flag tells the kinds of young-stock rows apart: the callers pass 3 for a group's
    // write-off row and 2 for a move into the herd.
    Result<RowSet> row =
        tx.select(u"select ID, OWN, ID_OPER, ID_PASP, DT from MOLODYE where ID = ? and FLAG = ?"_s,
                  {rowId, flag});
    // An empty result fails the transaction, while a failed select passes its own status through
    // unchanged.
    if (row && row->isEmpty())
        return tx.fail(Status::failure(u"Запись не найдена: возможно, отмена уже выполнена."_s));
    return row;
}

bool tooOld(const QDate &date, int maxDays, const QDate &today)
{
    // daysTo() is positive for past dates. With maxDays 7, a date 7 days back is still allowed and
    // one 8 days back is refused; a future date gives a negative count and passes.
    return date.daysTo(today) > maxDays;
}

} // namespace

QString writeOffTooOldMessage(int maxDays)
{
    return u"Разрешено отменять списание, которое было не ранее %1 дней от текущей даты"_s.arg(
        maxDays);
}

QString moveTooOldMessage(int maxDays)
{
    return u"Разрешено отменять перевод, который был не ранее %1 дней от текущей даты"_s.arg(
        maxDays);
}

Result<RowSet> readWrittenOffAdults(const DataModule &dm, const QDate &since)
{
    // Rows are limited to write-offs on or after `since`, newest first, with the id breaking ties
    // within a day.
    return dm.select(
        u"select p.id, p.imya, p.dt_spis, datediff(day, p.dr, current_date) age,\n"
        "  r.vid reason, porody.poroda,\n"
        "  cast(case when p.pol = 0 then 'М' when p.pol = 1 then 'Ж' else 'Б' end as varchar(1)) "
        "pol,\n"
        "  statusy.status,\n"
        "  iif(p.pol = 1, (select str from sp_sluch_okrol(p.id, 0)), null) sluch_okrol,\n"
        "  p.id_privoz, pr.dt privoz_dt, z.zona,\n  "_s +
            kCageAddress +
            u"\nfrom pasporta p\n"
            "  join vid_spisania r on r.id = p.id_pr_spis\n"
            "  left join porody on porody.id = p.id_poroda\n"
            "  left join statusy on statusy.id = p.id_status\n"
            "  left join privoz pr on pr.id = p.id_privoz\n"
            "  left join zony z on z.id = pr.id_zona\n"_s +
            kCageJoins.arg(u"p.id_kletki"_s) +
            u"where p.dt_spis is not null\n"
            "and p.dt_spis >= ?\n"
            "order by p.dt_spis desc, p.id desc"_s,
        {since});
}

QString arrivalText(const RowSet &rows, int row)
{
    // A null ID_PRIVOZ means the animal was not brought in, so the farm itself is shown as its
    // origin.
    if (rows.value(row, u"ID_PRIVOZ"_s).isNull())
        return u"ферма"_s;
    const QString date = rows.value(row, u"PRIVOZ_DT"_s).toDate().toString(u"dd.MM.yyyy"_s);
    const QString zone = rows.value(row, u"ZONA"_s).toString().trimmed();
    // For example, "05.03.2024, North" when a zone is recorded, and the bare date when it is not.
    return zone.isEmpty() ? date : date + u", "_s + zone;
}

Result<RowSet> readWrittenOffYoung(const DataModule &dm, const QDate &since)
{
    // Closing rows hold minus the group's size, so kol is negated to show a positive head count;
    // age runs from o.dt2 to the write-off date.
    return dm.select(u"select ml.id, ml.own, ml.id_oper, ml.dt,\n"
                     "  datediff(day, o.dt2, ml.dt) age, -ml.kol kol, r.vid reason,\n  "_s +
                         kCageAddress + u",\n  "_s + parentWithBreed(u"pm"_s) + u" m,\n  "_s +
                         parentWithBreed(u"pf"_s) +
                         u" f\n"
                         "from molodye ml\n"
                         "  join oper o on o.id = ml.id_oper\n"
                         "  join pasporta pm on pm.id = o.id_m\n"
                         "  join pasporta pf on pf.id = o.id_f\n"
                         "  join vid_spisania r on r.id = ml.id_pr_spis\n"_s +
                         kCageJoins.arg(u"ml.id_kletki"_s) +
                         u"where ml.flag = 3\n"
                         "and ml.dt >= ?\n"
                         "order by ml.dt desc, ml.id desc"_s,
                     {since});
}

Result<RowSet> readMovedIntoHerd(const DataModule &dm, const QDate &since)
{
    // The left join keeps a move whose passport no longer exists, with a null name; age here runs
    // to the current date.
    return dm.select(u"select ml.id, ml.id_pasp, ml.dt,\n"
                     "  datediff(day, o.dt2, current_date) age, np.imya,\n"
                     "  pm.imya || ' / ' || pf.imya parents\n"
                     "from molodye ml\n"
                     "  join oper o on o.id = ml.id_oper\n"
                     "  join pasporta pm on pm.id = o.id_m\n"
                     "  join pasporta pf on pf.id = o.id_f\n"
                     "  left join pasporta np on np.id = ml.id_pasp\n"
                     "where ml.flag = 2\n"
                     "and ml.dt >= ?\n"
                     "order by ml.dt desc, ml.id desc"_s,
                     {since});
}

Status undoAdultWriteOff(WriteTransaction &tx, int animalId, int maxDays, const QDate &today)
{
    const Result<QVariant> date =
        tx.selectValue(u"select DT_SPIS from PASPORTA where ID = ?"_s, {animalId});
    if (!date)
        return date.status();
    // A null write-off date means the animal is already back in the herd, so a second undo is
    // refused rather than repeated.
    if (date->isNull())
        return tx.fail(Status::failure(u"Животное уже в стаде: списание отменено."_s));
    if (tooOld(date->toDate(), maxDays, today))
        return tx.fail(Status::failure(writeOffTooOldMessage(maxDays)));
    return tx.exec(u"update PASPORTA set DT_SPIS = null, ID_PR_SPIS = null where ID = ?"_s,
                   {animalId});
}

Status undoYoungWriteOff(WriteTransaction &tx, int rowId, int maxDays, const QDate &today)
{
    const Result<RowSet> row = youngRow(tx, rowId, 3);
    if (!row)
        return row.status();
    if (tooOld(row->value(0, u"DT"_s).toDate(), maxDays, today))
        return tx.fail(Status::failure(writeOffTooOldMessage(maxDays)));
    // The group's opening row is its first row with a positive KOL; its id plus kGroupAddressBase
    // is the key writeOff() used when it marked the group's reminders done.
    const Result<QVariant> opening = tx.selectValue(
        u"select ID from MOLODYE where OWN = ? and ID_OPER = ? and KOL > 0 order by ID rows 1"_s,
        {row->value(0, u"OWN"_s), row->value(0, u"ID_OPER"_s)});
    if (!opening)
        return opening.status();
    // Without an opening row no reminders are reopened, but the closing row is still deleted.
    if (!opening->isNull())
        (void)tx.exec(u"update JOURNAL set DONE = null where ID_PASP = ?"_s,
                      {qint64(kGroupAddressBase) + opening->toInt()});
    // Removing the closing row takes its negative count out of the group's sum, which restores the
    // group's size.
    return tx.exec(u"delete from MOLODYE where ID = ?"_s, {rowId});
}

Status undoMoveIntoHerd(WriteTransaction &tx, int rowId, int maxDays, const QDate &today)
{
    const Result<RowSet> row = youngRow(tx, rowId, 2);
    if (!row)
        return row.status();
    if (tooOld(row->value(0, u"DT"_s).toDate(), maxDays, today))
        return tx.fail(Status::failure(moveTooOldMessage(maxDays)));
    const QVariant passport = row->value(0, u"ID_PASP"_s);
    const QVariant group = row->value(0, u"OWN"_s);
    // Whatever the farmer recorded for the animal since it came into the herd is kept:
    // the undo would take it away with the passport.  What the move itself wrote (its
    // cage row and the copies of the group's vaccinations) is no obstacle.
    struct Block
    {
        QString what;
        QString sql;
        QVariantList params;
    };
    // Each query yields a non-null value only when such a record exists. The transfer and
    // vaccination checks leave out the rows the move itself copied from the group's opening row,
    // matching vaccinations by vaccine and date.
    const QList<Block> blocks{
        {u"списание"_s, u"select 1 from PASPORTA where ID = ? and DT_SPIS is not null"_s,
         {passport}},
        {u"вязка"_s, u"select first 1 1 from OPER where ID_M = ? or ID_F = ?"_s,
         {passport, passport}},
        {u"потомство"_s, u"select first 1 1 from PASPORTA where ID_M = ? or ID_F = ?"_s,
         {passport, passport}},
        {u"молодняк"_s, u"select first 1 1 from MOLODYE where ID_PASP_OT = ?"_s, {passport}},
        {u"взвешивание"_s, u"select first 1 1 from VESA where ID_PASP = ?"_s, {passport}},
        {u"пересадка"_s,
         u"select first 1 1 from TRANS_HISTORY where ID_PASP = ? "
         "and (ID_MOLOD is null or ID_MOLOD <> (select first 1 ID from MOLODYE where OWN = ? "
         "and FLAG = 1 order by ID))"_s,
         {passport, group}},
        {u"прививка"_s,
         u"select first 1 1 from VAKCINACII v where v.ID_PASP = ? and not exists ("
         "select 1 from MOLODYE ml join TBL_LINK l on l.ID_MOLOD = ml.ID "
         "join VAKCINACII g on g.ID = l.ID_VAKC where ml.OWN = ? and ml.FLAG = 1 "
         "and g.ID_VAKCINA = v.ID_VAKCINA and g.DT = v.DT)"_s,
         {passport, group}},
    };
    QStringList found;
    // Every block is queried, not just the first hit, so the message names all the kinds of record
    // found.
    for (const Block &block : blocks) {
        const Result<QVariant> hit = tx.selectValue(block.sql, block.params);
        if (!hit)
            return hit.status();
        if (!hit->isNull())
            found.append(block.what);
    }
    if (!found.isEmpty())
        return tx.fail(Status::failure(moveBlockedMessage(found)));

    // Read before the move's row is deleted, so it is the group's sum with this move still
    // counted; zero or less means this move left the group empty.
    const Result<QVariant> sizeBefore =
        tx.selectValue(u"select sum(KOL) from MOLODYE where OWN = ?"_s, {group});
    if (!sizeBefore)
        return sizeBefore.status();
    (void)tx.exec(u"delete from JOURNAL where ID_PASP = ?"_s, {passport});
    (void)tx.exec(u"delete from VAKCINACII where ID_PASP = ?"_s, {passport});
    (void)tx.exec(u"delete from PASPORTA where ID = ?"_s, {passport});
    (void)tx.exec(u"delete from MOLODYE where ID = ?"_s, {rowId});
    // The move that emptied the group closed its reminders; with the animal back they are due.
    if (sizeBefore->toInt() <= 0)
        (void)tx.exec(u"update JOURNAL set DONE = null where F = 1 and ID_PASP = "
                      "(select first 1 ID from MOLODYE where OWN = ? and FLAG = 1 order by ID) + ?"_s,
                      {group, kGroupAddressBase});
    // The deletions above are not checked one by one; the result comes from tx.status().
    return tx.status();
}

QString moveBlockedMessage(const QStringList &records)
{
    // For example, found {"вязка", "прививка"} ends the message with "вязка, прививка.".
    return u"Отменить перевод нельзя: после него у животного записано: %1."_s.arg(
        records.join(u", "_s));
}

namespace {

/** An undo in a transaction of its own, within the days the options allow. */
Status undoWithinOptions(DataModule &dm, int id,
                         Status (*undo)(WriteTransaction &, int, int, const QDate &))
{
    // The day limit is read from the options before the transaction starts, and the current date
    // is taken inside it for the age check.
    const int maxDays = dm.options().maxDayAfterSpis;
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tx) {
        return undo(tx, id, maxDays, QDate::currentDate());
    });
}

} // namespace

Status undoAdultWriteOff(DataModule &dm, int animalId)
{
    // The function-pointer parameter selects the WriteTransaction overload of the same name.
    return undoWithinOptions(dm, animalId, &undoAdultWriteOff);
}

Status undoYoungWriteOff(DataModule &dm, int rowId)
{
    return undoWithinOptions(dm, rowId, &undoYoungWriteOff);
}

Status undoMoveIntoHerd(DataModule &dm, int rowId)
{
    return undoWithinOptions(dm, rowId, &undoMoveIntoHerd);
}

} // namespace hutch
