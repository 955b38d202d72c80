// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm/cash_book.h"
#include "farm/period.h"
#include "reference/reference_table.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Each test dates its entries as offsets from this one value, so the order of entries within a
// test doesn't depend on when each call runs.
const QDate kToday = QDate::currentDate();
// Items the database starts with.
constexpr int kMeatSale = 1;
// The tests expect item 1 to be booked as income and item 3 as expense: cashTotals counts the meat
// sales under income and the water payments under expense.
constexpr int kWater = 3;

// Adds one entry through addCashEntry and returns its new ID. Quantity defaults to none and the
// date to kToday. A failure stops the whole run with qFatal, because every caller goes on to use
// the returned ID.
int add(TestFarm &farm, int item, Hundredths amount, std::optional<Hundredths> quantity = {},
        const QDate &date = kToday)
{
    const Result<int> id = addCashEntry(farm.dm(), {date, item, quantity, amount});
    if (!id)
        qFatal("%s", qPrintable(id.error()));
    return *id;
}

/** A stored amount or quantity in hundredths, read without any double on the way. */
QVariant stored(TestFarm &farm, const QString &field, int id)
{
    // The multiply and cast happen inside the query, so a stored 1234.56 comes back as the integer
    // 123456. The field name is spliced into the text, and callers pass only the column names
    // SUMMA and KOL. A NULL column stays NULL, which callers test with isNull.
    return farm.value(u"select cast(%1 * 100 as bigint) from SALES where ID = ?"_s.arg(field),
                      {id});
}

} // namespace

// Checks the cash book end to end: amounts and quantities kept as integer hundredths, parsing of
// typed input, the items reference book, and the default and checked report period.
class TestCashBook : public QObject
{
    Q_OBJECT

private slots:
    // Six entries: meat sales of 0.10, 0.20 and 123 456 789 012.34, and three water payments of
    // 99.99 dated three, four and five days back.
    void amountsAndTotalsAreExactToTheKopeck()
    {
        TestFarm farm;
        add(farm, kMeatSale, 10, {}, kToday.addDays(-2));
        add(farm, kMeatSale, 20, {}, kToday.addDays(-1));
        const int big = add(farm, kMeatSale, 123'456'789'012'34);
        for (int i = 0; i < 3; ++i)
            add(farm, kWater, 99'99, {}, kToday.addDays(-3 - i));
        // The big amount has 14 significant digits, and SUMMA must keep every one of them.
        QCOMPARE(stored(farm, u"SUMMA"_s, big).toLongLong(), 123'456'789'012'34);

        const Result<RowSet> entries = readCashEntries(farm.dm());
        // Rows come newest first. Row 0 is the big sale dated today, with RASHOD empty because it
        // is income. Row 5 is the water payment five days back, with PRIHOD empty.
        QCOMPARE(entries->size(), 6);
        QCOMPARE(entries->value(0, u"STRKIND"_s).toString(), u"Продажа мяса"_s);
        QVERIFY(entries->value(0, u"RASHOD"_s).isNull());
        QVERIFY(entries->value(5, u"PRIHOD"_s).isNull());
        const CashTotals totals = cashTotals(*entries);
        // Income is 0.10 + 0.20 + 123 456 789 012.34 = 123 456 789 012.64. Expense is 3 × 99.99 =
        // 299.97.
        QCOMPARE(totals.income, 123'456'789'012'64);
        QCOMPARE(totals.expense, 299'97);
        // With grouping on, thousands are split by a no-break space (U+00A0) and the decimal mark
        // is a comma.
        QCOMPARE(formatHundredths(totals.income, 2, true), u"123\u00A0456\u00A0789\u00A0012,64"_s);
    }

    void aQuantityOfZeroIsNone()
    {
        TestFarm farm;
        // A quantity of zero is passed here, and the check below expects KOL to be NULL rather
        // than 0, while 2.50 is kept as 250 hundredths.
        const int none = add(farm, kMeatSale, 100'00, 0);
        const int half = add(farm, kMeatSale, 100'00, 2'50);
        QVERIFY(stored(farm, u"KOL"_s, none).isNull());
        QCOMPARE(stored(farm, u"KOL"_s, half).toLongLong(), 2'50);

        // changeCashEntry rewrites date, item, quantity and amount together, and a negative amount
        // is accepted. Each of the four is then read back separately.
        QVERIFY(changeCashEntry(farm.dm(), half, {kToday.addDays(-7), kWater, 1'25, -5'01}).ok());
        QCOMPARE(stored(farm, u"KOL"_s, half).toLongLong(), 1'25);
        QCOMPARE(stored(farm, u"SUMMA"_s, half).toLongLong(), -5'01);
        QCOMPARE(farm.value(u"select KIND from SALES where ID = ?"_s, {half}).toInt(), kWater);
        QCOMPARE(farm.value(u"select DT from SALES where ID = ?"_s, {half}).toDate(),
                 kToday.addDays(-7));

        // After the delete, only the half entry remains.
        QVERIFY(deleteCashEntry(farm.dm(), none).ok());
        QCOMPARE(readCashEntries(farm.dm())->size(), 1);
        // Changing an entry that no longer exists fails with a message containing 'не найдена'
        // instead of quietly writing nothing.
        QVERIFY(changeCashEntry(farm.dm(), none, {kToday, kWater, {}, 1})
                    .error()
                    .contains(u"не найдена"_s));
    }

    // Each row feeds raw typed texts to cashEntryFromInput. An empty message means the input is
    // accepted. For accepted rows the stored values are in hundredths, and storedQuantity -1 marks
    // a KOL that must be NULL.
    void enteredTextsAreReadAndChecked_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("storedQuantity");
        QTest::addColumn<qint64>("storedAmount");

        // A comma or a point is accepted as the decimal mark, and a space may group thousands. An
        // empty quantity gives no quantity at all.
        QTest::newRow("comma and groups")
            << kToday << 1 << u"2,5"_s << u"1 234,56"_s << QString() << 2'50ll << 1234'56ll;
        QTest::newRow("point, negative")
            << kToday << 1 << u""_s << u"-5.1"_s << QString() << -1ll << -5'10ll;
        // The two upper bounds: 999999.99 for the quantity and 9999999999999.99 for the amount are
        // still accepted and stored exactly.
        QTest::newRow("largest amount") << kToday << 1 << u"999999.99"_s << u"9999999999999.99"_s
                                        << QString() << 999999'99ll << 9999999999999'99ll;
        // Missing date, item or amount each have their own message. A blank made of one space
        // counts as no amount.
        QTest::newRow("no date") << QDate() << 1 << u""_s << u"5"_s << u"Не указана дата!"_s << 0ll
                                 << 0ll;
        QTest::newRow("no item") << kToday << 0 << u""_s << u"5"_s << u"Не указана статья!"_s << 0ll
                                 << 0ll;
        QTest::newRow("no amount")
            << kToday << 1 << u"1"_s << u" "_s << u"Не указана сумма!"_s << 0ll << 0ll;
        // Zero is refused with its own message constant, apart from the blank-amount case.
        QTest::newRow("amount 0") << kToday << 1 << u"1"_s << u"0,00"_s << kZeroAmountMessage << 0ll
                                  << 0ll;
        // Three decimals are refused rather than rounded, and a lone minus sign is not read as a
        // number.
        QTest::newRow("three decimals")
            << kToday << 1 << u""_s << u"1.005"_s << u"Сумма указана неверно. Введите число, например 12,5"_s << 0ll << 0ll;
        QTest::newRow("bare minus")
            << kToday << 1 << u"-"_s << u"1"_s << u"Количество указано неверно. Введите число, например 12,5"_s << 0ll << 0ll;
        // One past each upper bound is refused with a message naming the limit. The quantity limit
        // applies to its size, so -1000000 is refused too.
        QTest::newRow("amount beyond NUMERIC(15,2)")
            << kToday << 1 << u""_s << u"10000000000000"_s
            << u"Слишком большая сумма: допустимо не более 9999999999999,99."_s << 0ll << 0ll;
        QTest::newRow("quantity beyond DECIMAL(8,2)")
            << kToday << 1 << u"-1000000"_s << u"1"_s
            << u"Слишком большое количество: допустимо не более 999999,99."_s << 0ll << 0ll;
    }

    void enteredTextsAreReadAndChecked()
    {
        QFETCH(QDate, date);
        QFETCH(int, item);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(qint64, storedQuantity);
        QFETCH(qint64, storedAmount);

        // The date is checked here but not passed to add, which stores the entry under kToday.
        // Only the stored amount and quantity are compared below.
        const Result<CashEntry> entry = cashEntryFromInput(date, item, quantity, amount);
        // For accepted input, error() is expected to be empty, so this one comparison covers both
        // outcomes before the early return.
        QCOMPARE(entry.error(), message);
        if (!entry)
            return;
        TestFarm farm;
        // amount is an optional that every accepted row in the table fills, so it is dereferenced
        // directly.
        const int id = add(farm, entry->itemId, *entry->amount, entry->quantity);
        const QVariant kol = stored(farm, u"KOL"_s, id);
        // A NULL KOL is turned into -1 so that it can be compared with the qint64 column of the
        // data table.
        QCOMPARE(kol.isNull() ? -1 : kol.toLongLong(), storedQuantity);
        QCOMPARE(stored(farm, u"SUMMA"_s, id).toLongLong(), storedAmount);
    }

    // The book opens with the five starting items. A row added at the end gets its ID as soon as
    // it is added, before save. With no kind chosen, it is stored with the expense kind.
    void itemsBookKeepsItsIdsKindsAndUsedItems()
    {
        TestFarm farm;
        ReferenceTable items(farm.dm(), cashItemsBook());
        QVERIFY(items.load().ok());
        QCOMPARE(items.rowCount(), 5);
        // addRow takes the insert position, and rowCount puts the new row last.
        const int row = *items.addRow(items.rowCount());
        QVERIFY(items.setData(items.index(row, 0), u"Продажа шкурок"_s));
        QVERIFY(items.setData(items.index(row, 1), u"шт"_s));
        const int newId = items.idAt(row);
        QVERIFY(newId > 5); // drawn from the items' own generator, past the five starting ones
        QVERIFY(items.save().ok());
        QCOMPARE(farm.value(u"select FLAG from PRIHODRASHOD where ID = ?"_s, {newId}).toInt(),
                 cashkind::kExpense);
        QCOMPARE(cashKindText(items.value(items.rowOfId(newId), u"FLAG"_s)), u"Расход"_s);
        QCOMPARE(cashKindText(cashkind::kIncome), u"Доход"_s);
        // cashKindText gives the income text only for the income code. Any other number, here 7,
        // reads as expense, and a null value gives an empty text.
        QCOMPARE(cashKindText(7), u"Расход"_s);
        QCOMPARE(cashKindText(QVariant()), QString());

        // One entry under the meat-sale item makes checkDelete refuse it with 'Используется'. The
        // water item has no entries in this test, so it may be deleted.
        add(farm, kMeatSale, 1);
        QCOMPARE(items.checkDelete(items.rowOfId(kMeatSale)).error(), u"Используется"_s);
        QVERIFY(items.checkDelete(items.rowOfId(kWater)).ok());
    }

    // currentFrom is a day of the month. Before that day the default period is the whole previous
    // month, and from that day on it is the current month. The end date is the first day of the
    // following month, one past the last day shown.
    void defaultPeriodIsAWholeMonth_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("currentFrom");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");

        QTest::newRow("feed, 5th")
            << QDate(2026, 3, 5) << 11 << QDate(2026, 2, 1) << QDate(2026, 3, 1);
        // With 11: the 10th still gives February, and the 11th already gives March.
        QTest::newRow("feed, 10th")
            << QDate(2026, 3, 10) << 11 << QDate(2026, 2, 1) << QDate(2026, 3, 1);
        QTest::newRow("feed, 11th")
            << QDate(2026, 3, 11) << 11 << QDate(2026, 3, 1) << QDate(2026, 4, 1);
        QTest::newRow("money, 13th")
            << QDate(2026, 3, 13) << 14 << QDate(2026, 2, 1) << QDate(2026, 3, 1);
        QTest::newRow("money, 14th")
            << QDate(2026, 3, 14) << 14 << QDate(2026, 3, 1) << QDate(2026, 4, 1);
        // Year turns: December 31 runs to January 1 of the next year. January 2, before day 11,
        // falls back to December of the year before.
        QTest::newRow("December") << QDate(2025, 12, 31) << 14 << QDate(2025, 12, 1)
                                  << QDate(2026, 1, 1);
        QTest::newRow("early January")
            << QDate(2026, 1, 2) << 11 << QDate(2025, 12, 1) << QDate(2026, 1, 1);
    }

    void defaultPeriodIsAWholeMonth()
    {
        QFETCH(QDate, today);
        QFETCH(int, currentFrom);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const Period period = defaultPeriod(today, currentFrom);
        QCOMPARE(period.from, from);
        QCOMPARE(period.to, to);
        // Every default period must also pass checkPeriod.
        QVERIFY(checkPeriod(period).ok());
    }

    // checkPeriod needs both dates valid and from strictly before to. from equal to to is refused,
    // so a one-day period runs from day to day + 1.
    void aPeriodNeedsBothDatesInOrder()
    {
        const QString bad = u"Период введен неверно или не полностью!"_s;
        const QDate day(2026, 5, 1);
        QCOMPARE(checkPeriod({day, day}).error(), bad);
        QCOMPARE(checkPeriod({day, day.addDays(-1)}).error(), bad);
        QCOMPARE(checkPeriod({QDate(), day}).error(), bad);
        QCOMPARE(checkPeriod({day, QDate()}).error(), bad);
        QVERIFY(checkPeriod({day, day.addDays(1)}).ok());
    }

    void hundredthsReadAndWriteExactly_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");

        // Two decimals print the value exactly, 5 hundredths as 0,05.
        QTest::newRow("kopecks") << 5ll << 2 << u"0,05"_s;
        QTest::newRow("negative") << -123456'78ll << 2 << u"-123 456,78"_s;
        // One decimal rounds half away from zero: 2.25 gives 2,3 and -2.25 gives -2,3. -0.04
        // rounds to 0,0 with no minus sign.
        QTest::newRow("one decimal rounds up") << 2'25ll << 1 << u"2,3"_s;
        QTest::newRow("one decimal, negative") << -2'25ll << 1 << u"-2,3"_s;
        QTest::newRow("one decimal, tiny") << -4ll << 1 << u"0,0"_s;
        QTest::newRow("whole") << 12'00ll << 1 << u"12,0"_s;
    }

    void hundredthsReadAndWriteExactly()
    {
        QFETCH(qint64, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QString shown = formatHundredths(value, decimals, true);
        // The no-break group separator is swapped for a plain space so the expected texts can be
        // typed as plain strings.
        QCOMPARE(shown.replace(QChar(0x00A0), u' '), text);
        // Only two-decimal texts are parsed back, because one decimal drops the last digit.
        if (decimals == 2)
            QCOMPARE(parseHundredths(text), std::optional<Hundredths>(value));
        // hundredthsOf must recover the exact integer from a double such as 0.05, which has no
        // exact binary form.
        QCOMPARE(hundredthsOf(double(value) / 100), std::optional<Hundredths>(value));
    }
};

QTEST_GUILESS_MAIN(TestCashBook)
#include "test_cash_book.moc"
