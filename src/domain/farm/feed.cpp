// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "feed.h"

#include "committed.h"
#include "core/data_module.h"
#include "core/record_checks.h"
#include "database/write_transaction.h"
#include "reference/text_rules.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Quantity and cost are written through int(). checkFeedMovement refuses anything above this
// limit, so those casts cannot overflow.
constexpr qint64 kIntegerColumnMax = std::numeric_limits<qint32>::max();

// The text ends after the join with no where or order clause, so readFeedMovements can append a
// filter and an ordering. strOper is 'Покупка' for oper 0 and 'Раздача' for any other value.
const QString kMovementsSql =
    u"SELECT uchet_kormov.*, korma.korm, korma.edizm,\n"
    "case when uchet_kormov.oper=0 then 'Покупка' else 'Раздача' end as strOper\n"
    "from uchet_kormov join korma on korma.id = uchet_kormov.id_korm\n"_s;

// saldo is purchases (oper 0) minus issues (oper 1) dated up to current_date, so future-dated
// movements are left out. coalesce gives 0 to an item without movements. For example, purchases
// 100 and 30 with one issue of 50 give 80.
const QString kBalancesSql =
    u"SELECT K.*,\n"
    "(coalesce((select SUM(kol) from uchet_kormov where id_korm = K.id and oper = 0 and dt <= "
    "current_date group by id_korm),0)) -\n"
    "(coalesce((select SUM(kol) from uchet_kormov where id_korm = K.id and oper = 1 and dt <= "
    "current_date group by id_korm),0)) saldo\n"
    "from korma as K\n"
    "order by K.korm"_s;

/** A movement's share of its item's stock: purchases add, issues take. */
const QString kSignedQuantity = u"case oper when 0 then kol when 1 then -kol end"_s;

/** The item and date a movement row had before a change. */
struct StoredMovement
{
    int itemId = 0;
    QDate date;
    // The operation is kept so that deleteFeedMovement can skip the stock check when the removed
    // row is an issue.
    int operation = 0;
};

std::optional<StoredMovement> storedMovement(WriteTransaction &tx, int id)
{
    // The read runs inside the transaction, so it sees the transaction's own earlier changes.
    const Result<RowSet> rows =
        tx.select(u"select ID_KORM, DT, OPER from UCHET_KORMOV where ID = ?"_s, {id});
    // Both a failed select and a missing row give nullopt. Callers tell them apart by checking
    // tx.ok() first.
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return StoredMovement{rows->value(0, u"ID_KORM"_s).toInt(), rows->value(0, u"DT"_s).toDate(),
                          rows->value(0, u"OPER"_s).toInt()};
}

Status movementGone(WriteTransaction &tx)
{
    // The refusal goes through tx.fail, so nothing written earlier in the transaction survives.
    // changeFeedItem also uses this for a missing feed item.
    return tx.fail(Status::failure(u"Запись не найдена: возможно, она уже удалена."_s));
}

/**
 * Fails the transaction with "Остаток недостаточен!" when the item's stock,
 * as the transaction now sees it, is below 0 after any day with movements
 * from `from` on.  The days before `from` are not changed by the caller.
 */
Status checkStockFrom(WriteTransaction &tx, int itemId, const QDate &from)
{
    // The stock before `from` is the net of all strictly earlier days. Each later day's net is
    // then added in date order, and the total is checked only after the whole day. For example, a
    // stock of 10 followed by days of −8, +5 and −9 runs 2, 7, −2 and fails on the third day.
    const Result<QVariant> before = tx.selectValue(
        u"select coalesce(sum(%1), 0) from UCHET_KORMOV where ID_KORM = ? and DT < ?"_s.arg(
            kSignedQuantity),
        {itemId, from});
    if (!before)
        return before.status();
    const Result<RowSet> days =
        tx.select(u"select DT, sum(%1) from UCHET_KORMOV where ID_KORM = ? and DT >= ? "
                  "group by DT order by DT"_s.arg(kSignedQuantity),
                  {itemId, from});
    if (!days)
        return days.status();
    // An empty sum reads as a null QVariant, which toLongLong turns into 0.
    qint64 stock = before->toLongLong();
    for (int row = 0; row < days->size(); ++row) {
        stock += days->value(row, 1).toLongLong();
        if (stock < 0)
            return tx.fail(Status::failure(kStockShortMessage));
    }
    return {};
}

/** An item without a unit keeps an empty text, not a missing value. */
QString unitToStore(const QString &unit)
{
    return unit.isNull() ? u""_s : unit;
}

Status checkFeedItem(const QString &name, const QString &unit)
{
    // The name must contain a non-blank character. Both length checks apply to the text as given,
    // not to a trimmed copy.
    if (name.trimmed().isEmpty())
        return Status::failure(kFeedNameMissingMessage);
    if (Status fits = checkText(name, kFeedNameLength, u"Название"_s); !fits)
        return fits;
    return checkText(unit, kFeedUnitLength, u"Ед.изм."_s);
}

QVariant costToStore(const FeedMovement &movement)
{
    // An issue always stores a NULL SUMMA, even when a cost was entered. A purchase's cost has
    // already passed the range check in checkFeedMovement.
    if (movement.operation != feedop::kPurchase || !movement.cost)
        return QVariant(QMetaType(QMetaType::Int));
    return int(*movement.cost);
}

} // namespace

Result<RowSet> readFeedMovements(const DataModule &dm, std::optional<int> itemId)
{
    // Both branches return rows newest first; the first one limits them to a single feed.
    if (itemId)
        return dm.select(kMovementsSql + u"where ID_KORM = ? order by dt desc"_s, {*itemId});
    return dm.select(kMovementsSql + u"order by dt desc"_s);
}

Result<RowSet> readFeedBalances(const DataModule &dm)
{
    return dm.select(kBalancesSql);
}

Result<RowSet> readFeedItems(const DataModule &dm)
{
    return dm.select(u"select ID, KORM, EDIZM from KORMA order by KORM"_s);
}

// Unlike a cash entry, the quantity must be above 0. Cost is required, and checked, only for a
// purchase; an issue's cost is ignored.
Status checkFeedMovement(const FeedMovement &movement)
{
    if (!movement.date.isValid())
        return Status::failure(u"Не указана дата!"_s);
    if (movement.itemId <= 0)
        return Status::failure(u"Не выбран корм!"_s);
    if (!movement.quantity)
        return Status::failure(u"Не указано количество!"_s);
    if (*movement.quantity <= 0)
        return Status::failure(u"Количество должно быть больше нуля!"_s);
    if (*movement.quantity > kIntegerColumnMax)
        return Status::failure(
            u"Слишком большое количество: допустимо не более %1."_s.arg(kIntegerColumnMax));
    if (movement.operation != feedop::kPurchase && movement.operation != feedop::kIssue)
        return Status::failure(u"Не указана операция!"_s);
    if (movement.operation == feedop::kPurchase) {
        if (!movement.cost)
            return Status::failure(kNoPurchaseCostMessage);
        if (*movement.cost < 0)
            return Status::failure(u"Стоимость не может быть отрицательной!"_s);
        if (*movement.cost > kIntegerColumnMax)
            return Status::failure(
                u"Слишком большая стоимость: допустимо не более %1."_s.arg(kIntegerColumnMax));
    }
    return {};
}

Result<int> addFeedMovement(WriteTransaction &tx, const FeedMovement &movement)
{
    if (Status valid = checkFeedMovement(movement); !valid)
        return tx.fail(valid);
    if (Status item = checkKeyExists(tx, u"KORMA"_s, movement.itemId, kNoSuchFeedMessage); !item)
        return tx.fail(item);
    // The query looks only for an existing issue (OPER=1), whatever the new movement's operation.
    // So a purchase is refused too when the feed already has an issue on that day.
    const Result<QVariant> sameDay =
        tx.selectValue(u"select ID from UCHET_KORMOV where ID_KORM = ? and DT = ? and OPER=1"_s,
                       {movement.itemId, movement.date});
    if (!sameDay)
        return sameDay.status();
    if (!sameDay->isNull())
        return tx.fail(Status::failure(kSameDayIssueMessage));
    (void)tx.exec(u"insert into UCHET_KORMOV(DT,ID_KORM,KOL,SUMMA,OPER) values (?,?,?,?,?)"_s,
                  {movement.date, movement.itemId, int(*movement.quantity), costToStore(movement),
                   movement.operation});
    // The insert gives no ID, so the new row's id is taken as the largest ID in the table.
    const Result<QVariant> id = tx.selectValue(u"select max(ID) from UCHET_KORMOV"_s);
    if (!id)
        return id.status();
    // Only an issue can lower the stock. It is checked from its own date, so every later day is
    // checked again with it included.
    if (movement.operation == feedop::kIssue) {
        if (Status covered = checkStockFrom(tx, movement.itemId, movement.date); !covered)
            return covered;
    }
    return id->toInt();
}

Status changeFeedMovement(WriteTransaction &tx, int id, const FeedMovement &movement)
{
    if (Status valid = checkFeedMovement(movement); !valid)
        return tx.fail(valid);
    if (Status item = checkKeyExists(tx, u"KORMA"_s, movement.itemId, kNoSuchFeedMessage); !item)
        return tx.fail(item);
    // The old row is read before the update, because its item and date decide which stock
    // histories have to be checked again.
    const std::optional<StoredMovement> old = storedMovement(tx, id);
    if (!tx.ok())
        return tx.status();
    if (!old)
        return movementGone(tx);
    (void)tx.exec(u"update UCHET_KORMOV set DT=?, ID_KORM=?, KOL=?, OPER=?, SUMMA=? where ID = ?"_s,
                  {movement.date, movement.itemId, int(*movement.quantity), movement.operation,
                   costToStore(movement), id});
    if (!tx.ok())
        return tx.status();
    // When the feed changes, the old feed loses the movement and may fall below 0 from the old
    // date, for example if a purchase moved away. The new feed is then checked from the new date.
    if (old->itemId != movement.itemId) {
        if (Status covered = checkStockFrom(tx, old->itemId, old->date); !covered)
            return covered;
        return checkStockFrom(tx, movement.itemId, movement.date);
    }
    // For the same feed, checking starts at the earlier date. For example, an issue moved from the
    // 10th to the 5th is checked from the 5th, covering both positions.
    return checkStockFrom(tx, movement.itemId, std::min(old->date, movement.date));
}

Status deleteFeedMovement(WriteTransaction &tx, int id)
{
    const std::optional<StoredMovement> old = storedMovement(tx, id);
    if (!tx.ok())
        return tx.status();
    if (!old)
        return movementGone(tx);
    (void)tx.exec(u"delete from UCHET_KORMOV where ID = ?"_s, {id});
    if (!tx.ok())
        return tx.status();
    // An issue taken away only raises the stock.
    if (old->operation == feedop::kIssue)
        return {};
    // Only removing a purchase can leave later issues uncovered. A shortage is reported with
    // kIssuedAfterPurchaseMessage; any other failure passes through unchanged.
    if (Status covered = checkStockFrom(tx, old->itemId, old->date); !covered)
        return covered.error() == kStockShortMessage
                   ? Status::failure(kIssuedAfterPurchaseMessage)
                   : covered;
    return {};
}

Result<int> addFeedItem(WriteTransaction &tx, const QString &name, const QString &unit)
{
    if (Status valid = checkFeedItem(name, unit); !valid)
        return tx.fail(valid);
    (void)tx.exec(u"insert into KORMA(KORM, EDIZM) values(?, ?)"_s, {name, unitToStore(unit)});
    // KORMA ids are not drawn ahead, so the new id is read back as max(ID) within the same
    // transaction.
    const Result<QVariant> id = tx.selectValue(u"select max(ID) from KORMA"_s);
    if (!id)
        return id.status();
    return id->toInt();
}

Status changeFeedItem(WriteTransaction &tx, int id, const QString &name, const QString &unit)
{
    if (Status valid = checkFeedItem(name, unit); !valid)
        return tx.fail(valid);
    (void)tx.exec(u"update KORMA set KORM = ?, EDIZM = ? where ID = ?"_s,
                  {name, unitToStore(unit), id});
    // No affected row means no feed has this id, and the transaction is refused with the shared
    // "not found" message.
    if (tx.ok() && tx.rowsAffected() == 0)
        return movementGone(tx);
    return tx.status();
}

Status checkFeedItemUnused(const DataModule &dm, int id)
{
    // This runs outside any transaction, so it suits asking before a deletion. deleteFeedItem
    // repeats the check inside its own transaction.
    const Result<bool> unused = dm.isUnused(u"UCHET_KORMOV"_s, u"ID_KORM"_s, id);
    if (!unused)
        return unused.status();
    return *unused ? Status() : Status::failure(kFeedInUseMessage);
}

Status checkFeedMovementDeletable(const DataModule &dm, int id)
{
    const Result<RowSet> row =
        dm.select(u"select ID_KORM, DT, OPER from UCHET_KORMOV where ID = ?"_s, {id});
    if (!row)
        return row.status();
    // A missing row or an issue always counts as deletable, because removing an issue only raises
    // the stock.
    if (row->isEmpty() || row->value(0, u"OPER"_s).toInt() != feedop::kPurchase)
        return {};
    const QVariant item = row->value(0, u"ID_KORM"_s);
    const QVariant date = row->value(0, u"DT"_s);
    const Result<QVariant> before = dm.selectValue(
        u"select coalesce(sum(%1), 0) from UCHET_KORMOV where ID_KORM = ? and DT < ?"_s.arg(
            kSignedQuantity),
        {item, date});
    if (!before)
        return before.status();
    // This previews deleteFeedMovement without writing: ID <> ? leaves out the purchase itself.
    // The before-sum already excludes it, since its DT equals the date.
    const Result<RowSet> days =
        dm.select(u"select DT, sum(%1) from UCHET_KORMOV where ID_KORM = ? and DT >= ? "
                  "and ID <> ? group by DT order by DT"_s.arg(kSignedQuantity),
                  {item, date, id});
    if (!days)
        return days.status();
    qint64 stock = before->toLongLong();
    for (int day = 0; day < days->size(); ++day) {
        stock += days->value(day, 1).toLongLong();
        if (stock < 0)
            return Status::failure(kIssuedAfterPurchaseMessage);
    }
    return {};
}

Status deleteFeedItem(WriteTransaction &tx, int id)
{
    const Result<QVariant> used =
        tx.selectValue(u"select first 1 ID from UCHET_KORMOV where ID_KORM = ?"_s, {id});
    if (!used)
        return used.status();
    if (!used->isNull())
        return tx.fail(Status::failure(kFeedInUseMessage));
    (void)tx.exec(u"delete from KORMA where ID=?"_s, {id});
    return tx.status();
}

Result<int> addFeedMovement(DataModule &dm, const FeedMovement &movement)
{
    // Each of these overloads commits on success and otherwise rolls back through committed() on
    // dm.writeConnection().
    return committed(dm, [&](WriteTransaction &tx) { return addFeedMovement(tx, movement); });
}

Status changeFeedMovement(DataModule &dm, int id, const FeedMovement &movement)
{
    return committed(dm,
                     [&](WriteTransaction &tx) { return changeFeedMovement(tx, id, movement); });
}

Status deleteFeedMovement(DataModule &dm, int id)
{
    return committed(dm, [&](WriteTransaction &tx) { return deleteFeedMovement(tx, id); });
}

Result<int> addFeedItem(DataModule &dm, const QString &name, const QString &unit)
{
    return committed(dm, [&](WriteTransaction &tx) { return addFeedItem(tx, name, unit); });
}

Status changeFeedItem(DataModule &dm, int id, const QString &name, const QString &unit)
{
    return committed(dm, [&](WriteTransaction &tx) { return changeFeedItem(tx, id, name, unit); });
}

Status deleteFeedItem(DataModule &dm, int id)
{
    return committed(dm, [&](WriteTransaction &tx) { return deleteFeedItem(tx, id); });
}

} // namespace hutch
