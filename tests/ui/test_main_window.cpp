// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "common/find_bar.h"
#include "common/list_header.h"
#include "common/row_set_model.h"
#include "core/herd_list.h"
#include "core/ini_file.h"
#include "core/main_window.h"
#include "core/status_filter_dialog.h"
#include "core/todays_works.h"
#include "core/young_stock.h"
#include "farm_builder.h"
#include "scripted_prompt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// The colour is packed with red in the lowest byte, the order windowsColour unpacks: 0xDDFFDD
// gives red 0xDD, green 0xFF and blue 0xDD. The tests expect it as the doe background and as the
// stored doe colour when no other colour is chosen.
constexpr int kDoeColour = 0xDDFFDD;

// Unpacks a colour stored with red in the low byte, green in the next and blue in the third. For
// example, 0x332211 gives QColor(0x11, 0x22, 0x33), which is how a colour chosen as (0x11, 0x22,
// 0x33) comes back out of the options.
QColor windowsColour(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

/** A herd with a doe in every state the rules tell apart. */
struct Herd
{
    // The id of the young-stock group that buildHerd weans from the nurse's litter. Tests compare
    // it with the window's current group.
    int group = 0;
    // The id of the animal named "Окрол", whose litter becomes the group. Undoing the weaning is
    // expected to make it the current animal again.
    int nurse = 0;
};

// Every date is taken relative to today, so the day-count rules (24 against 25 days since mating,
// 100 days of age, a birth in the future) hold on whatever day the tests run. Ten animals are
// created, which is the count the status panel shows before the young stock is read. The test
// expects the nurse to keep 2 kits: 6 in the litter less the 4 moved into the group.
Herd buildHerd(TestFarm &farm)
{
    // Rows are found again later by these names, so each name is distinct within the herd.
    FarmBuilder b(farm);
    const QDate today = QDate::currentDate();
    Herd h;
    const int buck = b.animal({.name = u"Бой"_s, .sex = 0});
    b.animal({.name = u"Молодая"_s, .born = today.addDays(-100)});
    b.animal({.name = u"Взрослая"_s, .flag = 2});
    b.mating(b.animal({.name = u"Сегодня"_s}), buck, today);
    b.mating(b.animal({.name = u"День25"_s}), buck, today.addDays(-25));
    b.mating(b.animal({.name = u"День24"_s}), buck, today.addDays(-24));
    h.nurse = b.animal({.name = u"Окрол"_s});
    // Mated 80 days ago and kindled 50 days ago with a litter of 6. The colour test expects
    // "Окрол-" followed by the date 50 days back.
    const int litter = b.mating(h.nurse, buck, today.addDays(-80), today.addDays(-50), 6);
    // Same dates as the nurse but with 0 kits. The kits column is then expected to read as an
    // empty string rather than "0".
    b.mating(b.animal({.name = u"Пустая"_s}), buck, today.addDays(-80), today.addDays(-50), 0);
    // Born two days from now, so its age cannot be computed and the age cell is expected to read
    // an error in red.
    b.animal({.name = u"Будущая"_s, .born = today.addDays(2)});
    const int vaccinated = b.animal({.name = u"Привитый"_s, .sex = 0});
    // The next dose is due tomorrow. The herd view lists only future doses, so this row shows a
    // next vaccination date.
    b.vaccination(b.vaccine(u"ВГБК"_s), today.addDays(-1), today.addDays(1), vaccinated);
    // Weaned 5 days ago with 4 young. These 4 are the "молодняк: 4" in the status panel and take
    // the herd total from 10 to 14.
    h.group = b.youngGroup(litter, h.nurse, today.addDays(-5), 4);
    return h;
}

// Looks a grid up by object name. A missing name gives a null pointer, which the tests dereference
// without checking.
QTableView *grid(MainWindow &w, const QString &name)
{
    return w.findChild<QTableView *>(name);
}

QAction *act(MainWindow &w, const QString &name)
{
    return w.findChild<QAction *>(name);
}

/** Makes the herd list's current row the animal of that name. */
void locate(MainWindow &w, const QString &name)
{
    QTableView *g = grid(w, u"GridP"_s);
    // The cast assumes the herd grid is backed by a RowSetModel.
    auto *model = static_cast<RowSetModel *>(g->model());
    // The row is matched on IMYA, the bare name, not on the displayed name-with-code column.
    const int row = model->findRow(u"IMYA"_s, name);
    // If the name is not found, the failure is recorded and this helper returns before changing
    // the current row.
    QVERIFY2(row >= 0, qPrintable(name));
    g->setCurrentIndex(model->index(row, 0));
}

QModelIndex herdCell(MainWindow &w, const QString &name, const QString &field)
{
    auto *model = static_cast<RowSetModel *>(grid(w, u"GridP"_s)->model());
    // An unknown name gives row -1 and so an invalid index. colourRules checks for that before
    // reading any data.
    return model->index(model->findRow(u"IMYA"_s, name), model->columnOf(field));
}

/**
 * Shows every action, as they will be once their windows are wired, so
 * that their rules can be seen: a hidden action always reads disabled.
 */
void showAllActions(MainWindow &w)
{
    // Every action of the window is made visible, including those a test never checks.
    for (QAction *a : w.findChildren<QAction *>())
        a->setVisible(true);
    // The enabled states are recomputed only here, after visibility has changed, so the checks
    // that follow see the rules rather than the hidden state.
    w.updateActions();
}

QStringList herdNames(MainWindow &w)
{
    // Names are read in the model's own row order, so sorting and filtering show up in the result.
    auto *model = static_cast<RowSetModel *>(grid(w, u"GridP"_s)->model());
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->value(row, u"IMYA"_s).toString());
    return names;
}

} // namespace

// Each test except the one on the bare style rule builds its own TestFarm and MainWindow, so no
// farm data or window state carries over between tests.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs colourRules once per row added here. Each row names an animal, a field, the expected
    // background, whether the text is red and the expected text.
    void colourRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("background"); // -1: the grid's own
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("text"); // a null text: not checked
        const QDate today = QDate::currentDate();
        // Dates in the mating cell use a two-digit year, so a mating today reads as, for example,
        // "Вязка-" plus dd.MM.yy.
        const QString matedToday = u"Вязка-"_s + today.toString(u"dd.MM.yy"_s);
        QTest::newRow("buck") << u"Бой"_s << u"IMYACODE"_s << -1 << false << u"Бой"_s;
        QTest::newRow("doe") << u"Взрослая"_s << u"IMYACODE"_s << kDoeColour << false << QString();
        QTest::newRow("mated today")
            << u"Сегодня"_s << u"SLUCH_OKROL"_s << kDoeColour << false << matedToday;
        QTest::newRow("mated 24 days ago")
            << u"День24"_s << u"SLUCH_OKROL"_s << kDoeColour << false << QString();
        // The 24-day and 25-day rows together mark the boundary: from 25 days after mating the
        // background changes to kDueToKindleColour, and the day before it keeps the doe colour.
        QTest::newRow("mated 25 days ago")
            << u"День25"_s << u"SLUCH_OKROL"_s << kDueToKindleColour << false << QString();
        QTest::newRow("kindled long ago")
            << u"Окрол"_s << u"SLUCH_OKROL"_s << kDoeColour << false
            << u"Окрол-"_s + today.addDays(-50).toString(u"dd.MM.yy"_s);
        QTest::newRow("kits") << u"Окрол"_s << u"CNTPODSOS"_s << kDoeColour << false << u"2"_s;
        // An empty, non-null string is still compared exactly, unlike the null text used to skip
        // the check.
        QTest::newRow("no kits") << u"Пустая"_s << u"CNTPODSOS"_s << kDoeColour << false << u""_s;
        // Texts starting with "(" are checked only as a suffix, since the rest of the age text is
        // not fixed here.
        QTest::newRow("age") << u"Молодая"_s << u"VOZRAST"_s << kDoeColour << false
                             << u"(100 дн)"_s;
        QTest::newRow("age error")
            << u"Будущая"_s << u"VOZRAST"_s << kDoeColour << true << u"ОШИБКА"_s;
        QTest::newRow("flag") << u"Взрослая"_s << u"FLAG"_s << kDoeColour << false
                              << u"Пл.продажа"_s;
        // The buck has no background of its own, and the next dose is shown with a four-digit
        // year, unlike the two-digit year in the mating cells.
        QTest::newRow("next vaccination tomorrow") << u"Привитый"_s << u"NEXTVAKC"_s << -1 << false
                                                   << today.addDays(1).toString(u"dd.MM.yyyy"_s);
    }

    void colourRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(int, background);
        QFETCH(bool, red);
        QFETCH(QString, text);
        TestFarm farm;
        buildHerd(farm);
        // Every optional column shown: a hidden one is not even read.
        farm.dm().setVisibleColumns({{u"0"_s, u"6"_s}, {u"1"_s, u"9"_s}, {u"2"_s, u"13"_s},
                                     {u"3"_s, u"14"_s}, {u"4"_s, u"15"_s}, {u"5"_s, u"16"_s},
                                     {u"6"_s, u"17"_s}});
        // The window is built only after the visible columns are stored, so it reads them from the
        // start.
        MainWindow w(farm.dm());
        const QModelIndex cell = herdCell(w, name, field);
        QVERIFY(cell.isValid());
        const QVariant bg = cell.data(Qt::BackgroundRole);
        // -1 stands for "no colour of our own": the cell must give no BackgroundRole value at all,
        // not merely white.
        if (background < 0)
            QVERIFY(!bg.isValid());
        else
            QCOMPARE(bg.value<QColor>(), windowsColour(background));
        // This check works both ways: a row expecting no red fails if the foreground is red, and a
        // row expecting red fails if it is not.
        QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red), red);
        // An age such as "(100 дн)" is matched at the end of the cell text. Any other non-null
        // text must match the whole cell.
        if (text.startsWith(u'('))
            QVERIFY(cell.data().toString().endsWith(text));
        else if (!text.isNull())
            QCOMPARE(cell.data().toString(), text);
    }

    void nextVaccinationDueTodayIsRed()
    {
        // The herd view only lists future doses, so a dose due today is checked on the rule itself.
        RowSet rows;
        // A minimal two-field row set, enough for the rule to be called directly without a farm or
        // a window.
        rows.setFields({u"POL"_s, u"NEXTVAKC"_s});
        rows.appendRow({0, QDate::currentDate()});
        rows.appendRow({0, QDate::currentDate().addDays(1)});
        // A dose due today is red, while one due tomorrow (the next row) is not.
        QVERIFY(herdCellStyle(rows, 0, u"NEXTVAKC"_s, {}).redText);
        QVERIFY(!herdCellStyle(rows, 1, u"NEXTVAKC"_s, {}).redText);
    }

    // Each row gives a herd animal and the exact set of actions that should be enabled while it is
    // current. The seven actions in "always" hold for every animal; mating, kindling and weaning
    // depend on the animal's state.
    void actionRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("enabled");
        const QStringList always{u"actPassport"_s, u"actSpis"_s,     u"actPeresadka"_s,
                                 u"actVesVakc"_s,  u"actPlemSvid"_s, u"actFilterStatus"_s,
                                 u"actMassVakc"_s};
        QTest::newRow("buck") << u"Бой"_s << always;
        QTest::newRow("doe too young") << u"Молодая"_s << always;
        QTest::newRow("doe never mated") << u"Взрослая"_s << always + QStringList{u"actSluchka"_s};
        // Once mated, a doe offers the kindling action instead of another mating.
        QTest::newRow("mated") << u"Сегодня"_s << always + QStringList{u"actOkrolProh"_s};
        // Only a doe with kits still on her offers the two weaning actions as well as a new
        // mating.
        QTest::newRow("kindled with kits")
            << u"Окрол"_s
            << always + QStringList{u"actSluchka"_s, u"actOtsadkaKDrugoi"_s, u"actOtsadkaKMol"_s};
        QTest::newRow("barren") << u"Пустая"_s << always + QStringList{u"actSluchka"_s};
    }

    void actionRules()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, enabled);
        TestFarm farm;
        buildHerd(farm);
        MainWindow w(farm.dm());
        showAllActions(w);
        locate(w, name);
        // All eleven actions are checked in both directions, so an action enabled without being
        // listed fails just as a listed one left off does.
        for (const QString &a :
             {u"actPassport"_s, u"actSpis"_s, u"actPeresadka"_s, u"actVesVakc"_s, u"actPlemSvid"_s,
              u"actFilterStatus"_s, u"actMassVakc"_s, u"actSluchka"_s, u"actOkrolProh"_s,
              u"actOtsadkaKDrugoi"_s, u"actOtsadkaKMol"_s})
            QVERIFY2(act(w, a)->isEnabled() == enabled.contains(a), qPrintable(a));
        // The young-stock page hides the herd: the herd-only actions go off.
        w.findChild<QTabWidget *>(u"PCMain"_s)->setCurrentIndex(3);
        // Weighing and vaccination, and the status filter, act on the herd list and go off. The
        // passport stays on.
        QVERIFY(!act(w, u"actVesVakc"_s)->isEnabled());
        QVERIFY(!act(w, u"actFilterStatus"_s)->isEnabled());
        QVERIFY(act(w, u"actPassport"_s)->isEnabled());
    }

    void emptyFarm()
    {
        // No animals are added, so there is no current animal and no young-stock group.
        TestFarm farm;
        MainWindow w(farm.dm());
        // These three checks run before showAllActions, so they see the window's own visibility
        // and enabled states.
        QVERIFY(act(w, u"actPrivoz"_s)->isVisible());
        QVERIFY(act(w, u"actPoroda"_s)->isEnabled());
        QVERIFY(!act(w, u"actPeresadka"_s)->isEnabled());
        // An empty herd points to the arrival window.
        QVERIFY(!w.findChild<QPushButton *>(u"Button1"_s)->isHidden());
        QVERIFY(!w.findChild<QToolButton *>(u"btSluchka"_s)->isHidden());
        QVERIFY(!w.findChild<QToolButton *>(u"btDelMolodyh"_s)->isHidden());
        showAllActions(w);
        // Even with every action visible, the actions that need a current animal, a group or a
        // herd still read disabled on an empty farm.
        for (const QString &a :
             {u"actPassport"_s, u"actSpis"_s, u"actMassVakc"_s, u"actFilterStatus"_s,
              u"actDelMolodyh"_s, u"actCodeMol"_s, u"actListPods"_s})
            QVERIFY2(!act(w, a)->isEnabled(), qPrintable(a));
        QVERIFY(act(w, u"actPoroda"_s)->isEnabled());
        // The shortcut and the data values are fixed on the actions at construction, with no farm
        // data involved.
        QCOMPARE(act(w, u"actSluchka"_s)->shortcut(), QKeySequence(u"Ctrl+E"_s));
        QCOMPARE(act(w, u"actPrichSpis"_s)->data().toInt(), 3);
        QCOMPARE(act(w, u"actVid_Kletok"_s)->data().toInt(), 2);
        QCOMPARE(act(w, u"actVid_works"_s)->data().toInt(), 4);
    }

    void radioFiltersAndStatusFilter()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        // Both statuses are created with the same second argument, 1, so the only difference
        // between them is their id.
        const int breeding = b.status(u"Племенная"_s, 1);
        const int spare = b.status(u"Запасная"_s, 1);
        b.animal({.name = u"Ася"_s, .statusId = breeding});
        b.animal({.name = u"Вера"_s, .statusId = spare});
        b.animal({.name = u"Бой"_s, .sex = 0});
        ScriptedPrompt prompt;
        MainWindow w(farm.dm());
        // Initially the list shows all three animals in name order.
        QCOMPARE(herdNames(w), (QStringList{u"Ася"_s, u"Бой"_s, u"Вера"_s}));
        // RB2 drops the buck, leaving only the two statused animals.
        w.findChild<QRadioButton *>(u"RB2"_s)->click();
        QCOMPARE(herdNames(w), (QStringList{u"Ася"_s, u"Вера"_s}));

        // The timer is queued before the action is triggered, so that it fires inside the dialog's
        // own event loop once the dialog is open. It marks only the given status and accepts the
        // dialog. The id is captured by value.
        auto chooseStatus = [&](int id) {
            QTimer::singleShot(0, [&, id] {
                auto *dialog = w.findChild<StatusFilterDialog *>();
                QVERIFY(dialog);
                const auto &entries = dialog->model()->entries();
                for (int i = 0; i < entries.size(); ++i)
                    dialog->setMarked(i, entries.at(i).status.id == id);
                dialog->accept();
            });
            act(w, u"actFilterStatus"_s)->trigger();
        };
        chooseStatus(breeding);
        QCOMPARE(herdNames(w), QStringList{u"Ася"_s});
        chooseStatus(spare);
        QCOMPARE(herdNames(w), QStringList{u"Вера"_s});
        // Choosing a second set replaces the status condition in the herd query rather than adding
        // another one.
        QCOMPARE(w.herdQuery().text().count(u"id_status"_s), 1);
        // RB1 brings back the whole herd, including the buck that has no status, so it also lifts
        // the status filter.
        w.findChild<QRadioButton *>(u"RB1"_s)->click();
        QCOMPARE(herdNames(w), (QStringList{u"Ася"_s, u"Бой"_s, u"Вера"_s}));
        // No message is shown anywhere in this sequence of filter changes.
        QVERIFY(prompt.texts().isEmpty());
    }

    void anotherSetOfStatusesStartsAtTheTop()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int a = b.status(u"Племенная"_s, 1);
        const int bStatus = b.status(u"Запасная"_s, 1);
        const int c = b.status(u"Ремонт"_s, 1);
        b.animal({.name = u"Ася"_s, .statusId = a});
        b.animal({.name = u"Бэлла"_s, .statusId = bStatus});
        b.animal({.name = u"Вера"_s, .statusId = c});
        b.animal({.name = u"Галя"_s, .statusId = a});
        MainWindow w(farm.dm());
        // This works the same way as chooseStatus in the previous test, but can mark several
        // statuses at once.
        auto choose = [&](QList<int> ids) {
            QTimer::singleShot(0, [&, ids] {
                auto *dialog = w.findChild<StatusFilterDialog *>();
                QVERIFY(dialog);
                const auto &entries = dialog->model()->entries();
                for (int i = 0; i < entries.size(); ++i)
                    dialog->setMarked(i, ids.contains(entries.at(i).status.id));
                dialog->accept();
            });
            act(w, u"actFilterStatus"_s)->trigger();
        };
        auto current = [&] {
            // currentAnimalId is turned back into a name so that the expected current animal can
            // be written as a name.
            return farm.value(u"select IMYA from PASPORTA where ID = ?"_s, {w.currentAnimalId()})
                .toString();
        };
        choose({a, bStatus});
        locate(w, u"Галя"_s);
        choose({a, c}); // as many statuses, another set: Галя is listed again, yet the list starts over
        QCOMPARE(herdNames(w), (QStringList{u"Ася"_s, u"Вера"_s, u"Галя"_s}));
        // When the set of statuses changes, the current row goes back to the first one, even
        // though Галя is still listed.
        QCOMPARE(current(), u"Ася"_s);
        locate(w, u"Вера"_s);
        // Choosing the same set again keeps the current row where it was.
        choose({a, c});
        QCOMPARE(current(), u"Вера"_s);
    }

    void groupPanelClosesWithItsPage()
    {
        TestFarm farm;
        buildHerd(farm);
        MainWindow w(farm.dm());
        auto *pages = w.findChild<QTabWidget *>(u"PCMain"_s);
        auto *panel = w.findChild<QWidget *>(u"pnlPolMolod"_s);
        // Page index 3 is the young-stock page, where the group panel lives.
        pages->setCurrentIndex(3);
        act(w, u"actPorodaMol"_s)->setVisible(true);
        act(w, u"actPorodaMol"_s)->trigger();
        // The breed action opens the group panel.
        QVERIFY(!panel->isHidden());
        pages->setCurrentIndex(0);
        // Leaving the page hides the panel.
        QVERIFY(panel->isHidden());
        pages->setCurrentIndex(3);
        // Coming back to the page does not reopen the panel by itself.
        QVERIFY(panel->isHidden());
        act(w, u"actPolMolod"_s)->setVisible(true);
        act(w, u"actPolMolod"_s)->trigger();
        QVERIFY(!w.findChild<QWidget *>(u"rgPolMolod"_s)->isHidden()); // the sex mode, not the breed's
    }

    void headerClicksSort()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        b.animal({.name = u"Ася"_s, .sex = 0});
        b.animal({.name = u"Бэлла"_s, .sex = 1});
        b.animal({.name = u"Вега"_s, .sex = 0});
        MainWindow w(farm.dm());
        // The window must be shown for the header sections to have positions that the mouse clicks
        // can hit.
        w.show();
        QHeaderView *header = grid(w, u"GridP"_s)->horizontalHeader();
        auto click = [&](int column, Qt::KeyboardModifiers mods = {}) {
            // Each click lands 5 pixels into the section and 5 pixels down, so it hits the section
            // itself rather than its border.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, mods,
                              QPoint(header->sectionViewportPosition(column) + 5, 5));
        };
        click(0); // the name column, sorted ascending at start: now descending
        QCOMPARE(herdNames(w), (QStringList{u"Вега"_s, u"Бэлла"_s, u"Ася"_s}));
        click(3); // sex, then Ctrl: the name within it
        click(0, Qt::ControlModifier);
        // false in each key goes with the ascending arrows the header shows below.
        QCOMPARE(w.herdQuery().sort(),
                 (QList<SortKey>{{u"STRPOL"_s, false}, {u"IMYACODE"_s, false}}));
        // The two bucks come first, in name order, and the doe comes after them.
        QCOMPARE(herdNames(w), (QStringList{u"Ася"_s, u"Вега"_s, u"Бэлла"_s}));
        // Both keys show their arrow, not only the first.
        using Mark = std::pair<int, Qt::SortOrder>;
        QCOMPARE(static_cast<ListHeader *>(header)->sortKeys(),
                 (QList<Mark>{{3, Qt::AscendingOrder}, {0, Qt::AscendingOrder}}));
        // A second Ctrl-click on the name flips only that key, so the bucks swap places while the
        // doe stays last.
        click(0, Qt::ControlModifier);
        QCOMPARE(herdNames(w), (QStringList{u"Вега"_s, u"Ася"_s, u"Бэлла"_s}));
    }

    void columnsFitTheirTextsAndKeepAHandSetWidth()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        // The long name and code make the name column's text wide enough to test the fitting.
        const int doe = b.animal({.name = u"Крольчиха с длинным именем"_s, .code = u"КР-2016-0451"_s});
        MainWindow w(farm.dm());
        w.show();
        QTableView *g = grid(w, u"GridP"_s);
        auto *model = static_cast<RowSetModel *>(g->model());
        const int name = model->columnOf(u"IMYACODE"_s);
        const QString text = model->index(0, name).data().toString();
        QVERIFY(text.contains(u"КР-2016-0451"_s));
        // The name column starts out wider than its full text, so the code is never cut off.
        QVERIFY(g->columnWidth(name) > g->fontMetrics().horizontalAdvance(text));

        // A width set by hand must survive a later refresh, even one that brings in a longer text.
        g->horizontalHeader()->resizeSection(name, 60);
        farm.exec(u"update PASPORTA set IMYA = 'Крольчиха с длиннейшим именем' where ID = ?"_s,
                  {doe});
        // The row is read again after the rename made directly in the database.
        w.refreshHerd();
        QCOMPARE(herdNames(w), QStringList{u"Крольчиха с длиннейшим именем"_s});
        QCOMPARE(g->columnWidth(name), 60);
    }

    void twoLevelTitlesShareTheirUpperPart()
    {
        TestFarm farm;
        buildHerd(farm);
        MainWindow w(farm.dm());
        QTableView *g = grid(w, u"GridM"_s);
        // The young-stock grid is expected to use ListHeader, the header that draws titles in two
        // levels.
        auto *header = qobject_cast<ListHeader *>(g->horizontalHeader());
        QVERIFY(header);
        auto *model = static_cast<RowSetModel *>(g->model());
        const int today = model->columnOf(u"VOZR_CURR"_s);
        const int weaned = model->columnOf(u"VOZR_OPER"_s);
        QCOMPARE(header->upperTitle(today), u"Возраст"_s);
        // The two age columns share the upper title "Возраст" as one band.
        QCOMPARE(header->band(weaned), (QList<int>{today, weaned}));
        // A column with no upper title forms a band of its own.
        QCOMPARE(header->band(model->columnOf(u"KLETKA"_s)),
                 QList<int>{model->columnOf(u"KLETKA"_s)});
        // A hidden neighbour leaves the band; the upper part then stands over one column.
        g->setColumnHidden(today, true);
        QCOMPARE(header->band(weaned), QList<int>{weaned});
    }

    void undoWeaningFromTheYoungStockPage()
    {
        TestFarm farm;
        // The herd comes with one weaned group, and that group's nurse is the animal to return to.
        const Herd h = buildHerd(farm);
        ScriptedPrompt prompt;
        MainWindow w(farm.dm());
        w.findChild<QTabWidget *>(u"PCMain"_s)->setCurrentIndex(3);
        // On the young-stock page the herd grid is hidden and the group grid is shown.
        QVERIFY(grid(w, u"GridP"_s)->isHidden());
        QVERIFY(!grid(w, u"GridM"_s)->isHidden());
        QCOMPARE(w.currentGroupId(), h.group);
        QVERIFY(act(w, u"actDelMolodyh"_s)->isEnabled());

        // The answer is scripted before the action runs. Declining the confirmation keeps the
        // group.
        prompt.answerConfirm(false);
        act(w, u"actDelMolodyh"_s)->trigger();
        // The prompt text uses a \r\n line break, and the test compares it exactly.
        QCOMPARE(prompt.lastText(),
                 u"Уверены в удалении этой пересадки?\r\nМолодняк будет возвращен к кормилице."_s);
        QCOMPARE(w.currentGroupId(), h.group);

        prompt.answerConfirm(true);
        act(w, u"actDelMolodyh"_s)->trigger();
        // Confirming the prompt removes the group.
        QCOMPARE(grid(w, u"GridM"_s)->model()->rowCount(), 0);
        // The herd's current animal becomes the nurse.
        QCOMPARE(w.currentAnimalId(), h.nurse);
        // With no group left, the undo action goes off.
        QVERIFY(!act(w, u"actDelMolodyh"_s)->isEnabled());
    }

    void groupPanel()
    {
        TestFarm farm;
        const Herd h = buildHerd(farm);
        // Every animal, the nurse and the buck included, gets the breed Бабочка. A second breed is
        // then added so that the full list holds more than one breed.
        farm.exec(u"update pasporta set id_poroda = ?"_s, {FarmBuilder(farm).breed(u"Бабочка"_s)});
        FarmBuilder(farm).breed(u"Фландр"_s);
        // The breed list is reloaded so that the window sees both new breeds.
        QVERIFY(farm.dm().loadBreeds());
        MainWindow w(farm.dm());
        w.findChild<QTabWidget *>(u"PCMain"_s)->setCurrentIndex(3);
        auto *panel = w.findChild<QWidget *>(u"pnlPolMolod"_s);
        QVERIFY(panel->isHidden());

        act(w, u"actPolMolod"_s)->trigger();
        QVERIFY(!panel->isHidden());
        // While the panel is open, both group actions are disabled.
        QVERIFY(!act(w, u"actPolMolod"_s)->isEnabled());
        QVERIFY(!act(w, u"actPorodaMol"_s)->isEnabled());
        QVERIFY(w.findChild<QRadioButton *>(u"rbPolMolod2"_s)->isChecked()); // NULL: "Без пола"
        w.findChild<QRadioButton *>(u"rbPolMolod1"_s)->setChecked(true);
        w.findChild<QPushButton *>(u"btSavePolMolod"_s)->click();
        QVERIFY(panel->isHidden());
        // Choosing rbPolMolod1 stores 1 in the group's sex.
        QCOMPARE(farm.value(u"select pol from molodye where id = ?"_s, {h.group}).toInt(), 1);
        act(w, u"actPolMolod"_s)->trigger();
        QVERIFY(w.findChild<QRadioButton *>(u"rbPolMolod1"_s)->isChecked());
        w.findChild<QRadioButton *>(u"rbPolMolod2"_s)->setChecked(true);
        w.findChild<QPushButton *>(u"btSavePolMolod"_s)->click();
        // Choosing rbPolMolod2 stores NULL, not a number.
        QVERIFY(farm.value(u"select pol from molodye where id = ?"_s, {h.group}).isNull());

        // Both parents are Бабочка: once the group is Бабочка, only it and no breed are offered.
        act(w, u"actPorodaMol"_s)->trigger();
        auto *breeds = w.findChild<QComboBox *>(u"cbPorodaMol"_s);
        // In breed mode the sex choices are hidden.
        QVERIFY(w.findChild<QWidget *>(u"rgPolMolod"_s)->isHidden());
        // The combo offers every breed plus the no-breed entry.
        QCOMPARE(breeds->count(), farm.dm().breeds().size() + 1);
        QCOMPARE(breeds->currentText(), kNoBreed);
        breeds->setCurrentIndex(breeds->findText(u"Бабочка"_s));
        w.findChild<QPushButton *>(u"btSavePolMolod"_s)->click();
        act(w, u"actPorodaMol"_s)->trigger();
        // After Бабочка is saved, only two entries are left: Бабочка and no breed.
        QCOMPARE(breeds->count(), 2);
        QCOMPARE(breeds->currentText(), u"Бабочка"_s);
        breeds->setCurrentIndex(0);
        // Closing the panel does not save the change of choice, so the breed stored before stays.
        w.findChild<QPushButton *>(u"btClosePolMolod"_s)->click();
        QVERIFY(panel->isHidden());
        QVERIFY(!farm.value(u"select id_poroda from molodye where id = ?"_s, {h.group}).isNull());
        QVERIFY(act(w, u"actPorodaMol"_s)->isEnabled());
    }

    void earCode()
    {
        TestFarm farm;
        const Herd h = buildHerd(farm);
        ScriptedPrompt prompt;
        MainWindow w(farm.dm());
        w.findChild<QTabWidget *>(u"PCMain"_s)->setCurrentIndex(3);
        // The apostrophe is stored as typed.
        prompt.answerText(u"Л'12"_s);
        act(w, u"actCodeMol"_s)->trigger();
        QCOMPARE(prompt.shown().last().title, u"Ушной код"_s);
        QCOMPARE(prompt.shown().last().text, u"На группу:"_s);
        QCOMPARE(farm.value(u"select code from molodye where id = ?"_s, {h.group}).toString(),
                 u"Л'12"_s);

        // 13 characters is one more than the limit of 12. A warning is shown and the stored code
        // is left as it was.
        prompt.answerText(u"1234567890123"_s);
        act(w, u"actCodeMol"_s)->trigger();
        QCOMPARE(prompt.shown().last().kind, ScriptedPrompt::Kind::Warn);
        QCOMPARE(prompt.lastText(), u"Ушной код не может быть длиннее 12 символов."_s);
        QCOMPARE(farm.value(u"select code from molodye where id = ?"_s, {h.group}).toString(),
                 u"Л'12"_s);

        // Cancelling the prompt leaves the stored code as it was.
        prompt.answerText(std::nullopt); // cancelled
        act(w, u"actCodeMol"_s)->trigger();
        QCOMPARE(farm.value(u"select code from molodye where id = ?"_s, {h.group}).toString(),
                 u"Л'12"_s);
        // An empty answer clears the code to NULL rather than storing an empty string.
        prompt.answerText(QString());
        act(w, u"actCodeMol"_s)->trigger();
        QVERIFY(farm.value(u"select code from molodye where id = ?"_s, {h.group}).isNull());
    }

    void vaccinationPanelOnlyForTwoOrMore()
    {
        TestFarm farm;
        const Herd h = buildHerd(farm);
        FarmBuilder b(farm);
        const int vaccine = b.vaccine(u"Ассоциированная"_s);
        // A single vaccination is recorded against the group, with no animal and no next date.
        b.vaccination(vaccine, QDate::currentDate(), {}, std::nullopt, h.group);
        MainWindow w(farm.dm());
        w.findChild<QTabWidget *>(u"PCMain"_s)->setCurrentIndex(3);
        // With one vaccination the panel stays hidden.
        QVERIFY(grid(w, u"GridVakc"_s)->isHidden());
        b.vaccination(vaccine, QDate::currentDate().addDays(-1), {}, std::nullopt, h.group);
        // After a second vaccination the group is read again, and the panel now shows both rows.
        w.refreshYoungStock(h.group);
        QVERIFY(!grid(w, u"GridVakc"_s)->isHidden());
        QCOMPARE(grid(w, u"GridVakc"_s)->model()->rowCount(), 2);
        w.findChild<QTabWidget *>(u"PCMain"_s)->setCurrentIndex(0);
        // Leaving the young-stock page hides the panel.
        QVERIFY(grid(w, u"GridVakc"_s)->isHidden());
    }

    void placementColourAndLastAnimalRoundTrip()
    {
        TestFarm farm;
        buildHerd(farm);
        const QString ini = farm.folder() + u"/hutchbook.ini"_s;
        // This is the id of the animal named "Окрол", which is stored as the last current animal
        // in the settings.
        const int vera = farm.value(u"select id from pasporta where imya = 'Окрол'"_s).toInt();
        {
            IniFile file(ini);
            file.writeInteger(u"MainWnd"_s, u"ws"_s, 0);
            file.writeInteger(u"MainWnd"_s, u"Left"_s, 40);
            file.writeInteger(u"MainWnd"_s, u"Top"_s, 30);
            file.writeString(u"MainWnd"_s, u"Width"_s, u"wide"_s); // unreadable: the default
            file.writeInteger(u"MainWnd"_s, u"Height"_s, 700);
            file.writeInteger(u"MainWnd"_s, u"ID"_s, vera);
            QVERIFY(file.save());
        }
        ScriptedPrompt prompt;
        {
            // The window reads the settings file at construction, so the last animal is current
            // straight away.
            MainWindow w(farm.dm(), ini);
            QCOMPARE(w.currentAnimalId(), vera);
            w.showPlaced();
            QVERIFY(!w.isMaximized());
            // The unreadable width falls back to 1024, while the height of 700 is used as stored.
            QCOMPARE(w.geometry().size(), QSize(1024, 700));

            // A cancelled colour choice keeps kDoeColour.
            prompt.answerColor(std::nullopt);
            w.chooseDoeColour();
            QCOMPARE(farm.dm().options().clrs, kDoeColour);
            prompt.answerColor(QColor(0x11, 0x22, 0x33));
            w.chooseDoeColour();
            // The chosen colour is stored with red in the low byte, so (0x11, 0x22, 0x33) becomes
            // 0x332211.
            QCOMPARE(farm.dm().options().clrs, 0x332211);
            QCOMPARE(
                herdCell(w, u"Взрослая"_s, u"IMYACODE"_s).data(Qt::BackgroundRole).value<QColor>(),
                QColor(0x11, 0x22, 0x33));
            // Бой is made current so that the ID written on close can be told apart from the one
            // that was read.
            locate(w, u"Бой"_s);
            w.close();
        }
        // The window's block has ended, so the window is closed and destroyed before the file is
        // read back.
        const IniFile file(ini);
        QCOMPARE(file.readInteger(u"Options"_s, u"clrs"_s, 0), 0x332211);
        QCOMPARE(file.readInteger(u"MainWnd"_s, u"ws"_s, 2), 0);
        // The default width of 1024 that replaced the unreadable text is written back as a number.
        QCOMPARE(file.readInteger(u"MainWnd"_s, u"Width"_s, 0), 1024);
        QCOMPARE(file.readInteger(u"MainWnd"_s, u"ID"_s, 0),
                 farm.value(u"select id from pasporta where imya = 'Бой'"_s).toInt());
        // Only colour choosers were shown during the whole test.
        for (const ScriptedPrompt::Shown &shown : prompt.shown())
            QCOMPARE(shown.kind, ScriptedPrompt::Kind::ChooseColor);
    }

    void settingsFileNotReadWholeIsLeftAlone()
    {
        TestFarm farm;
        const QString ini = farm.folder() + u"/hutchbook.ini"_s;
        // The content holds a NUL byte after the Base section. The length of 41 is given
        // explicitly so that the bytes after the NUL are part of the array. A bare C string would
        // stop at the NUL.
        const QByteArray content("[Base]\npath=x\n\0[Options]\nResCopy=/backup\n", 41);
        {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        ScriptedPrompt prompt;
        {
            MainWindow w(farm.dm(), ini);
            w.showPlaced();
            w.close();
        }
        // The start-up has told the farmer; closing says nothing more and writes nothing.
        QVERIFY(prompt.shown().isEmpty());
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file keeps its exact bytes, the NUL and the Options section included.
        QCOMPARE(file.readAll(), content);
    }

    void reminderButton_data()
    {
        // A daysAgo of -1 adds no work at all. 0 and 2 add one work due that many days back.
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("today") << 0 << u"Сегодня: 1 работа — Окрол: Ася"_s << false;
        // A work whose day has passed counts as overdue rather than due today. The button then
        // turns red and reads "0 работ" for today.
        QTest::newRow("overdue") << 2 << u"Сегодня: 0 работ, просрочено: 1 — Окрол: Ася"_s << true;
        QTest::newRow("nothing") << -1 << u"На сегодня ничего не запланировано"_s << false;
    }

    void reminderButton()
    {
        QFETCH(int, daysAgo);
        QFETCH(QString, text);
        QFETCH(bool, red);
        TestFarm farm;
        // The work type is inserted with a fixed id and updated if it already exists, so the test
        // does not depend on what the empty farm holds.
        farm.exec(
            u"update or insert into vid_rabot (id, rabota, delay) values (319, 'Окрол', 5) matching (id)"_s);
        if (daysAgo >= 0)
            FarmBuilder(farm).work(319, QDate::currentDate().addDays(-daysAgo), 0, u"Ася"_s);
        MainWindow w(farm.dm());
        auto *note = w.findChild<QPushButton *>(u"btnNote"_s);
        QCOMPARE(note->text(), text);
        // This checks only whether the button text is red or not.
        QCOMPARE(note->palette().color(QPalette::ButtonText) == QColor(Qt::red), red);
    }

    void reminderOnEveryPageElidedAtTheMinimumSize()
    {
        TestFarm farm;
        farm.exec(u"update or insert into vid_rabot (id, rabota, delay) values (319, 'Окрол', 5) matching (id)"_s);
        FarmBuilder b(farm);
        // Twelve works due today make the reminder text longer than the button can show at the
        // minimum size.
        for (int i = 0; i < 12; ++i)
            b.work(319, QDate::currentDate(), 0, u"Крольчиха номер %1"_s.arg(i));
        MainWindow w(farm.dm());
        w.showNormal();
        // The window is shrunk to its minimum size, and the events are processed so that the
        // layout settles before any sizes are read.
        w.resize(w.minimumSize());
        QCoreApplication::processEvents();
        auto *note = w.findChild<QPushButton *>(u"btnNote"_s);
        // The full text is built by the same functions the window uses, so it can be compared with
        // the tooltip.
        const QString whole = todaysWorksText(readTodaysWorks(farm.dm()).value());
        QVERIFY(note->isVisible());
        // The cut text ends in an ellipsis (U+2026), and the tooltip carries the whole text.
        QVERIFY(note->text().endsWith(QChar(0x2026)));
        QCOMPARE(note->toolTip(), whole);
        // The button stays inside the window.
        QVERIFY(note->geometry().right() < w.width());
        // The filter bar's labels and buttons are all readable beside it.
        for (QWidget *item : w.findChild<QWidget *>(u"Panel2"_s)->findChildren<QWidget *>()) {
            // No other visible widget in Panel2 is squeezed below its own minimum size hint.
            if (item != note && item->isVisible())
                QVERIFY2(item->width() >= item->minimumSizeHint().width(),
                         qPrintable(item->objectName()));
        }

        auto *pages = w.findChild<QTabWidget *>(u"PCMain"_s);
        pages->setCurrentIndex(3);
        QCoreApplication::processEvents();
        // The reminder stays on the young-stock page, while the herd's filter radios and the
        // filter label are hidden there.
        QVERIFY(note->isVisible());
        QVERIFY(!w.findChild<QWidget *>(u"RB1"_s)->isVisible());
        QVERIFY(!w.findChild<QWidget *>(u"lblFilter"_s)->isVisible());
        pages->setCurrentIndex(0);
        // The radios come back when the herd page is shown again.
        QVERIFY(w.findChild<QWidget *>(u"RB1"_s)->isVisible());
    }

    void hintsStayThirtySeconds()
    {
        TestFarm farm;
        MainWindow w(farm.dm());
        w.show();
        auto *find = w.findChild<QToolButton *>(u"BitBtn1"_s);
        // Sending a tooltip event to the find button makes it set up its hint.
        QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), find->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(find, &hint);
        // The hint stays for 30 000 ms, that is thirty seconds.
        QCOMPARE(find->toolTipDuration(), 30000);
    }

    void numberingAndFindBar()
    {
        TestFarm farm;
        buildHerd(farm);
        MainWindow w(farm.dm());
        w.show();
        // The window must be active for the key clicks to reach the find bar's edit.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView *g = grid(w, u"GridP"_s);
        w.findChild<QToolButton *>(u"sbNums"_s)->click();
        const QString second =
            static_cast<RowSetModel *>(g->model())->value(1, u"IMYACODE"_s).toString();
        // Numbering puts the 1-based row number before the name in column 0, so row index 1 reads
        // "2) " followed by the name.
        QCOMPARE(g->model()->index(1, 0).data().toString(), u"2) "_s + second);
        // While the numbers are shown in the cells, the vertical header is hidden.
        QVERIFY(g->verticalHeader()->isHidden());
        w.findChild<QToolButton *>(u"sbNums"_s)->click();
        // A second click takes the numbers off again.
        QCOMPARE(g->model()->index(1, 0).data().toString(), second);

        w.findChild<QToolButton *>(u"BitBtn1"_s)->click();
        FindBar *bar = FindBar::of(g);
        QVERIFY(bar && bar->isVisible());
        // The lowercase fragment "пуста" finds "Пустая".
        bar->edit()->setText(u"пуста"_s);
        // Return moves the current row to the match.
        QTest::keyClick(bar->edit(), Qt::Key_Return);
        QCOMPARE(static_cast<RowSetModel *>(g->model())
                     ->value(g->currentIndex().row(), u"IMYA"_s)
                     .toString(),
                 u"Пустая"_s);
        // Escape hides the bar.
        QTest::keyClick(bar->edit(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
    }

    void listsAreReadAgainOnlyAfterAWrite()
    {
        TestFarm farm;
        const Herd h = buildHerd(farm);
        MainWindow w(farm.dm());
        // The events are processed first so that the initial read of the young stock has taken
        // place before the other connection writes.
        QCoreApplication::processEvents(); // the young stock is read once the window is up
        auto *pages = w.findChild<QTabWidget *>(u"PCMain"_s);
        auto *young = static_cast<RowSetModel *>(grid(w, u"GridM"_s)->model());
        // Changes this program did not write (another connection's) stay unseen until it writes.
        DataModule other;
        QVERIFY(other.open(farm.dm().connectionSettings()));
        // The write goes through a second DataModule, so this window's program has not written
        // anything yet.
        QVERIFY(other.execWrite(u"update PASPORTA set IMYA = 'Чужая' where IMYA = 'Взрослая'"_s));
        QVERIFY(other.execWrite(u"update MOLODYE set CODE = 'К-1' where ID = ?"_s, {h.group}));
        // Neither a refresh nor a change of page picks up the other connection's changes.
        w.refreshHerd();
        w.refreshStatusPanels();
        pages->setCurrentIndex(3);
        pages->setCurrentIndex(0);
        QVERIFY(herdNames(w).contains(u"Взрослая"_s));
        QVERIFY(young->value(0, u"CODE"_s).isNull());

        // An update that leaves VER's value as it was is enough to make the next refresh read
        // again.
        farm.exec(u"update VER set VER = VER"_s);
        w.refreshHerd();
        QVERIFY(herdNames(w).contains(u"Чужая"_s));
        pages->setCurrentIndex(3);
        // The young stock is read again once its page is shown, and it now shows the code written
        // by the other connection.
        QCOMPARE(young->value(0, u"CODE"_s).toString(), u"К-1"_s);
    }

    void refreshAnimalsReadsOnlyThem()
    {
        TestFarm farm;
        buildHerd(farm);
        MainWindow w(farm.dm());
        // The events are processed so that the young stock has been read, and the status panel
        // counts it.
        QCoreApplication::processEvents();
        auto idOf = [&](const QString &name) {
            return farm.value(u"select ID from PASPORTA where IMYA = ?"_s, {name}).toInt();
        };
        const int buck = idOf(u"Бой"_s);
        const int barren = idOf(u"Пустая"_s);
        const int nurse = idOf(u"Окрол"_s);
        // The nurse is made current so the test can check that it stays current across the partial
        // refresh.
        locate(w, u"Окрол"_s);
        farm.exec(u"update PASPORTA set IMYA = 'Боец' where ID = ?"_s, {buck});
        farm.exec(u"update PASPORTA set DT_SPIS = current_date where ID = ?"_s, {barren});
        // Молодая is renamed but is not among the ids passed to refreshAnimals, so the list keeps
        // showing the old name.
        farm.exec(u"update PASPORTA set IMYA = 'Юная' where IMYA = 'Молодая'"_s);
        farm.exec(u"update OPER set DEAD = 2 where ID_M = ?"_s, {nurse});

        // Only these three animals are read again: the renamed buck, the written-off doe and the
        // nurse.
        w.refreshAnimals({buck, barren, nurse});
        const QStringList names = herdNames(w);
        QVERIFY(names.contains(u"Боец"_s));
        // The written-off doe leaves the list.
        QVERIFY(!names.contains(u"Пустая"_s));
        QVERIFY(names.contains(u"Молодая"_s)); // not named: not read
        QCOMPARE(w.currentAnimalId(), nurse);
        // The total drops from 14 to 13 once the written-off doe is gone.
        QCOMPARE(w.findChild<QLabel *>(u"StatusPanel1"_s)->text(),
                 u"Количество кроликов: 13 (в т.ч. молодняк: 4)"_s);
        // After the update to the nurse's OPER row, the nursing count reads 0.
        QCOMPARE(w.findChild<QLabel *>(u"StatusPanel2"_s)->text(), u"Количество подсосных: 0"_s);
        // The list counts as read: asking again reads nothing more.
        w.refreshHerd(nurse);
        // The refresh for the nurse alone does not pick up the rename of Молодая either.
        QVERIFY(herdNames(w).contains(u"Молодая"_s));
    }

    void statusPanels()
    {
        TestFarm farm;
        buildHerd(farm);
        MainWindow w(farm.dm());
        // The young stock is counted once it was read, just after the window came up.
        QCOMPARE(w.findChild<QLabel *>(u"StatusPanel1"_s)->text(), u"Количество кроликов: 10"_s);
        QCoreApplication::processEvents();
        // Once the events have run, the 4 young are added: 10 + 4 = 14.
        QCOMPARE(w.findChild<QLabel *>(u"StatusPanel1"_s)->text(),
                 u"Количество кроликов: 14 (в т.ч. молодняк: 4)"_s);
        // The nursing count is the nurse's 2 kits left after the 4 were weaned.
        QCOMPARE(w.findChild<QLabel *>(u"StatusPanel2"_s)->text(), u"Количество подсосных: 2"_s);
        QCOMPARE(w.nursingKitsShown(), 2);
        showAllActions(w);
        // With kits on a nurse, the list of nursing does is enabled.
        QVERIFY(act(w, u"actListPods"_s)->isEnabled());
    }
};

// QTEST_MAIN supplies main(), which sets up the application object and runs every private slot in
// turn, including each row of the _data tables.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
