// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/data_module.h"
#include "core/main_window.h"
#include "farm_builder.h"
#include "herd/arrival_window.h"
#include "herd/passport_window.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"
#include "young/cage_picker_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Reads the query's single value and converts it with QVariant::toInt, so a null value reads as 0;
// the tests rely on that for an arrival link that is absent.
int count(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    return farm.value(sql, params).toInt();
}

/** Fills the open passport of a new animal with a name, the first breed and cage, and saves it. */
void enterAnimal(QDialog *dialog, const QString &name, int *sexShown)
{
    // A failed cast stops only this helper, leaving *sexShown as the caller set it.
    auto *passport = qobject_cast<PassportWindow *>(dialog);
    QVERIFY(passport);
    *sexShown = passport->findChild<QComboBox *>(u"cbPol"_s)->currentIndex();
    passport->findChild<QLineEdit *>(u"edName"_s)->setText(name);
    auto *breed = passport->findChild<QComboBox *>(u"lupPoroda"_s);
    breed->setCurrentIndex(0);
    // The cage picker opens modally from btSelAdr, so its handler has to be queued before the
    // click; it accepts the picker's current cage.
    onNextModal(
        [](QDialog *picker) { QVERIFY(qobject_cast<CagePickerDialog *>(picker)->pickCurrent()); });
    passport->findChild<QPushButton *>(u"btSelAdr"_s)->click();
    QVERIFY(passport->save());
}

} // namespace

class TestArrivalWindow : public QObject
{
    Q_OBJECT

private slots:
    void farmBornAnimalsAreAddedThroughThePassport()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        b.cage(u"7"_s);
        b.animal({.name = u"Альфа"_s});
        // A written-off animal stays out of the list, so Альфа alone is shown.
        b.animal({.name = u"Ушедшая"_s, .writtenOff = QDate(2026, 1, 5), .writeOffReason = 1});
        ArrivalWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"Privoz"_s);
        QCOMPARE(w.windowTitle(), u"Поступления"_s);
        // With the arrival box unchecked, the window lists farm-born animals and keeps the arrival
        // panel disabled.
        QVERIFY(!child<QCheckBox>(w, u"chbPrivoz"_s)->isChecked());
        QVERIFY(!child<QGroupBox>(w, u"pnlPrivoz"_s)->isEnabled());
        QCOMPARE(columnTexts(child<QTableView>(w, u"DBGridEh1"_s)), (QStringList{u"Альфа"_s}));
        QVERIFY(child<QPushButton>(w, u"btPasp"_s)->isEnabled());

        int sex = -1;
        // btn2 opens a new passport modally; enterAnimal runs inside that exec and reports the
        // preselected sex, expected to be 0.
        onNextModal([&sex](QDialog *d) { enterAnimal(d, u"Буян"_s, &sex); });
        child<QPushButton>(w, u"btn2"_s)->click();
        QCOMPARE(sex, 0);
        QCOMPARE(columnTexts(child<QTableView>(w, u"DBGridEh1"_s)),
                 (QStringList{u"Альфа"_s, u"Буян"_s}));
        // The new animal becomes the current row: row 1, after Альфа.
        QCOMPARE(child<QTableView>(w, u"DBGridEh1"_s)->currentIndex().row(), 1);
        // A farm-born animal gets no arrival link and keeps the sex 0 the passport preselected.
        QCOMPARE(count(farm, u"select ID_PRIVOZ from PASPORTA where IMYA = 'Буян'"_s), 0);
        QCOMPARE(count(farm, u"select POL from PASPORTA where IMYA = 'Буян'"_s), 0);

        onNextModal([&sex](QDialog *d) { enterAnimal(d, u"Пушок"_s, &sex); });
        // btn4 opens a passport whose sex box shows no choice (index -1), yet the animal is saved
        // with POL 2.
        child<QPushButton>(w, u"btn4"_s)->click();
        QCOMPARE(sex, -1);
        QCOMPARE(count(farm, u"select POL from PASPORTA where IMYA = 'Пушок'"_s), 2);
        // Enter on a listed animal opens its passport.
        QString opened;
        onNextModal([&opened](QDialog *d) {
            opened = d->findChild<QLineEdit *>(u"edName"_s)->text();
            d->reject();
        });
        auto *grid = child<QTableView>(w, u"DBGridEh1"_s);
        selectRow(grid, 0);
        // Return on the grid opens the passport of the current row; the handler reads the name and
        // rejects, so nothing is saved.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(opened, u"Альфа"_s);
        // After the additions above, the data module reports the herd as changed.
        QVERIFY(farm.dm().herdChanged());
    }

    void arrivalsAreRecordedAndCorrected()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        b.cage(u"7"_s);
        // Messages the window shows are caught here and read back through lastText.
        ScriptedPrompt prompt;
        ArrivalWindow w(farm.dm());
        auto *box = child<QCheckBox>(w, u"chbPrivoz"_s);
        // Checking the box switches to arrivals: the arrival panel enables, but adding animals and
        // editing stay disabled until an arrival exists.
        box->setChecked(true);
        // No arrival yet: nothing can be added.
        QVERIFY(child<QGroupBox>(w, u"pnlPrivoz"_s)->isEnabled());
        QVERIFY(!child<QGroupBox>(w, u"gbAdd"_s)->isEnabled());
        QVERIFY(!child<QPushButton>(w, u"btnEdit"_s)->isEnabled());
        QCOMPARE(child<QDateEdit>(w, u"DT"_s)->date(), QDate::currentDate());
        QCOMPARE(child<QComboBox>(w, u"lupFrom"_s)->currentIndex(), 0);
        QVERIFY(columnTexts(child<QTableView>(w, u"DBGridEh1"_s)).isEmpty());

        auto *date = child<QDateEdit>(w, u"DT"_s);
        // Delete in the date field leaves the entry incomplete, so btnAdd is refused with the
        // date-and-source message and no PRIVOZ row is written.
        QTest::keyClick(date, Qt::Key_Delete);
        child<QPushButton>(w, u"btnAdd"_s)->click();
        QCOMPARE(prompt.lastText(), u"Укажите дату и откуда привоз!"_s);
        QCOMPARE(count(farm, u"select count(*) from PRIVOZ"_s), 0);

        date->setDate(QDate(2026, 2, 1));
        // 31 characters, one more than the 30 the document-number field holds, so adding is
        // refused before any insert.
        child<QLineEdit>(w, u"edDoc"_s)->setText(QString(31, u'7'));
        child<QPushButton>(w, u"btnAdd"_s)->click();
        QVERIFY(prompt.lastText().startsWith(u"Поле «№ док-та» вмещает не больше 30 знаков"_s));
        QCOMPARE(count(farm, u"select count(*) from PRIVOZ"_s), 0);
        // A number sign and single quotes, to show that the document number is stored exactly as
        // typed.
        child<QLineEdit>(w, u"edDoc"_s)->setText(u"№ 5 'Заря'"_s);
        child<QPushButton>(w, u"btnAdd"_s)->click();
        QCOMPARE(farm.value(u"select NOMER_DOK from PRIVOZ"_s).toString(), u"№ 5 'Заря'"_s);
        QVERIFY(child<QGroupBox>(w, u"gbAdd"_s)->isEnabled());
        // The arrival list shows its date in day.month.year form.
        QCOMPARE(columnTexts(child<QTableView>(w, u"DBGrid1"_s)), (QStringList{u"01.02.2026"_s}));

        int sex = -1;
        onNextModal([&sex](QDialog *d) {
            // The passport opened from btn3 begins its arrival label with that arrival's date.
            QCOMPARE(d->findChild<QLabel *>(u"lbPrivoz"_s)->text().left(12), u"01.02.2026, "_s);
            enterAnimal(d, u"Ночка"_s, &sex);
        });
        child<QPushButton>(w, u"btn3"_s)->click();
        // btn3 preselects sex 1, and the saved animal is linked to the one arrival, whose ID
        // equals its ID_PRIVOZ.
        QCOMPARE(sex, 1);
        const int arrival = count(farm, u"select ID from PRIVOZ"_s);
        QCOMPARE(count(farm, u"select ID_PRIVOZ from PASPORTA"_s), arrival);
        QCOMPARE(columnTexts(child<QTableView>(w, u"DBGridEh1"_s)), (QStringList{u"Ночка"_s}));

        // Back to the farm-born animals and again to the arrival: its own date shows,
        // so a correction pressed at once changes nothing.
        box->setChecked(false);
        // Unchecked, the list holds farm-born animals only, and there are none.
        QVERIFY(columnTexts(child<QTableView>(w, u"DBGridEh1"_s)).isEmpty());
        box->setChecked(true);
        QCOMPARE(date->date(), QDate(2026, 2, 1));
        // The first edit keeps the shown date, so DT remains 1 February; the second, after the
        // date is changed, stores 3 February and leaves the document number as it was.
        child<QPushButton>(w, u"btnEdit"_s)->click();
        QCOMPARE(farm.value(u"select DT from PRIVOZ"_s).toDate(), QDate(2026, 2, 1));
        date->setDate(QDate(2026, 2, 3));
        child<QPushButton>(w, u"btnEdit"_s)->click();
        QCOMPARE(farm.value(u"select DT from PRIVOZ"_s).toDate(), QDate(2026, 2, 3));
        QCOMPARE(farm.value(u"select NOMER_DOK from PRIVOZ"_s).toString(), u"№ 5 'Заря'"_s);
    }

    void deleteOnlyWhatNothingLeansOn()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int mother = b.animal({.name = u"Альфа"_s});
        b.animal({.name = u"Бета"_s, .motherId = mother});
        const int buck = b.animal({.name = u"Вега"_s, .sex = 0});
        b.mating(b.animal({.name = u"Гамма"_s}), buck, QDate(2026, 1, 1));
        ScriptedPrompt prompt;
        ArrivalWindow w(farm.dm());
        auto *grid = child<QTableView>(w, u"DBGridEh1"_s);
        // The list reads Альфа, Бета, Вега, Гамма, so rows 0 and 2 are Бета's mother and the buck
        // in a mating; each delete is refused.
        for (int row : {0, 2}) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            child<QPushButton>(w, u"btDelKrol"_s)->click();
            QCOMPARE(prompt.lastText(), u"Удалять нельзя! Используется."_s);
        }
        QCOMPARE(count(farm, u"select count(*) from PASPORTA"_s), 4);

        grid->setCurrentIndex(grid->model()->index(1, 0));
        // The first confirmation is answered no and nothing is removed; the second is answered yes
        // and Бета goes.
        prompt.answerConfirm(false);
        child<QPushButton>(w, u"btDelKrol"_s)->click();
        QCOMPARE(prompt.lastText(), u"Вы действительно хотите удалить Бета"_s);
        QCOMPARE(count(farm, u"select count(*) from PASPORTA"_s), 4);
        prompt.answerConfirm(true);
        child<QPushButton>(w, u"btDelKrol"_s)->click();
        // The three remaining animals keep their order.
        QCOMPARE(columnTexts(child<QTableView>(w, u"DBGridEh1"_s)),
                 (QStringList{u"Альфа"_s, u"Вега"_s, u"Гамма"_s}));
        QVERIFY(farm.dm().herdChanged());
    }

    void quickSearchAndItsHint()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        for (const QString &name : {u"Альфа"_s, u"Бета"_s, u"Вега"_s})
            b.animal({.name = name});
        ArrivalWindow w(farm.dm());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *grid = child<QTableView>(w, u"DBGridEh1"_s);
        auto *hint = child<QLabel>(w, u"lblHint"_s);
        // The hint stays hidden until the grid has focus; QTRY_VERIFY waits because focus arrives
        // through queued events on the exposed window.
        QVERIFY(!hint->isVisible());
        grid->setFocus();
        QTRY_VERIFY(hint->isVisible());
        QCOMPARE(hint->text(), u"Для быстрого поиска достаточно ввести с клавиатуры несколько "
                               "начальных \nсимволов имени"_s);
        // Typing "Ве" jumps to the first name beginning with those letters: Вега, row 2.
        typeText(grid, u"Ве"_s);
        QCOMPARE(grid->currentIndex().row(), 2);
        w.close();
    }

    void mainWindowOpensArrivalsAndPassports()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int doe = b.animal(
            {.name = u"Ночка"_s, .breedId = b.breed(u"Тестовая"_s), .cageId = b.cage(u"7"_s)});
        ScriptedPrompt prompt;
        MainWindow main(farm.dm(), farm.home().iniPath());
        // actPrivoz is visible and opens the arrivals window modally; the handler reads its object
        // name and closes it.
        QVERIFY(main.action(u"actPrivoz"_s)->isVisible());
        QString opened;
        onNextModal([&opened](QDialog *d) {
            opened = d->objectName();
            d->reject();
        });
        main.action(u"actPrivoz"_s)->trigger();
        QCOMPARE(opened, u"Privoz"_s);

        // The herd's only animal, the doe, is current, so actPassport opens her passport; only the
        // code is changed and saved.
        QCOMPARE(main.currentAnimalId(), doe);
        onNextModal([](QDialog *d) {
            QCOMPARE(d->objectName(), u"Pasport"_s);
            QCOMPARE(d->findChild<QComboBox *>(u"cbPol"_s)->currentText(), u"Самка"_s);
            d->findChild<QLineEdit *>(u"edCode"_s)->setText(u"К-9"_s);
            QVERIFY(qobject_cast<PassportWindow *>(d)->save());
        });
        main.action(u"actPassport"_s)->trigger();
        QCOMPARE(farm.value(u"select CODE from PASPORTA"_s).toString(), u"К-9"_s);
        // Saving the passport keeps the doe current and leaves herdChanged false.
        QCOMPARE(main.currentAnimalId(), doe);
        QVERIFY(!farm.dm().herdChanged());
    }
};

QTEST_MAIN(TestArrivalWindow)
#include "test_arrival_window.moc"
