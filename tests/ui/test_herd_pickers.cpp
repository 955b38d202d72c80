// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_builder.h"
#include "herd/animal_picker_dialog.h"
#include "herd/transfer_history_dialog.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Reads one column of a window's DBGridEh1 list as display text, row by row, so a whole column can
// be compared to an expected list.
QStringList names(QWidget &w, int column = 0)
{
    QAbstractItemModel *model = child<QTableView>(w, u"DBGridEh1"_s)->model();
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, column).data().toString();
    return out;
}

struct Moves
{
    int animal = 0;
    int first = 0;
    int second = 0;
};

// Gives the animal three moves: one with cage id 0, then one into cage 10 (which has a type), then
// one back to cage 11. Only the ids of the last two moves are returned, because the history lists
// only those.
Moves buildMoves(TestFarm &farm)
{
    FarmBuilder b(farm);
    const int c1 = b.cage(u"10"_s, b.cageType(u"Маточная"_s));
    const int c2 = b.cage(u"11"_s);
    Moves m;
    m.animal = b.animal({.name = u"Сын"_s, .sex = 0, .cageId = c2, .code = u"К-1"_s});
    b.move(QDate(2026, 1, 5), 0, m.animal);
    m.first = b.move(QDate(2026, 2, 1), c1, m.animal);
    m.second = b.move(QDate(2026, 3, 1), c2, m.animal);
    return m;
}

// Reads the date stored for one move, so the test can see what the history dialog wrote back.
QDate storedDate(TestFarm &farm, int id)
{
    return farm.value(u"select DT from TRANS_HISTORY where ID = ?"_s, {id}).toDate();
}

struct Herd
{
    int status = 0;
};

// Makes four animals, three of them with the status "Ремонт". Борис has sex 0 and Вера has no
// status, so each filter step below removes a different animal.
Herd buildHerd(TestFarm &farm)
{
    FarmBuilder b(farm);
    Herd h;
    h.status = b.status(u"Ремонт"_s, 1);
    b.animal({.name = u"Алла"_s, .statusId = h.status});
    b.animal({.name = u"Вера"_s});
    b.animal({.name = u"Дина"_s, .statusId = h.status});
    b.animal({.name = u"Борис"_s, .sex = 0, .statusId = h.status});
    return h;
}

// Sends one synthetic double-click to the list's viewport at (5, 5). This lands on the first row
// when the list has rows, and on empty space when it has none.
void doubleClick(QTableView *view)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5),
                      view->viewport()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

} // namespace

// Drives the transfer history dialog and the animal picker through their widgets' object names,
// against a throwaway farm database.
class TestHerdPickers : public QObject
{
    Q_OBJECT

private slots:
    void historyListsMovesAndKeepsCorrectedDates_data()
    {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("Закрыть") << u"btClose"_s;
        QTest::newRow("Сохранить изменения") << u"btSave"_s;
        QTest::newRow("close box") << QString();
    }

    // For each way of closing, two dates must reach TRANS_HISTORY: one already set through the
    // model, and one still pending in an open editor.
    void historyListsMovesAndKeepsCorrectedDates()
    {
        QFETCH(QString, closeBy);
        TestFarm farm;
        const Moves m = buildMoves(farm);
        TransferHistoryDialog dialog(farm.dm(), m.animal, u"Сын (К-1)"_s);
        QCOMPARE(dialog.windowTitle(), u" История пересадок"_s);
        QCOMPARE(child<QLabel>(dialog, u"pnlHeading"_s)->text(), u"Сын (К-1)"_s);
        QTableView *view = child<QTableView>(dialog, u"DBGridEh1"_s);
        // The newest move comes first, and the move with cage id 0 is not listed, so three moves
        // give two rows.
        QCOMPARE(names(dialog, 0), (QStringList{u"01.03.2026"_s, u"01.02.2026"_s}));
        QCOMPARE(names(dialog, 1), (QStringList{u"11"_s, u"10"_s}));
        // Cage 11 was made without a type, so its type cell is empty.
        QCOMPARE(names(dialog, 2), (QStringList{QString(), u"Маточная"_s}));
        // The cage column is read-only; only the date is meant to be changed.
        QVERIFY(!(view->model()->flags(view->model()->index(0, 1)) & Qt::ItemIsEditable));

        // One date set through the model, one still open in its editor at closing.
        QVERIFY(view->model()->setData(view->model()->index(1, 0), QDate(2026, 2, 2)));
        // The dialog must be shown before edit() can open a real editor widget on the index.
        dialog.show();
        const QModelIndex first = view->model()->index(0, 0);
        view->setCurrentIndex(first);
        view->edit(first);
        auto *editor = qobject_cast<QDateEdit *>(view->indexWidget(first));
        QVERIFY(editor);
        editor->setDate(QDate(2026, 3, 3));

        // An empty closeBy stands for the window's close box.
        if (closeBy.isEmpty())
            dialog.close();
        else
            child<QPushButton>(dialog, closeBy)->click();
        QVERIFY(!dialog.isVisible());
        // Row 1 is the older move (m.first) and row 0 the newer one (m.second), following the
        // newest-first order above.
        QCOMPARE(storedDate(farm, m.first), QDate(2026, 2, 2));
        QCOMPARE(storedDate(farm, m.second), QDate(2026, 3, 3));
    }

    void pickerLooksAsDesigned()
    {
        TestFarm farm;
        buildHerd(farm);
        AnimalPickerDialog picker(farm.dm());
        QCOMPARE(picker.windowTitle(), u"Выбор животных "_s);
        QCOMPARE(picker.minimumWidth(), 670);
        QCOMPARE(picker.maximumWidth(), 670);
        QCOMPARE(picker.minimumHeight(), 470);
        QVERIFY(picker.maximumHeight() > 470);
        QVERIFY(child<QRadioButton>(picker, u"RB1"_s)->isChecked());
        // RB1 is checked at start. It lists all four animals, sorted by name.
        QCOMPARE(names(picker), (QStringList{u"Алла"_s, u"Борис"_s, u"Вера"_s, u"Дина"_s}));
        // Column 4 shows sex as text. Row 1 is Борис, who was made with sex 0.
        QCOMPARE(names(picker, 4).at(1), u"Самец"_s);
    }

    void statusFilterIsClearedByARadioItem()
    {
        TestFarm farm;
        const Herd h = buildHerd(farm);
        AnimalPickerDialog picker(farm.dm());
        child<QRadioButton>(picker, u"RB2"_s)->click();
        // With RB2, Борис drops out and the three others remain.
        QCOMPARE(names(picker), (QStringList{u"Алла"_s, u"Вера"_s, u"Дина"_s}));

        auto *cbStatus = child<QComboBox>(picker, u"cbStatus"_s);
        const int statusRow = cbStatus->findText(u"Ремонт"_s);
        QVERIFY(statusRow >= 0);
        // QComboBox emits activated only on a user's choice, not on setCurrentIndex. The test
        // therefore emits it itself so the filter applies as a click would.
        cbStatus->setCurrentIndex(statusRow);
        emit cbStatus->activated(statusRow);
        // Вера has no status, so the "Ремонт" filter leaves two animals.
        QCOMPARE(names(picker), (QStringList{u"Алла"_s, u"Дина"_s}));

        child<QRadioButton>(picker, u"RB2"_s)->click();
        // Clicking RB2 again clears the status choice to index -1 and brings back the three-row
        // list.
        QCOMPARE(cbStatus->currentIndex(), -1);
        QCOMPARE(names(picker), (QStringList{u"Алла"_s, u"Вера"_s, u"Дина"_s}));

        picker.setStatusFilter(h.status);
        QCOMPARE(names(picker).size(), 2);
        // The clear button drops the status filter but keeps RB2 checked, so two rows become
        // three.
        child<QToolButton>(picker, u"btClearStatus"_s)->click();
        QCOMPARE(names(picker).size(), 3);
        QVERIFY(child<QRadioButton>(picker, u"RB2"_s)->isChecked());
    }

    void pickerReturnsTheMarkedRows()
    {
        TestFarm farm;
        buildHerd(farm);
        AnimalPickerDialog picker(farm.dm());
        QTableView *view = child<QTableView>(picker, u"DBGridEh1"_s);
        // Selects rows 3 and 1 in that order, which is Дина before Борис in the name-sorted list.
        view->selectionModel()->clearSelection();
        view->selectionModel()->select(view->model()->index(3, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view->selectionModel()->select(view->model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        picker.show();
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        const RowSet rows = picker.selectedRows();
        QCOMPARE(rows.size(), 2);
        // selectedRows follows list order, not selection order: Борис (row 1) comes before Дина
        // (row 3).
        QCOMPARE(rows.value(0, u"IMYA"_s).toString(), u"Борис"_s);
        QCOMPARE(rows.value(1, u"IMYA"_s).toString(), u"Дина"_s);
        // selectedIds gives the same animals' ids in the same order.
        QCOMPARE(picker.selectedIds(),
                 (QList<int>{rows.value(0, u"ID"_s).toInt(), rows.value(1, u"ID"_s).toInt()}));
    }

    void pickerClosingWays()
    {
        TestFarm farm;
        buildHerd(farm);
        {
            AnimalPickerDialog picker(farm.dm());
            picker.show();
            QTest::keyClick(child<QTableView>(picker, u"DBGridEh1"_s), Qt::Key_Escape);
            QCOMPARE(picker.result(), int(QDialog::Rejected));
        }
        {
            AnimalPickerDialog picker(farm.dm());
            picker.show();
            // A double-click on the first row accepts the dialog and returns exactly that one
            // animal.
            doubleClick(child<QTableView>(picker, u"DBGridEh1"_s));
            QCOMPARE(picker.result(), int(QDialog::Accepted));
            QCOMPARE(picker.selectedIds().size(), 1);
        }
        {
            AnimalPickerDialog picker(farm.dm());
            picker.show();
            child<QRadioButton>(picker, u"RB6"_s)->click(); // no barren does: an empty list
            QCOMPARE(names(picker).size(), 0);
            // Sets a result that is neither accepted nor rejected, so the check below proves the
            // double-click set the result.
            picker.setResult(-1);
            doubleClick(child<QTableView>(picker, u"DBGridEh1"_s));
            // A double-click on an empty list closes the dialog as rejected, not accepted.
            QCOMPARE(picker.result(), int(QDialog::Rejected));
            QVERIFY(!picker.isVisible());
        }
        {
            AnimalPickerDialog picker(farm.dm());
            picker.show();
            // btCancel rejects the dialog, as Escape does.
            child<QPushButton>(picker, u"btCancel"_s)->click();
            QCOMPARE(picker.result(), int(QDialog::Rejected));
        }
    }
};

QTEST_MAIN(TestHerdPickers)
#include "test_herd_pickers.moc"
