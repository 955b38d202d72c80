// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "breeding_farm.h"
#include "common/number_input.h"
#include "farm/cash_book_window.h"
#include "farm/feed.h"
#include "farm/feed_window.h"
#include "farm_builder.h"
#include "herd/kindling_window.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// kToday is taken once when the test starts, and the kindling mating is dated 31 days before it.
const QDate kToday = QDate::currentDate();
// These are the two refusal texts the prompt must show: kNotNumber for fields that accept
// fractions and kNotWhole for fields that take whole numbers only.
const QString kNotNumber = u"Введите число, например 12,5"_s;
const QString kNotWhole = u"Введите целое число, например 12"_s;
// kNothing marks that no row was saved. It cannot collide with a stored "quantity/amount" string,
// which always holds a slash.
const QString kNothing = u"<nothing>"_s;

/** Types into a line edit as the farmer does, over what it held. */
void retype(QLineEdit *edit, const QString &text)
{
    // Selecting everything first makes the keystrokes replace the old text. Without it, typing
    // "1.5" into a field holding "10" would give a mix of both.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

/** A feed movement saved from the window; the stored quantity/cost, or kNothing. */
QString savedFeed(TestFarm &farm, const QString &field, const QString &text)
{
    // A feed item is created for the movement, and its id is then found in lupKorm by item data.
    const int hay = *addFeedItem(farm.dm(), u"Сено"_s, u"кг"_s);
    FeedWindow w(farm.dm());
    w.show();
    auto *box = child<QComboBox>(w, u"lupKorm"_s);
    box->setCurrentIndex(box->findData(hay));
    QTest::mouseClick(child<QRadioButton>(w, u"rbPurchase"_s), Qt::LeftButton);
    // Fixed values go into both fields, so only the field under test changes. For example,
    // retyping edKol as "1 200" leaves the cost at 100 and stores "1200/100".
    child<QLineEdit>(w, u"edKol"_s)->setText(u"10"_s);
    child<QLineEdit>(w, u"edSum"_s)->setText(u"100"_s);
    retype(child<QLineEdit>(w, field), text);
    clickButton(w, u"btAdd"_s);
    // The concatenation is null when UCHET_KORMOV has no row, which becomes kNothing.
    const QVariant stored = farm.value(u"select KOL || '/' || SUMMA from UCHET_KORMOV"_s);
    return stored.isNull() ? kNothing : stored.toString();
}

/** A cash-book entry saved from the window; the stored quantity/amount, or kNothing. */
QString savedCash(TestFarm &farm, const QString &field, const QString &text)
{
    CashBookWindow w(farm.dm());
    w.show();
    // sbAdd starts a new sale before its fields are filled in.
    clickButton(w, u"sbAdd"_s);
    // The defaults are quantity 1 and amount 10. Retyping numSum as "12,5" stores "1.00/12.50".
    child<QLineEdit>(w, u"numKol"_s)->setText(u"1"_s);
    child<QLineEdit>(w, u"numSum"_s)->setText(u"10"_s);
    retype(child<QLineEdit>(w, field), text);
    clickButton(w, u"btnSaleSave"_s);
    const QVariant stored = farm.value(u"select KOL || '/' || SUMMA from SALES"_s);
    return stored.isNull() ? kNothing : stored.toString();
}

/** A kindling saved from the window; the stored count of kits born, or kNothing. */
QString savedKindling(TestFarm &farm, const QString &field, const QString &text)
{
    const BreedingFarm f = buildBreedingFarm(farm);
    // The mating is dated 31 days back with buck 0, so the kindling window has a mating to record
    // kits against.
    const int mating = FarmBuilder(farm).mating(f.doe, 0, kToday.addDays(-31));
    KindlingWindow w(farm.dm());
    // If setMating refuses, "<not opened>" is returned. That string matches no expected stored
    // value, so the row fails.
    if (!w.setMating(mating, u"Дочь"_s))
        return u"<not opened>"_s;
    w.show();
    // The window is made active so that setFocus really moves focus and the spin box later gets a
    // focus-out, as it does for the farmer.
    QApplication::setActiveWindow(&w);
    auto *box = child<QSpinBox>(w, field);
    box->setFocus();
    // A spin box takes keystrokes through its inner line edit, so the text is typed there.
    retype(box->findChild<QLineEdit *>(), text);
    // The farmer clicks the button: the box loses the focus first.
    child<QPushButton>(w, u"btOkrol"_s)->setFocus();
    clickButton(w, u"btOkrol"_s);
    // "DT2 is not null" only matches once the kindling has been recorded. A refused entry leaves
    // DETI unread and yields kNothing.
    const QVariant stored =
        farm.value(u"select DETI from OPER where ID = ? and DT2 is not null"_s, {mating});
    return stored.isNull() ? kNothing : stored.toString();
}

} // namespace

class TestNumberFields : public QObject
{
    Q_OBJECT

private slots:
    // The value column is only checked for accepted rows. For refused rows, the typed text must
    // stay in the box and the refusal must be the prompt's last text.
    void aNumberBoxKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("refusal");

        // "12,0" has only zero decimals, so it counts as whole and gives 12. "1,5" and "1.5" are
        // refused with either separator.
        QTest::newRow("whole") << u"12"_s << 12 << QString();
        QTest::newRow("zero decimals") << u"12,0"_s << 12 << QString();
        QTest::newRow("point") << u"1.5"_s << 3 << kNotWhole;
        QTest::newRow("comma") << u"1,5"_s << 3 << kNotWhole;
        QTest::newRow("minus") << u"-3"_s << 3 << u"Введите число от 0 до 30."_s;
        QTest::newRow("beyond the range") << u"150"_s << 3 << u"Введите число от 0 до 30."_s;
        QTest::newRow("letters") << u"five"_s << 3 << kNotWhole;
    }

    // A bare dialog holds the NumberSpinBox (range 0 to 30, starting at 3) and a second line edit,
    // which exists only so that focus can leave the box.
    void aNumberBoxKeepsWhatWasTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, refusal);
        ScriptedPrompt prompt;
        QDialog window;
        auto *layout = new QVBoxLayout(&window);
        auto *box = new NumberSpinBox(&window);
        box->setRange(0, 30);
        box->setValue(3);
        auto *other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
        retype(box->findChild<QLineEdit *>(), typed);
        // Moving focus away comes before Return, as it does when the farmer clicks elsewhere, so
        // the check runs on focus-out as well as on Return.
        other->setFocus();
        QTest::keyClick(box, Qt::Key_Return);

        if (refusal.isEmpty())
            QCOMPARE(box->value(), value);
        else
            QCOMPARE(box->text(), typed); // never put back or changed without a word
        // checkTypedNumbers over the whole dialog is true exactly when the typed text is
        // acceptable.
        QCOMPARE(checkTypedNumbers(&window), refusal.isEmpty());
        // An empty string stands for "no prompt shown", which is what accepted rows expect.
        QCOMPARE(prompt.shown().isEmpty() ? QString() : prompt.lastText(), refusal);
    }

    // Stored values are "quantity/amount" strings read back from the database, or kNothing when
    // the save was refused. Message is the prompt's last text, or empty.
    void windowsReadEveryTypedNumberByOneRule_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");

        // Feed: whole quantities and costs; a fraction is refused, never turned into 15.
        QTest::newRow("feed quantity 1.5") << u"feed"_s << u"edKol"_s << u"1.5"_s << kNothing
                                           << kNotWhole;
        QTest::newRow("feed quantity -3")
            << u"feed"_s << u"edKol"_s << u"-3"_s << kNothing
            << u"Количество должно быть больше нуля!"_s;
        // Digits grouped with a space are read as one whole number: "1 200" is stored as 1200 with
        // the default cost of 100.
        QTest::newRow("feed quantity grouped") << u"feed"_s << u"edKol"_s << u"1 200"_s
                                               << u"1200/100"_s << QString();
        QTest::newRow("feed cost 12.50") << u"feed"_s << u"edSum"_s << u"12.50"_s << kNothing
                                         << kNotWhole;
        QTest::newRow("feed cost 12,50") << u"feed"_s << u"edSum"_s << u"12,50"_s << kNothing
                                         << kNotWhole;
        // "12,00" has zero decimals and so passes the whole-number rule: cost 12 with quantity 10.
        QTest::newRow("feed cost 12,00") << u"feed"_s << u"edSum"_s << u"12,00"_s
                                         << u"10/12"_s << QString();
        // Money: fractions with either separator.
        QTest::newRow("cash amount 12.50") << u"cash"_s << u"numSum"_s << u"12.50"_s
                                           << u"1.00/12.50"_s << QString();
        QTest::newRow("cash amount 12,5") << u"cash"_s << u"numSum"_s << u"12,5"_s
                                          << u"1.00/12.50"_s << QString();
        // Three digits after the comma are refused as not a number, and no sale is written.
        QTest::newRow("cash amount 1,005") << u"cash"_s << u"numSum"_s << u"1,005"_s << kNothing
                                           << kNotNumber;
        QTest::newRow("cash quantity 2.5kg") << u"cash"_s << u"numKol"_s << u"2.5kg"_s
                                             << kNothing << kNotNumber;
        // Counts in number boxes.
        QTest::newRow("kits born 1.5") << u"kindling"_s << u"nDeti"_s << u"1.5"_s << kNothing
                                       << kNotWhole;
        // 40 is outside the spin box range of 0 to 30, so the range message is shown instead of
        // the whole-number one.
        QTest::newRow("kits born 40")
            << u"kindling"_s << u"nDeti"_s << u"40"_s << kNothing << u"Введите число от 0 до 30."_s;
        QTest::newRow("kits born 8") << u"kindling"_s << u"nDeti"_s << u"8"_s << u"8"_s
                                     << QString();
    }

    // A fresh TestFarm per row keeps each save's row the only one in its table, so the
    // single-value query reads exactly that save.
    void windowsReadEveryTypedNumberByOneRule()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        TestFarm farm;
        ScriptedPrompt prompt;
        QString written;
        // Any window value other than "feed" or "cash" goes to the kindling window.
        if (window == u"feed")
            written = savedFeed(farm, field, typed);
        else if (window == u"cash")
            written = savedCash(farm, field, typed);
        else
            written = savedKindling(farm, field, typed);
        QCOMPARE(written, stored);
        QCOMPARE(prompt.shown().isEmpty() ? QString() : prompt.lastText(), message);
    }
};

QTEST_MAIN(TestNumberFields)
#include "test_number_fields.moc"
