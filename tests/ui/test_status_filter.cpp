// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/status_filter_dialog.h"
#include "farm_builder.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

class TestStatusFilter : public QObject
{
    Q_OBJECT

private slots:
    // One buck and one doe, each with its own status, give the dialog two rows to toggle by mouse
    // and by keyboard.
    void markTogglesOnAClickAnywhereInItsCellAndOnSpace()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        b.animal({.name = u"Ася"_s, .statusId = b.status(u"Племенная"_s, 1)});
        b.animal({.name = u"Бой"_s, .sex = 0, .statusId = b.status(u"Откорм"_s, 0)});
        StatusFilterDialog dialog(farm.dm());
        dialog.show();
        auto *grid = dialog.findChild<QTableView *>(u"gridStatus"_s);
        // A row counts as marked only when the check state of its column 0 is Qt::Checked.
        auto marked = [&](int row) {
            return dialog.model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        };
        const QRect cell = grid->visualRect(dialog.model()->index(0, 0));
        // A third of the cell's width to the right of centre is away from the box, so this click
        // shows that the whole cell toggles the mark.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center() + QPoint(cell.width() / 3, 0));
        QVERIFY(marked(0));
        // On the box itself: toggled once, not twice.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(10, cell.height() / 2));
        QVERIFY(!marked(0));
        // The current index is put in column 1, not on the check column, so Space toggles the
        // row's mark whichever cell of the row is current.
        grid->setCurrentIndex(dialog.model()->index(1, 1));
        QTest::keyClick(grid, Qt::Key_Space);
        QVERIFY(marked(1));
        QTest::keyClick(grid, Qt::Key_Space);
        QVERIFY(!marked(1));
    }

    // All four dialogs are built on the same farm.dm(). What one dialog sets or resets is what the
    // next dialog opens with.
    void choiceIsKeptAndResetClearsIt()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int breeding = b.status(u"Племенная"_s, 1);
        const int fattening = b.status(u"Откорм"_s, 0);
        // This status is carried by no animal. The row count of 2 below shows that it is left out.
        const int unused = b.status(u"Без животных"_s, 1);
        b.animal({.name = u"Ася"_s, .statusId = breeding});
        b.animal({.name = u"Бой"_s, .sex = 0, .statusId = fattening});
        Q_UNUSED(unused);

        {
            StatusFilterDialog dialog(farm.dm());
            QCOMPARE(dialog.windowTitle(), u"Фильтр по статусу"_s);
            QCOMPARE(dialog.model()->rowCount(), 2); // only statuses the herd carries, by name
            // Rows are sorted by status name, so "Откорм" comes first even though it was created
            // after "Племенная".
            QCOMPARE(dialog.model()->index(0, 1).data().toString(), u"Откорм"_s);
            QCOMPARE(dialog.model()->index(0, 2).data().toString(), u"самец"_s);
            QCOMPARE(dialog.model()->index(1, 2).data().toString(), u"самка"_s);
            dialog.setMarked(0, true);
            dialog.setMarked(1, true);
            dialog.findChild<QPushButton *>(u"btSet"_s)->click();
            // The ids follow the row order, not the order of creation: fattening comes before
            // breeding.
            QCOMPARE(dialog.resultText(), u"(%1,%2)"_s.arg(fattening).arg(breeding));
            QCOMPARE(farm.dm().statusFilterIds(), (QList<int>{fattening, breeding}));
        }
        {
            // Both rows start marked because the first dialog's choice was stored. Unmarking row 0
            // and calling accept() leaves only breeding, so accept() stores the choice as btSet
            // does.
            StatusFilterDialog dialog(farm.dm());
            QCOMPARE(dialog.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            dialog.setMarked(0, false);
            dialog.accept();
            QCOMPARE(dialog.resultText(), u"(%1)"_s.arg(breeding));
        }
        {
            // Row 0 is unmarked and row 1 marked, as the second dialog left them. Reset then
            // clears both the result text and the stored ids.
            StatusFilterDialog dialog(farm.dm());
            QCOMPARE(dialog.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
            QCOMPARE(dialog.model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            dialog.findChild<QPushButton *>(u"btReset"_s)->click();
            QCOMPARE(dialog.resultText(), QString());
            QVERIFY(farm.dm().statusFilterIds().isEmpty());
        }
        {
            // After the reset nothing starts marked, so accepting gives an empty result rather
            // than "()".
            StatusFilterDialog dialog(farm.dm());
            dialog.accept(); // nothing marked
            QCOMPARE(dialog.resultText(), QString());
        }
    }
};

QTEST_MAIN(TestStatusFilter)
#include "test_status_filter.moc"
