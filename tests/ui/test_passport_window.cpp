// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/data_module.h"
#include "farm_builder.h"
#include "herd/grading_dialog.h"
#include "herd/kindling_window.h"
#include "herd/passport.h"
#include "herd/passport_window.h"
#include "reference/names_window.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"
#include "young/cage_picker_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

/** Picks a cage by its row in the cage picker. */
void pickCage(PassportWindow &w, int row)
{
    // The handler is armed before the click below so that it is in place when the picker opens. It
    // selects the given row and requires pickCurrent to succeed.
    onNextModal([row](QDialog *dialog) {
        auto *picker = qobject_cast<CagePickerDialog *>(dialog);
        QVERIFY(picker);
        selectRow(picker->findChild<QTableView *>(u"DBGridEh1"_s), row);
        QVERIFY(picker->pickCurrent());
    });
    child<QPushButton>(w, u"btSelAdr"_s)->click();
}

// count returns the first column of the first row as an int. It is used for ids as well as for
// counts, and gives 0 when the value is null.
int count(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    return farm.value(sql, params).toInt();
}

/** A new doe typed into the window: name, breed and the first cage. */
void typeNewDoe(PassportWindow &w, const QString &breed)
{
    // setArrival(0) and loadPassport(0) start an unsaved passport, and setSex(1) makes it a doe.
    // In the tests that use this helper only cage "7" exists, so row 0 of the picker is that cage.
    w.setArrival(0);
    w.loadPassport(0);
    w.setSex(1);
    typeText(child<QLineEdit>(w, u"edName"_s), u"Ночка"_s);
    chooseItem(child<QComboBox>(w, u"lupPoroda"_s), breed);
    pickCage(w, 0);
}

} // namespace

class TestPassportWindow : public QObject
{
    Q_OBJECT

private slots:
    void newDoeIsEnteredGradedAndSaved()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int breed = b.breed(u"Тестовая"_s);
        const int cage = b.cage(u"7"_s);
        PassportWindow w(farm.dm());
        // The print button is present but disabled while the passport has never been saved.
        QCOMPARE(w.windowTitle(), u"Паспорт животного"_s);
        // A passport not yet saved has no certificate to print.
        QVERIFY(child<QPushButton>(w, u"PlSv"_s)->isVisibleTo(&w));
        QVERIFY(!child<QPushButton>(w, u"PlSv"_s)->isEnabled());
        // After typing, tabs 2 to 4 show for a doe and tab 1 stays hidden, which is the reverse of
        // what sexChanges expects after switching to "Самец".
        typeNewDoe(w, u"Тестовая"_s);
        auto *tabs = child<QTabWidget>(w, u"PageControl1"_s);
        QVERIFY(tabs->isTabVisible(2) && tabs->isTabVisible(3) && tabs->isTabVisible(4));
        QVERIFY(!tabs->isTabVisible(1));
        QCOMPARE(comboItems(child<QComboBox>(w, u"lupStatus"_s)),
                 (QStringList{u"Выбраковка"_s, u"Основная"_s, u"Проверяемая"_s, u"Ремонтная"_s}));
        // A new passport opens with CheckBox4 already ticked. For a loaded passport, ticking it is
        // what unlocks the name and parent fields.
        QVERIFY(child<QCheckBox>(w, u"CheckBox4"_s)->isChecked());
        // edAdres shows the number of the cage picked at row 0, and lbImya follows the typed name.
        QCOMPARE(child<QLineEdit>(w, u"edAdres"_s)->text(), u"7"_s);
        QCOMPARE(child<QLabel>(w, u"lbImya"_s)->text(), u"Ночка"_s);
        chooseItem(child<QComboBox>(w, u"lupStatus"_s), u"Ремонтная"_s);
        // The apostrophe in the code must reach the database unchanged, which the CODE check below
        // confirms.
        typeText(child<QLineEdit>(w, u"edCode"_s), u"К'7"_s);
        child<QPlainTextEdit>(w, u"mmZametki"_s)->setPlainText(u"Мать — «Ласка»"_s);
        child<QRadioButton>(w, u"rbRealiz3"_s)->click();

        // The grading dialog gets "Э" in cbVes and "II" in cbOkras. The two combos left untouched
        // are stored as "Нет", so BONITIROVKA reads "Э,Нет,Нет,II".
        onNextModal([](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), u"Бонитировка"_s);
            QCOMPARE(dialog->findChild<QLabel *>(u"lbImya"_s)->text(), u"Ночка"_s);
            dialog->findChild<QComboBox *>(u"cbVes"_s)->setCurrentText(u"Э"_s);
            dialog->findChild<QComboBox *>(u"cbOkras"_s)->setCurrentText(u"II"_s);
            dialog->findChild<QPushButton *>(u"btOk"_s)->click();
        });
        child<QPushButton>(w, u"btBonit"_s)->click();
        QCOMPARE(child<QLabel>(w, u"lbBonVes"_s)->text(), u"Э"_s);

        // BitBtn1 saves and accepts the dialog. Only then does passportId become the new row's id.
        child<QPushButton>(w, u"BitBtn1"_s)->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const int id = w.passportId();
        QVERIFY(id > 0);
        const QString row = u"select %1 from PASPORTA where ID = ?"_s;
        QCOMPARE(farm.value(row.arg(u"IMYA"_s), {id}).toString(), u"Ночка"_s);
        QCOMPARE(farm.value(row.arg(u"CODE"_s), {id}).toString(), u"К'7"_s);
        QCOMPARE(farm.value(row.arg(u"BONITIROVKA"_s), {id}).toString(), u"Э,Нет,Нет,II"_s);
        // FLAG 4 is what the database holds after rbRealiz3 was clicked.
        QCOMPARE(farm.value(row.arg(u"FLAG"_s), {id}).toInt(), 4);
        QCOMPARE(farm.value(row.arg(u"ID_PORODA"_s), {id}).toInt(), breed);
        QCOMPARE(farm.value(row.arg(u"ID_KLETKI"_s), {id}).toInt(), cage);
        // ID_PRIVOZ is 0 because of setArrival(0) in typeNewDoe.
        QCOMPARE(farm.value(row.arg(u"ID_PRIVOZ"_s), {id}).toInt(), 0);
        QCOMPARE(farm.value(row.arg(u"ZAMETKI"_s), {id}).toString(), u"Мать — «Ласка»"_s);
        QVERIFY(!farm.value(row.arg(u"ID_STATUS"_s), {id}).isNull());
        // A successful save sets herdChanged on the data module. The failed-save test expects it
        // to stay false.
        QVERIFY(farm.dm().herdChanged());
    }

    // Each fault carries a substring that must appear in the prompt's last text.
    // kPassportIncomplete comes from the passport header.
    void failedSaveKeepsTheWindowAndEverythingTyped_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no breed") << u"breed"_s << kPassportIncomplete;
        QTest::newRow("emoji in the notes") << u"emoji"_s << u"Поле «Заметки» содержит"_s;
        QTest::newRow("notes too long") << u"long"_s << u"Поле «Заметки» вмещает"_s;
        QTest::newRow("the database refuses")
            << u"database"_s << u"Паспорт не сохранён.\nВведённое не допускается"_s;
    }

    void failedSaveKeepsTheWindowAndEverythingTyped()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TestFarm farm;
        FarmBuilder b(farm);
        b.breed(u"Тестовая"_s);
        b.cage(u"7"_s);
        // The check constraint is added only for the database fault. The default notes below are
        // exactly the word it forbids, so only that row trips it. The breed row keeps the word but
        // has no constraint.
        if (fault == u"database")
            farm.exec(u"alter table PASPORTA add constraint HB_TEST_NOTES "
                      "check (ZAMETKI is null or ZAMETKI <> 'нельзя')"_s);
        ScriptedPrompt prompt;
        PassportWindow w(farm.dm());
        w.show();
        typeNewDoe(w, u"Тестовая"_s);
        QString notes = u"нельзя"_s;
        if (fault == u"breed")
            child<QToolButton>(w, u"btClearPoroda"_s)->click();
        else if (fault == u"emoji")
            notes = u"тихая 🐇"_s;
        else if (fault == u"long")
            notes = QString(501, u'ж');
        child<QPlainTextEdit>(w, u"mmZametki"_s)->setPlainText(notes);

        // save() returns false and shows the message. QVERIFY2 prints the actual text when the
        // substring is missing.
        QVERIFY(!w.save());
        QVERIFY2(prompt.lastText().contains(message), qPrintable(prompt.lastText()));
        QVERIFY(w.isVisible());
        QVERIFY(w.result() != QDialog::Accepted);
        // Nothing is written on failure: no passport row, no new name in IMENA, herdChanged still
        // false. Everything typed stays in the window.
        QCOMPARE(w.passportId(), 0);
        QCOMPARE(child<QLineEdit>(w, u"edName"_s)->text(), u"Ночка"_s);
        QCOMPARE(child<QPlainTextEdit>(w, u"mmZametki"_s)->toPlainText(), notes);
        QCOMPARE(count(farm, u"select count(*) from PASPORTA"_s), 0);
        QCOMPARE(count(farm, u"select count(*) from IMENA where IMYA = 'Ночка'"_s), 0);
        QVERIFY(!farm.dm().herdChanged());
        w.close();
    }

    // The doe's family is Мать and Отец as parents, Сын and Дочь as children, and Внучка as the
    // son's daughter. Descendants and the doe herself must never be offered as her parents.
    void parentsLeaveOutDescendantsAndSuggestTheBreed()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int alpha = b.breed(u"Альфа"_s);
        const int beta = b.breed(u"Бета"_s);
        const int hybrid = b.breed(u"Гибрид мясной"_s);
        const int cage = b.cage(u"7"_s);
        const int mother = b.animal({.name = u"Мать"_s, .breedId = alpha});
        const int father = b.animal({.name = u"Отец"_s, .sex = 0, .breedId = alpha});
        const int other = b.animal({.name = u"Соседка"_s, .breedId = beta});
        const int doe = b.animal({.name = u"Ночка"_s,
                                  .breedId = alpha,
                                  .cageId = cage,
                                  .motherId = mother,
                                  .fatherId = father});
        const int son = b.animal({.name = u"Сын"_s, .sex = 0, .motherId = doe});
        b.animal({.name = u"Дочь"_s, .motherId = doe});
        b.animal({.name = u"Внучка"_s, .fatherId = son});

        PassportWindow w(farm.dm());
        w.setSex(1);
        w.setArrival(0);
        QVERIFY(w.loadPassport(doe));
        QCOMPARE(child<QLabel>(w, u"lbMat"_s)->text(), u"Мать"_s);
        auto *edit = child<QCheckBox>(w, u"CheckBox4"_s);
        // A loaded passport opens locked: CheckBox4 is unticked and both the name and gbParents
        // are disabled.
        QVERIFY(!edit->isChecked());
        QVERIFY(!child<QLineEdit>(w, u"edName"_s)->isEnabled());
        QVERIFY(!child<QWidget>(w, u"gbParents"_s)->isEnabled());

        edit->setChecked(true);
        auto *lupM = child<QComboBox>(w, u"lupM"_s);
        auto *lupF = child<QComboBox>(w, u"lupF"_s);
        auto *lupPoroda = child<QComboBox>(w, u"lupPoroda"_s);
        QVERIFY(child<QLineEdit>(w, u"edName"_s)->isEnabled());
        // Дочь, Внучка and Ночка herself are missing from the mothers, and Сын from the fathers.
        // Only Мать and the unrelated Соседка remain.
        QCOMPARE(comboItems(lupM), (QStringList{u"Мать"_s, u"Соседка"_s}));
        QCOMPARE(comboItems(lupF), (QStringList{u"Отец"_s}));
        QCOMPARE(lupM->currentText(), u"Мать"_s);
        QCOMPARE(lupF->currentText(), u"Отец"_s);

        // Equal parents' breeds come back at once when the breed is cleared.
        child<QToolButton>(w, u"btClearPoroda"_s)->click();
        QCOMPARE(lupPoroda->currentText(), u"Альфа"_s);

        // Switching the mother to Соседка (Бета) updates lbMat but leaves the chosen breed alone.
        chooseItem(lupM, u"Соседка"_s);
        QCOMPARE(child<QLabel>(w, u"lbMat"_s)->text(), u"Соседка"_s);
        QCOMPARE(lupPoroda->currentText(), u"Альфа"_s); // a chosen breed stays
        // Now the parents' breeds differ, so clearing leaves no breed and the full list is
        // offered.
        child<QToolButton>(w, u"btClearPoroda"_s)->click();
        QCOMPARE(lupPoroda->currentIndex(), -1);
        QCOMPARE(comboItems(lupPoroda), (QStringList{u"Альфа"_s, u"Бета"_s, u"Гибрид мясной"_s}));
        chooseItem(lupPoroda, u"Гибрид мясной"_s);
        QVERIFY(w.save());
        // Only the mother and the breed change. The father stays Отец.
        QCOMPARE(count(farm, u"select ID_M from PASPORTA where ID = ?"_s, {doe}), other);
        QCOMPARE(count(farm, u"select ID_F from PASPORTA where ID = ?"_s, {doe}), father);
        QCOMPARE(count(farm, u"select ID_PORODA from PASPORTA where ID = ?"_s, {doe}), hybrid);
        // No cage change: no new history row beyond the one written at opening.
        QCOMPARE(count(farm, u"select count(*) from TRANS_HISTORY where ID_PASP = ?"_s, {doe}), 1);
    }

    // The doe is born 200 days ago. Мать was born 400 days before her and written off 10 days ago,
    // Старшая was born 300 days before her, and Младшая 30 days after her.
    void parentsThatLeftStayShownAndYoungerOnesAreNotOffered()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const QDate born = QDate::currentDate().addDays(-200);
        const int mother = b.animal({.name = u"Мать"_s,
                                     .born = born.addDays(-400),
                                     .writtenOff = QDate::currentDate().addDays(-10),
                                     .writeOffReason = 1});
        b.animal({.name = u"Старшая"_s, .born = born.addDays(-300)});
        b.animal({.name = u"Младшая"_s, .born = born.addDays(30)});
        const int doe = b.animal({.name = u"Ночка"_s, .born = born, .motherId = mother});

        PassportWindow w(farm.dm());
        w.setSex(1);
        w.setArrival(0);
        QVERIFY(w.loadPassport(doe));
        child<QCheckBox>(w, u"CheckBox4"_s)->setChecked(true);
        auto *lupM = child<QComboBox>(w, u"lupM"_s);
        // The written-off mother is still listed, and Младшая, being younger than the doe, is not.
        QCOMPARE(comboItems(lupM), (QStringList{u"Мать"_s, u"Старшая"_s}));
        QCOMPARE(lupM->currentText(), u"Мать"_s);
        // An earlier birth date leaves out who would be younger than her, but not her mother.
        chooseItem(lupM, u"Старшая"_s);
        // Moving the birth date back 350 days makes Старшая 50 days younger than the doe, so she
        // drops out and the selection clears. Мать, 50 days older, stays.
        child<QDateEdit>(w, u"dtBDay"_s)->setDate(born.addDays(-350));
        QCOMPARE(comboItems(lupM), (QStringList{u"Мать"_s}));
        QCOMPARE(lupM->currentIndex(), -1);
        QVERIFY(child<QLabel>(w, u"lbMat"_s)->text().isEmpty());
    }

    // The first window sits in its own block so it is destroyed before the second one opens over
    // the same farm.
    void sexChanges()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int doeStatus = b.status(u"Молодая"_s, 1);
        const int mated = b.animal({.name = u"Ночка"_s});
        b.mating(mated, 0, QDate(2026, 1, 1));
        const int young = b.animal({.name = u"Пушинка"_s, .statusId = doeStatus});
        ScriptedPrompt prompt;
        {
            PassportWindow w(farm.dm());
            w.setSex(1);
            QVERIFY(w.loadPassport(mated));
            auto *cbPol = child<QComboBox>(w, u"cbPol"_s);
            chooseItem(cbPol, u"Самец"_s);
            // A doe with a mating cannot become a buck. The prompt shows kSexLocked, the combo
            // returns to "Самка" and the doe tab stays.
            QCOMPARE(prompt.lastText(), kSexLocked);
            QCOMPARE(cbPol->currentText(), u"Самка"_s);
            QVERIFY(child<QTabWidget>(w, u"PageControl1"_s)->isTabVisible(2));
        }
        // Clearing the recorded prompts lets the later check see only what the second window
        // shows.
        prompt.clear();
        PassportWindow w(farm.dm());
        w.setSex(1);
        QVERIFY(w.loadPassport(young));
        auto *lupStatus = child<QComboBox>(w, u"lupStatus"_s);
        QCOMPARE(lupStatus->currentText(), u"Молодая"_s);
        // The young doe has no mating, so switching her sex gives no prompt. Her doe status is
        // cleared and no longer offered, and the tabs switch to tab 1.
        chooseItem(child<QComboBox>(w, u"cbPol"_s), u"Самец"_s);
        QVERIFY(prompt.texts().isEmpty());
        QCOMPARE(lupStatus->currentIndex(), -1);
        QVERIFY(!comboItems(lupStatus).contains(u"Молодая"_s));
        auto *tabs = child<QTabWidget>(w, u"PageControl1"_s);
        QVERIFY(tabs->isTabVisible(1) && !tabs->isTabVisible(2));
    }

    void nameFromTheListGetsItsNumber()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        b.breed(u"Тестовая"_s);
        b.cage(u"7"_s);
        PassportWindow w(farm.dm());
        w.setArrival(0);
        w.loadPassport(0);
        w.setSex(0);
        // The names list holds Барон, Буян and Гром. Row 2 picks Гром, and the name is filled in
        // as "Гром-1".
        onNextModal([](QDialog *dialog) {
            auto *names = qobject_cast<NamesWindow *>(dialog);
            QVERIFY(names);
            QTableView *list = names->findChild<QTableView *>(u"DBGrid1"_s);
            QCOMPARE(columnTexts(list), (QStringList{u"Барон"_s, u"Буян"_s, u"Гром"_s}));
            selectRow(list, 2);
            names->pickCurrent();
        });
        child<QToolButton>(w, u"btImena"_s)->click();
        QCOMPARE(child<QLineEdit>(w, u"edName"_s)->text(), u"Гром-1"_s);
        chooseItem(child<QComboBox>(w, u"lupPoroda"_s), u"Тестовая"_s);
        pickCage(w, 0);
        QVERIFY(w.save());
        // After saving, TEK_IND for Гром reads 2, and the buck is stored with POL 0.
        QCOMPARE(count(farm, u"select TEK_IND from IMENA where IMYA = 'Гром'"_s), 2);
        QCOMPARE(count(farm, u"select POL from PASPORTA"_s), 0);
    }

    void historyStartsWhenFirstOpened()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int cage = b.cage(u"7"_s);
        const int doe = b.animal({.name = u"Ночка"_s, .cageId = cage, .code = u"К1"_s});
        {
            // The first open of a passport with a cage writes its first history row. btHistory
            // stays disabled during that open.
            PassportWindow w(farm.dm());
            w.setSex(1);
            QVERIFY(w.loadPassport(doe));
            QVERIFY(!child<QPushButton>(w, u"btHistory"_s)->isEnabled());
            QCOMPARE(child<QLineEdit>(w, u"edAdres"_s)->text(), u"7"_s);
        }
        QCOMPARE(count(farm, u"select ID_KLETKA from TRANS_HISTORY where ID_PASP = ?"_s, {doe}),
                 cage);
        // On the second open the history row exists, so btHistory is enabled. Opening it writes
        // nothing more, and the total stays 1.
        PassportWindow w(farm.dm());
        w.setSex(1);
        QVERIFY(w.loadPassport(doe));
        auto *history = child<QPushButton>(w, u"btHistory"_s);
        QVERIFY(history->isEnabled());
        QString heading;
        onNextModal([&heading](QDialog *dialog) {
            // The history dialog's heading is the name followed by the code in brackets.
            heading = dialog->findChild<QLabel *>(u"pnlHeading"_s)->text();
            dialog->reject();
        });
        history->click();
        QCOMPARE(heading, u"Ночка (К1)"_s);
        QCOMPARE(count(farm, u"select count(*) from TRANS_HISTORY"_s), 1);
    }

    void gradingDialogStartsOnTheCurrentGrades()
    {
        // Parsing "I,5,Э" gives four slots: "I", then "Нет" where "5" stood, then "Э", then "Нет"
        // for the missing fourth. Changing cbOkras changes the last slot only.
        GradingDialog dialog(u"Ночка"_s, Grading::parse(u"I,5,Э"_s));
        QCOMPARE(dialog.objectName(), u"Bonitirovka"_s);
        QCOMPARE(dialog.grading().text(), u"I,Нет,Э,Нет"_s);
        dialog.findChild<QComboBox *>(u"cbOkras"_s)->setCurrentText(u"III"_s);
        QCOMPARE(dialog.grading().text(), u"I,Нет,Э,III"_s);
        QCOMPARE(dialog.findChild<QComboBox *>(u"cbVes"_s)->count(), 5);
    }

    void breedingTabsUndoWrongEntries()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const QDate today = QDate::currentDate();
        // There are four matings of the doe: barren (0 kits), old (7 kits), recent (8 kits) and
        // open (not yet kindled). Two of recent's kits are fostered to the nurse's litter.
        const int doe = b.animal({.name = u"Ночка"_s});
        const int buck = b.animal({.name = u"Буян"_s, .sex = 0});
        const int nurse = b.animal({.name = u"Кормилица"_s});
        const int barren = b.mating(doe, 0, today.addDays(-200), today.addDays(-160), 0);
        const int old = b.mating(doe, buck, today.addDays(-120), today.addDays(-90), 7);
        const int recent = b.mating(doe, buck, today.addDays(-40), today.addDays(-10), 8);
        const int open = b.mating(doe, buck, today.addDays(-1));
        const int nursed = b.mating(nurse, 0, today.addDays(-40), today.addDays(-10), 5);
        const int fostering = b.fostering(recent, nursed, 2, today.addDays(-8));
        ScriptedPrompt prompt;
        PassportWindow w(farm.dm());
        w.setSex(1);
        QVERIFY(w.loadPassport(doe));
        // lbKolM adds up the kits born, 7 + 8 = 15. Fostering out does not lower it.
        QCOMPARE(child<QLabel>(w, u"lbKolM"_s)->text(), u"15"_s);

        auto *matings = child<QTableView>(w, u"grdMatings"_s);
        auto *delMating = child<QPushButton>(w, u"btDelSluch"_s);
        auto *delResult = child<QPushButton>(w, u"btDelOkrol"_s);
        QCOMPARE(matings->model()->rowCount(), 4);
        // The rows run newest first: open, recent, old, barren. Only the open mating can be
        // deleted outright. Recent's result is locked while its fostering exists. Old and barren
        // can lose their result.
        const QList<std::tuple<int, bool, bool>> rules{
            {0, true, false}, {1, false, false}, {2, false, true}, {3, false, true}};
        for (const auto &[row, mating, result] : rules) {
            selectRow(matings, row);
            QCOMPARE(delMating->isEnabled(), mating);
            QCOMPARE(delResult->isEnabled(), result);
        }
        // The barren row has column 7 checked and no date in column 1. The old row's column 1 is
        // its mating date plus waitOkrol days.
        QCOMPARE(matings->model()->index(3, 7).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(matings->model()->index(3, 1).data().toString().isEmpty());
        QCOMPARE(matings->model()->index(2, 1).data().toString(),
                 today.addDays(-120 + farm.dm().options().waitOkrol).toString(u"dd.MM.yyyy"_s));

        // A wrong kindling goes, then its mating.
        selectRow(matings, 2);
        delResult->click();
        QVERIFY(farm.value(u"select DT2 from OPER where ID = ?"_s, {old}).isNull());
        // After removing the kindling the selection stays on the same row, and its mating becomes
        // deletable.
        QCOMPARE(matings->currentIndex().row(), 2);
        QVERIFY(delMating->isEnabled());
        delMating->click();
        QCOMPARE(count(farm, u"select count(*) from OPER where ID = ?"_s, {old}), 0);
        QCOMPARE(matings->model()->rowCount(), 3);
        // With old gone, only recent's 8 kits remain counted.
        QCOMPARE(child<QLabel>(w, u"lbKolM"_s)->text(), u"8"_s);

        // The marks of the newest result.
        QVERIFY(child<QWidget>(w, u"pnlMarks"_s)->isEnabled());
        auto *notKuk = child<QDateEdit>(w, u"dtNotKuk"_s);
        // Delete empties the date, so setting it draws "Не указана дата!".
        QTest::keyClick(notKuk, Qt::Key_Delete);
        child<QPushButton>(w, u"btSetNotKuk"_s)->click();
        QCOMPARE(prompt.lastText(), u"Не указана дата!"_s);
        // The kindling day itself (-10) is refused, and the next day (-9) is stored.
        notKuk->setDate(today.addDays(-10));
        child<QPushButton>(w, u"btSetNotKuk"_s)->click();
        QVERIFY(prompt.lastText().startsWith(u"Дата не может быть меньше даты окрола"_s));
        notKuk->setDate(today.addDays(-9));
        child<QPushButton>(w, u"btSetNotKuk"_s)->click();
        QCOMPARE(farm.value(u"select NOTKUK from OPER where ID = ?"_s, {recent}).toDate(),
                 today.addDays(-9));
        child<QPushButton>(w, u"btClearNotKuk"_s)->click();
        QVERIFY(farm.value(u"select NOTKUK from OPER where ID = ?"_s, {recent}).isNull());

        // The kits fostered out of the newest litter come back.
        auto *litters = child<QTableView>(w, u"grdLitters"_s);
        QCOMPARE(litters->model()->rowCount(), 1);
        // Column 3 shows the 2 kits fostered out and column 6 the 6 left of 8. Undoing the
        // fostering clears column 3 and restores 8.
        QCOMPARE(litters->model()->index(0, 3).data().toString(), u"2"_s);
        QCOMPARE(litters->model()->index(0, 6).data().toString(), u"6"_s);
        QCOMPARE(child<QTableView>(w, u"grdFosteredOut"_s)->model()->index(0, 1).data().toString(),
                 u"Кормилица"_s);
        auto *undoOut = child<QPushButton>(w, u"sbPodkid"_s);
        QVERIFY(undoOut->isEnabled());
        // sbPriem stays disabled because no kits were taken in from another litter.
        QVERIFY(!child<QPushButton>(w, u"sbPriem"_s)->isEnabled());
        undoOut->click();
        QCOMPARE(count(farm, u"select count(*) from PODKID where ID = ?"_s, {fostering}), 0);
        QVERIFY(litters->model()->index(0, 3).data().toString().isEmpty());
        QCOMPARE(litters->model()->index(0, 6).data().toString(), u"8"_s);
        QVERIFY(!undoOut->isEnabled());
        // Once untouched, the newest result may go too; the waiting mating stays.
        selectRow(matings, 1);
        QVERIFY(delResult->isEnabled());
        QVERIFY(farm.dm().herdChanged());
        Q_UNUSED(barren);
        Q_UNUSED(open);
    }

    void kindlingWindowCorrectsAResult()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Ночка"_s});
        const int litter = b.mating(doe, 0, QDate(2026, 1, 1), QDate(2026, 2, 1), 8);
        PassportWindow w(farm.dm());
        w.setSex(1);
        QVERIFY(w.loadPassport(doe));
        auto *edit = child<QPushButton>(w, u"btEditOkrol"_s);
        QVERIFY(!edit->isHidden());
        QVERIFY(edit->isEnabled());
        QString caption;
        // The kindling window opens modally on the selected litter. The count of 9 goes through
        // btOkrol, not through the passport's own fields.
        onNextModal([&](QDialog *dialog) {
            auto *kindling = qobject_cast<KindlingWindow *>(dialog);
            QVERIFY(kindling);
            caption = child<QLabel>(*kindling, u"lblName"_s)->text();
            child<QSpinBox>(*kindling, u"nDeti"_s)->setValue(9);
            child<QPushButton>(*kindling, u"btOkrol"_s)->click();
        });
        edit->click();
        QVERIFY2(caption.contains(u"Ночка"_s), qPrintable(caption));
        QCOMPARE(farm.value(u"select DETI from OPER where ID = ?"_s, {litter}).toInt(), 9);
        auto *matings = child<QTableView>(w, u"grdMatings"_s);
        // The grid's current row, column 4, and lbKolM both show the corrected 9 without reopening
        // the passport.
        QCOMPARE(matings->model()->index(matings->currentIndex().row(), 4).data().toString(),
                 u"9"_s);
        QCOMPARE(child<QLabel>(w, u"lbKolM"_s)->text(), u"9"_s);
    }
};

QTEST_MAIN(TestPassportWindow)
#include "test_passport_window.moc"
