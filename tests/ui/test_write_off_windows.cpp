// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The write-off window and the write-off archive, driven headless through
// their controls, and the main window's actions and button that open them.
#include "common/row_set_model.h"
#include "core/main_window.h"
#include "farm_builder.h"
#include "herd/write_off_archive_window.h"
#include "herd/write_off_window.h"
#include "scripted_prompt.h"
#include "widget_driver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

const QDate kToday = QDate::currentDate();

QAbstractItemModel *model(QWidget &w, const QString &grid)
{
    return child<QTableView>(w, grid)->model();
}

QStringList names(QWidget &w)
{
    QStringList list;
    for (int row = 0; row < model(w, u"DBGridEh1"_s)->rowCount(); ++row)
        list.append(model(w, u"DBGridEh1"_s)->index(row, 0).data().toString());
    return list;
}

// Scans column 0 of the chosen grid and ticks column 7 of the first row with that name, so with
// duplicate names only the first is ticked. If no row matches, QFAIL marks the test failed and
// returns from this helper only, not from the calling test.
void tick(QWidget &w, const QString &name, const QString &grid = u"DBGridEh1"_s)
{
    QAbstractItemModel *m = model(w, grid);
    for (int row = 0; row < m->rowCount(); ++row) {
        if (m->index(row, 0).data().toString() == name) {
            m->setData(m->index(row, 7), Qt::Checked, Qt::CheckStateRole);
            return;
        }
    }
    QFAIL(qPrintable(u"No row "_s + name));
}

/** A buck, a doe with kits, a young doe of known age and a group of five. */
struct Farm
{
    int buck = 0;
    int nursing = 0;
    int young = 0;
    int group = 0;
    // Smallest id in VID_SPISANIA; a null result reads as 0 through toInt.
    int reason = 0;
};

// The nursing doe kindled 6 kits 15 days ago, so she still has sucklings and is left out of the
// write-off candidates. The young doe's earlier litter of 5 became the young-stock group 50 days
// ago.
Farm buildFarm(TestFarm &farm)
{
    FarmBuilder b(farm);
    Farm f;
    f.buck = b.animal({.name = u"Барс"_s, .sex = 0});
    f.nursing = b.animal({.name = u"Зорька"_s});
    // Born 103 days before today, which is the "(103 дн)" total that the age column is expected to
    // show.
    f.young = b.animal({.name = u"Ночка"_s, .born = kToday.addDays(-103)});
    const int litter = b.mating(f.nursing, f.buck, kToday.addDays(-45), kToday.addDays(-15), 6);
    const int older = b.mating(f.young, f.buck, kToday.addDays(-130), kToday.addDays(-100), 5);
    Q_UNUSED(litter);
    f.group = b.youngGroup(older, f.young, kToday.addDays(-50), 5);
    f.reason = farm.value(u"select min(ID) from VID_SPISANIA"_s).toInt();
    return f;
}

// A null result, such as sum() over no rows, also reads as 0 here.
int count(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    return farm.value(sql, params).toInt();
}

} // namespace

class TestWriteOffWindows : public QObject
{
    Q_OBJECT

private slots:
    void candidatesWithoutNursingDoes()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const Farm f = buildFarm(farm);
        WriteOffWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"Spisanie"_s);
        QCOMPARE(w.windowTitle(), u"Списание"_s);
        // Зорька, the doe with sucklings, is absent. The group takes its place between the two
        // animals under the name "Молодняк".
        QCOMPARE(names(w), (QStringList{u"Барс"_s, u"Молодняк"_s, u"Ночка"_s}));
        QCOMPARE(child<QDateEdit>(w, u"dtSp"_s)->date(), kToday);
        QCOMPARE(child<QComboBox>(w, u"lupPrSpis"_s)->currentIndex(), 0);
        QAbstractItemModel *m = model(w, u"DBGridEh1"_s);
        // Row 1 is the group: column 6 holds its head count of 5, and column 1 shows "---" where
        // an animal would have its own value.
        QCOMPARE(m->index(1, 6).data().toString(), u"5"_s);
        QCOMPARE(m->index(1, 1).data().toString(), u"---"_s);
        // The whole age code is read: months and days, then the total.
        const QString age = m->index(2, 4).data().toString();
        QVERIFY2(age.contains(u" м. "_s) && age.endsWith(u"(103 дн)"_s), qPrintable(age));
        QCOMPARE(m->headerData(7, Qt::Horizontal).toString(), u"Списать"_s);

        // Selecting the group moves the grid's current row to 1. The nursing doe is not listed, so
        // positioning on her fails.
        QVERIFY(w.positionOn(f.group, true));
        QCOMPARE(child<QTableView>(w, u"DBGridEh1"_s)->currentIndex().row(), 1);
        QVERIFY(!w.positionOn(f.nursing, false));

        // cbMolod narrows the list to the young-stock row alone. Unchecking it in the next step
        // brings all three rows back.
        child<QCheckBox>(w, u"cbMolod"_s)->setChecked(true);
        QCOMPARE(names(w), QStringList{u"Молодняк"_s});

        // Sorting by a title keeps the ticks with their rows.
        child<QCheckBox>(w, u"cbMolod"_s)->setChecked(false);
        // The tick goes on Ночка while she is in row 2. Sorting by name descending then moves her
        // to row 0, and the check state is expected to travel with her.
        tick(w, u"Ночка"_s);
        child<QTableView>(w, u"DBGridEh1"_s)->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(names(w), (QStringList{u"Ночка"_s, u"Молодняк"_s, u"Барс"_s}));
        QCOMPARE(m->index(0, 7).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // A click anywhere in the tick cell ticks it, a second one clears it; a double click
        // leaves it as it was.
        w.show();
        auto *view = child<QTableView>(w, u"DBGridEh1"_s);
        // After the sort, row 2 is Барс. The click point sits 3 px inside the cell's right edge,
        // well away from the check indicator, so the test covers a click anywhere in the cell.
        const QRect cell = view->visualRect(m->index(2, 7));
        const QPoint farFromTheBox(cell.right() - 3, cell.center().y());
        QCOMPARE(m->index(2, 7).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, farFromTheBox);
        QCOMPARE(m->index(2, 7).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, farFromTheBox);
        QCOMPARE(m->index(2, 7).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, farFromTheBox);
        QCOMPARE(m->index(2, 7).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    void refusalsAndTheQuestion()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        buildFarm(farm);
        // With no write-off reasons at all, the reason check must fire even though an animal is
        // ticked.
        farm.exec(u"delete from VID_SPISANIA"_s);
        {
            WriteOffWindow w(farm.dm());
            tick(w, u"Барс"_s);
            child<QPushButton>(w, u"Button3"_s)->click();
            QCOMPARE(prompt.lastText(), u"Нужно выбрать причину списания!"_s);
        }
        // Adds one reason, with its id taken from GEN_DICT_ID, so the window can go past the
        // reason check. That lets the "nothing ticked" prompt and the confirmation question be
        // reached in turn.
        farm.exec(u"insert into VID_SPISANIA (ID, VID) values (gen_id(GEN_DICT_ID, 1), 'Убой')"_s);
        WriteOffWindow w(farm.dm());
        child<QPushButton>(w, u"Button3"_s)->click();
        QCOMPARE(prompt.lastText(), u"Выберите кроликов для списания!"_s);
        tick(w, u"Барс"_s);
        // A scripted "no" to the confirmation: the dialog must not accept, and no passport may
        // gain a write-off date.
        prompt.answerConfirm(false);
        child<QPushButton>(w, u"Button3"_s)->click();
        QCOMPARE(prompt.lastText(), u"Уверены в списании?"_s);
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(count(farm, u"select count(*) from PASPORTA where DT_SPIS is not null"_s), 0);
    }

    void writesOffAnAnimalAndAGroup()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const Farm f = buildFarm(farm);
        WriteOffWindow w(farm.dm());
        // Yesterday's date is chosen so the test can tell that DT_SPIS comes from dtSp and not
        // from today.
        child<QDateEdit>(w, u"dtSp"_s)->setDate(kToday.addDays(-1));
        tick(w, u"Барс"_s);
        tick(w, u"Молодняк"_s);
        child<QPushButton>(w, u"Button3"_s)->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(farm.value(u"select DT_SPIS from PASPORTA where ID = ?"_s, {f.buck}).toDate(),
                 kToday.addDays(-1));
        // Writing off the group must bring the sum of its MOLODYE counts to 0.
        QCOMPARE(count(farm, u"select sum(KOL) from MOLODYE where OWN = ?"_s, {f.group}), 0);
    }

    void failedWriteOffStaysOpenWithItsTicks()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const Farm f = buildFarm(farm);
        WriteOffWindow w(farm.dm());
        tick(w, u"Барс"_s);
        tick(w, u"Молодняк"_s);
        // Someone else wrote the buck off meanwhile.
        farm.exec(u"update PASPORTA set DT_SPIS = ?, ID_PR_SPIS = ? where ID = ?"_s,
                  {kToday, f.reason, f.buck});
        child<QPushButton>(w, u"Button3"_s)->click();
        QCOMPARE(prompt.lastText(), u"Списание не выполнено.\nЖивотное «Барс» уже списано."_s);
        QVERIFY(w.result() != QDialog::Accepted);
        // The group ticked alongside the buck gets no FLAG 3 row either. Its tick in row 1 is
        // still set, so the user can retry without ticking again.
        QCOMPARE(count(farm, u"select count(*) from MOLODYE where FLAG = 3"_s), 0);
        QCOMPARE(model(w, u"DBGridEh1"_s)->index(1, 7).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
    }

    void archiveUndoesWithinItsDays()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const Farm f = buildFarm(farm);
        // The undo limit of 7 days also sets the archive's starting date: today − 7. From that
        // date only the buck (2 days ago) is listed, not Ночка (20 days ago).
        farm.dm().options().maxDayAfterSpis = 7;
        farm.exec(u"update PASPORTA set DT_SPIS = ?, ID_PR_SPIS = ? where ID = ?"_s,
                  {kToday.addDays(-2), f.reason, f.buck});
        farm.exec(u"update PASPORTA set DT_SPIS = ?, ID_PR_SPIS = ? where ID = ?"_s,
                  {kToday.addDays(-20), f.reason, f.young});
        WriteOffArchiveWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"ArchSpis"_s);
        QCOMPARE(w.windowTitle(), u"Архив списаний"_s);
        QCOMPARE(child<QDateEdit>(w, u"dtSpis"_s)->date(), kToday.addDays(-7));
        QVERIFY(!child<QPushButton>(w, u"btReportHerd"_s)->isHidden());
        QVERIFY(!child<QPushButton>(w, u"btReportYoung"_s)->isHidden());
        QCOMPARE(model(w, u"GridPasp"_s)->rowCount(), 1);
        // Only the adults' undo label is enabled; the young-stock and move labels are not.
        QVERIFY(child<QLabel>(w, u"lblUndoAdults"_s)->isEnabled());
        QVERIFY(!child<QLabel>(w, u"lblUndoYoung"_s)->isEnabled());
        QVERIFY(!child<QLabel>(w, u"lblUndoMove"_s)->isEnabled());

        // An older write-off is listed from an earlier date, but cannot be undone any more.
        child<QDateEdit>(w, u"dtSpis"_s)->setDate(kToday.addDays(-30));
        QCOMPARE(model(w, u"GridPasp"_s)->rowCount(), 2);
        QCOMPARE(model(w, u"GridPasp"_s)->index(1, 0).data().toString(), u"Ночка"_s);
        // Her state reads as in the herd list, without the date key it sorts by.
        const QString state = model(w, u"GridPasp"_s)->index(1, 7).data().toString();
        QVERIFY2(state.startsWith(u"Окрол-"_s), qPrintable(state));
        child<QTableView>(w, u"GridPasp"_s)->setCurrentIndex(model(w, u"GridPasp"_s)->index(1, 0));
        // Ночка's write-off is 20 days old, more than 7, so the undo is refused with the limit in
        // the message and nothing changes.
        QTest::mouseClick(child<QLabel>(w, u"lblUndoAdults"_s), Qt::LeftButton);
        QCOMPARE(prompt.lastText(),
                 u"Разрешено отменять списание, которое было не ранее 7 дней от текущей даты"_s);
        QVERIFY(!w.adultsChanged());

        child<QTableView>(w, u"GridPasp"_s)->setCurrentIndex(model(w, u"GridPasp"_s)->index(0, 0));
        // The buck's write-off is 2 days old, within 7. Undoing it clears DT_SPIS and drops him
        // from the list.
        QTest::mouseClick(child<QLabel>(w, u"lblUndoAdults"_s), Qt::LeftButton);
        QVERIFY(w.adultsChanged());
        QCOMPARE(model(w, u"GridPasp"_s)->rowCount(), 1);
        QVERIFY(farm.value(u"select DT_SPIS from PASPORTA where ID = ?"_s, {f.buck}).isNull());
    }

    void archiveKeepsAMoveWhosePassportIsInUse()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const Farm f = buildFarm(farm);
        const int litter =
            farm.value(u"select ID_OPER from MOLODYE where ID = ?"_s, {f.group}).toInt();
        // A kit of Ночка and Барс with its own passport, which the MOLODYE row below takes out of
        // the group.
        const int kept = b.animal({.name = u"Кроха-1"_s, .motherId = f.young, .fatherId = f.buck});
        // Reads the next GEN_DICT_ID value through Firebird's one-row RDB$DATABASE table, so the
        // inserted row gets an id from the same generator.
        const int row = farm.value(u"select gen_id(GEN_DICT_ID, 1) from RDB$DATABASE"_s).toInt();
        farm.exec(u"insert into MOLODYE (ID, DT, ID_OPER, ID_PASP, OWN, KOL, FLAG) "
                  "values (?, ?, ?, ?, ?, -1, 2)"_s,
                  {row, kToday.addDays(-1), litter, kept, f.group});
        // A mating recorded today for the moved kit. Because of it, undoing the move must be
        // refused, the message must name the mating, and her passport must remain.
        b.mating(kept, f.buck, kToday);
        WriteOffArchiveWindow w(farm.dm());
        QCOMPARE(model(w, u"GridPerevod"_s)->rowCount(), 1);
        QCOMPARE(model(w, u"GridPerevod"_s)->index(0, 2).data().toString(), u"Кроха-1"_s);
        // Column 3 shows the mother's and father's names joined by " / ".
        QCOMPARE(model(w, u"GridPerevod"_s)->index(0, 3).data().toString(), u"Ночка / Барс"_s);
        QTest::mouseClick(child<QLabel>(w, u"lblUndoMove"_s), Qt::LeftButton);
        QCOMPARE(prompt.lastText(),
                 u"Отменить перевод нельзя: после него у животного записано: вязка."_s);
        QVERIFY(!w.adultsChanged() && !w.youngChanged());
        QCOMPARE(count(farm, u"select count(*) from PASPORTA where ID = ?"_s, {kept}), 1);
    }

    void mainWindowOpensTheWindows_data()
    {
        // Each row gives the object name of the opening action or tool button, and the object name
        // and title the opened window must have.
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("weighing") << u"actVesVakc"_s << u"VesaVakc"_s
                                  << u"Результаты взвешиваний и вакцинаций"_s;
        QTest::newRow("mass") << u"actMassVakc"_s << u"MassVakc"_s
                              << u"Массовая вакцинация, лечение"_s;
        QTest::newRow("write-off") << u"actSpis"_s << u"Spisanie"_s << u"Списание"_s;
        QTest::newRow("archive") << u"btWriteOffArchive"_s << u"ArchSpis"_s << u"Архив списаний"_s;
    }

    void mainWindowOpensTheWindows()
    {
        QFETCH(QString, opener);
        QFETCH(QString, window);
        QFETCH(QString, title);
        TestFarm farm;
        ScriptedPrompt prompt;
        buildFarm(farm);
        MainWindow w(farm.dm(), farm.home().iniPath());
        const auto [name, caption] = openedBy([&] {
            // Opener names are looked up as actions first, falling back to a tool button. A
            // QVERIFY inside the lambda returns only from the lambda.
            if (QAction *action = w.findChild<QAction *>(opener)) {
                QVERIFY(action->isVisible() && action->isEnabled());
                action->trigger();
            } else {
                auto *button = child<QToolButton>(w, opener);
                QVERIFY(!button->isHidden());
                button->click();
            }
        });
        QCOMPARE(name, window);
        QCOMPARE(caption, title);
    }

    void writeOffFromTheMainWindowStartsOnItsAnimal()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const Farm f = buildFarm(farm);
        MainWindow w(farm.dm(), farm.home().iniPath());
        auto *herd = child<QTableView>(w, u"GridP"_s);
        // The cast assumes the herd grid's model is a RowSetModel, so findRow can locate the young
        // doe's row by ID.
        const int row = static_cast<RowSetModel *>(herd->model())->findRow(u"ID"_s, f.young);
        herd->setCurrentIndex(herd->model()->index(row, 1));
        QCOMPARE(w.currentAnimalId(), f.young);
        // Triggering actSpis shows the write-off dialog modally and does not return until it
        // closes. The checks and the click are therefore queued to run from inside the dialog's
        // event loop, once it is the active modal widget.
        QTimer::singleShot(0, [] {
            auto *dialog = static_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *grid = dialog->findChild<QTableView *>(u"DBGridEh1"_s);
            const QModelIndex current = grid->currentIndex();
            QCOMPARE(current.data().toString(), u"Ночка"_s);
            // Ticks column 7 of whichever row the dialog opened on. Button3 then writes it off
            // with the default date and reason, and the write-off goes ahead with no confirmation
            // answer set.
            grid->model()->setData(current.siblingAtColumn(7), Qt::Checked, Qt::CheckStateRole);
            dialog->findChild<QPushButton *>(u"Button3"_s)->click();
        });
        w.findChild<QAction *>(u"actSpis"_s)->trigger();
        QVERIFY(!farm.value(u"select DT_SPIS from PASPORTA where ID = ?"_s, {f.young}).isNull());
        // After the write-off, the main window no longer has the written-off doe as its current
        // animal.
        QVERIFY(w.currentAnimalId() != f.young);
    }
};

} // namespace hutch::test

QTEST_MAIN(hutch::test::TestWriteOffWindows)
#include "test_write_off_windows.moc"
