// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "cash_book.h"

#include "committed.h"
#include "core/data_module.h"
#include "core/typed_number.h"
#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Absent values are bound as a null of type LongLong rather than an invalid QVariant, so the
// column receives a typed NULL. Present values are bound as their count of hundredths.
QVariant hundredthsToBind(const std::optional<Hundredths> &value)
{
    return value ? QVariant(qlonglong(*value)) : QVariant(QMetaType(QMetaType::LongLong));
}

/** A quantity of 0 means none was given. */
std::optional<Hundredths> storedQuantity(const CashEntry &entry)
{
    // A quantity typed as 0 is stored as NULL, the same as a quantity that was never given. Any
    // other value, negative ones included, is kept.
    if (entry.quantity && *entry.quantity == 0)
        return std::nullopt;
    return entry.quantity;
}

// The order (date, item, quantity, amount) matches DT, KIND, KOL, SUMMA in both the insert and the
// update. addCashEntry puts the id in front of these values; changeCashEntry appends it for its
// where clause.
QVariantList entryValues(const CashEntry &entry)
{
    return {entry.date, entry.itemId, hundredthsToBind(storedQuantity(entry)),
            hundredthsToBind(entry.amount)};
}

} // namespace

Result<RowSet> readCashEntries(const DataModule &dm)
{
    // FLAG = 1 puts SUMMA under PRIHOD; any other non-null FLAG puts it under RASHOD. When FLAG is
    // NULL, both comparisons are unknown in SQL, so the amount lands in neither column.
    return dm.select(u"select sales.*, prihodrashod.kind strKind, prihodrashod.edizm,\n"
                     "case when prihodrashod.flag<>1 then sales.summa else null end Rashod,\n"
                     "case when prihodrashod.flag=1 then sales.summa else null end Prihod\n"
                     "from sales join prihodrashod on prihodrashod.id = sales.kind\n"
                     "order by sales.dt desc"_s);
}

CashTotals cashTotals(const RowSet &entries)
{
    CashTotals totals;
    // Column indexes are looked up once by name and then used for every row.
    const int income = entries.column(u"PRIHOD"_s);
    const int expense = entries.column(u"RASHOD"_s);
    for (int row = 0; row < entries.size(); ++row) {
        // A NULL cell adds 0, so each row counts toward at most one of the totals. For example,
        // rows (PRIHOD 150.00, RASHOD null) and (null, 40.50) give income 15000 and expense 4050
        // hundredths.
        totals.income += hundredthsOf(entries.value(row, income)).value_or(0);
        totals.expense += hundredthsOf(entries.value(row, expense)).value_or(0);
    }
    return totals;
}

Result<RowSet> readCashItems(const DataModule &dm)
{
    return dm.select(u"select ID, KIND, EDIZM, FLAG from PRIHODRASHOD order by KIND"_s);
}

QString cashKindText(const QVariant &flag)
{
    if (flag.isNull())
        return {};
    // Only kIncome counts as income. Any other integer, not just kExpense, reads as expense.
    return flag.toInt() == cashkind::kIncome ? u"Доход"_s : u"Расход"_s;
}

// Checks run in order and the first failing one decides the message. The amount is bounded by its
// absolute value, so a negative amount within range passes. A quantity is optional and only
// bounded; 0 passes and is later stored as NULL.
Status checkCashEntry(const CashEntry &entry)
{
    if (!entry.date.isValid())
        return Status::failure(u"Не указана дата!"_s);
    if (entry.itemId <= 0)
        return Status::failure(u"Не указана статья!"_s);
    if (!entry.amount)
        return Status::failure(u"Не указана сумма!"_s);
    if (*entry.amount == 0)
        return Status::failure(kZeroAmountMessage);
    if (qAbs(*entry.amount) > kMaxCashAmount)
        return Status::failure(u"Слишком большая сумма: допустимо не более %1."_s.arg(
            formatHundredths(kMaxCashAmount)));
    if (entry.quantity && qAbs(*entry.quantity) > kMaxCashQuantity)
        return Status::failure(u"Слишком большое количество: допустимо не более %1."_s.arg(
            formatHundredths(kMaxCashQuantity)));
    return {};
}

Result<CashEntry> cashEntryFromInput(const QDate &date, int itemId, const QString &quantity,
                                     const QString &amount)
{
    CashEntry entry{date, itemId, std::nullopt, std::nullopt};
    // Text that is blank after trimming leaves the field empty. An empty amount is then refused by
    // checkCashEntry with "Не указана сумма!".
    if (!quantity.trimmed().isEmpty()) {
        const Result<qint64> typed = readTypedNumber(quantity, 2);
        if (!typed)
            return Status::failure(u"Количество указано неверно. "_s + typed.error());
        entry.quantity = *typed;
    }
    if (!amount.trimmed().isEmpty()) {
        const Result<qint64> typed = readTypedNumber(amount, 2);
        if (!typed)
            return Status::failure(u"Сумма указана неверно. "_s + typed.error());
        entry.amount = *typed;
    }
    if (Status valid = checkCashEntry(entry); !valid)
        return valid;
    return entry;
}

Result<int> addCashEntry(WriteTransaction &tx, const CashEntry &entry)
{
    // A failed check is passed to tx.fail, so the whole transaction is refused and not just this
    // call.
    if (Status valid = checkCashEntry(entry); !valid)
        return tx.fail(valid);
    // The id is drawn before the insert, so the new row's key is known without reading it back.
    const Result<int> id = drawId(tx, u"GEN_DICT_ID"_s);
    if (!id)
        return id.status();
    (void)tx.exec(u"insert into sales(ID, DT, KIND, KOL, SUMMA) values(?, ?, ?, %1, %1)"_s.arg(
                      kBindHundredths),
                  QVariantList{*id} + entryValues(entry));
    // The exec result is ignored on purpose: any failure is kept on the transaction and read here.
    if (!tx.ok())
        return tx.status();
    return *id;
}

Status changeCashEntry(WriteTransaction &tx, int id, const CashEntry &entry)
{
    if (Status valid = checkCashEntry(entry); !valid)
        return tx.fail(valid);
    (void)tx.exec(
        u"update sales set DT=?, KIND=?, KOL=%1, SUMMA=%1 where id=?"_s.arg(kBindHundredths),
        entryValues(entry) << id);
    // No affected row means no entry has this id. Refusing the transaction makes the DataModule
    // overload roll back and report it.
    if (tx.ok() && tx.rowsAffected() == 0)
        return tx.fail(Status::failure(u"Запись не найдена: возможно, она уже удалена."_s));
    return tx.status();
}

Status deleteCashEntry(WriteTransaction &tx, int id)
{
    (void)tx.exec(u"delete from sales where id = ?"_s, {id});
    // Deleting an id that no longer exists is not a failure; only a database error is returned.
    return tx.status();
}

Result<int> addCashEntry(DataModule &dm, const CashEntry &entry)
{
    // Each DataModule overload opens its own transaction on dm.writeConnection() through
    // committed().
    return committed(dm, [&](WriteTransaction &tx) { return addCashEntry(tx, entry); });
}

Status changeCashEntry(DataModule &dm, int id, const CashEntry &entry)
{
    return committed(dm, [&](WriteTransaction &tx) { return changeCashEntry(tx, id, entry); });
}

Status deleteCashEntry(DataModule &dm, int id)
{
    return committed(dm, [&](WriteTransaction &tx) { return deleteCashEntry(tx, id); });
}

ReferenceBook cashItemsBook()
{
    ReferenceBook book;
    book.table = u"PRIHODRASHOD"_s;
    book.caption = u"Статьи доходов и расходов"_s;
    book.selectSql = u"select * from prihodrashod order by kind"_s;
    book.columns = {{u"KIND"_s, u"Наименование статьи"_s, ReferenceColumn::Kind::Text, 30},
                    {u"EDIZM"_s, u"Ед.изм."_s, ReferenceColumn::Kind::Text, 10},
                    {u"FLAG"_s, u"Вид"_s, ReferenceColumn::Kind::Integer}};
    // Index 2 is the FLAG column, so an item saved without a kind gets kExpense.
    book.columns[2].defaultWhenEmpty = cashkind::kExpense;
    // Entries referencing an item through SALES.KIND block deleting that item.
    book.usages = {{u"SALES"_s, u"KIND"_s}};
    // The database's own trigger for this table is switched off: the id is drawn first.
    book.idGenerator = u"GEN_PRIHODRASHOD_ID"_s;
    return book;
}

} // namespace hutch
