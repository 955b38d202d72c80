// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The weaning, fostering, distribution, young move and vaccination-date windows,
// driven headless through their object names, and the main window's actions that open them.
#include "common/row_set_model.h"
#include "core/main_window.h"
#include "core/young_stock.h"
#include "farm_builder.h"
#include "reference/names_window.h"
#include "scripted_prompt.h"
#include "young/cage_picker_dialog.h"
#include "young/distribution_window.h"
#include "young/fostering_window.h"
#include "young/weaning_window.h"
#include "young/young_move_window.h"
#include "young/young_vaccination_dates_window.h"
#include "widget_driver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Returns the date that many days before today. A negative count gives a day in the future.
QDate daysAgo(int days)
{
    return QDate::currentDate().addDays(-days);
}

/** Answers the next modal window (a picker) with `answer`. */
template <class Window> void answerNext(std::function<void(Window &)> answer)
{
    // The timer fires in the event loop of the modal window the caller opens next, so answer acts
    // on that window before its exec returns.
    QTimer::singleShot(0, [answer] {
        // qobject_cast gives null when no modal window is up or it is of another type. QVERIFY
        // then records a failure and returns from the lambda.
        auto *modal = qobject_cast<Window *>(QApplication::activeModalWidget());
        QVERIFY(modal);
        answer(*modal);
    });
}

// Queues a reply for the next cage picker: move to cageId, then take that row. It must be called
// before the step that opens the picker.
void pickCageNext(int cageId)
{
    answerNext<CagePickerDialog>([cageId](CagePickerDialog &picker) {
        QVERIFY(picker.positionOn(cageId));
        QVERIFY(picker.pickCurrent());
    });
}

// Display text of one cell in the window's "Grid" list.
QString cell(QWidget &w, int row, int column)
{
    QAbstractItemModel *model = child<QTableView>(w, u"Grid"_s)->model();
    return model->index(row, column).data().toString();
}

// Writes through the model with the given role, as an edit in the list would. The model must
// accept the write.
void setCell(QWidget &w, int row, int column, const QVariant &value, int role = Qt::EditRole)
{
    QAbstractItemModel *model = child<QTableView>(w, u"Grid"_s)->model();
    QVERIFY(model->setData(model->index(row, column), value, role));
}

// Makes a cell current, so a test can check what the window enables for that row.
void goTo(QWidget &w, int row, int column)
{
    auto *grid = child<QTableView>(w, u"Grid"_s);
    grid->setCurrentIndex(grid->model()->index(row, column));
}

/** The message of a write that failed inside the database, as the window shows it. */
void verifyFailureShown(const ScriptedPrompt &prompt)
{
    // The message must start with the database-error heading and carry the text of the write
    // refused in the test.
    QVERIFY2(prompt.lastText().startsWith(u"Ошибка базы данных"_s) &&
                 prompt.lastText().contains(u"Сбой записи для проверки"_s),
             qPrintable(prompt.lastText()));
}

void dropFailure(TestFarm &farm, const QString &table)
{
    // Drops the HB_FAIL_<table>_BI trigger. The tests below then retry the same window action, and
    // the write succeeds.
    farm.exec(u"drop trigger HB_FAIL_"_s + table + u"_BI"_s);
}

struct Litter
{
    int doe = 0;
    int buck = 0;
    int litter = 0;
    int breed = 0;
};

// Makes a doe and a buck of one breed, plus a mating whose litter was born age days ago with born
// kits. The mating date is 31 days before the birth.
Litter litter(FarmBuilder &b, const QString &name, int age, int born)
{
    Litter l;
    l.breed = b.breed(u"Бабочка"_s);
    l.doe = b.animal({.name = name, .breedId = l.breed, .code = u"К-1"_s});
    l.buck = b.animal({.name = u"Гром"_s, .sex = 0, .breedId = l.breed});
    l.litter = b.mating(l.doe, l.buck, daysAgo(age + 31), daysAgo(age), born);
    return l;
}

} // namespace

// Drives the litter and young-stock windows on a throwaway farm database, then the main window
// actions that open them.
class TestLitterWindows : public QObject
{
    Q_OBJECT

private slots:
    void weaningWindow()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        // Вега's litter is 45 days old and has 8 kits.
        const Litter l = litter(b, u"Вега"_s, 45, 8);
        const int giver = b.animal({.name = u"Зоя"_s});
        // Зоя's litter is 30 days old with 5 kits. Two of them were handed to Вега's litter 20
        // days ago, so Вега has 8 + 2 kits, shown in two rows.
        const int young = b.mating(giver, l.buck, daysAgo(61), daysAgo(30), 5);
        b.fostering(young, l.litter, 2, daysAgo(20));
        const int cage = b.cage(u"7"_s);

        WeaningWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"Peresadka_podsosnyh"_s);
        // initForDoe loads the window for one doe and reports whether that worked.
        QVERIFY(w.initForDoe(l.doe));
        w.show();
        QCOMPARE(child<QLabel>(w, u"lbImya"_s)->text(), u"Вега (К-1)"_s);
        QCOMPARE(child<QLabel>(w, u"lbPoroda"_s)->text(), u"Бабочка"_s);
        QCOMPARE(child<QDateEdit>(w, u"dtPeres"_s)->date(), QDate::currentDate());
        auto *btPer = child<QPushButton>(w, u"btPer"_s);
        auto *warn = child<QLabel>(w, u"lblWarn"_s);
        // Newest litter first: the fostered kits, too young to wean.
        QCOMPARE(cell(w, 0, 1), u"Зоя"_s);
        QCOMPARE(cell(w, 1, 1), u"Свои"_s);
        QVERIFY(warn->isVisible());
        QVERIFY(!btPer->isEnabled());
        QAbstractItemModel *model = child<QTableView>(w, u"Grid"_s)->model();
        // Row 0 cannot be edited, and choosing a cage for it leaves its cage cell empty.
        QVERIFY(!(model->flags(model->index(0, 5)) & Qt::ItemIsEditable));
        w.chooseCage(0);
        QCOMPARE(cell(w, 0, 4), QString());

        // Row 1 holds her own kits. Making it current hides the warning and shows the father and
        // his breed, but the button stays off until a cage is chosen.
        goTo(w, 1, 5);
        QVERIFY(!warn->isVisible());
        QVERIFY(!btPer->isEnabled());
        QCOMPARE(child<QLabel>(w, u"lbF"_s)->text(), u"Гром"_s);
        QCOMPARE(child<QLabel>(w, u"lbPorF"_s)->text(), u"Бабочка"_s);
        pickCageNext(cage);
        w.chooseCage(1);
        QCOMPARE(cell(w, 1, 4), u"7"_s);
        QVERIFY(btPer->isEnabled());
        // Moving to a row without a cage disables the button again.
        goTo(w, 0, 5);
        QVERIFY(!btPer->isEnabled());
        goTo(w, 1, 5);

        // Nine is more than the eight kits of her own litter. The message names that limit, and
        // the window stays open.
        setCell(w, 1, 5, 9);
        btPer->click();
        QCOMPARE(prompt.lastText(),
                 u"Кроликов для пересадки не может быть больше указанного количества (8)"_s);
        QVERIFY(w.isVisible());

        // A write the database refuses is shown, and the window keeps what was entered.
        setCell(w, 1, 5, 3);
        // From here on, the database refuses writes to TRANS_HISTORY.
        FarmBuilder(farm).failWrites(u"TRANS_HISTORY"_s);
        btPer->click();
        verifyFailureShown(prompt);
        QVERIFY(w.isVisible());
        // No group is reported and none appears in molodye, so the refused write leaves nothing
        // behind.
        QVERIFY(w.weanedGroups().isEmpty());
        QCOMPARE(cell(w, 1, 4), u"7"_s);
        QCOMPARE(cell(w, 1, 5), u"3"_s);
        QCOMPARE(farm.value(u"select count(*) from molodye"_s).toInt(), 0);

        dropFailure(farm, u"TRANS_HISTORY"_s);
        btPer->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.weanedGroups().size(), 1);
        QCOMPARE(farm.value(u"select KOL from v_molodye where ID = ?"_s, {w.weanedGroups().first()})
                     .toInt(),
                 3);
        // She keeps 8 + 2 − 3 = 7 kits.
        QCOMPARE(farm.dm().kitsLeft(l.doe).valueOr(-1), 7);
    }

    void fosteringWindow()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        // Астра's litter is 10 days old with 7 kits. Белла, in cage 9, has a 12-day-old litter of
        // 5.
        const Litter giver = litter(b, u"Астра"_s, 10, 7);
        const int nurse = b.animal({.name = u"Белла"_s, .cageId = b.cage(u"9"_s)});
        const int nurseLitter = b.mating(nurse, giver.buck, daysAgo(43), daysAgo(12), 5);
        // A kit vaccination on Астра's litter, dated three days ago, with its second date 20 days
        // ahead.
        b.kitVaccination(b.vaccine(u"ВГБК"_s), daysAgo(3), daysAgo(-20), giver.doe, giver.litter);

        FosteringWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"Otsadka_podsosnyh"_s);
        QCOMPARE(w.windowTitle(), u"Отсадить подсосных от"_s);
        QVERIFY(w.initForDoe(giver.doe));
        w.show();
        QCOMPARE(child<QLabel>(w, u"lbImya"_s)->text(), u"Астра"_s);
        QCOMPARE(child<QLabel>(w, u"lbKol"_s)->text(), u"7"_s);
        QCOMPARE(child<QLabel>(w, u"lbVozr"_s)->text(), u"10"_s);
        QVERIFY(!child<QLabel>(w, u"lbAbort"_s)->isVisible());
        auto *count = child<QSpinBox>(w, u"numOtsad"_s);
        // The count starts at 1 and can go up to all 7 of her kits.
        QCOMPARE(count->value(), 1);
        QCOMPARE(count->maximum(), 7);
        auto *grid = child<QTableView>(w, u"DBGridEh1"_s);
        // Белла is the only doe offered, with her cage shown in column 10.
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), u"Белла"_s);
        QCOMPARE(grid->model()->index(0, 10).data().toString(), u"9"_s);

        count->setValue(3);
        // Writes to VAKCINACII are refused, and with them nothing reaches podkid either.
        FarmBuilder(farm).failWrites(u"VAKCINACII"_s);
        child<QPushButton>(w, u"btOtsad"_s)->click();
        verifyFailureShown(prompt);
        QVERIFY(w.isVisible());
        QCOMPARE(count->value(), 3);
        QCOMPARE(farm.value(u"select count(*) from podkid"_s).toInt(), 0);

        dropFailure(farm, u"VAKCINACII"_s);
        child<QPushButton>(w, u"btOtsad"_s)->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.nurseId(), nurse);
        // Белла now has 5 + 3 = 8 kits, and the fostering row points at her litter.
        QCOMPARE(farm.dm().kitsLeft(nurse).valueOr(-1), 8);
        QCOMPARE(farm.value(u"select ID_OPER_K from podkid"_s).toInt(), nurseLitter);

        // Without a doe lactating for less than LactDays there is nobody to hand the kits to.
        farm.dm().options().lactDays = 10;
        // Астра's litter is exactly 10 days old, not less than 10, so no doe is left to take
        // Белла's kits.
        FosteringWindow none(farm.dm());
        QVERIFY(none.initForDoe(nurse));
        none.show();
        // The abort label replaces Label1, and the button is off.
        QVERIFY(child<QLabel>(none, u"lbAbort"_s)->isVisible());
        QVERIFY(!child<QLabel>(none, u"Label1"_s)->isVisible());
        QVERIFY(!child<QPushButton>(none, u"btOtsad"_s)->isEnabled());
    }

    void distributionWindow()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        // Вега's litter is 80 days old with 3 kits, all in one young group in cage Г1.
        const Litter l = litter(b, u"Вега"_s, 80, 3);
        const int group = b.youngGroup(l.litter, l.doe, daysAgo(30), 3, b.cage(u"Г1"_s));
        const int cage = b.cage(u"12"_s);
        // Sets TEK_IND for "Зорька" to 4. The names chosen below then get suffixes 4 and 5, and
        // the counter ends at 6.
        farm.exec(u"update IMENA set TEK_IND = 4 where IMYA = 'Зорька'"_s);

        DistributionWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"Raspred_molodyh"_s);
        QCOMPARE(w.windowTitle(), u"Распределение молодняка"_s);
        QVERIFY(w.initForGroup(group));
        w.show();
        // The parents read as doe (breed) - buck (breed), and the age label carries the age in
        // days.
        QCOMPARE(child<QLabel>(w, u"lbParents"_s)->text(), u"Вега (Бабочка) - Гром (Бабочка)"_s);
        QVERIFY(child<QLabel>(w, u"lbVozr"_s)->text().contains(u"(80 дн)"_s));
        QVERIFY(!child<QLabel>(w, u"lbYes"_s)->isVisible());
        QAbstractItemModel *model = child<QTableView>(w, u"Grid"_s)->model();
        QCOMPARE(model->rowCount(), 3);
        // Parents of one breed: every animal has it, and it cannot change.
        QCOMPARE(cell(w, 2, 0), u"Бабочка"_s);
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        auto *fill = child<QToolButton>(w, u"sbRealiz"_s);
        // The fill button stays hidden until a filled cell is current.
        QVERIFY(!fill->isVisible());

        setCell(w, 0, 1, 1);
        goTo(w, 0, 1);
        QVERIFY(fill->isVisible());
        // Fill copies the current cell's value down the list: row 2 then shows the same value,
        // displayed as "самка".
        fill->click();
        QCOMPARE(cell(w, 2, 1), u"самка"_s);
        // Each answer is queued before chooseName opens the names window. The answer makes the
        // "Зорька" row current and takes it.
        for (int row : {0, 1}) {
            answerNext<NamesWindow>([](NamesWindow &names) {
                auto *list = names.findChild<QTableView *>(u"DBGrid1"_s);
                for (int r = 0; r < list->model()->rowCount(); ++r) {
                    if (list->model()->index(r, 0).data().toString() == u"Зорька"_s)
                        list->setCurrentIndex(list->model()->index(r, 0));
                }
                names.pickCurrent();
            });
            w.chooseName(row);
        }
        // Each pick takes the next number from the counter: 4, then 5.
        QCOMPARE(cell(w, 0, 2), u"Зорька-4"_s);
        QCOMPARE(cell(w, 1, 2), u"Зорька-5"_s);
        pickCageNext(cage);
        w.chooseCage(0);
        goTo(w, 0, 5);
        fill->click();
        QCOMPARE(cell(w, 2, 5), u"12"_s);
        // Only row 2 gets a check in column 6.
        setCell(w, 2, 6, Qt::Checked, Qt::CheckStateRole);
        // Enter moves on cell by cell, from the last column to the next row.
        auto *grid = child<QTableView>(w, u"Grid"_s);
        goTo(w, 0, 6);
        // From the last column of row 0, Return moves to column 0 of row 1.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), model->index(1, 0));

        auto *distribute = child<QPushButton>(w, u"BitBtn1"_s);
        distribute->click();
        // The first attempt stops at the reason check, and the window stays open.
        QCOMPARE(prompt.lastText(), u"Нужно выбрать причину списания!"_s);
        QVERIFY(w.isVisible());
        auto *markAll = child<QPushButton>(w, u"BitBtn3"_s);
        // BitBtn3 stays off until a reason is chosen in lupPrSpis.
        QVERIFY(!markAll->isEnabled());
        child<QComboBox>(w, u"lupPrSpis"_s)->setCurrentIndex(1);
        QVERIFY(markAll->isEnabled());

        FarmBuilder(farm).failWrites(u"TRANS_HISTORY"_s);
        distribute->click();
        verifyFailureShown(prompt);
        QVERIFY(w.isVisible());
        // A refused TRANS_HISTORY write keeps the names and checks as entered and reports nothing
        // distributed.
        QVERIFY(!w.distributed());
        QCOMPARE(cell(w, 1, 2), u"Зорька-5"_s);
        QCOMPARE(model->index(2, 6).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(farm.value(u"select count(*) from PASPORTA"_s).toInt(), 2);

        dropFailure(farm, u"TRANS_HISTORY"_s);
        distribute->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(w.passportsWritten());
        QVERIFY(w.distributed());
        // Rows 0 and 1 got passports with Вега as mother, and the counter moved past both names to
        // 6.
        QCOMPARE(farm.value(u"select count(*) from PASPORTA where ID_M = ?"_s, {l.doe}).toInt(), 2);
        QCOMPARE(farm.value(u"select TEK_IND from IMENA where IMYA = 'Зорька'"_s).toInt(), 6);

        // The group is empty now: nothing left to distribute.
        DistributionWindow done(farm.dm());
        // The same group, now empty, still loads, but shows lbYes and a disabled list.
        QVERIFY(done.initForGroup(group));
        done.show();
        QVERIFY(child<QLabel>(done, u"lbYes"_s)->isVisible());
        QVERIFY(!child<QTableView>(done, u"Grid"_s)->isEnabled());
    }

    void youngMoveWindow()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const Litter l = litter(b, u"Вега"_s, 80, 8);
        const int group = b.youngGroup(l.litter, l.doe, daysAgo(30), 8, b.cage(u"Г1"_s));
        // The group holds 8 kits in cage Г1. This molodye row, with KOL -3 and OWN pointing at the
        // group, takes three away, so the label reads 5.
        farm.exec(u"insert into molodye (ID, DT, ID_OPER, KOL, OWN, FLAG) "
                  "values (5000, current_date, ?, -3, ?, 3)"_s,
                  {l.litter, group});
        const int typed = b.cage(u"5"_s, b.cageType(u"Маточная"_s));

        YoungMoveWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"Peresadka_molodyh"_s);
        QCOMPARE(w.windowTitle(), u"Пересадка в другую клетку"_s);
        QVERIFY(w.initForGroup(group));
        w.show();
        QCOMPARE(child<QLabel>(w, u"Label3"_s)->text(), u"Молодняк, количество: 5"_s);
        // The old cage has no type, and still shows its address.
        QCOMPARE(child<QLineEdit>(w, u"edOld"_s)->text(), u"Г1"_s);
        auto *ok = child<QPushButton>(w, u"btOk"_s);
        // OK stays off until a new place is chosen.
        QVERIFY(!ok->isEnabled());
        pickCageNext(typed);
        child<QToolButton>(w, u"btSelectCage"_s)->click();
        // The new cage shows its address and, in parentheses, its type.
        QCOMPARE(child<QLineEdit>(w, u"edNew"_s)->text(), u"5 (Маточная)"_s);
        QVERIFY(ok->isEnabled());

        FarmBuilder(farm).failWrites(u"TRANS_HISTORY"_s);
        ok->click();
        verifyFailureShown(prompt);
        QVERIFY(w.isVisible());
        // A refused write keeps the chosen cage in place for a retry.
        QCOMPARE(child<QLineEdit>(w, u"edNew"_s)->text(), u"5 (Маточная)"_s);
        dropFailure(farm, u"TRANS_HISTORY"_s);
        // btHomeless replaces the chosen cage with no cage at all. After saving, the group's
        // ID_KLETKI is null.
        child<QToolButton>(w, u"btHomeless"_s)->click();
        QCOMPARE(child<QLineEdit>(w, u"edNew"_s)->text(), u"\"Бомж\""_s);
        ok->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(farm.value(u"select ID_KLETKI from molodye where ID = ?"_s, {group}).isNull());

        YoungMoveWindow again(farm.dm());
        QVERIFY(again.initForGroup(group));
        QCOMPARE(child<QLineEdit>(again, u"edOld"_s)->text(), u"\"Бомжи\""_s);
        child<QToolButton>(again, u"btHomeless"_s)->click();
        // A group already without a cage cannot be sent to no cage again, so OK stays off.
        QVERIFY(!child<QPushButton>(again, u"btOk"_s)->isEnabled());
    }

    void vaccinationDatesWindow()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const Litter l = litter(b, u"Вега"_s, 80, 4);
        const int group = b.youngGroup(l.litter, l.doe, daysAgo(30), 4);
        // The group's vaccination has its next date 21 days after the vaccination date.
        const int v = b.vaccination(b.vaccine(u"ВГБК"_s), QDate(2026, 3, 1), QDate(2026, 3, 22),
                                    std::nullopt, group);
        // The JOURNAL reminder is addressed to the group's id plus kGroupAddressBase, and starts
        // on the vaccination's next date.
        const int reminder = b.reminder(v, QDate(2026, 3, 22), group + kGroupAddressBase);
        const auto stored = [&farm, v] {
            return farm.value(u"select DT from VAKCINACII where ID = ?"_s, {v}).toDate();
        };

        {
            YoungVaccinationDatesWindow w(farm.dm());
            QCOMPARE(w.objectName(), u"UpdVakcMolod"_s);
            // The window is frameless.
            QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
            QVERIFY(w.initForGroup(group));
            w.show();
            QCOMPARE(child<QLabel>(w, u"lblTitle"_s)->text(),
                     u"Здесь можно изменить дату прививки"_s);
            QCOMPARE(cell(w, 0, 0), u"01.03.2026"_s);
            QCOMPARE(cell(w, 0, 2), u"22.03.2026"_s);
            setCell(w, 0, 0, QDate(2026, 3, 5));
            // Button2 closes the window as rejected, and the edited date is not stored.
            child<QPushButton>(w, u"Button2"_s)->click();
            QCOMPARE(w.result(), int(QDialog::Rejected));
            QCOMPARE(stored(), QDate(2026, 3, 1));
        }

        YoungVaccinationDatesWindow w(farm.dm());
        QVERIFY(w.initForGroup(group));
        w.show();
        auto *save = child<QPushButton>(w, u"Button1"_s);
        goTo(w, 0, 0);
        // Delete clears the date cell. Saving then reports the date as missing and keeps the
        // window open.
        QTest::keyClick(child<QTableView>(w, u"Grid"_s), Qt::Key_Delete);
        QCOMPARE(cell(w, 0, 0), QString());
        save->click();
        QVERIFY(prompt.lastText().contains(u"не указана"_s));
        QVERIFY(w.isVisible());

        setCell(w, 0, 0, QDate(2026, 3, 5));
        FarmBuilder(farm).failWrites(u"VAKCINACII"_s);
        save->click();
        verifyFailureShown(prompt);
        QVERIFY(w.isVisible());
        // After the refused write, the edited date stays in the list and the reminder keeps its
        // old date.
        QCOMPARE(cell(w, 0, 0), u"05.03.2026"_s);
        QCOMPARE(farm.value(u"select DT from JOURNAL where ID = ?"_s, {reminder}).toDate(),
                 QDate(2026, 3, 22));

        dropFailure(farm, u"VAKCINACII"_s);
        save->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // One row changed. Moving the vaccination four days later moves the reminder four days
        // later too.
        QCOMPARE(w.changedCount(), 1);
        QCOMPARE(stored(), QDate(2026, 3, 5));
        QCOMPARE(farm.value(u"select DT from JOURNAL where ID = ?"_s, {reminder}).toDate(),
                 QDate(2026, 3, 26));
    }

    void mainWindowActionsOpenTheWindows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        // Each row pairs a main window action with the object name of the modal window it must
        // open.
        QTest::newRow("weaning") << u"actOtsadkaKMol"_s << u"Peresadka_podsosnyh"_s;
        QTest::newRow("fostering") << u"actOtsadkaKDrugoi"_s << u"Otsadka_podsosnyh"_s;
        QTest::newRow("distribution") << u"actRaspredMolodyh"_s << u"Raspred_molodyh"_s;
        QTest::newRow("young move") << u"actPeres_molodyh"_s << u"Peresadka_molodyh"_s;
        QTest::newRow("vaccination dates") << u"actUpdVakcMolod"_s << u"UpdVakcMolod"_s;
    }

    void mainWindowActionsOpenTheWindows()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const Litter l = litter(b, u"Вега"_s, 45, 6);
        // An older litter, born 170 days ago, supplies a young group of 4 with a vaccination,
        // while the doe still has her 45-day-old litter of 6.
        const int group = b.youngGroup(b.mating(l.doe, l.buck, daysAgo(200), daysAgo(170), 4),
                                       l.doe, daysAgo(120), 4);
        b.vaccination(b.vaccine(u"ВГБК"_s), daysAgo(100), daysAgo(79), std::nullopt, group);

        // The main window is built with the farm's ini file.
        MainWindow w(farm.dm(), farm.home().iniPath());
        QCoreApplication::processEvents(); // the young stock is read once the window is up
        // With both the doe and the group current, each action must be visible and enabled.
        QCOMPARE(w.currentAnimalId(), l.doe);
        QCOMPARE(w.currentGroupId(), group);
        QAction *act = w.findChild<QAction *>(action);
        QVERIFY(act->isVisible());
        QVERIFY(act->isEnabled());
        QString opened;
        // The timer fires inside the modal window's event loop. It records the window's object
        // name and rejects it, so trigger returns.
        QTimer::singleShot(0, [&opened] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            opened = modal->objectName();
            static_cast<QDialog *>(modal)->reject();
        });
        act->trigger();
        QCOMPARE(opened, window);
    }

    void weaningFromTheMainWindowShowsTheNewGroup()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const Litter l = litter(b, u"Вега"_s, 45, 6);
        const int cage = b.cage(u"7"_s);
        MainWindow w(farm.dm(), farm.home().iniPath());
        // There is no young group yet.
        QCOMPARE(w.currentGroupId(), 0);
        QTimer::singleShot(0, [cage] {
            auto *weaning = qobject_cast<WeaningWindow *>(QApplication::activeModalWidget());
            QVERIFY(weaning);
            pickCageNext(cage);
            weaning->chooseCage(0);
            // The only row is Вега's 6 kits. After wean() succeeds, the main window shows the new
            // group holding all 6.
            QVERIFY(weaning->wean());
        });
        w.findChild<QAction *>(u"actOtsadkaKMol"_s)->trigger();
        QVERIFY(w.currentGroupId() > 0);
        QCOMPARE(
            farm.value(u"select KOL from v_molodye where ID = ?"_s, {w.currentGroupId()}).toInt(),
            6);
        // The current animal is still the doe.
        QCOMPARE(w.currentAnimalId(), l.doe);
        // No kits left with her: weaning and fostering are off for her now.
        QVERIFY(!w.findChild<QAction *>(u"actOtsadkaKMol"_s)->isEnabled());
    }

    void fosteringFromTheMainWindowShowsBothDoes()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const Litter giver = litter(b, u"Астра"_s, 10, 7);
        const int nurse = b.animal({.name = u"Белла"_s});
        b.mating(nurse, giver.buck, daysAgo(43), daysAgo(12), 5);
        MainWindow w(farm.dm(), farm.home().iniPath());
        auto *grid = w.findChild<QTableView *>(u"GridP"_s);
        auto *model = static_cast<RowSetModel *>(grid->model());
        auto kits = [&](int id) {
            return model->value(model->findRow(u"ID"_s, id), u"CNTPODSOS"_s).toInt();
        };
        // Makes the giver current, so the fostering action opens for her.
        grid->setCurrentIndex(model->index(model->findRow(u"ID"_s, giver.doe), 0));
        QTimer::singleShot(0, [] {
            auto *fostering = qobject_cast<FosteringWindow *>(QApplication::activeModalWidget());
            QVERIFY(fostering);
            fostering->findChild<QSpinBox *>(u"numOtsad"_s)->setValue(3);
            // Hands 3 of Астра's 7 kits over to Белла.
            QVERIFY(fostering->foster());
        });
        w.findChild<QAction *>(u"actOtsadkaKDrugoi"_s)->trigger();
        // Only the two rows are read again, and both show the kits where they are now.
        QCOMPARE(kits(giver.doe), 4);
        QCOMPARE(kits(nurse), 8);
        // The giver stays the current animal after the reread.
        QCOMPARE(w.currentAnimalId(), giver.doe);
    }
};

} // namespace hutch::test

QTEST_MAIN(hutch::test::TestLitterWindows)
#include "test_litter_windows.moc"
