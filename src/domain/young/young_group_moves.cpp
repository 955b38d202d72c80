// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "young_group_moves.h"

#include "cages.h"
#include "core/data_module.h"
#include "core/record_checks.h"
#include "core/young_stock.h"
#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Turns an invalid date into a null value, so the column gets NULL instead of an invalid date;
// changeVaccinationDates passes the shifted next date through it, which stays invalid when there
// was none.
QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

} // namespace

Result<GroupPlace> readGroupPlace(const DataModule &dm, int groupId)
{
    // A cage without a type still has an address: its number alone.
    const Result<RowSet> rows =
        dm.select(u"select molodye.ID_KLETKI, kletki.NOMER, vid_kletok.VID, "
                  "(select sum(kol) from molodye M where M.own = molodye.own) KOL "
                  "from molodye left join kletki on kletki.id = molodye.id_kletki "
                  "left join vid_kletok on vid_kletok.id = kletki.id_vid "
                  "where molodye.ID = ?"_s,
                  {groupId});
    if (!rows)
        return rows.status();
    if (rows->isEmpty())
        return Status::failure(u"Группа молодняка не найдена."_s);
    GroupPlace place;
    // The subquery sums KOL over every MOLODYE row that shares this row's OWN, so the size counts
    // the whole group and not just the opening row; rows of 4 and 6 with one OWN give 10.
    place.size = rows->value(0, u"KOL"_s).toInt();
    const QVariant cage = rows->value(0, u"ID_KLETKI"_s);
    // The left joins keep the group row even when its cage is gone. A null or non-positive
    // ID_KLETKI, or a cage with no KLETKI row (NOMER null), leaves cageId empty and the address
    // blank.
    if (!cage.isNull() && cage.toInt() > 0 && !rows->value(0, u"NOMER"_s).isNull()) {
        place.cageId = cage.toInt();
        place.address = cageAddress(*rows, 0);
    }
    return place;
}

Status moveGroup(WriteTransaction &tr, int groupId, std::optional<int> cageId, const QDate &date)
{
    // A given cage is checked before any write, so a move to a cage that does not exist fails the
    // transaction with nothing changed.
    if (cageId) {
        if (Status s = checkCageExists(tr, *cageId); !s)
            return tr.fail(s);
    }
    // No cage becomes NULL, and both the group row and the history row store it.
    const QVariant cage = cageId ? QVariant(*cageId) : QVariant();
    (void)tr.exec(u"update MOLODYE set ID_KLETKI=? where ID = ?"_s, {cage, groupId});
    if (!tr.ok())
        return tr.status();
    // Zero updated rows means there is no such group; returning here keeps a history row from
    // being written for it.
    if (tr.rowsAffected() == 0)
        return Status::failure(u"Группа молодняка не найдена."_s);
    return tr.exec(u"insert into TRANS_HISTORY (DT, ID_KLETKA, ID_MOLOD) values(?, ?, ?)"_s,
                   {date, cage, groupId});
}

Status saveGroupMove(DataModule &dm, int groupId, std::optional<int> cageId)
{
    // The move and its history row are dated by the local clock at save time.
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tr) {
        return moveGroup(tr, groupId, cageId, QDate::currentDate());
    });
}

Result<QList<GroupVaccinationDate>> readGroupVaccinationDates(const DataModule &dm, int groupId)
{
    const Result<RowSet> rows =
        dm.select(u"select vi.id, vi.dt, v.vakcina, vi.dtnext from tbl_link l "
                  "join vakcinacii vi on vi.id = l.id_vakc "
                  "join vakciny v on vi.id_vakcina=v.id where l.id_molod = ? order by dt desc"_s,
                  {groupId});
    if (!rows)
        return rows.status();
    QList<GroupVaccinationDate> list;
    for (int row = 0; row < rows->size(); ++row) {
        GroupVaccinationDate v;
        v.id = rows->value(row, u"ID"_s).toInt();
        // Both dates start equal, so changeVaccinationDates skips every row the window leaves
        // untouched.
        v.date = v.storedDate = rows->value(row, u"DT"_s).toDate();
        v.vaccine = rows->value(row, u"VAKCINA"_s).toString().trimmed();
        v.next = rows->value(row, u"DTNEXT"_s).toDate();
        list.append(v);
    }
    return list;
}

QDate shiftedNextDate(const GroupVaccinationDate &v)
{
    // When any of the three dates is invalid, the stored next date comes back unchanged: none
    // stays none.
    if (!v.next.isValid() || !v.storedDate.isValid() || !v.date.isValid())
        return v.next;
    // Keeps the stored gap. A next date 30 days after the stored date, with the date moved 5 days
    // later, lands 30 days after the new date, which is 5 days later than before.
    return v.date.addDays(v.storedDate.daysTo(v.next));
}

Result<int> changeVaccinationDates(WriteTransaction &tr, int groupId,
                                   const QList<GroupVaccinationDate> &vaccinations)
{
    // Every date is checked before the first write, so one emptied date refuses the whole list and
    // nothing is written.
    for (const GroupVaccinationDate &v : vaccinations) {
        if (!v.date.isValid())
            return Status::failure(
                u"Дата прививки «%1» не указана. Укажите дату."_s.arg(v.vaccine));
    }
    int changed = 0;
    for (const GroupVaccinationDate &v : vaccinations) {
        // Unchanged rows are neither written nor counted.
        if (v.date == v.storedDate)
            continue;
        // The reminder is matched by the vaccination id and by the group id offset by
        // kGroupAddressBase. That sum is done in qint64, so the addition itself cannot overflow
        // int.
        const QDate next = shiftedNextDate(v);
        // Without a next date there is no reminder to move.
        if (next.isValid())
            (void)tr.exec(
                u"update JOURNAL set DT = ? where F = 1 and id_oper = ? and id_pasp = ?"_s,
                {next, v.id, qint64(groupId) + kGroupAddressBase});
        (void)tr.exec(u"update VAKCINACII set DT = ?, dtnext = ? where ID = ?"_s,
                      {v.date, dateOrNull(next), v.id});
        // Both exec results are dropped, and the transaction's state is checked once after the
        // pair. On failure the loop stops and no count is returned.
        if (!tr.ok())
            return tr.status();
        ++changed;
    }
    return changed;
}

Result<int> saveVaccinationDates(DataModule &dm, int groupId,
                                 const QList<GroupVaccinationDate> &vaccinations)
{
    return runInTransaction(dm.writeConnection(), [&](WriteTransaction &tr) {
        return changeVaccinationDates(tr, groupId, vaccinations);
    });
}

} // namespace hutch
