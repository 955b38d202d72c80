// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"
#include "hundredths.h"
#include "reference/reference_book.h"

#include <QDate>
#include <QString>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

/** Whether an item of the money book is income or expense (PRIHODRASHOD.FLAG). */
namespace cashkind {
constexpr int kExpense = 0;
constexpr int kIncome = 1;
} // namespace cashkind

/** The largest amount SALES.SUMMA (NUMERIC(15,2)) holds, in hundredths. */
constexpr Hundredths kMaxCashAmount = 999'999'999'999'999;
/** The largest quantity SALES.KOL (DECIMAL(8,2)) holds, in hundredths. */
constexpr Hundredths kMaxCashQuantity = 99'999'999;

inline const QString kZeroAmountMessage = QStringLiteral("Сумма не можте быть нулевой!");

/** One entry of the money book as the farmer enters it. */
struct CashEntry
{
    QDate date;
    /** PRIHODRASHOD.ID; 0 when no item is chosen. */
    int itemId = 0;
    /** Stored empty when not given or 0. */
    std::optional<Hundredths> quantity;
    std::optional<Hundredths> amount;
};

/** Income and expense over a list of entries. */
struct CashTotals
{
    Hundredths income = 0;
    Hundredths expense = 0;
};

/**
 * Every entry, newest first, with its item's name (STRKIND) and unit, and
 * its amount once more under PRIHOD (income) or RASHOD (expense).
 */
Result<RowSet> readCashEntries(const DataModule &dm);

/** The sums of PRIHOD and RASHOD of a list of entries, exact to the kopeck. */
CashTotals cashTotals(const RowSet &entries);

/** The items for the entry editor: ID, KIND, EDIZM, FLAG, ordered by name. */
Result<RowSet> readCashItems(const DataModule &dm);

/** "Доход" for an income item, "Расход" for any other kind, empty for none. */
QString cashKindText(const QVariant &flag);

/**
 * Checks an entry before it is written: a date, an item, an amount that is
 * not 0, and amount and quantity within their columns.
 */
Status checkCashEntry(const CashEntry &entry);

/**
 * Reads the editor's texts into an entry and checks it: an empty quantity
 * is none, an empty amount is refused, a malformed number gets a message.
 */
Result<CashEntry> cashEntryFromInput(const QDate &date, int itemId, const QString &quantity,
                                     const QString &amount);

/** Writes a new entry (its id from GEN_DICT_ID) and returns its id. */
Result<int> addCashEntry(WriteTransaction &tx, const CashEntry &entry);
/** Rewrites an entry's date, item, quantity and amount. */
Status changeCashEntry(WriteTransaction &tx, int id, const CashEntry &entry);
Status deleteCashEntry(WriteTransaction &tx, int id);

/** The same operations in a transaction of their own, committed when they succeed. */
Result<int> addCashEntry(DataModule &dm, const CashEntry &entry);
Status changeCashEntry(DataModule &dm, int id, const CashEntry &entry);
Status deleteCashEntry(DataModule &dm, int id);

/**
 * The items of income and expense as a book edited in place: name, unit
 * and kind; an item without a kind is stored as an expense, an item the
 * entries use cannot be deleted ("Используется").
 */
ReferenceBook cashItemsBook();

} // namespace hutch
