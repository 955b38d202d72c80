// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "cages.h"

#include "core/data_module.h"
#include "core/record_checks.h"
#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

const QString kDuplicateNumber = u"Клетка с таким номером в базе есть!"_s;

QVariant typeValue(std::optional<int> typeId)
{
    // An empty optional becomes a null QVariant that still carries the Int type, so the bound
    // parameter writes SQL NULL (no type, or no cage) while the statement still sees an integer
    // column.
    return typeId ? QVariant(*typeId) : QVariant(QMetaType(QMetaType::Int));
}

/** The number as it is stored, or the message that refuses it. */
Result<QString> checkedNumber(const QString &number)
{
    // The number is trimmed before both checks, so a number of blanks only is refused as empty,
    // and "  A12  " is measured and stored as "A12".
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return Status::failure(u"Введите номер клетки."_s);
    // The limit applies to the trimmed text: with kCageNumberLength at 10, ten characters pass and
    // eleven are refused.
    if (trimmed.size() > kCageNumberLength)
        return Status::failure(
            u"Номер клетки не может быть длиннее %1 символов."_s.arg(kCageNumberLength));
    return trimmed;
}

QString trimmedText(const QVariant &value)
{
    // A null field gives empty text here, so callers can treat a missing name and a blank name
    // alike.
    return value.toString().trimmed();
}

} // namespace

QString cageAddress(const QString &number, const QString &type)
{
    const QString n = number.trimmed();
    const QString t = type.trimmed();
    if (t.isEmpty())
        return n;
    // For example, number " 7 " with type "A" gives "7 (A)", while a blank type gives just "7".
    return n + u" ("_s + t + u")"_s;
}

QString cageAddress(const RowSet &rows, int row)
{
    return cageAddress(rows.value(row, u"NOMER"_s).toString(),
                       rows.value(row, u"VID"_s).toString());
}

Result<RowSet> readCageRegister(const DataModule &dm, bool byType)
{
    // Occupant rows carry an empty number and type, so sorting the rows by
    // their own NOMER or VID would tear them away from their cage's head row.
    // The sort keys are the cage's, and ID_UN keeps each cage's rows in order.
    if (!byType)
        return dm.select(u"select * from sp_kletki order by ID_UN"_s);
    // The join to KLETKI supplies each row's own cage number and type as sort keys, and the left
    // join keeps cages without a type in the list.
    return dm.select(u"select s.* from sp_kletki s join kletki k on k.id = s.id "
                     "left join vid_kletok v on v.id = k.id_vid "
                     "order by v.vid, k.nomer, s.id_un"_s);
}

Result<RowSet> readCagePickerList(const DataModule &dm)
{
    return dm.select(u"select * from sp_kletki_2"_s);
}

Result<QList<CageType>> readCageTypes(const DataModule &dm)
{
    const Result<RowSet> rows = dm.select(u"select ID, VID from VID_KLETOK order by VID"_s);
    if (!rows)
        return rows.status();
    QList<CageType> types;
    // Column 0 is ID and column 1 is VID; the name is trimmed before it reaches the type list.
    for (int i = 0; i < rows->size(); ++i)
        types.append({rows->value(i, 0).toInt(), trimmedText(rows->value(i, 1))});
    return types;
}

Result<int> cageTotal(const DataModule &dm)
{
    const Result<QVariant> total = dm.selectValue(u"select count(id) total from kletki"_s);
    if (!total)
        return total.status();
    return total->toInt();
}

Result<CageCounts> cageCounts(const DataModule &dm)
{
    // One query over rdb$database yields a single row of three counts; busy and free count
    // distinct cage ids, so a shared cage with three occupant rows counts once.
    const Result<RowSet> rows = dm.select(
        u"select (select count(id) from kletki) total,"
        "(select count(distinct id) from sp_kletki where imya is not null) buzy,"
        "(select count(distinct id) from sp_kletki where imya is null) empt from rdb$database"_s);
    if (!rows)
        return rows.status();
    // An empty result is reported as all zeros rather than as a failure.
    if (rows->isEmpty())
        return CageCounts{};
    return CageCounts{rows->value(0, 0).toInt(), rows->value(0, 1).toInt(),
                      rows->value(0, 2).toInt()};
}

int findFreeCageRow(const RowSet &rows, int from)
{
    if (rows.isEmpty())
        return -1;
    // When the list has no IMYA column, the search cannot test occupancy and stops at the first
    // row from `from` on.
    const int imya = rows.column(u"IMYA"_s);
    // A negative start is clamped to 0. With rows 0 to 4 and `from` 3, if rows 3 and 4 are
    // occupied the search returns 0, so repeated searches wrap round to the top.
    for (int row = qMax(0, from); row < rows.size(); ++row) {
        if (imya < 0 || trimmedText(rows.value(row, imya)).isEmpty())
            return row;
    }
    return 0;
}

bool isCageRow(const RowSet &rows, int row)
{
    if (row < 0 || row >= rows.size())
        return false;
    // Occupant rows carry an empty NOMER, so a non-blank number marks a cage's head row; an
    // out-of-range row is never a cage row.
    return !trimmedText(rows.value(row, u"NOMER"_s)).isEmpty();
}

Result<int> addCage(WriteTransaction &tx, const QString &number, std::optional<int> typeId)
{
    const Result<QString> nomer = checkedNumber(number);
    if (!nomer)
        return nomer.status();
    // The trimmed number is compared with every cage whatever its type, and "rows 1" stops at the
    // first match.
    const Result<QVariant> existing =
        tx.selectValue(u"select ID from KLETKI where NOMER = ? rows 1"_s, {*nomer});
    if (!existing)
        return existing.status();
    if (!existing->isNull())
        return Status::failure(kDuplicateNumber);
    // The id written and returned is one past the value reserveIds gives: 41 gives cage id 42.
    const Result<int> before = reserveIds(tx, u"GEN_KLETKI_ID"_s);
    if (!before)
        return before.status();
    if (Status s = tx.exec(u"insert into KLETKI (ID, ID_VID, NOMER) values (?, ?, ?)"_s,
                           {*before + 1, typeValue(typeId), *nomer});
        !s)
        return s;
    return *before + 1;
}

Result<int> addCage(DataModule &dm, const QString &number, std::optional<int> typeId)
{
    // The transaction overload runs inside a transaction that runInTransaction opens on the write
    // connection.
    return runInTransaction(dm.writeConnection(),
                            [&](WriteTransaction &tx) { return addCage(tx, number, typeId); });
}

Status saveCage(DataModule &dm, int cageId, const QString &number, std::optional<int> typeId)
{
    // The number is checked before the transaction opens, so a bad number never reaches the
    // database.
    const Result<QString> nomer = checkedNumber(number);
    if (!nomer)
        return nomer.status();

    WriteTransaction tx(dm.writeConnection());
    // The cage's own id is excluded, so saving under an unchanged number finds no duplicate.
    const Result<QVariant> existing = tx.selectValue(
        u"select ID from KLETKI where NOMER = ? and ID <> ? rows 1"_s, {*nomer, cageId});
    if (!existing)
        return existing.status();
    if (!existing->isNull())
        return Status::failure(kDuplicateNumber);
    if (Status s = tx.exec(u"update KLETKI set ID_VID = ?, NOMER = ? where ID = ?"_s,
                           {typeValue(typeId), *nomer, cageId});
        !s)
        return s;
    // No updated row means no cage has this id, and the change is refused before commit.
    if (tx.rowsAffected() == 0)
        return Status::failure(u"Клетка не найдена: возможно, её уже удалили."_s);
    return tx.commit();
}

Status deleteCage(DataModule &dm, int cageId)
{
    WriteTransaction tx(dm.writeConnection());
    // SP_KLETKA_BUZY gives the cage's occupants; any count above zero refuses the delete.
    const Result<QVariant> occupants =
        tx.selectValue(u"select count(*) from sp_kletka_buzy(?)"_s, {cageId});
    if (!occupants)
        return occupants.status();
    if (occupants->toInt() > 0)
        return Status::failure(kCageBusyMessage);
    (void)tx.exec(u"delete from KLETKI where ID = ?"_s, {cageId});
    return tx.commit();
}

Status moveAnimalsToCage(DataModule &dm, const QList<int> &animalIds, std::optional<int> cageId,
                         const QDate &date)
{
    // An invalid date is refused before the transaction opens.
    if (!date.isValid())
        return Status::failure(u"Укажите дату пересадки."_s);
    const QVariant cage = typeValue(cageId);
    WriteTransaction tx(dm.writeConnection());
    // Without a cage id, no existence check runs and every animal's cage is set to NULL.
    if (cageId) {
        if (Status s = checkCageExists(tx, *cageId); !s)
            return tx.fail(s);
    }
    // Each animal gets both its passport update and a history row with the same date and cage; an
    // empty list commits without writing anything.
    for (const int id : animalIds) {
        (void)tx.exec(u"update PASPORTA set ID_KLETKI = ? where ID = ?"_s, {cage, id});
        (void)tx.exec(u"insert into TRANS_HISTORY (DT, ID_KLETKA, ID_PASP) values (?, ?, ?)"_s,
                      {date, cage, id});
    }
    return tx.commit();
}

} // namespace hutch
