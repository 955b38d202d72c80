// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "common/summary_row.h"
#include "farm/cash_book.h"
#include "farm/cash_book_window.h"
#include "farm/period.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// The date is read once at startup, and every test here compares against it.
const QDate kToday = QDate::currentDate();
// Item ids used for entries. A new entry's item combo starts on kMeatSale, and kWater's item is
// named Расход воды.
constexpr int kMeatSale = 1;
constexpr int kWater = 3;
// A no-break space (U+00A0) is used as the thousands separator in formatted amounts, for example
// "1 234,50".
const QChar kGroup(0x00A0);

QTableView *list(QWidget &w)
{
    return child<QTableView>(w, u"DBGridEh2"_s);
}

QString cell(QWidget &w, int row, int column)
{
    return list(w)->model()->index(row, column).data().toString();
}

// The entry editor counts as open while Panel1 is not hidden.
bool editorOpen(QWidget &w)
{
    return !child<QGroupBox>(w, u"Panel1"_s)->isHidden();
}

/** Meat sold twice (0.10 and 1 234.50, 2.5 kg), water paid once (99.99). */
void buildEntries(TestFarm &farm)
{
    (void)*addCashEntry(farm.dm(), {kToday.addDays(-3), kMeatSale, 2'50, 10});
    (void)*addCashEntry(farm.dm(), {kToday.addDays(-2), kMeatSale, {}, 1234'50});
    (void)*addCashEntry(farm.dm(), {kToday.addDays(-1), kWater, {}, 99'99});
}

// Counts the rows in SALES, the table that holds cash entries.
int entryCount(TestFarm &farm)
{
    return farm.value(u"select count(*) from SALES"_s).toInt();
}

} // namespace

class TestCashBookWindow : public QObject
{
    Q_OBJECT

private slots:
    // The list is newest first. Row 0 is water, paid yesterday, with its amount in column 5. Rows
    // 1 and 2 are the meat sales, with amounts in column 4. The footer sums each column: 1234.50 +
    // 0.10 = 1234.60 for column 4, and 99.99 for column 5.
    void opensOnEveryEntryWithTheTotals()
    {
        TestFarm farm;
        buildEntries(farm);
        CashBookWindow w(farm.dm());
        w.show();
        QCOMPARE(w.objectName(), u"DohodRashod"_s);
        QCOMPARE(w.windowTitle(), u"Доходы и расходы"_s);
        QVERIFY(!child<QPushButton>(w, u"btPrint"_s)->isHidden());
        QVERIFY(!editorOpen(w));
        const Period period = defaultPeriod(kToday, 14);
        QCOMPARE(child<QDateEdit>(w, u"D1"_s)->date(), period.from);
        QCOMPARE(child<QDateEdit>(w, u"D2"_s)->date(), period.to);

        QCOMPARE(list(w)->model()->rowCount(), 3);
        QCOMPARE(cell(w, 0, 1), u"Расход воды"_s);
        QCOMPARE(cell(w, 0, 4), QString());
        QCOMPARE(cell(w, 0, 5), u"99,99"_s);
        QCOMPARE(cell(w, 1, 4), u"1"_s + kGroup + u"234,50"_s);
        QCOMPARE(cell(w, 2, 2), u"2,5"_s);
        QCOMPARE(cell(w, 2, 4), u"0,10"_s);

        auto *footer = child<SummaryRow>(w, u"footer"_s);
        QCOMPARE(footer->text(2), u"Итого:"_s);
        QCOMPARE(footer->text(4), u"1"_s + kGroup + u"234,60"_s);
        QCOMPARE(footer->text(5), u"99,99"_s);
        QVERIFY(child<QPushButton>(w, u"sbEdit"_s)->isEnabled());
    }

    void aNewEntryIsCheckedThenWrittenAndTheEditorCloses()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        CashBookWindow w(farm.dm());
        w.show();
        // Edit is disabled while the list is empty, and enabled once an entry exists.
        QVERIFY(!child<QPushButton>(w, u"sbEdit"_s)->isEnabled());
        clickButton(w, u"sbAdd"_s);
        QVERIFY(editorOpen(w));
        QCOMPARE(child<QDateEdit>(w, u"dtSale"_s)->date(), kToday);
        QCOMPARE(child<QLineEdit>(w, u"numKol"_s)->text(), u"0"_s);
        QCOMPARE(child<QLineEdit>(w, u"numSum"_s)->text(), u"0"_s);
        QCOMPARE(child<QComboBox>(w, u"lupStat"_s)->currentData().toInt(), kMeatSale);
        QCOMPARE(child<QLabel>(w, u"lblEdIzm"_s)->text(), u"кг"_s);
        // While the editor is open, all three list buttons are disabled.
        for (const QString &name : {u"sbAdd"_s, u"sbEdit"_s, u"sbDel"_s})
            QVERIFY(!child<QPushButton>(w, name)->isEnabled());

        // Saving a zero amount shows kZeroAmountMessage under a warning title and keeps the editor
        // open.
        clickButton(w, u"btnSaleSave"_s);
        QCOMPARE(prompt.lastText(), kZeroAmountMessage);
        QCOMPARE(prompt.shown().last().title, u"ВНИМАНИЕ!"_s);
        QVERIFY(editorOpen(w));

        child<QLineEdit>(w, u"numKol"_s)->setText(u"2,5"_s);
        child<QLineEdit>(w, u"numSum"_s)->setText(u"1500,05"_s);
        prompt.clear();
        clickButton(w, u"btnSaleSave"_s);
        QVERIFY(prompt.shown().isEmpty());
        QVERIFY(!editorOpen(w));
        QCOMPARE(entryCount(farm), 1);
        // The amount is checked as SUMMA × 100 cast to bigint, so "1500,05" must be stored as
        // 150005 hundredths exactly, with no float comparison.
        QCOMPARE(farm.value(u"select cast(SUMMA * 100 as bigint) from SALES"_s).toLongLong(),
                 1500'05);
        QCOMPARE(child<SummaryRow>(w, u"footer"_s)->text(4), u"1"_s + kGroup + u"500,05"_s);
        QVERIFY(child<QPushButton>(w, u"sbEdit"_s)->isEnabled());
    }

    // A before-insert trigger raises an exception, so every insert into SALES fails. The error
    // prompt must carry that exception's text. The editor keeps the typed 250, and nothing reaches
    // the table or the list.
    void aFailedWriteKeepsTheEditorWithWhatWasTyped()
    {
        TestFarm farm;
        farm.exec(u"create exception HB_TEST_REFUSED 'Запись запрещена'"_s);
        farm.exec(u"create trigger HB_TEST_SALES_BI for SALES before insert as "
                  "begin exception HB_TEST_REFUSED; end"_s);
        ScriptedPrompt prompt;
        CashBookWindow w(farm.dm());
        w.show();
        clickButton(w, u"sbAdd"_s);
        child<QLineEdit>(w, u"numSum"_s)->setText(u"250"_s);
        clickButton(w, u"btnSaleSave"_s);
        QCOMPARE(prompt.shown().size(), 1);
        QCOMPARE(prompt.shown().first().kind, ScriptedPrompt::Kind::Error);
        QVERIFY2(prompt.lastText().contains(u"Запись запрещена"_s), qPrintable(prompt.lastText()));
        QVERIFY(editorOpen(w));
        QCOMPARE(child<QLineEdit>(w, u"numSum"_s)->text(), u"250"_s);
        QCOMPARE(entryCount(farm), 0);
        QCOMPARE(list(w)->model()->rowCount(), 0);
    }

    // The editor is bound to the entry it was opened on. Moving the list to the water row before
    // saving still writes to the 0.10 entry and leaves 99.99 unchanged.
    void aChangeWritesTheEntryItStartedOn()
    {
        TestFarm farm;
        buildEntries(farm);
        ScriptedPrompt prompt;
        CashBookWindow w(farm.dm());
        w.show();
        list(w)->setCurrentIndex(list(w)->model()->index(2, 0)); // 0.10 for 2.5 kg of meat
        clickButton(w, u"sbEdit"_s);
        // Editing shows stored values with two decimals, so 2.5 kg appears as "2,50".
        QCOMPARE(child<QLineEdit>(w, u"numKol"_s)->text(), u"2,50"_s);
        QCOMPARE(child<QLineEdit>(w, u"numSum"_s)->text(), u"0,10"_s);
        // The list may move while the editor is open; the entry being changed stays the same.
        list(w)->setCurrentIndex(list(w)->model()->index(0, 0));
        // A dot decimal separator is accepted here, while the list displays the value with a
        // comma.
        child<QLineEdit>(w, u"numSum"_s)->setText(u"0.30"_s);
        clickButton(w, u"btnSaleSave"_s);
        QVERIFY(prompt.shown().isEmpty());
        QCOMPARE(farm.value(u"select count(*) from SALES where SUMMA = 0.30"_s).toInt(), 1);
        QCOMPARE(farm.value(u"select count(*) from SALES where SUMMA = 99.99"_s).toInt(), 1);
        QCOMPARE(cell(w, list(w)->currentIndex().row(), 4), u"0,30"_s);

        clickButton(w, u"sbEdit"_s);
        // Cancel closes the editor without writing and re-enables the list buttons.
        clickButton(w, u"btnSaleCancel"_s);
        QVERIFY(!editorOpen(w));
        QVERIFY(child<QPushButton>(w, u"sbAdd"_s)->isEnabled());

        // A "no" answer to the confirmation keeps all 3 entries. A "yes" answer deletes one entry
        // and removes its row.
        prompt.answerConfirm(false);
        clickButton(w, u"sbDel"_s);
        QCOMPARE(prompt.lastText(), u"Уверены в удалении?"_s);
        QCOMPARE(entryCount(farm), 3);
        prompt.answerConfirm(true);
        clickButton(w, u"sbDel"_s);
        QCOMPARE(entryCount(farm), 2);
        QCOMPARE(list(w)->model()->rowCount(), 2);
    }

    // While the items panel is open, every list button is disabled. Edits made in the panel, a
    // rename and a new item, are written when SpeedButton1 closes it. They then show up in the
    // entry combo and in the list's item column.
    void theItemsPanelIsWrittenWhenItCloses()
    {
        TestFarm farm;
        buildEntries(farm);
        ScriptedPrompt prompt;
        CashBookWindow w(farm.dm());
        w.show();
        clickButton(w, u"sbItems"_s);
        auto *panel = child<QWidget>(w, u"Panel2"_s);
        QVERIFY(!panel->isHidden());
        for (const QString &name : {u"sbAdd"_s, u"sbEdit"_s, u"sbDel"_s, u"sbItems"_s})
            QVERIFY(!child<QPushButton>(w, name)->isEnabled());

        auto *grid = child<QTableView>(*panel, u"DBGrid1"_s);
        QAbstractItemModel *items = grid->model();
        QCOMPARE(items->rowCount(), 5);
        // The water item is found by name because the test does not assume the order of items.
        int water = -1;
        for (int r = 0; r < items->rowCount(); ++r) {
            if (items->index(r, 0).data().toString() == u"Расход воды"_s)
                water = r;
        }
        // The delegate for column 2 turns the stored value into a word, which is "Расход" for
        // water.
        QCOMPARE(static_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(2))
                     ->displayText(items->index(water, 2).data(), {}),
                 u"Расход"_s);
        QVERIFY(items->setData(items->index(water, 0), u"Вода"_s));
        grid->setCurrentIndex(items->index(0, 0));
        child<QAction>(*panel, u"actNew"_s)->trigger();
        const int added = grid->currentIndex().row();
        QVERIFY(items->setData(items->index(added, 0), u"Продажа навоза"_s));
        // Editing items does not touch SALES, which still holds 3 entries.
        QCOMPARE(entryCount(farm), 3);

        clickButton(*panel, u"SpeedButton1"_s);
        QVERIFY(prompt.shown().isEmpty());
        QVERIFY(panel->isHidden());
        QVERIFY(child<QPushButton>(w, u"sbAdd"_s)->isEnabled());
        // The new item is stored with the flag cashkind::kExpense.
        QCOMPARE(
            farm.value(u"select FLAG from PRIHODRASHOD where KIND = 'Продажа навоза'"_s).toInt(),
            cashkind::kExpense);
        QVERIFY(child<QComboBox>(w, u"lupStat"_s)->findText(u"Продажа навоза"_s) >= 0);
        // Row 0 is the water entry, so it shows the renamed item.
        QCOMPARE(cell(w, 0, 1), u"Вода"_s);
    }

    void closingTheWindowWritesTheOpenPanel()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        CashBookWindow w(farm.dm());
        w.show();
        clickButton(w, u"sbItems"_s);
        auto *panel = child<QWidget>(w, u"Panel2"_s);
        auto *grid = child<QTableView>(*panel, u"DBGrid1"_s);
        child<QAction>(*panel, u"actNew"_s)->trigger();
        const QModelIndex name = grid->model()->index(grid->currentIndex().row(), 0);
        // The name is 31 characters, one more than the 30 that the refusal message names.
        QVERIFY(grid->model()->setData(name, QString(31, u'я')));
        // Rejecting the window first tries to write the open panel. The long name is refused with
        // one message, and the panel stays open.
        w.reject();
        QCOMPARE(prompt.shown().size(), 1);
        QVERIFY(prompt.lastText().contains(u"30"_s));
        QVERIFY(!panel->isHidden());

        QVERIFY(grid->model()->setData(name, u"Корм для собак"_s));
        w.reject();
        // The second reject writes the valid name, giving 5 + 1 = 6 items.
        QCOMPARE(farm.value(u"select count(*) from PRIHODRASHOD"_s).toInt(), 6);
    }
};

QTEST_MAIN(TestCashBookWindow)
#include "test_cash_book_window.moc"
