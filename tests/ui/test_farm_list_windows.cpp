// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/main_window.h"
#include "farm/mating_list_window.h"
#include "farm/sale_candidates_window.h"
#include "farm_builder.h"
#include "scripted_prompt.h"
#include "widget_driver.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

const QDate kToday = QDate::currentDate();

// Finds the list table by object name, and both list windows here use the same name. child is
// assumed to fail the test or return null if the table is absent.
QTableView *grid(QWidget &w)
{
    return child<QTableView>(w, u"DBGridEh1"_s);
}

// Returns the raw variant for a role, so tests can check colours and the absence of a background
// as well as text.
QVariant cell(QWidget &w, int row, int column, int role = Qt::DisplayRole)
{
    return grid(w)->model()->index(row, column).data(role);
}

} // namespace

class TestFarmListWindows : public QObject
{
    Q_OBJECT

private slots:
    // Animals flagged 1 or 2 are listed. The one flagged 4 is not, which gives 3 rows.
    void saleCandidatesShowMarksAgesAndColours()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int cage = b.cage(u"07"_s, b.cageType(u"Откормочная"_s));
        b.animal({.name = u"Аза"_s, .born = kToday.addMonths(-5), .cageId = cage, .flag = 1});
        b.animal({.name = u"Буран"_s, .sex = 0, .born = kToday.addMonths(-2), .flag = 2});
        b.animal({.name = u"Вега"_s, .born = kToday.addMonths(-4), .flag = 2});
        b.animal({.name = u"Гроза"_s, .flag = 4});

        SaleCandidatesWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"Realizacia"_s);
        QCOMPARE(w.windowTitle(), u"Реализация"_s);
        QVERIFY(!child<QPushButton>(w, u"Button2"_s)->isHidden());
        QVERIFY(child<QGroupBox>(w, u"RG"_s)->isEnabled());
        QVERIFY(grid(w)->isColumnHidden(5));
        QCOMPARE(grid(w)->model()->rowCount(), 3);

        QCOMPARE(cell(w, 0, 0).toString(), u"Аза"_s);
        QCOMPARE(cell(w, 0, 1).toString(), u"Самка"_s);
        // Only the "5 м.  (" prefix is checked, because the rest of the age text changes from day
        // to day.
        QVERIFY(cell(w, 0, 3).toString().startsWith(u"5 м.  ("_s));
        QCOMPARE(cell(w, 0, 4).toString(), u"07 (Откормочная)"_s);
        QCOMPARE(cell(w, 0, 6).toString(), u"На убой"_s);
        // Age colours are checked on different columns of different rows. At two months, Буран
        // gets no background.
        QCOMPARE(cell(w, 0, 2, Qt::BackgroundRole).value<QColor>(), kSlaughterAgeColour);
        QVERIFY(!cell(w, 1, 0, Qt::BackgroundRole).isValid()); // two months: too young
        QCOMPARE(cell(w, 2, 6).toString(), u"Плем.продажа"_s);
        QCOMPARE(cell(w, 2, 0, Qt::BackgroundRole).value<QColor>(), kBreedingSaleAgeColour);

        // The breeding-sale filter keeps the two animals flagged 2. The slaughter filter keeps
        // only Аза.
        clickButton(w, u"rbBreedingSale"_s);
        QCOMPARE(grid(w)->model()->rowCount(), 2);
        clickButton(w, u"rbSlaughter"_s);
        QCOMPARE(grid(w)->model()->rowCount(), 1);
    }

    // With an empty list, the filter group is disabled.
    void withoutCandidatesTheFilterIsOff()
    {
        TestFarm farm;
        SaleCandidatesWindow w(farm.dm());
        QCOMPARE(grid(w)->model()->rowCount(), 0);
        QVERIFY(!child<QGroupBox>(w, u"RG"_s)->isEnabled());
    }

    // The period starts on 1 January of this year and ends today. The first mating kindled on 1
    // January, so it is inside the period. Last year's mating is outside it until D1 moves back a
    // year and Button1 reloads the list.
    void matingListShowsThisYearAndItsTotals()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Белка"_s});
        const QDate newYear(kToday.year(), 1, 1);
        // The 7 and 2 here appear in the totals as born and died.
        b.mating(doe, 0, newYear.addDays(-10), newYear, 7, 2);
        b.mating(doe, 0, newYear.addYears(-1), newYear.addYears(-1).addDays(31), 5);

        MatingListWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"SpSlVja"_s);
        QCOMPARE(w.windowTitle(), u"Список случек и окролов"_s);
        QVERIFY(!child<QPushButton>(w, u"BitBtn2"_s)->isHidden());
        QCOMPARE(child<QDateEdit>(w, u"D1"_s)->date(), newYear);
        QCOMPARE(child<QDateEdit>(w, u"D2"_s)->date(), kToday);
        QCOMPARE(grid(w)->model()->rowCount(), 1);
        QCOMPARE(cell(w, 0, 1).toString(), u"Белка"_s);
        QCOMPARE(cell(w, 0, 2).toString(), QString());
        QCOMPARE(cell(w, 0, 3).toString(), newYear.toString(u"dd.MM.yyyy"_s));
        QCOMPARE(child<QLabel>(w, u"lblT"_s)->text(),
                 u"Всего окролов: 1\nВсего рождено: 7\nВсего погибло: 2"_s);

        child<QDateEdit>(w, u"D1"_s)->setDate(newYear.addYears(-1));
        clickButton(w, u"Button1"_s);
        QCOMPARE(grid(w)->model()->rowCount(), 2);
        // Widening the period adds last year's kindling: 2 kindlings and 7 + 5 = 12 born. Deaths
        // stay at 2.
        QCOMPARE(child<QLabel>(w, u"lblT"_s)->text(),
                 u"Всего окролов: 2\nВсего рождено: 12\nВсего погибло: 2"_s);
    }

    // Each row gives a main-window page button, with the object name and title of the window it
    // must open.
    void theFarmPageOpensTheFourWindows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("feed") << u"btFeed"_s << u"Uchet_kormov"_s << u"Учёт кормов"_s;
        QTest::newRow("money") << u"btCashBook"_s << u"DohodRashod"_s << u"Доходы и расходы"_s;
        QTest::newRow("sale") << u"btSaleCandidates"_s << u"Realizacia"_s << u"Реализация"_s;
        QTest::newRow("matings") << u"btMatingList"_s << u"SpSlVja"_s
                                 << u"Список случек и окролов"_s;
    }

    void theFarmPageOpensTheFourWindows()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, title);

        TestFarm farm;
        ScriptedPrompt prompt;
        // The main window is given an ini file in the test farm's folder.
        MainWindow main(farm.dm(), farm.folder() + u"/hutchbook.ini"_s);
        auto *pageButton = child<QToolButton>(main, button);
        QVERIFY(!pageButton->isHidden());
        QPair<QString, QString> seen;
        // The zero-delay timer fires inside the opened window's modal loop. It records that
        // window's name and title, then rejects it so the click can return. If no modal widget is
        // active, seen stays empty and the comparisons below fail.
        QTimer::singleShot(0, [&seen] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                seen = {modal->objectName(), modal->windowTitle()};
                static_cast<QDialog *>(modal)->reject();
            }
        });
        pageButton->click();
        QCOMPARE(seen.first, window);
        QCOMPARE(seen.second, title);
        // Opening any of the four windows must show no message.
        QVERIFY(prompt.shown().isEmpty());
    }
};

QTEST_MAIN(TestFarmListWindows)
#include "test_farm_list_windows.moc"
