// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QDate>
#include <QString>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

/** The two kinds of feed movement (UCHET_KORMOV.OPER). */
namespace feedop {
constexpr int kPurchase = 0; ///< "Покупка": adds to the stock, has a cost
constexpr int kIssue = 1;    ///< "Раздача": feeding out, takes from the stock
} // namespace feedop

/** Longest feed name and unit the KORMA table holds. */
constexpr int kFeedNameLength = 40;
constexpr int kFeedUnitLength = 10;

inline const QString kStockShortMessage = QStringLiteral("Остаток недостаточен!");
inline const QString kSameDayIssueMessage =
    QStringLiteral("В этот день раздача была! Если необходимо изменить объем, отредактируйте "
                   "раздачу в этот день");
inline const QString kNoPurchaseCostMessage = QStringLiteral("Не указана сумма покупки!");
inline const QString kNoSuchFeedMessage =
    QStringLiteral("Корм не найден: возможно, его удалили. Выберите корм заново.");
inline const QString kFeedNameMissingMessage = QStringLiteral("Заполните все поля !!!");
inline const QString kFeedInUseMessage =
    QStringLiteral("Удалять нельзя - используется в учете кормов!");
/** Refusal to delete a purchase that later issues of the item draw on. */
inline const QString kIssuedAfterPurchaseMessage = QStringLiteral("Удалять нельзя! Была раздача.");

/**
 * One purchase or issue of a feed as the farmer enters it.  Quantities and
 * costs are whole numbers in the item's unit and in roubles; an issue has
 * no cost.
 */
struct FeedMovement
{
    QDate date;
    /** KORMA.ID; 0 when no item is chosen. */
    int itemId = 0;
    std::optional<qint64> quantity;
    int operation = feedop::kIssue;
    /** A purchase's cost; ignored (stored NULL) for an issue. */
    std::optional<qint64> cost;
};

/**
 * The movements, newest first, with the item's name and unit and the
 * operation's text (STROPER); only those of one item when `itemId` is set.
 */
Result<RowSet> readFeedMovements(const DataModule &dm, std::optional<int> itemId = std::nullopt);

/** Every item with its stock on today's date (SALDO), ordered by name. */
Result<RowSet> readFeedBalances(const DataModule &dm);

/** The items for the item box: ID, KORM, EDIZM, ordered by name. */
Result<RowSet> readFeedItems(const DataModule &dm);

/**
 * Checks what the farmer entered before anything is read: a date, an item,
 * a quantity above 0 and, for a purchase, a cost not below 0, each within
 * the column's range.
 */
Status checkFeedMovement(const FeedMovement &movement);

/**
 * Adds a movement and returns its id.  Refused with the same-day message
 * when the item already has an issue on that day, and with "Остаток
 * недостаточен!" when an issue would leave the stock below 0 on its day or
 * on any later day.  Nothing is written on refusal: the check reads inside
 * the transaction, after the row is in place, and a refusal fails it.
 */
Result<int> addFeedMovement(WriteTransaction &tx, const FeedMovement &movement);

/**
 * Changes a movement (date, item, quantity, operation and cost).  The
 * movement's old quantity no longer counts, so re-saving it unchanged is
 * never refused; the stock of the old and the new item must stay at 0 or
 * above on every day from the earlier date on ("Остаток недостаточен!").
 */
Status changeFeedMovement(WriteTransaction &tx, int id, const FeedMovement &movement);

/**
 * Deletes a movement.  Deleting a purchase is refused with "Удалять нельзя!
 * Была раздача." when the issues from its day on would no longer be
 * covered by the stock; a purchase whose later issues other purchases
 * cover may go.  Issues are deleted without a test.
 */
Status deleteFeedMovement(WriteTransaction &tx, int id);
/** The refusal deleteFeedMovement() would give, read before the farmer is asked to confirm. */
Status checkFeedMovementDeletable(const DataModule &dm, int id);

/** Adds a feed item and returns its id; "Заполните все поля !!!" without a name. */
Result<int> addFeedItem(WriteTransaction &tx, const QString &name, const QString &unit);
/** Renames an item or changes its unit; "Заполните все поля !!!" without a name. */
Status changeFeedItem(WriteTransaction &tx, int id, const QString &name, const QString &unit);
/** "Удалять нельзя - используется в учете кормов!" while any movement names the item. */
Status checkFeedItemUnused(const DataModule &dm, int id);
/** Deletes an item; refused while any movement names it. */
Status deleteFeedItem(WriteTransaction &tx, int id);

/** The same operations in a transaction of their own, committed when they succeed. */
Result<int> addFeedMovement(DataModule &dm, const FeedMovement &movement);
Status changeFeedMovement(DataModule &dm, int id, const FeedMovement &movement);
Status deleteFeedMovement(DataModule &dm, int id);
Result<int> addFeedItem(DataModule &dm, const QString &name, const QString &unit);
Status changeFeedItem(DataModule &dm, int id, const QString &name, const QString &unit);
Status deleteFeedItem(DataModule &dm, int id);

} // namespace hutch
