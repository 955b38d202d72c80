// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The weighing-and-vaccination window and the mass-vaccination window, driven
// headless through their controls.
#include "farm_builder.h"
#include "scripted_prompt.h"
#include "widget_driver.h"
#include "young/mass_vaccination_window.h"
#include "young/weighing_vaccination_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Read once when the test program starts. Every date the tests build or expect is an offset from
// this day.
const QDate kToday = QDate::currentDate();

// Returns the given role of one cell in the named grid's model, as a string.
QString cell(QWidget &w, const QString &grid, int row, int column, int role = Qt::DisplayRole)
{
    QTableView *view = child<QTableView>(w, grid);
    return view->model()->index(row, column).data(role).toString();
}

int rows(QWidget &w, const QString &grid)
{
    return child<QTableView>(w, grid)->model()->rowCount();
}

// QVERIFY2 fails the test and prints the missing text. setCurrentIndex alone does not emit
// activated, so the signal is emitted by hand to run what the window does on a user's choice.
void choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

/** A doe nursing her own kits and kits fostered in, with a suckling vaccination of both. */
struct Doe
{
    int id = 0;
    int litter = 0;
    int vaccine = 0;
};

// The doe kindled six kits 15 days ago. Ночка kindled eight kits 16 days ago, and two of them were
// fostered to the doe 13 days ago. VAKCINY is emptied, so the only vaccines are "ВГБК", with 21
// days, and "Йод", with none. Each litter then gets a dose dated 10 days ago with the next dose
// due in 11 days, which is 21 days from the dose.
Doe nursingDoe(FarmBuilder &b, TestFarm &farm)
{
    Doe d;
    const int buck = b.animal({.name = u"Барс"_s, .sex = 0});
    d.id = b.animal({.name = u"Зорька"_s, .code = u"К-7"_s});
    const int other = b.animal({.name = u"Ночка"_s});
    d.litter = b.mating(d.id, buck, kToday.addDays(-45), kToday.addDays(-15), 6);
    const int source = b.mating(other, buck, kToday.addDays(-46), kToday.addDays(-16), 8);
    b.fostering(source, d.litter, 2, kToday.addDays(-13));
    farm.exec(u"delete from VAKCINY"_s);
    d.vaccine = b.vaccine(u"ВГБК"_s, 21);
    b.vaccine(u"Йод"_s);
    for (const int litter : {d.litter, source}) {
        const int id = b.vaccination(d.vaccine, kToday.addDays(-10), kToday.addDays(11), d.id);
        // ID_OPER ties each dose to a litter: the doe's own litter and the source litter the
        // fostered kits came from.
        farm.exec(u"update VAKCINACII set ID_OPER = ? where ID = ?"_s, {litter, id});
    }
    return d;
}

// Returns the first column of the query's first row as an int, for counting queries.
int count(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    return farm.value(sql, params).toInt();
}

} // namespace

class TestVaccinationWindows : public QObject
{
    Q_OBJECT

private slots:
    // The doe's window lists the two suckling doses, one for each litter, and shows the kindling
    // column.
    void weighingWindowShowsTheDoesSucklings()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const Doe d = nursingDoe(b, farm);
        WeighingVaccinationWindow w(farm.dm());
        w.initForAnimal(d.id, u"Зорька (К-7)"_s);
        QCOMPARE(w.objectName(), u"VesaVakc"_s);
        QCOMPARE(w.windowTitle(), u"Результаты взвешиваний и вакцинаций"_s);
        QCOMPARE(child<QLabel>(w, u"lbl1"_s)->text(), u"Зорька (К-7)"_s);
        // Label6 shows because remNextVakc is left at its default here. Panel1, the vaccination
        // editor, stays hidden until Add or Edit is pressed.
        QVERIFY(child<QLabel>(w, u"Label6"_s)->isVisibleTo(&w));
        QVERIFY(child<QFrame>(w, u"Panel1"_s)->isHidden());
        QVERIFY(!child<QTableView>(w, u"GridVakc"_s)->isColumnHidden(3));
        QCOMPARE(rows(w, u"GridVakc"_s), 2);
        // The sort makes the check independent of row order. The dd.MM.yyyy date starts with a
        // digit, so it sorts before "не свои".
        QStringList kindlings{cell(w, u"GridVakc"_s, 0, 3), cell(w, u"GridVakc"_s, 1, 3)};
        kindlings.sort();
        QCOMPARE(kindlings,
                 (QStringList{kToday.addDays(-15).toString(u"dd.MM.yyyy"_s), u"не свои"_s}));
        QCOMPARE(child<QTableView>(w, u"GridVakc"_s)
                     ->model()
                     ->index(0, 0)
                     .data(Qt::BackgroundRole)
                     .value<QColor>(),
                 QColor(214, 227, 254));

        // The fostered-in kits' dose can be neither corrected nor deleted.
        QTableView *grid = child<QTableView>(w, u"GridVakc"_s);
        // Edit and Delete are enabled only on the row of the doe's own litter. Both rows show the
        // sucklings box ticked and 21 days, which is the 11 days left plus the 10 days since the
        // dose.
        for (int row = 0; row < 2; ++row) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            const bool own = cell(w, u"GridVakc"_s, row, 3) != u"не свои"_s;
            QCOMPARE(child<QPushButton>(w, u"btVakcEdit"_s)->isEnabled(), own);
            QCOMPARE(child<QPushButton>(w, u"btVakcDel"_s)->isEnabled(), own);
            QVERIFY(child<QCheckBox>(w, u"chbPods"_s)->isChecked());
            QCOMPARE(child<QSpinBox>(w, u"udDays"_s)->value(), 21);
        }
    }

    // A buck with no sucklings has no kindling column. Edit has nothing to act on until a weighing
    // exists.
    void weighingsAreAddedCorrectedAndDeleted()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const int buck = b.animal({.name = u"Барс"_s, .sex = 0});
        WeighingVaccinationWindow w(farm.dm());
        w.initForAnimal(buck, u"Барс"_s);
        QVERIFY(!child<QPushButton>(w, u"btVesEdit"_s)->isEnabled());
        QVERIFY(child<QTableView>(w, u"GridVakc"_s)->isColumnHidden(3));
        auto *date = child<QDateEdit>(w, u"dtVes"_s);
        auto *weight = child<QSpinBox>(w, u"udVes"_s);
        QCOMPARE(weight->minimum(), 100);
        QCOMPARE(weight->maximum(), 20000);
        QCOMPARE(weight->singleStep(), 100);

        // A 2000 g weighing eight days ago and a 2500 g weighing today give the latest row a gain
        // of 2500 − 2000 = 500 g over 8 days. Editing that row to 2700 makes the gain 700.
        date->setDate(kToday.addDays(-8));
        // The weight can be typed as well as stepped.
        child<QLineEdit>(w, u"edVes"_s)->selectAll();
        QTest::keyClicks(child<QLineEdit>(w, u"edVes"_s), u"2000"_s);
        weight->interpretText();
        QCOMPARE(weight->value(), 2000);
        child<QPushButton>(w, u"btVesAdd"_s)->click();
        date->setDate(kToday);
        weight->setValue(2500);
        child<QPushButton>(w, u"btVesAdd"_s)->click();
        QCOMPARE(rows(w, u"DBGridEh1"_s), 2);
        QCOMPARE(cell(w, u"DBGridEh1"_s, 0, 2), u"500"_s);
        QCOMPARE(cell(w, u"DBGridEh1"_s, 0, 3), u"8"_s);
        QCOMPARE(child<QLabel>(w, u"lblGain"_s)->text(), u"500 гр"_s);
        QCOMPARE(child<QLabel>(w, u"lblDays"_s)->text(), u"8 дн"_s);

        weight->setValue(2700);
        child<QPushButton>(w, u"btVesEdit"_s)->click();
        QCOMPARE(cell(w, u"DBGridEh1"_s, 0, 2), u"700"_s);

        // The first Delete is refused, so both rows stay. Only the second Delete, with the default
        // answer, removes one row.
        prompt.answerConfirm(false);
        child<QPushButton>(w, u"btVesDel"_s)->click();
        QCOMPARE(rows(w, u"DBGridEh1"_s), 2);
        QCOMPARE(prompt.shown().last().title, u"ВНИМАНИЕ!!!"_s);
        QCOMPARE(prompt.lastText(), u"Вы действительно хотите удалить?"_s);
        child<QPushButton>(w, u"btVesDel"_s)->click();
        QCOMPARE(rows(w, u"DBGridEh1"_s), 1);
        QVERIFY(w.changed());
    }

    // With remNextVakc on, Label6 is hidden. Saving must also write a journal reminder for the
    // next dose.
    void vaccinationIsAddedForTheSucklings()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const Doe d = nursingDoe(b, farm);
        farm.dm().options().remNextVakc = true;
        WeighingVaccinationWindow w(farm.dm());
        w.initForAnimal(d.id, u"Зорька"_s);
        QVERIFY(!child<QLabel>(w, u"Label6"_s)->isVisibleTo(&w));

        // Add opens Panel1 and disables itself until the entry is saved. The date starts at today
        // and the sucklings box starts unticked but can be ticked.
        child<QPushButton>(w, u"btVakcAdd"_s)->click();
        QVERIFY(child<QFrame>(w, u"Panel1"_s)->isVisibleTo(&w));
        QVERIFY(!child<QPushButton>(w, u"btVakcAdd"_s)->isEnabled());
        QCOMPARE(child<QDateEdit>(w, u"dtVakc"_s)->date(), kToday);
        auto *sucklings = child<QCheckBox>(w, u"chbPods"_s);
        QVERIFY(!sucklings->isChecked());
        QVERIFY(sucklings->isEnabled());
        // Choosing "ВГБК" fills in its 21 days.
        choose(child<QComboBox>(w, u"lupVakc"_s), u"ВГБК"_s);
        QCOMPARE(child<QSpinBox>(w, u"udDays"_s)->value(), 21);
        sucklings->setChecked(true);
        child<QPushButton>(w, u"btVakcSave"_s)->click();

        // Saving with the sucklings box ticked shows no message and closes the panel. The grid
        // grows from 2 to 4 rows, and one "КРОЛЬЧАТА/ВГБК" reminder is dated today + 21 days.
        QVERIFY(prompt.shown().isEmpty());
        QVERIFY(child<QFrame>(w, u"Panel1"_s)->isHidden());
        QCOMPARE(rows(w, u"GridVakc"_s), 4);
        QCOMPARE(count(farm,
                       u"select count(*) from JOURNAL where NOTE = 'КРОЛЬЧАТА/ВГБК' and "
                       "DT = ? and ID_PASP = ?"_s,
                       {kToday.addDays(21), d.id}),
                 1);
        QVERIFY(w.changed());
    }

    // Date, vaccine and days are all changed first, so the checks can show that none of them is
    // lost when the save fails.
    void failedSaveKeepsWhatWasEntered()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const Doe d = nursingDoe(b, farm);
        WeighingVaccinationWindow w(farm.dm());
        w.initForAnimal(d.id, u"Зорька"_s);
        child<QPushButton>(w, u"btVakcAdd"_s)->click();
        choose(child<QComboBox>(w, u"lupVakc"_s), u"Йод"_s);
        child<QSpinBox>(w, u"udDays"_s)->setValue(14);
        child<QDateEdit>(w, u"dtVakc"_s)->setDate(kToday.addDays(-1));
        // The vaccine leaves the book while the window is open.
        farm.exec(u"delete from VAKCINY where VAKCINA = 'Йод'"_s);
        child<QPushButton>(w, u"btVakcSave"_s)->click();

        // After the failed save the panel stays open with all three entries as typed. The grid
        // still has its 2 rows and changed() stays false.
        QCOMPARE(prompt.lastText(), u"Прививка не записана.\nТакой вакцины нет в справочнике: "
                                    "возможно, её удалили."_s);
        QVERIFY(child<QFrame>(w, u"Panel1"_s)->isVisibleTo(&w));
        QCOMPARE(child<QComboBox>(w, u"lupVakc"_s)->currentText(), u"Йод"_s);
        QCOMPARE(child<QSpinBox>(w, u"udDays"_s)->value(), 14);
        QCOMPARE(child<QDateEdit>(w, u"dtVakc"_s)->date(), kToday.addDays(-1));
        QCOMPARE(rows(w, u"GridVakc"_s), 2);
        QVERIFY(!w.changed());
    }

    // A dose 3 days ago with no next date shows empty days. Saving the edit without entering days
    // stores 30 days: −3 + 30 gives DTNEXT = today + 27.
    void correctionWithEmptyDaysGivesThirty()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const int buck = b.animal({.name = u"Барс"_s, .sex = 0});
        const int vaccine = b.vaccine(u"ВГБК"_s, 21);
        const int id = b.vaccination(vaccine, kToday.addDays(-3), {}, buck);
        WeighingVaccinationWindow w(farm.dm());
        w.initForAnimal(buck, u"Барс"_s);
        // No next date: the days show empty.
        QCOMPARE(child<QSpinBox>(w, u"udDays"_s)->text().trimmed(), QString());
        child<QPushButton>(w, u"btVakcEdit"_s)->click();
        // Editing a buck's dose leaves the sucklings box disabled.
        QVERIFY(!child<QCheckBox>(w, u"chbPods"_s)->isEnabled());
        child<QPushButton>(w, u"btVakcSave"_s)->click();
        QCOMPARE(farm.value(u"select DTNEXT from VAKCINACII where ID = ?"_s, {id}).toDate(),
                 kToday.addDays(27));
        QCOMPARE(child<QSpinBox>(w, u"udDays"_s)->value(), 30);
    }

    // VAKCINY is emptied first, so "ВГБК" with 180 days is the vaccine the window starts on. The
    // next date shown is the dose date plus the days.
    void massVaccinationNextDateFollowsDateAndDays()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        b.animal({.name = u"Барс"_s, .sex = 0});
        farm.exec(u"delete from VAKCINY"_s);
        b.vaccine(u"ВГБК"_s, 180);
        b.vaccine(u"Йод"_s);
        MassVaccinationWindow w(farm.dm());
        QCOMPARE(w.objectName(), u"MassVakc"_s);
        QCOMPARE(w.windowTitle(), u"Массовая вакцинация, лечение"_s);
        QVERIFY(!child<QPushButton>(w, u"btAdd"_s)->isEnabled());
        QVERIFY(!child<QPushButton>(w, u"btDel"_s)->isEnabled());
        auto *next = child<QLabel>(w, u"lblNextD"_s);
        auto *vaccine = child<QComboBox>(w, u"lupVidVakc"_s);
        QCOMPARE(vaccine->currentText(), u"ВГБК"_s);
        QCOMPARE(child<QSpinBox>(w, u"numDn"_s)->value(), 180);
        QCOMPARE(next->text(), kToday.addDays(180).toString(u"dd.MM.yyyy"_s));
        child<QSpinBox>(w, u"numDn"_s)->setValue(30);
        QCOMPARE(next->text(), kToday.addDays(30).toString(u"dd.MM.yyyy"_s));
        // The next dose counts from the day given, also when the day changes last.
        child<QDateEdit>(w, u"dtSp"_s)->setDate(kToday.addDays(-2));
        QCOMPARE(next->text(), kToday.addDays(28).toString(u"dd.MM.yyyy"_s));
        // "Йод" has no days, so the label shows "__", the days box is disabled and nextDate() is
        // false.
        choose(vaccine, u"Йод"_s);
        QCOMPARE(next->text(), u"__"_s);
        QVERIFY(!child<QSpinBox>(w, u"numDn"_s)->isEnabled());
        QVERIFY(!w.nextDate());
    }

    // The grid has three animals plus the young group from the doe's litter, 4 rows in all. Ticks
    // are in column 7.
    void massVaccinationIsSavedShownAgainAndDeleted()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const int buck = b.animal({.name = u"Барс"_s, .sex = 0});
        const int doe = b.animal({.name = u"Зорька"_s});
        b.animal({.name = u"Ночка"_s});
        const int litter = b.mating(doe, buck, kToday.addDays(-90), kToday.addDays(-60), 5);
        const int group = b.youngGroup(litter, doe, kToday.addDays(-15), 5);
        b.vaccine(u"ВГБК"_s, 180);
        farm.dm().options().remNextVakc = true;
        {
            MassVaccinationWindow w(farm.dm());
            QCOMPARE(rows(w, u"DBGridEh1"_s), 4);
            // Saving with nothing ticked shows a message and does not close the window.
            child<QPushButton>(w, u"Button3"_s)->click();
            QCOMPARE(prompt.lastText(),
                     u"Выберите кроликов к которым применялось лечение, вакцинации!"_s);
            auto *model = child<QTableView>(w, u"DBGridEh1"_s)->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                const QString name = model->index(row, 0).data().toString();
                if (name == u"Барс"_s || name == u"Молодняк"_s)
                    model->setData(model->index(row, 7), Qt::Checked, Qt::CheckStateRole);
            }
            QCOMPARE(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                     QColor(170, 213, 255));
            // Two ticked rows give two doses marked with ID_MASS. The group's dose gets a TBL_LINK
            // row. Only the buck gets a journal reminder, because remNextVakc is on.
            child<QDateEdit>(w, u"dtSp"_s)->setDate(kToday.addDays(-1));
            child<QPushButton>(w, u"Button3"_s)->click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QVERIFY(w.changed());
        }
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII where ID_MASS is not null"_s), 2);
        QCOMPARE(count(farm, u"select count(*) from TBL_LINK where ID_MOLOD = ?"_s, {group}), 1);
        QCOMPARE(count(farm, u"select count(*) from JOURNAL where ID_PASP = ?"_s, {buck}), 1);

        // A new window lists the stored mass vaccination but selects none, so Delete waits until
        // one is chosen.
        MassVaccinationWindow w(farm.dm());
        auto *past = child<QComboBox>(w, u"lupListMassVakc"_s);
        QCOMPARE(past->count(), 1);
        QCOMPARE(past->currentIndex(), -1);
        // The stored next date is shown, though the vaccine's days would give another one now.
        farm.exec(u"update VAKCINY set DNEY = 10"_s);
        past->setCurrentIndex(0);
        QVERIFY(child<QPushButton>(w, u"btDel"_s)->isEnabled());
        QCOMPARE(child<QDateEdit>(w, u"dtSp"_s)->date(), kToday.addDays(-1));
        // The dose was dated −1 with 180 days, so the stored next date is today + 179. With DNEY
        // now 10 a recomputed date would be today + 9, so this shows the stored date is used.
        QCOMPARE(child<QLabel>(w, u"lblNextD"_s)->text(),
                 kToday.addDays(179).toString(u"dd.MM.yyyy"_s));
        auto *model = child<QTableView>(w, u"DBGridEh1"_s)->model();
        QStringList ticked;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 7).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                ticked.append(model->index(row, 0).data().toString());
        }
        QCOMPARE(ticked, (QStringList{u"Барс"_s, u"Молодняк"_s}));

        // A confirmed delete removes the entry from the list and disables Delete. It also clears
        // every dose, link and reminder written by the save.
        prompt.answerConfirm(true);
        child<QPushButton>(w, u"btDel"_s)->click();
        QCOMPARE(prompt.lastText(), u"Уверены в удалении?"_s);
        QCOMPARE(past->count(), 0);
        QVERIFY(!child<QPushButton>(w, u"btDel"_s)->isEnabled());
        QVERIFY(w.changed());
        QCOMPARE(count(farm, u"select count(*) from VAKCINACII"_s), 0);
        QCOMPARE(count(farm, u"select count(*) from TBL_LINK"_s), 0);
        QCOMPARE(count(farm, u"select count(*) from JOURNAL"_s), 0);
    }

    // Button4 sets the tick on row 0, as the last check shows. The vaccine is removed after that,
    // so saving fails with the ticks already set.
    void failedMassSaveStaysOpenWithItsTicks()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        b.animal({.name = u"Барс"_s, .sex = 0});
        b.vaccine(u"ВГБК"_s, 180);
        MassVaccinationWindow w(farm.dm());
        child<QPushButton>(w, u"Button4"_s)->click();
        farm.exec(u"delete from VAKCINY"_s);
        child<QPushButton>(w, u"Button3"_s)->click();
        QCOMPARE(prompt.lastText(), u"Вакцинация не сохранена.\nТакой вакцины нет в "
                                    "справочнике: возможно, её удалили."_s);
        // A failed save does not accept the window or set changed(), and the tick stays in column
        // 7.
        QVERIFY(w.result() != QDialog::Accepted);
        QVERIFY(!w.changed());
        QCOMPARE(child<QTableView>(w, u"DBGridEh1"_s)
                     ->model()
                     ->index(0, 7)
                     .data(Qt::CheckStateRole)
                     .toInt(),
                 int(Qt::Checked));
    }
};

} // namespace hutch::test

QTEST_MAIN(hutch::test::TestVaccinationWindows)
#include "test_vaccination_windows.moc"
