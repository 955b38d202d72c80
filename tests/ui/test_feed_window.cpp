// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm/feed.h"
#include "farm/feed_window.h"
#include "farm/period.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

const QDate kToday = QDate::currentDate();

// Taken once when the binary starts; every seeded movement date and every expected date below is
// an offset from this one value.
QTableView *movements(QWidget &w)
{
    // Looks the movement grid up by its object name; the tests read its rows, current index and
    // cell roles through its model.
    return child<QTableView>(w, u"DBGridEh1"_s);
}

QTableView *balances(QWidget &w)
{
    // The balance grid has one row per feed; balanceOf reads feed names from column 0 and balances
    // from column 2.
    return child<QTableView>(w, u"DBGridEh2"_s);
}

QString cell(QTableView *view, int row, int column, int role = Qt::DisplayRole)
{
    // An invalid index yields an empty string, so a missing cell and an empty one compare the same
    // here.
    return view->model()->index(row, column).data(role).toString();
}

/** The balance cell of a feed, by its name. */
QString balanceOf(QWidget &w, const QString &feed)
{
    QTableView *view = balances(w);
    // Scans the rows in order and returns the first one whose column 0 matches the feed name
    // exactly.
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        if (cell(view, r, 0) == feed)
            return cell(view, r, 2);
    }
    // No real cell holds this text, so a feed missing from the grid fails a check that expects an
    // empty balance, such as salt's, instead of passing it.
    return u"<none>"_s;
}

/** Fills the movement editor the way the farmer does. */
void enter(QWidget &w, const QString &feed, const QString &quantity, bool purchase,
           const QString &cost = {}, const QDate &date = kToday)
{
    child<QDateEdit>(w, u"dtOper"_s)->setDate(date);
    auto *box = child<QComboBox>(w, u"lupKorm"_s);
    // findText returns -1 for an unknown feed, and that leaves the box with no current item.
    box->setCurrentIndex(box->findText(feed));
    child<QLineEdit>(w, u"edKol"_s)->setText(quantity);
    // A real click rather than setChecked, so the radio button emits clicked and the window reacts
    // as it would to the farmer, for example by enabling edSum for a purchase.
    QTest::mouseClick(child<QRadioButton>(w, purchase ? u"rbPurchase"_s : u"rbIssue"_s),
                      Qt::LeftButton);
    if (purchase)
        child<QLineEdit>(w, u"edSum"_s)->setText(cost);
}

/** Hay bought 100 (cost 250) and issued 30; salt never moved. */
struct Feeds
{
    int hay = 0;
    int salt = 0;
};

Feeds buildFeeds(TestFarm &farm)
{
    Feeds f;
    // Hay's stock comes to 100 bought minus 30 issued, or 70, and the stock checks below rely on
    // that. The purchase is three days back and the issue one day back, so the issue is the newer
    // movement.
    f.hay = *addFeedItem(farm.dm(), u"Сено"_s, u"кг"_s);
    f.salt = *addFeedItem(farm.dm(), u"Соль"_s, u"кг"_s);
    (void)*addFeedMovement(farm.dm(), {kToday.addDays(-3), f.hay, 100, feedop::kPurchase, 250});
    (void)*addFeedMovement(farm.dm(), {kToday.addDays(-1), f.hay, 30, feedop::kIssue, {}});
    return f;
}

int rowCount(TestFarm &farm)
{
    // Counts the stored rows straight from the table, apart from the window's models, so a refused
    // action can be told apart from one that only failed to refresh the grid.
    return farm.value(u"select count(*) from UCHET_KORMOV"_s).toInt();
}

} // namespace

// Every slot builds its own TestFarm and window, so nothing one test saves is seen by another.
class TestFeedWindow : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheListsAndTheDefaults()
    {
        TestFarm farm;
        buildFeeds(farm);
        FeedWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"Uchet_kormov"_s);
        QCOMPARE(w.windowTitle(), u"Учёт кормов"_s);
        QVERIFY(!child<QPushButton>(w, u"Button2"_s)->isHidden());
        QVERIFY(!child<QPushButton>(w, u"Button3"_s)->isHidden());
        QCOMPARE(child<QLabel>(w, u"Label5"_s)->text(),
                 u"(остаток на начало %1)"_s.arg(kToday.toString(u"dd.MM.yyyy"_s)));
        // The expected range comes from the same defaultPeriod call, so this checks the window's
        // choice rather than particular dates.
        const Period period = defaultPeriod(kToday, 11);
        QCOMPARE(child<QDateEdit>(w, u"D1"_s)->date(), period.from);
        QCOMPARE(child<QDateEdit>(w, u"D2"_s)->date(), period.to);

        QCOMPARE(movements(w)->model()->rowCount(), 2);
        // Row 0 holds yesterday's issue and row 1 the older purchase, so the grid lists the newest
        // first; trimming means padding in the cell does not matter.
        QCOMPARE(cell(movements(w), 0, 4).trimmed(), u"Раздача"_s);
        // The purchase is drawn in QColor(0, 128, 0), while the issue in row 0 carries no
        // foreground role at all.
        QCOMPARE(movements(w)->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(0, 128, 0));
        QVERIFY(!movements(w)->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
        QCOMPARE(balanceOf(w, u"Сено"_s), u"70"_s);
        // Salt has a row but no movements, and its balance shows as an empty cell rather than 0.
        QCOMPARE(balanceOf(w, u"Соль"_s), QString());

        // The newest movement is shown in the editor: an issue, without a cost.
        QCOMPARE(child<QLineEdit>(w, u"edKol"_s)->text(), u"30"_s);
        QVERIFY(child<QRadioButton>(w, u"rbIssue"_s)->isChecked());
        QVERIFY(!child<QLineEdit>(w, u"edSum"_s)->isEnabled());
        // Switching the editor to a purchase is what enables the cost field.
        clickButton(w, u"rbPurchase"_s);
        QVERIFY(child<QLineEdit>(w, u"edSum"_s)->isEnabled());
        QVERIFY(child<QPushButton>(w, u"btEdit"_s)->isEnabled());
    }

    // With no feeds and no movements there is nothing to edit or delete in either grid, so only
    // adding stays enabled.
    void anEmptyBookOffersOnlyAdding()
    {
        TestFarm farm;
        FeedWindow w(farm.dm());
        for (const QString &name : {u"btEdit"_s, u"btDel"_s, u"btEditKorm"_s, u"btDelKorm"_s})
            QVERIFY2(!child<QPushButton>(w, name)->isEnabled(), qPrintable(name));
        QVERIFY(child<QPushButton>(w, u"btAdd"_s)->isEnabled());
        QVERIFY(child<QRadioButton>(w, u"rbIssue"_s)->isChecked());
    }

    void anIssueAboveTheStockIsRefusedAndKept()
    {
        TestFarm farm;
        buildFeeds(farm);
        ScriptedPrompt prompt;
        FeedWindow w(farm.dm());
        // 71 is one more than the 70 in stock.
        enter(w, u"Сено"_s, u"71"_s, false);
        clickButton(w, u"btAdd"_s);
        QCOMPARE(prompt.shown().size(), 1);
        QCOMPARE(prompt.lastText(), kStockShortMessage);
        QCOMPARE(prompt.shown().last().title, u"ВНИМАНИЕ!"_s);
        // Nothing was stored, and the typed quantity stays in the editor for correction.
        QCOMPARE(rowCount(farm), 2);
        QCOMPARE(child<QLineEdit>(w, u"edKol"_s)->text(), u"71"_s);

        prompt.clear();
        // 70 equals the stock and is accepted, so the balance may reach zero.
        child<QLineEdit>(w, u"edKol"_s)->setText(u"70"_s);
        clickButton(w, u"btAdd"_s);
        QVERIFY(prompt.shown().isEmpty());
        QCOMPARE(rowCount(farm), 3);
        // The new issue is dated today, so it sorts to the top and is selected.
        QCOMPARE(movements(w)->currentIndex().row(), 0);
        QCOMPARE(cell(movements(w), 0, 2), u"70"_s);
        // A zero balance is shown as an empty cell, the same as salt's.
        QCOMPARE(balanceOf(w, u"Сено"_s), QString());
    }

    void aPurchaseNeedsItsCostAndASecondIssueIsAPlainMessage()
    {
        TestFarm farm;
        buildFeeds(farm);
        ScriptedPrompt prompt;
        FeedWindow w(farm.dm());
        enter(w, u"Соль"_s, u"5"_s, true, QString());
        clickButton(w, u"btAdd"_s);
        QCOMPARE(prompt.lastText(), kNoPurchaseCostMessage);

        prompt.clear();
        // Yesterday already has a hay issue, so a second one on that day gets an Info prompt
        // rather than a warning and is not saved.
        enter(w, u"Сено"_s, u"5"_s, false, {}, kToday.addDays(-1));
        clickButton(w, u"btAdd"_s);
        QCOMPARE(prompt.shown().size(), 1);
        QCOMPARE(prompt.shown().first().kind, ScriptedPrompt::Kind::Info);
        QCOMPARE(prompt.lastText(), kSameDayIssueMessage);
        // Two rows means that neither the purchase without a cost nor the second issue was stored.
        QCOMPARE(rowCount(farm), 2);
    }

    void aMovementIsChangedAndReSavedOnItsRow()
    {
        TestFarm farm;
        buildFeeds(farm);
        ScriptedPrompt prompt;
        FeedWindow w(farm.dm());
        // Saving the shown issue unchanged counts its own quantity back into the stock.
        clickButton(w, u"btEdit"_s);
        // No prompt appears: 70 in stock plus the 30 counted back makes 100, which covers 30.
        QVERIFY(prompt.shown().isEmpty());

        // 100 is exactly what is available once the edited issue's own 30 is counted back, so it
        // is accepted and hay's balance drops to zero.
        child<QLineEdit>(w, u"edKol"_s)->setText(u"100"_s);
        clickButton(w, u"btEdit"_s);
        QVERIFY(prompt.shown().isEmpty());
        QCOMPARE(balanceOf(w, u"Сено"_s), QString());
        QCOMPARE(cell(movements(w), movements(w)->currentIndex().row(), 2), u"100"_s);

        // 101 is more than the 100 available, so the save is refused and the stored quantity stays
        // at 100.
        child<QLineEdit>(w, u"edKol"_s)->setText(u"101"_s);
        clickButton(w, u"btEdit"_s);
        QCOMPARE(prompt.lastText(), kStockShortMessage);
        QCOMPARE(farm.value(u"select max(KOL) from UCHET_KORMOV where OPER = 1"_s).toInt(), 100);
    }

    void deletingAsksFirst()
    {
        TestFarm farm;
        buildFeeds(farm);
        ScriptedPrompt prompt;
        FeedWindow w(farm.dm());
        // The scripted answer to the confirmation; a refusal leaves both rows in place.
        prompt.answerConfirm(false);
        clickButton(w, u"btDel"_s);
        QCOMPARE(prompt.lastText(), u"Вы действительно хотите удалить?"_s);
        QCOMPARE(prompt.shown().last().title, u"ВНИМАНИЕ!!!"_s);
        QCOMPARE(rowCount(farm), 2);

        prompt.answerConfirm(true);
        // The current row is the newest movement, the issue of 30, so deleting it brings hay's
        // balance back to the full 100 bought.
        clickButton(w, u"btDel"_s);
        QCOMPARE(rowCount(farm), 1);
        QCOMPARE(movements(w)->model()->rowCount(), 1);
        QCOMPARE(balanceOf(w, u"Сено"_s), u"100"_s);

        // The purchase left covers nothing now, so it may go too.
        clickButton(w, u"btDel"_s);
        QCOMPARE(rowCount(farm), 0);
        QVERIFY(!child<QPushButton>(w, u"btDel"_s)->isEnabled());
    }

    void aPurchaseLaterIssuesDrawOnIsRefusedBeforeTheQuestion()
    {
        TestFarm farm;
        buildFeeds(farm);
        ScriptedPrompt prompt;
        FeedWindow w(farm.dm());
        QTableView *view = movements(w);
        // Selects the purchase row by its operation text, wherever the sort has put it.
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            if (cell(view, row, 4) == u"Покупка"_s)
                view->setCurrentIndex(view->model()->index(row, 0));
        }
        clickButton(w, u"btDel"_s);
        // There is a single prompt, and it is the refusal: the check runs before the confirmation
        // question, because the issue of 30 draws on this purchase.
        QCOMPARE(prompt.shown().size(), 1);
        QCOMPARE(prompt.lastText(), kIssuedAfterPurchaseMessage);
        QCOMPARE(rowCount(farm), 2);
    }

    void theFilterShowsOneFeed()
    {
        TestFarm farm;
        const Feeds f = buildFeeds(farm);
        (void)*addFeedMovement(farm.dm(), {kToday, f.salt, 3, feedop::kPurchase, 9});
        FeedWindow w(farm.dm());
        // Three movements: the two for hay plus the salt purchase dated today.
        QCOMPARE(movements(w)->model()->rowCount(), 3);
        auto *box = child<QComboBox>(w, u"lupKorm"_s);
        box->setCurrentIndex(box->findText(u"Сено"_s));
        child<QCheckBox>(w, u"chbFltr"_s)->setChecked(true);
        QCOMPARE(movements(w)->model()->rowCount(), 2);
        // Choosing another feed while the filter is on shows that feed's movements.
        box->setCurrentIndex(box->findText(u"Соль"_s));
        // setCurrentIndex does not emit activated, since QComboBox emits that only for a user's
        // choice, so the signal is raised by hand.
        emit box->activated(box->currentIndex());
        QCOMPARE(movements(w)->model()->rowCount(), 1);
        QCOMPARE(cell(movements(w), 0, 1), u"Соль"_s);
        child<QCheckBox>(w, u"chbFltr"_s)->setChecked(false);
        QCOMPARE(movements(w)->model()->rowCount(), 3);
    }

    void feedsAreAddedRenamedAndKeptWhileUsed()
    {
        TestFarm farm;
        buildFeeds(farm);
        ScriptedPrompt prompt;
        FeedWindow w(farm.dm());
        child<QLineEdit>(w, u"edKorm"_s)->setText(u"Морковь"_s);
        child<QLineEdit>(w, u"edKorm1"_s)->setText(u"кг"_s);
        // The new feed appears as the selected row of the balance grid and in lupKorm's list.
        clickButton(w, u"btAddKorm"_s);
        QVERIFY(prompt.shown().isEmpty());
        QCOMPARE(balances(w)->model()->rowCount(), 3);
        QCOMPARE(cell(balances(w), balances(w)->currentIndex().row(), 0), u"Морковь"_s);
        QVERIFY(child<QComboBox>(w, u"lupKorm"_s)->findText(u"Морковь"_s) >= 0);

        child<QLineEdit>(w, u"edKorm"_s)->clear();
        clickButton(w, u"btEditKorm"_s);
        QCOMPARE(prompt.lastText(), kFeedNameMissingMessage);

        child<QLineEdit>(w, u"edKorm"_s)->setText(u"Морковь красная"_s);
        clickButton(w, u"btEditKorm"_s);
        QCOMPARE(cell(balances(w), balances(w)->currentIndex().row(), 0), u"Морковь красная"_s);

        prompt.clear();
        // Row 1 is hay, as the edKorm check below confirms; selecting a balance row loads its name
        // into edKorm.
        balances(w)->setCurrentIndex(balances(w)->model()->index(1, 0)); // Сено, in use
        QCOMPARE(child<QLineEdit>(w, u"edKorm"_s)->text(), u"Сено"_s);
        clickButton(w, u"btDelKorm"_s);
        // Exactly one prompt, the in-use message: hay has movements, so it is kept.
        QCOMPARE(prompt.texts(), QStringList{kFeedInUseMessage});
        QCOMPARE(balances(w)->model()->rowCount(), 3);
    }
};

QTEST_MAIN(TestFeedWindow)
#include "test_feed_window.moc"
