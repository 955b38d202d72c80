// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_builder.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "young/cage_list.h"
#include "young/cage_move_dialog.h"
#include "young/cage_picker_dialog.h"
#include "young/cages_window.h"
#include "widget_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Holds the database ids that buildCages creates, so tests can position windows on a cage by id
// instead of by row. Every field stays 0 until buildCages fills it.
struct Cages
{
    int shared = 0; // a doe and a group of 6
    int single = 0;
    int free = 0;
    int other = 0;
    int typeA = 0;
    int typeB = 0;
};

// Builds two cage types and four cages: 01 with the first type, 02 with no type, 03 with the
// second type and 04 with no type. One animal goes into 01 and one into 02, and a group of six
// young joins 01. That leaves 01 holding 7 rabbits, 02 holding 1, and 03 and 04 empty.
Cages buildCages(TestFarm &farm)
{
    FarmBuilder b(farm);
    Cages c;
    c.typeA = b.cageType(u"Маточная"_s);
    c.typeB = b.cageType(u"Откормочная"_s);
    c.shared = b.cage(u"01"_s, c.typeA);
    c.single = b.cage(u"02"_s);
    c.free = b.cage(u"03"_s, c.typeB);
    c.other = b.cage(u"04"_s);
    const QDate today = QDate::currentDate();
    const int doe = b.animal({.name = u"Белка"_s, .cageId = c.shared});
    b.animal({.name = u"Ночка"_s, .cageId = c.single});
    // The second date, 45 days back, is what makes the young group's age read 45 in the register.
    const int litter = b.mating(doe, 0, today.addDays(-75), today.addDays(-45), 8);
    // The group of 6 is placed in cage 01 beside its mother, giving that cage 1 + 6 = 7 rabbits.
    b.youngGroup(litter, doe, today, 6, c.shared);
    return c;
}

// Finds the cage table by object name. The register and the picker both use this name, so these
// helpers serve either window. findChild returns null if no table has the name, and callers
// dereference the result without checking.
QTableView *grid(QWidget &w)
{
    return w.findChild<QTableView *>(u"DBGridEh1"_s);
}

// Reads the display text of one model cell.
QString cell(QWidget &w, int row, int column)
{
    return grid(w)->model()->index(row, column).data().toString();
}

int currentRow(QWidget &w)
{
    return grid(w)->currentIndex().row();
}

} // namespace

class TestCageWindows : public QObject
{
    Q_OBJECT

private slots:
    // Cage 01 gets a head row plus one row per occupant, so four cages give 6 rows: 01, its two
    // occupants, then 02, 03 and 04.
    void registerShowsOccupantsColoursAndCounts()
    {
        TestFarm farm;
        buildCages(farm);
        CagesWindow w(farm.dm());
        QCOMPARE(w.windowTitle(), u" Клетки"_s);
        QVERIFY(child<QPushButton>(w, u"btPrint"_s)->isVisibleTo(&w));
        QTableView *view = grid(w);
        QCOMPARE(view->model()->rowCount(), 6);

        // The head row's count column carries its own foreground colour. The number column of that
        // row has none.
        QCOMPARE(cell(w, 0, 2), u"Кроликов в клетке - 7"_s);
        QCOMPARE(view->model()->index(0, 2).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(255, 113, 45));
        QVERIFY(!view->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
        // Rows 1 and 2 are the occupant rows. They leave the number column blank and draw it in
        // the palette's disabled text colour.
        for (int row : {1, 2}) {
            QCOMPARE(cell(w, row, 0), QString());
            QCOMPARE(view->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>(),
                     QApplication::palette().color(QPalette::Disabled, QPalette::Text));
        }
        // The test does not fix the order of the two occupants, so their texts are sorted before
        // comparing.
        QStringList occupants{cell(w, 1, 2), cell(w, 2, 2)};
        occupants.sort();
        QCOMPARE(occupants, (QStringList{u"Белка"_s, u"Молодняк (6), возр. - 45"_s}));

        // Totals: 4 cages, 2 busy (01 and 02) and 2 empty (03 and 04).
        QCOMPARE(child<QLabel>(w, u"lblTotal"_s)->text(), u"4"_s);
        QCOMPARE(child<QLabel>(w, u"lblBuzy"_s)->text(), u"2"_s);
        QCOMPARE(child<QLabel>(w, u"lblEmpty"_s)->text(), u"2"_s);
    }

    // Moving to a cage copies its number and type into the editors. Delete is enabled only on the
    // empty cage 03.
    void currentRowFillsTheEditors()
    {
        TestFarm farm;
        const Cages c = buildCages(farm);
        CagesWindow w(farm.dm());
        auto *edNum = child<QLineEdit>(w, u"edNum"_s);
        auto *cbNote = child<QComboBox>(w, u"cbNote"_s);
        auto *btDel = child<QPushButton>(w, u"btDel"_s);
        // The type combo holds exactly one entry per VID_KLETOK row and no blank entry. An untyped
        // cage therefore shows index -1 rather than an empty item.
        QCOMPARE(cbNote->count(), farm.value(u"select count(*) from VID_KLETOK"_s).toInt());

        QVERIFY(w.positionOn(c.shared));
        QCOMPARE(edNum->text(), u"01"_s);
        QCOMPARE(cbNote->currentText(), u"Маточная"_s);
        QVERIFY(!btDel->isEnabled());
        QVERIFY(w.positionOn(c.single));
        QCOMPARE(edNum->text(), u"02"_s);
        QCOMPARE(cbNote->currentIndex(), -1);
        QVERIFY(!btDel->isEnabled());
        QVERIFY(w.positionOn(c.free));
        QCOMPARE(cbNote->currentText(), u"Откормочная"_s);
        QVERIFY(btDel->isEnabled());
    }

    void addSaveAndDeleteThroughTheButtons()
    {
        TestFarm farm;
        const Cages c = buildCages(farm);
        ScriptedPrompt prompt;
        CagesWindow w(farm.dm());
        auto *edNum = child<QLineEdit>(w, u"edNum"_s);
        auto *cbNote = child<QComboBox>(w, u"cbNote"_s);

        // A number in use is refused whatever the type.
        edNum->setText(u"02"_s);
        // Index 1 is still selected when cage 10 is added below, and that new row shows
        // Откормочная.
        cbNote->setCurrentIndex(1);
        child<QPushButton>(w, u"btAdd"_s)->click();
        QCOMPARE(prompt.texts(), QStringList{u"Клетка с таким номером в базе есть!"_s});
        // Clearing the recorded prompts makes each later check see only the messages from its own
        // step.
        prompt.clear();

        edNum->setText(u"10"_s);
        child<QPushButton>(w, u"btAdd"_s)->click();
        QVERIFY(prompt.texts().isEmpty());
        // After adding, the current row is the new cage 10.
        QCOMPARE(cell(w, currentRow(w), 0), u"10"_s);
        QCOMPARE(cell(w, currentRow(w), 1), u"Откормочная"_s);

        // Saving a cage unchanged, then with only its type changed, is accepted.
        QVERIFY(w.positionOn(c.free));
        // Saving with nothing changed raises no message. Saving again after only the type changes
        // writes the new type id to KLETKI.
        child<QPushButton>(w, u"btEdit"_s)->click();
        QVERIFY(prompt.texts().isEmpty());
        cbNote->setCurrentIndex(cbNote->findText(u"Маточная"_s));
        child<QPushButton>(w, u"btEdit"_s)->click();
        QVERIFY(prompt.texts().isEmpty());
        QCOMPARE(farm.value(u"select ID_VID from KLETKI where ID = ?"_s, {c.free}).toInt(),
                 c.typeA);
        // The editors still show 03 after the save, so the window stays on the saved cage.
        QCOMPARE(w.findChild<QLineEdit *>(u"edNum"_s)->text(), u"03"_s);

        // Renaming onto another cage's number is refused.
        edNum->setText(u"04"_s);
        child<QPushButton>(w, u"btEdit"_s)->click();
        QCOMPARE(prompt.texts(), QStringList{u"Клетка с таким номером в базе есть!"_s});
        prompt.clear();

        QVERIFY(w.positionOn(c.other));
        // The scripted "no" answer leaves cage 04 in the table. The "yes" answer that follows
        // deletes it.
        prompt.answerConfirm(false);
        child<QPushButton>(w, u"btDel"_s)->click();
        QCOMPARE(prompt.texts(), QStringList{u"Удалить клетку № 04?"_s});
        QCOMPARE(farm.value(u"select count(*) from KLETKI where ID = ?"_s, {c.other}).toInt(), 1);
        prompt.answerConfirm(true);
        child<QPushButton>(w, u"btDel"_s)->click();
        QCOMPARE(farm.value(u"select count(*) from KLETKI where ID = ?"_s, {c.other}).toInt(), 0);
        // The total is still 4 because one cage was added and one deleted.
        QCOMPARE(child<QLabel>(w, u"lblTotal"_s)->text(), u"4"_s);
    }

    // With 300 cages, the busy and empty labels show "__" on opening. They are filled only when
    // the Label5 link is activated.
    void manyCagesAreCountedOnRequest()
    {
        TestFarm farm;
        // The block inserts 300 cages numbered 0 to 299.
        farm.exec(u"execute block as declare i int = 0; begin "
                  "while (i < 300) do begin insert into KLETKI (NOMER) values (:i); i = i + 1; end "
                  "end"_s);
        // One animal goes into the cage with the lowest id. The counts should then read 1 busy and
        // 299 empty.
        FarmBuilder(farm).animal(
            {.name = u"Белка"_s, .cageId = farm.value(u"select min(ID) from KLETKI"_s).toInt()});
        CagesWindow w(farm.dm());
        QCOMPARE(child<QLabel>(w, u"lblTotal"_s)->text(), u"300"_s);
        QCOMPARE(child<QLabel>(w, u"lblBuzy"_s)->text(), u"__"_s);
        QCOMPARE(child<QLabel>(w, u"lblEmpty"_s)->text(), u"__"_s);
        // Emitting linkActivated directly does the same as a click on the link.
        emit child<QLabel>(w, u"Label5"_s)->linkActivated(u"#"_s);
        QCOMPARE(child<QLabel>(w, u"lblBuzy"_s)->text(), u"1"_s);
        QCOMPARE(child<QLabel>(w, u"lblEmpty"_s)->text(), u"299"_s);
    }

    // Each free-cage search moves on from the current row. Label12 goes to 03 at row 4, and a
    // click on lblEmpty goes to 04 at row 5. findFreeCage from row 5 then leaves row 0 current.
    void freeCageSearchInTheRegister()
    {
        TestFarm farm;
        buildCages(farm);
        CagesWindow w(farm.dm());
        // Rows: 01 head, two occupants, 02 busy, 03 free, 04 free.
        QCOMPARE(currentRow(w), 0);
        emit child<QLabel>(w, u"Label12"_s)->linkActivated(u"#"_s);
        QCOMPARE(currentRow(w), 4);
        QTest::mouseClick(child<QLabel>(w, u"lblEmpty"_s), Qt::LeftButton);
        QCOMPARE(currentRow(w), 5);
        w.findFreeCage();
        QCOMPARE(currentRow(w), 0);
    }

    // Enter on an occupant row keeps the register open. Enter on a cage row accepts it as a
    // dialog.
    void registerClosesOnACageRowOnly()
    {
        TestFarm farm;
        const Cages c = buildCages(farm);
        CagesWindow w(farm.dm());
        w.show();
        selectRow(*grid(w), 1); // an occupant row
        QTest::keyClick(grid(w), Qt::Key_Return);
        QVERIFY(w.isVisible());
        w.positionOn(c.single);
        QTest::keyClick(grid(w), Qt::Key_Return);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // With sorting by type on, untyped cages come first. They are followed by the Маточная cage 01
    // with its two occupant rows, whose number is blank, and then 03. Unchecking the box restores
    // number order, with 01 first.
    void sortByType()
    {
        TestFarm farm;
        buildCages(farm);
        CagesWindow w(farm.dm());
        child<QCheckBox>(w, u"chbSort"_s)->setChecked(true);
        // Untyped cages come first, then "Маточная" with its occupants, then "Откормочная".
        QStringList numbers;
        for (int row = 0; row < grid(w)->model()->rowCount(); ++row)
            numbers << cell(w, row, 0);
        QCOMPARE(numbers, (QStringList{u"02"_s, u"04"_s, u"01"_s, u""_s, u""_s, u"03"_s}));
        child<QCheckBox>(w, u"chbSort"_s)->setChecked(false);
        QCOMPARE(cell(w, 0, 0), u"01"_s);
    }

    void pickerPositionsAndPicks()
    {
        TestFarm farm;
        const Cages c = buildCages(farm);
        // This adds a fifth cage whose number is an empty string.
        farm.exec(u"insert into KLETKI (NOMER) values ('')"_s);
        CagePickerDialog picker(farm.dm());
        QCOMPARE(picker.windowTitle(), u" Клетки"_s);
        // There are five cages and five rows, so the picker lists cages without occupant rows.
        QCOMPARE(grid(picker)->model()->rowCount(), 5);
        QCOMPARE(child<QPushButton>(picker, u"Button1"_s)->text(), u"Закрыть"_s);

        // The cage without a number sorts first and cannot be picked.
        QCOMPARE(currentRow(picker), 0);
        // pickCurrent refuses the numberless cage, and pickedId stays 0.
        QVERIFY(!picker.pickCurrent());
        QCOMPARE(picker.pickedId(), 0);

        QVERIFY(picker.positionOn(c.shared));
        QCOMPARE(cell(picker, currentRow(picker), 2), u"Кроликов в клетке - 7"_s);
        picker.show();
        // Enter on a cage row accepts the picker. The address is built as number followed by the
        // type in parentheses.
        QTest::keyClick(grid(picker), Qt::Key_Return);
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.pickedId(), c.shared);
        QCOMPARE(picker.pickedAddress(), u"01 (Маточная)"_s);
    }

    // In the picker, the Label1 link finds the first free cage, 03 at row 2. A double-click on row
    // 3 picks cage 04. Because 04 has no type, its address is the bare number.
    void pickerFreeSearchAndDoubleClick()
    {
        TestFarm farm;
        const Cages c = buildCages(farm);
        CagePickerDialog picker(farm.dm());
        picker.show();
        emit child<QLabel>(picker, u"Label1"_s)->linkActivated(u"#"_s);
        QCOMPARE(picker.findChild<QTableView *>(u"DBGridEh1"_s)->currentIndex().row(), 2);
        QTableView *view = grid(picker);
        selectRow(*view, 3);
        emit view->doubleClicked(view->model()->index(3, 1));
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.pickedId(), c.other);
        QCOMPARE(picker.pickedAddress(), u"04"_s);
    }

    void moveDialogForOneAnimal()
    {
        TestFarm farm;
        const Cages c = buildCages(farm);
        CageMoveDialog dialog(farm.dm());
        QCOMPARE(dialog.windowTitle(), u"Пересадка в другую клетку"_s);
        // setSingle takes the old cage id, the old address text and the label for the animal. OK
        // stays disabled until a destination is chosen.
        dialog.setSingle(c.shared, u"01 (Маточная)"_s, u"Белка (К1)"_s);
        auto *btOk = child<QPushButton>(dialog, u"btOk"_s);
        QCOMPARE(child<QLabel>(dialog, u"Label3"_s)->text(), u"Белка (К1)"_s);
        QCOMPARE(child<QLineEdit>(dialog, u"edOld"_s)->text(), u"01 (Маточная)"_s);
        QCOMPARE(child<QDateEdit>(dialog, u"DT"_s)->date(), QDate::currentDate());
        QVERIFY(!btOk->isEnabled());

        // The homeless button sets the destination to "Бомж" in quotes, enables OK and leaves
        // newCageId empty.
        child<QToolButton>(dialog, u"btHomeless"_s)->click();
        QCOMPARE(child<QLineEdit>(dialog, u"edNew"_s)->text(), u"\"Бомж\""_s);
        QVERIFY(btOk->isEnabled());
        QCOMPARE(dialog.newCageId(), std::nullopt);

        // The picker opens on the old cage; picking that same cage disables the move.
        int openedOn = -1;
        // The picker runs modally inside the button's click. A zero-delay timer is queued first so
        // that it fires inside that modal loop, where it can drive the picker. The captured locals
        // stay valid because click does not return until the picker is done.
        auto pickRow = [&](int cageRow) {
            QTimer::singleShot(0, this, [&openedOn, cageRow] {
                auto *picker = qobject_cast<CagePickerDialog *>(QApplication::activeModalWidget());
                QVERIFY(picker);
                QTableView *view = picker->findChild<QTableView *>(u"DBGridEh1"_s);
                openedOn = view->currentIndex().row();
                selectRow(*view, cageRow);
                QVERIFY(picker->pickCurrent());
            });
            child<QToolButton>(dialog, u"btSelectCage"_s)->click();
        };
        // Row 0 is the old cage 01, so picking it disables OK again.
        pickRow(0);
        QCOMPARE(openedOn, 0);
        QVERIFY(!btOk->isEnabled());
        // Row 1 is cage 02, which has no type, so the new address is just "02".
        pickRow(1);
        QCOMPARE(child<QLineEdit>(dialog, u"edNew"_s)->text(), u"02"_s);
        QVERIFY(btOk->isEnabled());
        QCOMPARE(dialog.newCageId(), std::optional<int>(c.single));
    }

    void moveDialogForTheHomelessAndForMany()
    {
        TestFarm farm;
        buildCages(farm);
        CageMoveDialog dialog(farm.dm());
        auto *btOk = child<QPushButton>(dialog, u"btOk"_s);
        // An old cage id of -1 with an empty address shows the animal as homeless. Choosing
        // homeless again is no move, so OK stays disabled.
        dialog.setSingle(-1, QString(), u"Ночка"_s);
        QCOMPARE(child<QLineEdit>(dialog, u"edOld"_s)->text(), u"\"Бомж\""_s);
        child<QToolButton>(dialog, u"btHomeless"_s)->click();
        QVERIFY(!btOk->isEnabled());

        CageMoveDialog many(farm.dm());
        // A multiple move shows the selected count in place of the old cage. It enables OK once
        // homeless is chosen.
        many.setMultiple(3);
        QCOMPARE(child<QLineEdit>(many, u"edOld"_s)->text(),
                 u"Множественная пересадка. Выбрано 3"_s);
        QVERIFY(!child<QPushButton>(many, u"btOk"_s)->isEnabled());
        child<QToolButton>(many, u"btHomeless"_s)->click();
        QVERIFY(child<QPushButton>(many, u"btOk"_s)->isEnabled());
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(TestCageWindows)
#include "test_cage_windows.moc"
