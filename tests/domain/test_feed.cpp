// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "database/write_transaction.h"
#include "farm/feed.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// All movement dates are counted from this one value, so the tests do not depend on the calendar.
const QDate kToday = QDate::currentDate();

// This helper aborts the whole run on failure, so callers can use the returned id directly.
int item(TestFarm &farm, const QString &name, const QString &unit = u"кг"_s)
{
    const Result<int> id = addFeedItem(farm.dm(), name, unit);
    if (!id)
        qFatal("%s", qPrintable(id.error()));
    return *id;
}

// The order of the fields is date, item, quantity, operation, cost. A purchase costs 100 unless a
// cost is given.
FeedMovement purchase(int itemId, const QDate &date, qint64 quantity, qint64 cost = 100)
{
    return {date, itemId, quantity, feedop::kPurchase, cost};
}

// An issue carries no cost, and the cost check leaves it out.
FeedMovement issue(int itemId, const QDate &date, qint64 quantity)
{
    return {date, itemId, quantity, feedop::kIssue, std::nullopt};
}

int add(TestFarm &farm, const FeedMovement &movement)
{
    const Result<int> id = addFeedMovement(farm.dm(), movement);
    if (!id)
        qFatal("%s", qPrintable(id.error()));
    return *id;
}

/** Every movement as a line of text, to show that a refusal changed nothing. */
QStringList movements(TestFarm &farm)
{
    // The raw table is read through the read connection, not through the feed functions, so a
    // refusal can be shown to have left every stored value unchanged. Nulls become "-" so that an
    // empty cost still compares.
    const Result<RowSet> rows =
        selectRows(farm.dm().readConnection(),
                   u"select ID, DT, ID_KORM, KOL, SUMMA, OPER from UCHET_KORMOV order by ID"_s);
    QStringList lines;
    for (int r = 0; r < rows->size(); ++r) {
        QStringList cells;
        for (const QVariant &v : rows->row(r))
            cells << (v.isNull() ? u"-"_s : v.toString());
        lines << cells.join(u' ');
    }
    return lines;
}

// The balance is found by scanning readFeedBalances for the item's ID. An item missing from that
// list stops the run.
qint64 balance(TestFarm &farm, int itemId)
{
    const Result<RowSet> rows = readFeedBalances(farm.dm());
    for (int r = 0; r < rows->size(); ++r) {
        if (rows->value(r, u"ID"_s).toInt() == itemId)
            return rows->value(r, u"SALDO"_s).toLongLong();
    }
    qFatal("No balance of item %d", itemId);
}

/** Two feeds: hay bought 100, 30 and 50 and issued 120; grain bought 10. */
struct Stock
{
    // The fields hold the ids of both items and of each hay movement, so a data row can name the
    // movement it changes by a short text.
    int hay = 0;
    int grain = 0;
    int hay100 = 0;
    int hay30 = 0;
    int hay50 = 0;
    int hayIssue = 0;
};

QDate day(int n)
{
    // day(n) is n - 10 days from today, so days 1 to 5 all lie before today. For example, day(5)
    // is today minus 5.
    return kToday.addDays(n - 10);
}

// Hay stock after each movement is: day 1: 100, day 2: 130, day 3: 180, day 5: 180 - 120 = 60.
// Grain stays at 10 from day 1.
Stock buildStock(TestFarm &farm)
{
    Stock s;
    s.hay = item(farm, u"Сено"_s);
    s.grain = item(farm, u"Зерно"_s);
    s.hay100 = add(farm, purchase(s.hay, day(1), 100));
    s.hay30 = add(farm, purchase(s.hay, day(2), 30));
    s.hay50 = add(farm, purchase(s.hay, day(3), 50));
    s.hayIssue = add(farm, issue(s.hay, day(5), 120));
    add(farm, purchase(s.grain, day(1), 10));
    return s;
}

// Op chooses which feed function a data row calls.
enum class Op
{
    Add,
    Change,
    Delete
};

} // namespace

Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(FeedMovement)

class TestFeed : public QObject
{
    Q_OBJECT

private slots:
    void balancesCountUpToToday()
    {
        TestFarm farm;
        const int hay = item(farm, u"Сено"_s);
        add(farm, purchase(hay, kToday.addDays(-5), 100));
        add(farm, purchase(hay, kToday.addDays(-3), 50));
        add(farm, issue(hay, kToday.addDays(-1), 30));
        // 100 + 50 - 30 = 120, so an issue of 121 today is short by one and an issue of exactly
        // 120 brings the balance to 0.
        QCOMPARE(balance(farm, hay), 120);

        const Result<int> tooMuch = addFeedMovement(farm.dm(), issue(hay, kToday, 121));
        QCOMPARE(tooMuch.error(), kStockShortMessage);
        QVERIFY(addFeedMovement(farm.dm(), issue(hay, kToday, 120)).ok());
        QCOMPARE(balance(farm, hay), 0);

        // Tomorrow's purchase is not in today's balance, but it covers tomorrow's issue.
        add(farm, purchase(hay, kToday.addDays(1), 40));
        QCOMPARE(balance(farm, hay), 0);
        QVERIFY(addFeedMovement(farm.dm(), issue(hay, kToday.addDays(1), 40)).ok());
    }

    void anIssueWithoutAnyMovementIsRefused()
    {
        TestFarm farm;
        const int hay = item(farm, u"Сено"_s);
        QCOMPARE(addFeedMovement(farm.dm(), issue(hay, kToday, 1)).error(), kStockShortMessage);
        // A refused add writes nothing, so the table stays empty.
        QVERIFY(movements(farm).isEmpty());
    }

    void stockStaysCoveredFromTheChangedDayOn_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("days");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<bool>("toGrain");
        QTest::addColumn<bool>("accepted");

        // Every row starts from buildStock. Its day column is the new day(n) of the movement, and
        // toGrain moves the movement to the grain item.
        QTest::newRow("issue re-saved unchanged")
            << Op::Change << u"issue"_s << 5 << 120ll << false << true;
        QTest::newRow("issue raised to the whole stock")
            << Op::Change << u"issue"_s << 5 << 180ll << false << true;
        // 100 + 30 + 50 = 180 is the whole hay stock on day 5, so 180 is accepted and 181 is
        // refused.
        QTest::newRow("issue raised above it")
            << Op::Change << u"issue"_s << 5 << 181ll << false << false;
        // On day 2 the stock is 130, which covers 120. After that it stays at 10, and then 60 once
        // the day 3 purchase of 50 arrives.
        QTest::newRow("issue moved before the last purchase")
            << Op::Change << u"issue"_s << 2 << 120ll << false << true;
        // On day 1 only 100 has been bought, which is less than the 120 issued.
        QTest::newRow("issue moved before the second purchase")
            << Op::Change << u"issue"_s << 1 << 120ll << false << false;
        // Grain holds only 10, which cannot cover 120.
        QTest::newRow("issue moved to a feed without stock")
            << Op::Change << u"issue"_s << 5 << 120ll << true << false;
        QTest::newRow("issue deleted") << Op::Delete << u"issue"_s << 0 << 0ll << false << true;
        // A new issue of 61 on day 4 leaves 119, which covers day 4. On day 5 the existing issue
        // of 120 then makes the stock -1, so the rule checks every later day, not only the day
        // changed.
        QTest::newRow("earlier issue covered on its day only")
            << Op::Add << u"issue"_s << 4 << 61ll << false << false;
        // With 60 issued on day 4, the stock on day 5 is exactly 0, which is accepted.
        QTest::newRow("earlier issue covered on every day")
            << Op::Add << u"issue"_s << 4 << 60ll << false << true;
        // Without the 30 bought on day 2, the stock on day 5 is 150 - 120 = 30.
        QTest::newRow("purchase not needed deleted")
            << Op::Delete << u"hay30"_s << 0 << 0ll << false << true;
        // Without the 100 bought on day 1, only 80 stands against the 120 issued on day 5.
        QTest::newRow("purchase needed deleted")
            << Op::Delete << u"hay100"_s << 0 << 0ll << false << false;
        // 30 + 30 + 50 = 110, which is less than 120.
        QTest::newRow("purchase lowered below the issue")
            << Op::Change << u"hay100"_s << 1 << 30ll << false << false;
        // Bought on day 6, the 100 comes after the day 5 issue, which then has only 80.
        QTest::newRow("purchase moved after the issue")
            << Op::Change << u"hay100"_s << 6 << 100ll << false << false;
        QTest::newRow("purchase moved to another feed")
            << Op::Change << u"hay100"_s << 1 << 100ll << true << false;
        // Raising a purchase only adds stock, so it is always covered here.
        QTest::newRow("purchase raised") << Op::Change << u"hay50"_s << 3 << 500ll << false << true;
    }

    void stockStaysCoveredFromTheChangedDayOn()
    {
        QFETCH(Op, op);
        QFETCH(QString, target);
        QFETCH(int, days);
        QFETCH(qint64, quantity);
        QFETCH(bool, toGrain);
        QFETCH(bool, accepted);

        TestFarm farm;
        const Stock s = buildStock(farm);
        // For Op::Add the id is not used. An unknown target falls back to the day 1 purchase of
        // 100.
        const int id = target == u"issue"_s   ? s.hayIssue
                       : target == u"hay30"_s ? s.hay30
                       : target == u"hay50"_s ? s.hay50
                                              : s.hay100;
        const bool isIssue = target == u"issue"_s;
        const FeedMovement movement =
            isIssue ? issue(toGrain ? s.grain : s.hay, day(days), quantity)
                    : purchase(toGrain ? s.grain : s.hay, day(days), quantity);
        // This snapshot is taken before the call, so that a refusal can be shown to have changed
        // no row.
        const QStringList before = movements(farm);

        Status done;
        if (op == Op::Add)
            done = addFeedMovement(farm.dm(), movement).status();
        else if (op == Op::Change)
            done = changeFeedMovement(farm.dm(), id, movement);
        else {
            // The window asks the same rule before it asks to confirm.
            QCOMPARE(checkFeedMovementDeletable(farm.dm(), id).ok(), accepted);
            done = deleteFeedMovement(farm.dm(), id);
        }

        if (accepted) {
            QVERIFY2(done.ok(), qPrintable(done.error()));
            // A change must keep the number of rows. Its effect is checked on the stored quantity
            // and date instead.
            const int rows = int(movements(farm).size());
            if (op == Op::Delete) {
                QCOMPARE(rows, before.size() - 1);
            } else if (op == Op::Add) {
                QCOMPARE(rows, before.size() + 1);
            } else {
                QCOMPARE(
                    farm.value(u"select KOL from UCHET_KORMOV where ID = ?"_s, {id}).toLongLong(),
                    quantity);
                QCOMPARE(farm.value(u"select DT from UCHET_KORMOV where ID = ?"_s, {id}).toDate(),
                         day(days));
            }
        } else {
            // A refused delete reports kIssuedAfterPurchaseMessage, while a refused add or change
            // reports the stock shortage.
            QCOMPARE(done.error(),
                     op == Op::Delete ? kIssuedAfterPurchaseMessage : kStockShortMessage);
            QCOMPARE(movements(farm), before);
        }
    }

    void oneIssueADayForNewMovementsOnly()
    {
        TestFarm farm;
        const int hay = item(farm, u"Сено"_s);
        add(farm, purchase(hay, day(1), 100));
        const int issued = add(farm, issue(hay, day(2), 10));
        // A second movement of any kind on a day that already has an issue is refused: a purchase
        // gets the same message as a second issue.
        QCOMPARE(addFeedMovement(farm.dm(), issue(hay, day(2), 5)).error(), kSameDayIssueMessage);
        QCOMPARE(addFeedMovement(farm.dm(), purchase(hay, day(2), 5)).error(),
                 kSameDayIssueMessage);
        // The rule guards adding only: a change may put a second issue on a day.
        const int other = add(farm, issue(hay, day(3), 10));
        QVERIFY(changeFeedMovement(farm.dm(), other, issue(hay, day(2), 10)).ok());
        // Both issues are now on day 2, with 10 + 15 = 25 issued against 100 bought.
        QVERIFY(changeFeedMovement(farm.dm(), issued, issue(hay, day(2), 15)).ok());
    }

    void enteredValuesAreChecked_data()
    {
        QTest::addColumn<FeedMovement>("movement");
        QTest::addColumn<QString>("message");

        // checkFeedMovement does not touch the database, so item 1 only has to be nonzero.
        const int item = 1;
        QTest::newRow("no date") << FeedMovement{QDate(), item, 5, feedop::kPurchase, 10}
                                 << u"Не указана дата!"_s;
        QTest::newRow("no item") << FeedMovement{kToday, 0, 5, feedop::kPurchase, 10}
                                 << u"Не выбран корм!"_s;
        QTest::newRow("no quantity")
            << FeedMovement{kToday, item, std::nullopt, feedop::kPurchase, 10}
            << u"Не указано количество!"_s;
        QTest::newRow("quantity 0") << FeedMovement{kToday, item, 0, feedop::kPurchase, 10}
                                    << u"Количество должно быть больше нуля!"_s;
        // A negative quantity is reported as not greater than zero, even on an issue that has no
        // cost.
        QTest::newRow("negative quantity") << FeedMovement{kToday, item, -3, feedop::kIssue, {}}
                                           << u"Количество должно быть больше нуля!"_s;
        // 2147483648 is one more than the largest 32-bit int the column can hold.
        QTest::newRow("quantity beyond the column")
            << FeedMovement{kToday, item, 2147483648ll, feedop::kPurchase, 10}
            << u"Слишком большое количество: допустимо не более 2147483647."_s;
        QTest::newRow("purchase without cost")
            << FeedMovement{kToday, item, 5, feedop::kPurchase, {}} << kNoPurchaseCostMessage;
        QTest::newRow("negative cost") << FeedMovement{kToday, item, 5, feedop::kPurchase, -1}
                                       << u"Стоимость не может быть отрицательной!"_s;
        // A cost of 0 is accepted and gives an empty error. Only a missing or negative cost is
        // refused.
        QTest::newRow("free purchase")
            << FeedMovement{kToday, item, 5, feedop::kPurchase, 0} << QString();
    }

    void enteredValuesAreChecked()
    {
        QFETCH(FeedMovement, movement);
        QFETCH(QString, message);
        QCOMPARE(checkFeedMovement(movement).error(), message);
    }

    void anIssueKeepsNoCostAndTheListShowsTheOperation()
    {
        TestFarm farm;
        const int hay = item(farm, u"Сено"_s);
        const int grain = item(farm, u"Зерно"_s);
        add(farm, purchase(hay, day(1), 100, 250));
        add(farm, purchase(grain, day(2), 10, 30));
        // The cost of 999 given to an issue is not stored: its SUMMA reads back as null.
        add(farm, FeedMovement{day(3), hay, 20, feedop::kIssue, 999});

        const Result<RowSet> all = readFeedMovements(farm.dm());
        QCOMPARE(all->size(), 3);
        // Row 0 is the day 3 issue and row 2 is the day 1 hay purchase, so the list comes newest
        // date first.
        QCOMPARE(all->value(0, u"STROPER"_s).toString().trimmed(), u"Раздача"_s);
        QVERIFY(all->value(0, u"SUMMA"_s).isNull());
        QCOMPARE(all->value(2, u"STROPER"_s).toString().trimmed(), u"Покупка"_s);
        QCOMPARE(all->value(2, u"SUMMA"_s).toInt(), 250);
        QCOMPARE(all->value(2, u"KORM"_s).toString(), u"Сено"_s);

        const Result<RowSet> hayOnly = readFeedMovements(farm.dm(), hay);
        QCOMPARE(hayOnly->size(), 2);
        // When filtered to hay, the day 1 purchase is the second of the two rows, after the day 3
        // issue.
        QCOMPARE(hayOnly->value(1, u"DT"_s).toDate(), day(1));
    }

    void itemsAreNamedAndKeptWhileUsed()
    {
        TestFarm farm;
        // A name made only of spaces counts as missing.
        QCOMPARE(addFeedItem(farm.dm(), u"  "_s, u"кг"_s).error(), kFeedNameMissingMessage);
        // 41 characters are refused with a message that names the limit of 40.
        QVERIFY(addFeedItem(farm.dm(), QString(41, u'я'), u"кг"_s).error().contains(u"40"_s));
        const int hay = item(farm, u"Сено 'луговое'"_s, QString());
        const int salt = item(farm, u"Соль"_s, u"кг"_s);
        // An item added with an empty unit is stored with EDIZM set to an empty string, not to
        // null. The quote in the name is stored without trouble.
        QCOMPARE(farm.value(u"select count(*) from KORMA where EDIZM = ''"_s).toInt(), 1);
        QCOMPARE(changeFeedItem(farm.dm(), hay, QString(), u"т"_s).error(),
                 kFeedNameMissingMessage);
        QVERIFY(changeFeedItem(farm.dm(), hay, u"Сено"_s, u"т"_s).ok());

        const Result<RowSet> items = readFeedItems(farm.dm());
        QCOMPARE(items->size(), 2);
        QCOMPARE(items->value(0, u"KORM"_s).toString(), u"Сено"_s);
        QCOMPARE(items->value(0, u"EDIZM"_s).toString(), u"т"_s);

        add(farm, purchase(hay, day(1), 1));
        // Once it has a movement, the item is refused by both the check the window asks first and
        // by the delete itself.
        QCOMPARE(checkFeedItemUnused(farm.dm(), hay).error(), kFeedInUseMessage);
        QCOMPARE(deleteFeedItem(farm.dm(), hay).error(), kFeedInUseMessage);
        QVERIFY(checkFeedItemUnused(farm.dm(), salt).ok());
        QVERIFY(deleteFeedItem(farm.dm(), salt).ok());
        QCOMPARE(readFeedItems(farm.dm())->size(), 1);
    }

    void aRefusalFailsTheWholeTransaction()
    {
        TestFarm farm;
        const int hay = item(farm, u"Сено"_s);
        WriteTransaction tx(farm.dm().writeConnection());
        QVERIFY(addFeedMovement(tx, purchase(hay, day(1), 10)).ok());
        // The first refusal marks the transaction as failed. Even the issue of 1 after it, which
        // the 10 bought would cover, is refused.
        QCOMPARE(addFeedMovement(tx, issue(hay, day(2), 11)).error(), kStockShortMessage);
        QVERIFY(!addFeedMovement(tx, issue(hay, day(3), 1)).ok());
        // Commit returns the first refusal's message and stores nothing, so the purchase made
        // before it is gone too.
        QCOMPARE(tx.commit().error(), kStockShortMessage);
        QVERIFY(movements(farm).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFeed)
#include "test_feed.moc"
