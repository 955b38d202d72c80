// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The mating and kindling windows, driven headless by their object names.
#include "breeding_farm.h"
#include "common/row_set_model.h"
#include "core/ini_file.h"
#include "core/main_window.h"
#include "farm_builder.h"
#include "herd/kindling_window.h"
#include "herd/mating_window.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Every window in these tests keeps its list in a QTableView named DBGridEh1.
QTableView *grid(QWidget &w)
{
    return child<QTableView>(w, u"DBGridEh1"_s);
}

// Reads one column of every row in model order, so sorting changes the result; role lets callers
// read colors as well as text.
QStringList listed(QWidget &w, int column = 0, int role = Qt::DisplayRole)
{
    QAbstractItemModel *model = grid(w)->model();
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, column).data(role).toString();
    return out;
}

// Finds the row by the name in column 0. A missing name gives row -1, an invalid index and so an
// invalid QVariant, which the background checks rely on.
QVariant cell(QWidget &w, const QString &name, int column, int role = Qt::DisplayRole)
{
    QAbstractItemModel *model = grid(w)->model();
    const int row = int(listed(w).indexOf(name));
    return model->index(row, column).data(role);
}

/** Makes the buck of that name the list's current row. */
void pick(QWidget &w, const QString &name)
{
    // A missing name fails with that name as the message; QVERIFY2 returns from pick only, not
    // from the calling test.
    const int row = int(listed(w).indexOf(name));
    QVERIFY2(row >= 0, qPrintable(name));
    grid(w)->setCurrentIndex(grid(w)->model()->index(row, 0));
}

int count(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    return farm.value(sql, params).toInt();
}

} // namespace

// Drives the mating and kindling windows through their widgets and checks what reaches the OPER
// and JOURNAL tables.
class TestBreedingWindows : public QObject
{
    Q_OBJECT

private slots:
    void matingListWithKinship()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const BreedingFarm f = buildBreedingFarm(farm);
        MatingWindow w(farm.dm(), farm.home().iniPath());
        // setDoe fills the labels and the buck list; it returns false when the kinship check
        // cannot run, as failedKinshipTestOffersNoList shows.
        QVERIFY(w.setDoe(f.doe));
        QCOMPARE(w.windowTitle(), u"Вязать"_s);
        QCOMPARE(child<QLabel>(w, u"lblName"_s)->text(), u"Дочь"_s);
        QCOMPARE(child<QLabel>(w, u"lblPoroda"_s)->text(), u"Шиншилла"_s);
        QCOMPARE(child<QLabel>(w, u"lblInbreeding"_s)->text(), u"Инбридинг: 0 %"_s);
        QAbstractItemModel *model = grid(w)->model();
        // Eight columns: 6 holds the degree of kinship and 7 the inbreeding percentage.
        QCOMPARE(model->columnCount(), 8);
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), u"Степень родства"_s);
        QCOMPARE(model->headerData(7, Qt::Horizontal).toString(), u"Инбридинг, %"_s);
        QVERIFY(!child<QCheckBox>(w, u"cbGeter"_s)->isChecked());
        QVERIFY(!child<QCheckBox>(w, u"cbInbr"_s)->isChecked());
        // Her father is hidden; the fifth-generation relative is listed, in red.
        QCOMPARE(listed(w), (QStringList{u"Дальний"_s, u"Статусный"_s, u"Чужой"_s}));
        // The fifth-generation relative is listed, with a red background on its kinship cell and
        // 0,4 written with a decimal comma.
        QCOMPARE(cell(w, u"Дальний"_s, 6).toString(), u"5-е поколение"_s);
        QCOMPARE(cell(w, u"Дальний"_s, 6, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(cell(w, u"Дальний"_s, 7).toString(), u"0,4"_s);
        // An unrelated buck shows "-" for kinship, has no background and has an empty coefficient.
        QCOMPARE(cell(w, u"Чужой"_s, 6).toString(), u"-"_s);
        QVERIFY(!cell(w, u"Чужой"_s, 6, Qt::BackgroundRole).isValid());
        QCOMPARE(cell(w, u"Чужой"_s, 7).toString(), QString());
        QVERIFY(child<QPushButton>(w, u"btSluch"_s)->isEnabled());

        // cbInbr admits close relatives: the father appears as first generation with 25,0.
        child<QCheckBox>(w, u"cbInbr"_s)->setChecked(true);
        QCOMPARE(cell(w, u"Отец"_s, 6).toString(), u"1-е поколение"_s);
        QCOMPARE(cell(w, u"Отец"_s, 7).toString(), u"25,0"_s);
        // cbGeter admits bucks of other breeds; Иной's cell in column 2 turns magenta, while
        // Чужой's has no background.
        child<QCheckBox>(w, u"cbGeter"_s)->setChecked(true);
        QVERIFY(listed(w).contains(u"Иной"_s));
        QCOMPARE(cell(w, u"Иной"_s, 2, Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 255));
        QVERIFY(!cell(w, u"Чужой"_s, 2, Qt::BackgroundRole).isValid());

        // The coefficient sorts: the father first when descending.
        grid(w)->sortByColumn(7, Qt::DescendingOrder);
        QCOMPARE(listed(w).first(), u"Отец"_s);
    }

    void statusesAdmittedAreKept()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const BreedingFarm f = buildBreedingFarm(farm);
        const QString ini = farm.home().iniPath();
        {
            IniFile file(ini);
            // The stored filter carries extra text after the status id and a comma; the window
            // still checks only Основной and lists only Статусный.
            file.writeString(u"Options"_s, u"StatFlt"_s, u"%1,0) or (1=1"_s.arg(f.status));
            QVERIFY(file.save());
        }
        // Finds a status by its exact text in ChLB; anything other than one match ends the run.
        const auto item = [](MatingWindow &w, const QString &status) {
            const QList<QListWidgetItem *> found =
                child<QListWidget>(w, u"ChLB"_s)->findItems(status, Qt::MatchExactly);
            if (found.size() != 1)
                qFatal("No status %s", qPrintable(status));
            return found.first();
        };
        {
            MatingWindow w(farm.dm(), ini);
            QVERIFY(w.setDoe(f.doe));
            QCOMPARE(item(w, u"Основной"_s)->checkState(), Qt::Checked);
            QCOMPARE(item(w, u"Запасной"_s)->checkState(), Qt::Unchecked);
            QCOMPARE(listed(w), QStringList{u"Статусный"_s});
            // With no status checked all three bucks are listed; checking only Запасной leaves
            // none, and btSluch is disabled.
            item(w, u"Основной"_s)->setCheckState(Qt::Unchecked);
            QCOMPARE(listed(w).size(), 3);
            item(w, u"Запасной"_s)->setCheckState(Qt::Checked);
            QVERIFY(listed(w).isEmpty());
            QVERIFY(!child<QPushButton>(w, u"btSluch"_s)->isEnabled());
            // Closing through Button2 writes the checked statuses to the ini file, read back by
            // the second window.
            child<QPushButton>(w, u"Button2"_s)->click();
        }
        MatingWindow again(farm.dm(), ini);
        QVERIFY(again.setDoe(f.doe));
        QCOMPARE(item(again, u"Запасной"_s)->checkState(), Qt::Checked);
        // The stored value is exactly the id that the Запасной item keeps in UserRole.
        QCOMPARE(IniFile(ini).readString(u"Options"_s, u"StatFlt"_s).toInt(),
                 item(again, u"Запасной"_s)->data(Qt::UserRole).toInt());
        item(again, u"Запасной"_s)->setCheckState(Qt::Unchecked);
        // Rejecting with nothing checked removes the StatFlt key altogether.
        again.reject();
        QVERIFY(!IniFile(ini).find(u"Options"_s, u"StatFlt"_s));
    }

    void savingAMating()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const BreedingFarm f = buildBreedingFarm(farm);
        MatingWindow w(farm.dm(), farm.home().iniPath());
        QVERIFY(w.setDoe(f.doe));
        w.show();
        pick(w, u"Чужой"_s);
        // A date two days back; saving closes the window as Accepted without any message.
        const QDate date = QDate::currentDate().addDays(-2);
        child<QDateEdit>(w, u"dtSluch"_s)->setDate(date);
        child<QPushButton>(w, u"btSluch"_s)->click();
        QVERIFY(prompt.texts().isEmpty());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(w.savedMatingId() > 0);
        // The row joins ID_F to Чужой's passport, keeps the doe in ID_M and stores the chosen
        // date.
        QCOMPARE(count(farm,
                       u"select count(*) from OPER o join PASPORTA p on p.ID = o.ID_F "
                       "where o.ID = ? and o.ID_M = ? and p.IMYA = ? and o.DT_SLUCH = ?"_s,
                       {w.savedMatingId(), f.doe, u"Чужой"_s, date}),
                 1);
        // Saving also writes one JOURNAL entry with ID_WORK 319, dated 30 days after the mating.
        QCOMPARE(count(farm, u"select count(*) from JOURNAL where ID_WORK = 319 and DT = ?"_s,
                       {date.addDays(30)}),
                 1);
    }

    void refusedAndFailedMatingsKeepTheWindowOpen()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const BreedingFarm f = buildBreedingFarm(farm);
        const QDate last = QDate::currentDate().addDays(-40);
        // An earlier mating 40 days back; a new mating on that same date is refused and the window
        // stays open.
        FarmBuilder(farm).mating(f.doe, 0, last, last.addDays(31), 5);
        MatingWindow w(farm.dm(), farm.home().iniPath());
        QVERIFY(w.setDoe(f.doe));
        w.show();
        child<QDateEdit>(w, u"dtSluch"_s)->setDate(last);
        child<QPushButton>(w, u"btSluch"_s)->click();
        QCOMPARE(prompt.lastText(), u"Дата вязки должна быть позже даты предыдущей вязки!"_s);
        QVERIFY(w.isVisible());

        // This constraint makes the JOURNAL insert fail. OPER still holds only the earlier mating,
        // so the failed save leaves no new mating behind, and savedMatingId stays 0.
        farm.exec(u"alter table JOURNAL add constraint HB_TEST_NO_319 check (ID_WORK <> 319)"_s);
        child<QDateEdit>(w, u"dtSluch"_s)->setDate(QDate::currentDate());
        child<QPushButton>(w, u"btSluch"_s)->click();
        QCOMPARE(prompt.shown().last().kind, ScriptedPrompt::Kind::Error);
        QVERIFY(prompt.lastText().startsWith(u"Вязка не сохранена."_s));
        QVERIFY(w.isVisible());
        QCOMPARE(w.savedMatingId(), 0);
        QCOMPARE(count(farm, u"select count(*) from OPER"_s), 1);
    }

    // A doe without a breed opens with cbGeter already checked, so bucks of any breed are listed,
    // with no message.
    void doeWithoutBreedOpensWithEveryBreed()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Беспородная"_s});
        b.animal({.name = u"Самец"_s, .sex = 0, .breedId = b.breed(u"Фландр"_s)});
        MatingWindow w(farm.dm());
        QVERIFY(w.setDoe(doe));
        QVERIFY(child<QCheckBox>(w, u"cbGeter"_s)->isChecked());
        QCOMPARE(listed(w), QStringList{u"Самец"_s});
        QVERIFY(prompt.texts().isEmpty());
    }

    void emptyBuckListSaysWhy()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Ася"_s, .breedId = b.breed(u"Бабочка"_s)});
        b.animal({.name = u"Самец"_s, .sex = 0, .breedId = b.breed(u"Фландр"_s)});
        MatingWindow w(farm.dm());
        w.show();
        QVERIFY(w.setDoe(doe));
        QVERIFY(listed(w).isEmpty());
        // lblNoBucks can be visible only because the window was shown before setDoe.
        auto *note = child<QLabel>(w, u"lblNoBucks"_s);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), u"Нет самцов породы «Бабочка». Отметьте «Гетерозис», чтобы "
                               "выбрать самцов других пород."_s);
        child<QCheckBox>(w, u"cbGeter"_s)->setChecked(true);
        QCOMPARE(listed(w), QStringList{u"Самец"_s});
        QVERIFY(!note->isVisible());
    }

    void failedKinshipTestOffersNoList()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const BreedingFarm f = buildBreedingFarm(farm);
        MatingWindow w(farm.dm());
        // With the read connection closed the kinship query fails: setDoe returns false after one
        // message, the list stays empty and btSluch is disabled.
        farm.dm().readConnection().close();
        QVERIFY(!w.setDoe(f.doe));
        QCOMPARE(prompt.shown().size(), 1);
        QVERIFY(prompt.lastText().startsWith(u"Не удалось проверить родство"_s));
        QCOMPARE(grid(w)->model()->rowCount(), 0);
        QVERIFY(!child<QPushButton>(w, u"btSluch"_s)->isEnabled());
    }

    void kindlingCounts()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const BreedingFarm f = buildBreedingFarm(farm);
        const QDate mated = QDate::currentDate().addDays(-30);
        const int mating = FarmBuilder(farm).mating(f.doe, 0, mated);
        KindlingWindow w(farm.dm());
        // The kindling date starts at mating plus 30 days, and lbProhol stays hidden for a mating
        // without a result.
        QVERIFY(w.setMating(mating, u"Дочь"_s));
        QCOMPARE(w.windowTitle(), u"Окрол"_s);
        QCOMPARE(child<QLabel>(w, u"lblName"_s)->text(), u"Дочь"_s);
        QCOMPARE(child<QDateEdit>(w, u"dtOkrol"_s)->date(), mated.addDays(30));
        QVERIFY(child<QLabel>(w, u"lbProhol"_s)->isHidden());
        auto *born = child<QSpinBox>(w, u"nDeti"_s);
        auto *dead = child<QSpinBox>(w, u"nDead"_s);
        auto *lost = child<QSpinBox>(w, u"nProp"_s);
        // At most 30 born; the dead and lost boxes stay disabled while born is 0.
        QCOMPARE(born->maximum(), 30);
        QVERIFY(!dead->isEnabledTo(&w));
        born->setValue(8);
        QVERIFY(dead->isEnabledTo(&w));
        dead->setValue(5);
        // 5 dead and then 4 lost, 9 against 8 born, leave both boxes at 0.
        lost->setValue(4);
        QCOMPARE(dead->value(), 0);
        QCOMPARE(lost->value(), 0);

        w.show();
        // Zero born is caught only when saving, with its own message.
        born->setValue(0);
        child<QPushButton>(w, u"btOkrol"_s)->click();
        QCOMPARE(prompt.lastText(), u"Не указано количество родившихся крольчат!"_s);
        // Fewer born after the losses were entered is caught on saving.
        born->setValue(8);
        dead->setValue(5);
        lost->setValue(3);
        // Lowering born to 6 after 5 dead and 3 lost is not blocked by the boxes; btOkrol refuses
        // it, since 8 exceeds 6.
        born->setValue(6);
        child<QPushButton>(w, u"btOkrol"_s)->click();
        QCOMPARE(prompt.lastText(), u"Мёртвых и погибших не может быть больше, чем родилось!"_s);
        // Day 22 after the mating is refused as earlier than expected; day 23, below, is accepted.
        child<QDateEdit>(w, u"dtOkrol"_s)->setDate(mated.addDays(22));
        born->setValue(8);
        child<QPushButton>(w, u"btOkrol"_s)->click();
        QCOMPARE(prompt.lastText(), u"Дата окрола более ранняя, чем ожидаемая дата окрола!"_s);
        QVERIFY(w.isVisible());
        // DT2 stays null while every attempt is refused.
        QVERIFY(farm.value(u"select DT2 from OPER where ID = ?"_s, {mating}).isNull());

        child<QDateEdit>(w, u"dtOkrol"_s)->setDate(mated.addDays(23));
        child<QPushButton>(w, u"btOkrol"_s)->click();
        // The result code reports a saved kindling, and the counts are stored as 8 born, 5 dead, 3
        // lost.
        QCOMPARE(w.result(), KindlingWindow::kKindlingSaved);
        QCOMPARE(farm.value(u"select DETI || '/' || DEAD || '/' || PROP from OPER where ID = ?"_s,
                            {mating})
                     .toString(),
                 u"8/5/3"_s);
    }

    void barrenResult()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const BreedingFarm f = buildBreedingFarm(farm);
        const QDate mated = QDate::currentDate().addDays(-40);
        // A mating with a result already on day 35 and DEAD set to 1: lbProhol shows, and the date
        // and dead count are loaded from it.
        const int mating = FarmBuilder(farm).mating(f.doe, 0, mated, mated.addDays(35), 0);
        farm.exec(u"update OPER set DEAD = 1 where ID = ?"_s, {mating});
        KindlingWindow w(farm.dm());
        QVERIFY(w.setMating(mating, u"Дочь"_s));
        QVERIFY(!child<QLabel>(w, u"lbProhol"_s)->isHidden());
        QCOMPARE(child<QDateEdit>(w, u"dtOkrol"_s)->date(), mated.addDays(35));
        QCOMPARE(child<QSpinBox>(w, u"nDead"_s)->value(), 1);
        w.show();
        // A barren date on the mating day itself is refused; the next day is accepted and written
        // to DT2.
        child<QDateEdit>(w, u"dtOkrol"_s)->setDate(mated);
        child<QPushButton>(w, u"btProh"_s)->click();
        QCOMPARE(prompt.lastText(), u"Дата прохолоста более ранняя, чем дата вязки!"_s);
        QVERIFY(w.isVisible());
        child<QDateEdit>(w, u"dtOkrol"_s)->setDate(mated.addDays(1));
        child<QPushButton>(w, u"btProh"_s)->click();
        QCOMPARE(w.result(), KindlingWindow::kBarrenSaved);
        QCOMPARE(farm.value(u"select DT2 from OPER where ID = ?"_s, {mating}).toDate(),
                 mated.addDays(1));
    }

    void failedKindlingKeepsTheWindowOpen()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const BreedingFarm f = buildBreedingFarm(farm);
        const int mating = FarmBuilder(farm).mating(f.doe, 0, QDate::currentDate().addDays(-31));
        // This constraint makes the kindling's JOURNAL insert fail: an error is shown, the entered
        // count survives, DT2 stays null, and btExit then closes with kNothingSaved.
        farm.exec(u"alter table JOURNAL add constraint HB_TEST_NO_330 check (ID_WORK <> 330)"_s);
        KindlingWindow w(farm.dm());
        QVERIFY(w.setMating(mating, u"Дочь"_s));
        w.show();
        child<QSpinBox>(w, u"nDeti"_s)->setValue(6);
        child<QPushButton>(w, u"btOkrol"_s)->click();
        QCOMPARE(prompt.shown().last().kind, ScriptedPrompt::Kind::Error);
        QVERIFY(prompt.lastText().startsWith(u"Окрол не сохранён."_s));
        QVERIFY(w.isVisible());
        QCOMPARE(child<QSpinBox>(w, u"nDeti"_s)->value(), 6);
        QVERIFY(farm.value(u"select DT2 from OPER where ID = ?"_s, {mating}).isNull());
        child<QPushButton>(w, u"btExit"_s)->click();
        QCOMPARE(w.result(), KindlingWindow::kNothingSaved);
    }

    void missingMating()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        KindlingWindow w(farm.dm());
        // An id with no mating in the farm: setMating returns false after the message.
        QVERIFY(!w.setMating(12345, u"Никто"_s));
        QCOMPARE(prompt.lastText(), u"Вязка не найдена: возможно, она удалена."_s);
    }

    /** From the herd list: mate the doe, then record her kindling. */
    void fromTheMainWindow()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        const BreedingFarm f = buildBreedingFarm(farm);
        MainWindow main(farm.dm(), farm.home().iniPath());
        auto *herd = main.findChild<QTableView *>(u"GridP"_s);
        auto *model = static_cast<RowSetModel *>(herd->model());
        // findRow gives the doe's row; the actions below work on the herd grid's current animal.
        herd->setCurrentIndex(model->index(model->findRow(u"ID"_s, f.doe), 0));
        QAction *mate = main.findChild<QAction *>(u"actSluchka"_s);
        QAction *kindle = main.findChild<QAction *>(u"actOkrolProh"_s);
        QVERIFY(mate->isVisible() && mate->isEnabled());
        // Before the mating, only the mating action is enabled.
        QVERIFY(kindle->isVisible() && !kindle->isEnabled());

        const QDate mated = QDate::currentDate().addDays(-30);
        // The mating window opens modally inside trigger, so the code driving it is queued with a
        // zero timer to run once exec is under way.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<MatingWindow *>(QApplication::activeModalWidget());
            QVERIFY(w);
            pick(*w, u"Чужой"_s);
            child<QDateEdit>(*w, u"dtSluch"_s)->setDate(mated);
            child<QPushButton>(*w, u"btSluch"_s)->click();
        });
        mate->trigger();
        QCOMPARE(main.currentAnimalId(), f.doe);
        // S_O_P reads 1 after the mating and 2 after the kindling, and the two actions swap their
        // enabled states.
        QCOMPARE(model->value(herd->currentIndex().row(), u"S_O_P"_s).toString(), u"1"_s);
        QVERIFY(kindle->isEnabled() && !mate->isEnabled());

        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<KindlingWindow *>(QApplication::activeModalWidget());
            QVERIFY(w);
            QCOMPARE(child<QDateEdit>(*w, u"dtOkrol"_s)->date(), mated.addDays(30));
            child<QSpinBox>(*w, u"nDeti"_s)->setValue(7);
            child<QPushButton>(*w, u"btOkrol"_s)->click();
        });
        kindle->trigger();
        QCOMPARE(model->value(herd->currentIndex().row(), u"S_O_P"_s).toString(), u"2"_s);
        // The whole run from the herd list shows no message.
        QVERIFY(prompt.texts().isEmpty());
    }
};

QTEST_MAIN(TestBreedingWindows)
#include "test_breeding_windows.moc"
