// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/main_window.h"
#include "core/young_stock.h"
#include "farm/work_plan_window.h"
#include "farm_builder.h"
#include "herd/animal_picker_dialog.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Read once when the test program starts. All planned dates are offsets from this day.
const QDate kToday = QDate::currentDate();

// Looks up a work type's id in VID_RABOT by its name. If no row matches, the QVariant is invalid
// and the id is 0.
int typeId(TestFarm &farm, const QString &name)
{
    return farm.value(u"select ID from VID_RABOT where RABOTA = ?"_s, {name}).toInt();
}

QTableView *grid(QWidget &w)
{
    return child<QTableView>(w, u"DBGridEh1"_s);
}

QString cell(QWidget &w, int row, int column, int role = Qt::DisplayRole)
{
    return grid(w)->model()->index(row, column).data(role).toString();
}

// Collects the display text of one column over every row of the grid, top to bottom.
QStringList column(QWidget &w, int col)
{
    QStringList out;
    for (int row = 0; row < grid(w)->model()->rowCount(); ++row)
        out << cell(w, row, col);
    return out;
}

void click(QWidget &w, const QString &button)
{
    child<QAbstractButton>(w, button)->click();
}

// If the name is not found, findText gives −1, the box ends with no current item and the QVERIFY
// fails.
void chooseWork(QWidget &w, const QString &name)
{
    auto *box = child<QComboBox>(w, u"CB"_s);
    box->setCurrentIndex(box->findText(name));
    QVERIFY(box->currentIndex() >= 0);
}

// The selection is cleared first, so only the listed rows end up selected. Whole rows are
// selected, so the order of the list does not matter.
void markRows(QWidget &w, const QList<int> &rows)
{
    QItemSelectionModel *selection = grid(w)->selectionModel();
    selection->clearSelection();
    for (const int row : rows)
        selection->select(grid(w)->model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

/** Picks the animals of these picker rows when the picker opens. */
void pickOnOpen(const QList<int> &rows)
{
    // A zero-delay single shot runs inside the picker's own modal loop. So this must be called
    // before the click that opens the picker, because that click returns only when the picker
    // closes.
    QTimer::singleShot(0, [rows] {
        auto *picker = qobject_cast<AnimalPickerDialog *>(QApplication::activeModalWidget());
        QVERIFY(picker);
        markRows(*picker, rows);
        picker->accept();
    });
}

int journalCount(TestFarm &farm)
{
    return farm.value(u"select count(*) from JOURNAL"_s).toInt();
}

struct Herd
{
    int doe = 0;
    int buck = 0;
    int group = 0; ///< the group's opening row
};

// The doe and the young group share cage "12" of type "Маточная". The litter of 7 kindled 60 days
// ago is made into a group of 7 ten days ago.
Herd buildHerd(TestFarm &farm)
{
    FarmBuilder b(farm);
    Herd h;
    const int cage = b.cage(u"12"_s, b.cageType(u"Маточная"_s));
    h.doe = b.animal({.name = u"Белка"_s, .cageId = cage, .code = u"К-1"_s});
    h.buck = b.animal({.name = u"Гром"_s, .sex = 0});
    const int litter = b.mating(h.doe, h.buck, kToday.addDays(-90), kToday.addDays(-60), 7);
    h.group = b.youngGroup(litter, h.doe, kToday.addDays(-10), 7, cage);
    return h;
}

} // namespace

class TestWorkPlanWindow : public QObject
{
    Q_OBJECT

private slots:
    // There are three works: the doe's today with a note, the group's tomorrow addressed as
    // kGroupAddressBase plus the group's id, and the buck's yesterday, which is marked done by the
    // last argument. The plan lists only the two works not done.
    void opensOnThePlannedWorks()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const Herd h = buildHerd(farm);
        FarmBuilder b(farm);
        const int type = typeId(farm, u"Взвешивание"_s);
        b.work(type, kToday, h.doe, u"утром"_s);
        b.work(type, kToday.addDays(1), kGroupAddressBase + h.group);
        b.work(type, kToday.addDays(-1), h.buck, {}, true);

        WorkPlanWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"WorkPlanWindow"_s);
        QCOMPARE(w.windowTitle(), u" Запланированные работы"_s);
        QVERIFY(!child<QPushButton>(w, u"btPrintAll"_s)->isHidden());
        QVERIFY(!child<QPushButton>(w, u"btPrinrSel"_s)->isHidden());
        QVERIFY(grid(w)->isColumnHidden(6));
        QCOMPARE(column(w, 1), (QStringList{u"Взвешивание"_s, u"Взвешивание"_s}));
        // The doe shows her name with her code, and the group shows as "Молодняк". Both rows show
        // the shared cage with its type.
        QCOMPARE(column(w, 2), (QStringList{u"Белка (К-1)"_s, u"Молодняк"_s}));
        QCOMPARE(column(w, 3), (QStringList{u"12 (Маточная)"_s, u"12 (Маточная)"_s}));
        // Column 5 shows how far off each work is: "сегодня" for today and "1" for tomorrow.
        QCOMPARE(column(w, 5), (QStringList{u"сегодня"_s, u"1"_s}));

        // Today's row: the planned background and a red font; tomorrow's: unpainted.
        QCOMPARE(grid(w)->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 201, 174));
        QCOMPARE(grid(w)->model()->index(0, 2).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(Qt::red));
        QVERIFY(!grid(w)->model()->index(1, 2).data(Qt::BackgroundRole).isValid());
        QVERIFY(!grid(w)->model()->index(1, 2).data(Qt::ForegroundRole).isValid());

        // The editor shows the current row.
        QCOMPARE(child<QDateEdit>(w, u"Dat"_s)->date(), kToday);
        QCOMPARE(child<QComboBox>(w, u"CB"_s)->currentText(), u"Взвешивание"_s);
        QCOMPARE(child<QLineEdit>(w, u"edPasp"_s)->text(), u"Белка (К-1)"_s);
        QCOMPARE(child<QLineEdit>(w, u"edNote"_s)->text(), u"утром"_s);
        QVERIFY(!child<QCheckBox>(w, u"chbDone"_s)->isChecked());
        QVERIFY(!child<QPushButton>(w, u"btJump"_s)->isHidden());
        QVERIFY(w.findChild<QAction *>(u"actEdit"_s)->isEnabled());
        QVERIFY(prompt.texts().isEmpty());
    }

    // On an empty plan only adding is possible: Edit and Delete are disabled, there is no jump,
    // and the date starts at today.
    void emptyPlanOffersOnlyAdding()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        WorkPlanWindow w(farm.dm());
        QCOMPARE(grid(w)->model()->rowCount(), 0);
        QVERIFY(w.findChild<QAction *>(u"actAdd"_s)->isEnabled());
        QVERIFY(!child<QPushButton>(w, u"btEdit"_s)->isEnabled());
        QVERIFY(!child<QPushButton>(w, u"btDel"_s)->isEnabled());
        QVERIFY(child<QPushButton>(w, u"btJump"_s)->isHidden());
        QCOMPARE(child<QDateEdit>(w, u"Dat"_s)->date(), kToday);
        // No type of the program's own is hidden from the box: their rows show them.
        QVERIFY(child<QComboBox>(w, u"CB"_s)->findText(u"Ожидается окрол"_s) >= 0);

        QString page;
        // The help window is modal, so the single shot reads its page and closes it inside its own
        // loop. That lets the click below return.
        QTimer::singleShot(0, [&page] {
            QWidget *help = QApplication::activeModalWidget();
            QVERIFY(help && help->objectName() == u"HelpWindow"_s);
            page = child<QTextBrowser>(*help, u"helpBrowser"_s)->source().toString();
            help->close();
        });
        click(w, u"btHelp"_s);
        QCOMPARE(page, u"qrc:/help/topic-210.html"_s);
    }

    // Three animals are picked at once. Adding then writes one work for each animal, all with the
    // same date, type and note.
    void addForPickedAnimals()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        for (const QString &name : {u"Айва"_s, u"Бора"_s, u"Вега"_s})
            b.animal({.name = name});
        WorkPlanWindow w(farm.dm());
        QSignalSpy changed(&w, &WorkPlanWindow::worksChanged);
        pickOnOpen({0, 1, 2});
        click(w, u"btPickAnimals"_s);
        QCOMPARE(w.pickedAnimals().size(), 3);
        QCOMPARE(child<QLineEdit>(w, u"edPasp"_s)->text(), u"Выбрано кроликов: 3"_s);

        child<QDateEdit>(w, u"Dat"_s)->setDate(kToday.addDays(2));
        chooseWork(w, u"Чистка клеток"_s);
        child<QLineEdit>(w, u"edNote"_s)->setText(u"с известью"_s);
        click(w, u"btAdd"_s);
        QVERIFY2(prompt.texts().isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(column(w, 2), (QStringList{u"Айва"_s, u"Бора"_s, u"Вега"_s}));
        // The concatenation of date, type and note has one distinct value, so all three rows
        // match.
        QCOMPARE(farm.value(u"select count(distinct DT || ID_WORK || NOTE) from JOURNAL"_s).toInt(),
                 1);
        QCOMPARE(changed.size(), 1);

        // The pick stays after adding and after moving in the list.
        grid(w)->selectRow(2);
        click(w, u"btAdd"_s);
        QCOMPARE(journalCount(farm), 6);

        // Picking one animal shows its name instead of a count.
        pickOnOpen({1});
        click(w, u"btPickAnimals"_s);
        QCOMPARE(child<QLineEdit>(w, u"edPasp"_s)->text(), u"Бора"_s);
    }

    // "Полив" is not a work type, so Add shows a message and writes nothing. The typed type and
    // note stay in the editor.
    void refusedAddKeepsTheEditor()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        WorkPlanWindow w(farm.dm());
        auto *box = child<QComboBox>(w, u"CB"_s);
        box->setEditText(u"Полив"_s);
        child<QLineEdit>(w, u"edNote"_s)->setText(u"грядки"_s);
        click(w, u"btAdd"_s);
        QCOMPARE(prompt.texts(), QStringList{u"Дата и работа должны быть указаны!"_s});
        QCOMPARE(journalCount(farm), 0);
        QCOMPARE(box->currentText(), u"Полив"_s);
        QCOMPARE(child<QLineEdit>(w, u"edNote"_s)->text(), u"грядки"_s);

        // Typed exactly as a type is named, the work is found without choosing it.
        prompt.clear();
        // Clearing the current item first means the type is found from the typed text alone, not
        // from an item chosen earlier.
        box->setCurrentIndex(-1);
        box->setEditText(u"Дезинфекция"_s);
        click(w, u"btAdd"_s);
        QVERIFY(prompt.texts().isEmpty());
        QCOMPARE(column(w, 1), QStringList{u"Дезинфекция"_s});
    }

    // An unfinished work 20 days old, addressed to the group, is overdue. It is not in the plan
    // but does appear in the list that Button3 switches to.
    void changeInTheDoneListKeepsTheGroup()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const Herd h = buildHerd(farm);
        const int address = kGroupAddressBase + h.group;
        const int work = FarmBuilder(farm).work(typeId(farm, u"Случка"_s), kToday.addDays(-20),
                                                address, u"просрочено"_s);
        WorkPlanWindow w(farm.dm());
        QCOMPARE(grid(w)->model()->rowCount(), 0);

        click(w, u"Button3"_s);
        QVERIFY(w.doneListShown());
        QCOMPARE(child<QPushButton>(w, u"Button3"_s)->text(), u"Запланированные работы"_s);
        QVERIFY(!child<QGroupBox>(w, u"RGD"_s)->isEnabled());
        // Column 6 holds the done ticks and is shown only in this list.
        QVERIFY(!grid(w)->isColumnHidden(6));
        QCOMPARE(grid(w)->model()->rowCount(), 1);
        QCOMPARE(grid(w)->model()->index(0, 6).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
        QCOMPARE(grid(w)->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 238, 230));
        // A group has no name in this list, so nothing to jump to.
        QCOMPARE(child<QLineEdit>(w, u"edPasp"_s)->text(), QString());
        QVERIFY(child<QPushButton>(w, u"btJump"_s)->isHidden());

        // The editor shows no name for the group, yet saving keeps the group's address in ID_PASP
        // and sets DONE. Once done, the row loses its overdue background.
        child<QCheckBox>(w, u"chbDone"_s)->setChecked(true);
        click(w, u"btEdit"_s);
        QVERIFY(prompt.texts().isEmpty());
        QCOMPARE(farm.value(u"select ID_PASP from JOURNAL where ID = ?"_s, {work}).toInt(),
                 address);
        QCOMPARE(farm.value(u"select DONE from JOURNAL where ID = ?"_s, {work}).toInt(), 1);
        QCOMPARE(grid(w)->model()->index(0, 6).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!grid(w)->model()->index(0, 2).data(Qt::BackgroundRole).isValid());

        // Switching back restores the plan view: the button text, RGD enabled and the done column
        // hidden.
        click(w, u"Button3"_s);
        QVERIFY(!w.doneListShown());
        QCOMPARE(child<QPushButton>(w, u"Button3"_s)->text(),
                 u"Выполненные и просроченные работы"_s);
        QVERIFY(child<QGroupBox>(w, u"RGD"_s)->isEnabled());
        QVERIFY(grid(w)->isColumnHidden(6));
    }

    // Marking the current row, the first work, as done removes it from the plan, so only "вторая"
    // remains. The change signal is emitted once.
    void markingDoneLeavesThePlan()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const int type = typeId(farm, u"Случка"_s);
        const int first = b.work(type, kToday, 0, u"первая"_s);
        b.work(type, kToday.addDays(1), 0, u"вторая"_s);
        WorkPlanWindow w(farm.dm());
        QSignalSpy changed(&w, &WorkPlanWindow::worksChanged);
        child<QCheckBox>(w, u"chbDone"_s)->setChecked(true);
        click(w, u"btEdit"_s);
        QCOMPARE(column(w, 4), QStringList{u"вторая"_s});
        QCOMPARE(farm.value(u"select DONE from JOURNAL where ID = ?"_s, {first}).toInt(), 1);
        QCOMPARE(changed.size(), 1);
    }

    // The notes are "0", "1" and "2" on consecutive days. The first Delete is refused, so all
    // three stay.
    void deleteMarkedRows()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const int type = typeId(farm, u"Случка"_s);
        for (int day = 0; day < 3; ++day)
            b.work(type, kToday.addDays(day), 0, QString::number(day));
        WorkPlanWindow w(farm.dm());
        markRows(w, {0, 2});
        prompt.answerConfirm(false);
        click(w, u"btDel"_s);
        QCOMPARE(prompt.texts(), QStringList{u"Уверены в удалении?"_s});
        QCOMPARE(journalCount(farm), 3);

        // The rows are marked in reverse order. Both are still deleted, leaving only the work with
        // note "1".
        markRows(w, {2, 0});
        prompt.answerConfirm(true);
        click(w, u"btDel"_s);
        QCOMPARE(column(w, 4), QStringList{u"1"_s});
        QCOMPARE(journalCount(farm), 1);
    }

    void failedWriteKeepsWhatWasEntered()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        // The trigger refuses every update or delete of a JOURNAL row with this exception. Inserts
        // still work, so the work below can be created.
        farm.exec(u"create exception E_REFUSED 'Диск переполнен'"_s);
        farm.exec(u"create trigger T_REFUSE for JOURNAL before update or delete as "
                  "begin exception E_REFUSED; end"_s);
        const int work = FarmBuilder(farm).work(typeId(farm, u"Случка"_s), kToday, 0, u"было"_s);
        WorkPlanWindow w(farm.dm());
        QSignalSpy changed(&w, &WorkPlanWindow::worksChanged);
        child<QLineEdit>(w, u"edNote"_s)->setText(u"стало"_s);
        // The refused edit shows one message carrying the database's text. The editor keeps the
        // new note and the stored note stays "было".
        click(w, u"btEdit"_s);
        QCOMPARE(prompt.texts().size(), 1);
        QVERIFY(prompt.lastText().contains(u"Диск переполнен"_s));
        QCOMPARE(child<QLineEdit>(w, u"edNote"_s)->text(), u"стало"_s);
        QCOMPARE(farm.value(u"select NOTE from JOURNAL where ID = ?"_s, {work}).toString(),
                 u"было"_s);

        // The refused delete leaves the row in the database and in the list. worksChanged is never
        // emitted.
        markRows(w, {0});
        click(w, u"btDel"_s);
        QCOMPARE(journalCount(farm), 1);
        QCOMPARE(column(w, 4), QStringList{u"было"_s});
        QCOMPARE(changed.size(), 0);
    }

    // A name that already exists adds nothing. A new name is stored, added to the box and made
    // current, and its DELAY is 2.
    void plusSavesANewWorkType()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        WorkPlanWindow w(farm.dm());
        auto *box = child<QComboBox>(w, u"CB"_s);
        const int types = box->count();
        box->setEditText(u"Случка"_s);
        click(w, u"btNewWorkType"_s);
        QCOMPARE(box->count(), types);

        box->setEditText(u"Полив"_s);
        click(w, u"btNewWorkType"_s);
        QCOMPARE(box->count(), types + 1);
        QCOMPARE(box->currentText(), u"Полив"_s);
        const int id = box->currentData().toInt();
        QCOMPARE(
            farm.value(u"select DELAY from VID_RABOT where ID = ? and RABOTA = 'Полив'"_s, {id})
                .toInt(),
            2);
        QVERIFY(prompt.texts().isEmpty());
    }

    // The single done work is 40 days old, so only the 60- and 90-day periods show it.
    void periodOfTheDoneList_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("rows");
        QTest::newRow("30 дней") << u"rbDays30"_s << 0;
        QTest::newRow("60 дней") << u"rbDays60"_s << 1;
        QTest::newRow("90 дней") << u"rbDays90"_s << 1;
    }

    void periodOfTheDoneList()
    {
        QFETCH(QString, radio);
        QFETCH(int, rows);
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder(farm).work(typeId(farm, u"Случка"_s), kToday.addDays(-40), 0, {}, true);
        WorkPlanWindow w(farm.dm());
        child<QRadioButton>(w, radio)->setChecked(true);
        click(w, u"Button3"_s);
        QCOMPARE(grid(w)->model()->rowCount(), rows);
    }

    // The reminder opens the plan filtered to works due today or earlier, ordered by date.
    // Unticking chbDueOnly brings back the future work.
    void reminderOpensTodaysAndOverdueWorks()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const int type = typeId(farm, u"Взвешивание"_s);
        b.work(type, kToday, 0, u"сегодня"_s);
        b.work(type, kToday.addDays(-1), 0, u"вчера"_s);
        b.work(type, kToday.addDays(3), 0, u"потом"_s);
        MainWindow main(farm.dm(), farm.home().iniPath());
        QStringList notes, all;
        QTimer::singleShot(0, [&] {
            auto *plan = qobject_cast<WorkPlanWindow *>(QApplication::activeModalWidget());
            QVERIFY(plan);
            QVERIFY(child<QCheckBox>(*plan, u"chbDueOnly"_s)->isChecked());
            notes = columnTexts(grid(*plan), 4);
            child<QCheckBox>(*plan, u"chbDueOnly"_s)->setChecked(false);
            all = columnTexts(grid(*plan), 4);
            plan->reject();
        });
        click(main, u"btnNote"_s);
        QCOMPARE(notes, (QStringList{u"вчера"_s, u"сегодня"_s}));
        QCOMPARE(all, (QStringList{u"вчера"_s, u"сегодня"_s, u"потом"_s}));
        // The plan's own button opens the whole plan.
        bool dueOnly = true;
        QTimer::singleShot(0, [&] {
            auto *plan = qobject_cast<WorkPlanWindow *>(QApplication::activeModalWidget());
            QVERIFY(plan);
            dueOnly = child<QCheckBox>(*plan, u"chbDueOnly"_s)->isChecked();
            plan->reject();
        });
        click(main, u"sbHozplan"_s);
        QVERIFY(!dueOnly);
    }

    void jumpShowsTheWorksAnimalOrGroup_data()
    {
        QTest::addColumn<bool>("group");
        QTest::newRow("animal") << false;
        QTest::newRow("young-stock group") << true;
    }

    // One work today is addressed either to the buck or to the young group, so jumping should show
    // that animal or that group in the main window.
    void jumpShowsTheWorksAnimalOrGroup()
    {
        QFETCH(bool, group);
        TestFarm farm;
        ScriptedPrompt prompt;
        const Herd h = buildHerd(farm);
        FarmBuilder(farm).work(typeId(farm, u"Взвешивание"_s), kToday,
                               group ? kGroupAddressBase + h.group : h.buck);
        MainWindow main(farm.dm(), farm.home().iniPath());
        QVERIFY(!child<QToolButton>(main, u"sbHozplan"_s)->isHidden());
        QString opened;
        QTimer::singleShot(0, [&opened] {
            auto *plan = qobject_cast<WorkPlanWindow *>(QApplication::activeModalWidget());
            QVERIFY(plan);
            opened = plan->windowTitle();
            // After the jump the modal plan closes and the click below returns. The main window
            // then shows tab 0 with the animal or tab 3 with the group.
            child<QPushButton>(*plan, u"btJump"_s)->click();
        });
        // The reminder leads to the work plan as the page button does.
        click(main, u"btnNote"_s);
        QCOMPARE(opened, u" Запланированные работы"_s);
        QCOMPARE(child<QTabWidget>(main, u"PCMain"_s)->currentIndex(), group ? 3 : 0);
        if (group)
            QCOMPARE(main.currentGroupId(), h.group);
        else
            QCOMPARE(main.currentAnimalId(), h.buck);
    }

    // On an empty plan the reminder says nothing is planned. A cleaning work added today through
    // the plan button changes the reminder once the plan closes, even though the plan is rejected.
    void reminderFollowsTheWorkPlan()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        MainWindow main(farm.dm(), farm.home().iniPath());
        auto *note = child<QPushButton>(main, u"btnNote"_s);
        QCOMPARE(note->text(), u"На сегодня ничего не запланировано"_s);
        QTimer::singleShot(0, [] {
            auto *plan = qobject_cast<WorkPlanWindow *>(QApplication::activeModalWidget());
            QVERIFY(plan);
            chooseWork(*plan, u"Чистка клеток"_s);
            child<QLineEdit>(*plan, u"edNote"_s)->setText(u"шед 2"_s);
            click(*plan, u"btAdd"_s);
            plan->reject();
        });
        click(main, u"sbHozplan"_s);
        QCOMPARE(note->text(), u"Сегодня: 1 работа — Чистка клеток: шед 2"_s);
    }
};

QTEST_MAIN(TestWorkPlanWindow)
#include "test_work_plan_window.moc"
