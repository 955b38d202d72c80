// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "common/fit_screen.h"
#include "common/list_header.h"
#include "common/row_set_model.h"
#include "core/main_window.h"
#include "core/settings_window.h"
#include "core/status_filter_dialog.h"
#include "farm/mating_list_window.h"
#include "farm/work_plan_window.h"
#include "herd/arrival_window.h"
#include "herd/write_off_window.h"
#include "reference/breeds_window.h"
#include "young/mass_vaccination_window.h"
#include "farm_builder.h"
#include "herd/animal_picker_dialog.h"
#include "herd/transfer_history_dialog.h"
#include "herd/write_off_archive_window.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"
#include "young/cage_picker_dialog.h"
#include "young/cages_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Width in pixels used for the main window below and as the widest minimum a tall window may ask
// for.
constexpr int kLaptopWidth = 1366;

using WindowMaker = std::function<std::unique_ptr<QDialog>(DataModule &)>;

// The main window's herd list, found by its object name.
QTableView *herdGrid(MainWindow &w)
{
    return w.findChild<QTableView *>(u"GridP"_s);
}

/** Opens the help the way F1 does and gives the page it shows. */
QString helpShownBy(QDialog &window)
{
    // The timer is queued before the shortcut fires, so it runs inside the event loop of the modal
    // help window the shortcut opens. It reads that window's page and closes it, which returns
    // control here.
    QString page;
    QTimer::singleShot(0, [&page] {
        QWidget *help = QApplication::activeModalWidget();
        // If another modal window is up, or none, page stays empty and the caller's comparison
        // fails.
        if (help && help->objectName() == u"HelpWindow"_s) {
            page = help->findChild<QTextBrowser *>(u"helpBrowser"_s)->source().toString();
            help->close();
        }
    });
    // The shortcut the window installed for F1, activated as the key would.
    for (QShortcut *shortcut : window.findChildren<QShortcut *>()) {
        // Only the shortcut bound to the platform's help-contents key is fired; any other
        // shortcuts on the window are left alone.
        if (shortcut->key() == QKeySequence(QKeySequence::HelpContents))
            emit shortcut->activated();
    }
    // The page carries the qrc scheme and any anchor, as the expected values in
    // helpOpensTheWindowsPage show.
    return page;
}

} // namespace

// Registers the factory type with Qt's metatype system, so QTest::addColumn and QFETCH can carry
// it as test data.
Q_DECLARE_METATYPE(WindowMaker)

class TestLaptopScreen : public QObject
{
    Q_OBJECT

private slots:
    void sortedColumnKeepsItsTitle()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        b.animal({.name = u"Ася"_s});
        MainWindow w(farm.dm());
        // The window gets the laptop width before it is shown, so the header titles are laid out
        // at that width.
        w.resize(kLaptopWidth, 698);
        w.show();
        QTableView *grid = herdGrid(w);
        auto *header = qobject_cast<ListHeader *>(grid->horizontalHeader());
        QVERIFY(header);
        // The name column is sorted at start, and its title reads whole beside the arrow.
        QCOMPARE(header->sortKeys().size(), 1);
        QCOMPARE(header->shownTitle(0), u"Имя (код)"_s);
        // So does a two-line title once the list is sorted by it.
        const int kits = static_cast<RowSetModel *>(grid->model())->columnOf(u"CNTPODSOS"_s);
        // A click on the kits section, as the header itself would report it, makes that column the
        // first sort key.
        emit header->sectionClicked(kits);
        QCOMPARE(header->sortKeys().first().first, kits);
        QCOMPARE(header->shownTitle(kits), u"Подсос-\nных"_s);
        // The columns read daily come first after the name.
        QCOMPARE(header->logicalIndex(1),
                 static_cast<RowSetModel *>(grid->model())->columnOf(u"SLUCH_OKROL"_s));
        QCOMPARE(header->logicalIndex(2), kits);
    }

    void nameColumnStaysWhileScrollingSideways()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        // Sixty rows with notes make the list tall and wide enough to scroll both ways.
        for (int i = 1; i <= 60; ++i)
            b.animal({.name = u"Крольчиха-%1"_s.arg(i), .notes = u"заметка %1"_s.arg(i)});
        MainWindow w(farm.dm());
        // showNormal takes the window out of any maximized or full-screen state, so the 700 × 500
        // size below applies.
        w.showNormal();
        w.resize(700, 500);
        w.show();
        // Lets layout and the frozen overlay settle before the scroll bars are read.
        QCoreApplication::processEvents();
        QTableView *grid = herdGrid(w);
        auto *frozen = grid->findChild<QTableView *>(u"GridPFrozen"_s);
        QVERIFY(frozen);
        QVERIFY(frozen->isVisible());
        QScrollBar *sideways = grid->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        // Scrolls fully right and halfway down, so the checks below run with both scroll offsets
        // above zero.
        sideways->setValue(sideways->maximum());
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
        QCoreApplication::processEvents();

        // Over the list's left edge, as wide as the name column, only that column shown.
        QCOMPARE(frozen->x(), grid->viewport()->x());
        QCOMPARE(frozen->columnWidth(0), grid->columnWidth(0));
        for (int c = 1; c < grid->model()->columnCount(); ++c)
            QVERIFY(frozen->isColumnHidden(c));
        // Row beside row: the frozen names scroll up and down with the list.
        const int y = grid->viewport()->height() / 2;
        // A row above 0 at mid-height proves the list really scrolled down. A matching row in the
        // overlay therefore shows it followed.
        QVERIFY(grid->rowAt(y) > 0);
        QCOMPARE(frozen->rowAt(y), grid->rowAt(y));

        // A click on a frozen name makes that row current in the list; its title sorts.
        const int row = frozen->rowAt(y);
        // Clicks five pixels in from the left and three below the row's top edge, which is inside
        // that row's name cell.
        QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {},
                          QPoint(5, frozen->rowViewportPosition(row) + 3));
        QCOMPARE(grid->currentIndex().row(), row);
        const QString before = grid->model()->index(0, 0).data().toString();
        emit frozen->horizontalHeader()->sectionClicked(0);
        // The first name changes after a click on the frozen title, showing the sort reached the
        // list's model.
        QVERIFY(grid->model()->index(0, 0).data().toString() != before);
        // Both headers must hold the same sort keys, so their arrows agree.
        QCOMPARE(qobject_cast<ListHeader *>(frozen->horizontalHeader())->sortKeys(),
                 qobject_cast<ListHeader *>(grid->horizontalHeader())->sortKeys());

        // Numbering the rows for the breeding list moves the list's area; the names follow.
        w.findChild<QToolButton *>(u"sbNums"_s)->setChecked(true);
        QCoreApplication::processEvents();
        QCOMPARE(frozen->x(), grid->viewport()->x());
        // Both views show the same first name, so the overlay still reads the list's rows.
        QCOMPARE(frozen->model()->index(0, 0).data().toString(),
                 grid->model()->index(0, 0).data().toString());
    }

    void tallWindowsFitALaptop_data()
    {
        // Each row supplies a factory that builds its window on the data module of the farm made
        // inside the test.
        QTest::addColumn<WindowMaker>("make");
        QTest::newRow("settings") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new SettingsWindow(dm));
        });
        QTest::newRow("write-off archive") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new WriteOffArchiveWindow(dm));
        });
    }

    void tallWindowsFitALaptop()
    {
        QFETCH(WindowMaker, make);
        TestFarm farm;
        std::unique_ptr<QDialog> window = make(farm.dm());
        window->show();
        QCoreApplication::processEvents();
        // Whatever the screen, the window can be as low as a laptop's and no wider.
        QVERIFY2(window->minimumSizeHint().height() <= kLowestScreenHeight,
                 qPrintable(QString::number(window->minimumSizeHint().height())));
        QVERIFY(window->minimumSizeHint().width() <= kLaptopWidth);
        // This only shrinks the window: one that is already lower keeps its height, and the width
        // is unchanged.
        window->resize(window->width(), std::min(window->height(), kLowestScreenHeight));
        QCoreApplication::processEvents();
        QVERIFY(window->height() <= kLowestScreenHeight);
        // Every button stays inside the window, whole.
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            // Hidden buttons, and buttons whose parent is itself a button, are skipped; only the
            // outer buttons are measured.
            if (!button->isVisible() || qobject_cast<QAbstractButton *>(button->parent()))
                continue;
            // The button's rectangle in window coordinates, found by mapping its top-left corner
            // through every parent.
            const QRect inWindow(button->mapTo(window.get(), QPoint(0, 0)), button->size());
            QVERIFY2(window->rect().contains(inWindow), qPrintable(button->objectName()));
        }
    }

    void listsShowTheirTextsWhole_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QString>("list");
        QTest::newRow("arrivals") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new ArrivalWindow(dm));
        }) << u"DBGridEh1"_s;
        QTest::newRow("write-off") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new WriteOffWindow(dm));
        }) << u"DBGridEh1"_s;
        QTest::newRow("mass vaccination") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new MassVaccinationWindow(dm));
        }) << u"DBGridEh1"_s;
        QTest::newRow("work plan") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new WorkPlanWindow(dm));
        }) << u"DBGridEh1"_s;
        QTest::newRow("breeds") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new BreedsWindow(dm));
        }) << u"DBGrid1"_s;
        QTest::newRow("status filter") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new StatusFilterDialog(dm));
        }) << u"gridStatus"_s;
    }

    void listsShowTheirTextsWhole()
    {
        QFETCH(WindowMaker, make);
        QFETCH(QString, list);
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        // A breed, a status, a cage and a work item dated today give each listed window at least
        // one row with long texts. The work item's kind is the lowest VID_RABOT id.
        const int breed = b.breed(u"Новозеландская белая"_s);
        const int status = b.status(u"Племенная продажа"_s, 1);
        const int cage = b.cage(u"Маточн-12"_s);
        const int doe = b.animal({.name = u"Крольчиха Звёздочка-12"_s,
                                  .breedId = breed,
                                  .statusId = status,
                                  .cageId = cage});
        b.work(farm.value(u"select min(ID) from VID_RABOT"_s).toInt(), QDate::currentDate(), doe,
               u"проверить гнездо"_s);
        std::unique_ptr<QDialog> window = make(farm.dm());
        window->show();
        QCoreApplication::processEvents();
        auto *view = window->findChild<QTableView *>(list);
        QVERIFY(view);
        QVERIFY(view->model()->rowCount() > 0);
        QHeaderView *header = view->horizontalHeader();
        // The column at the last visual position is skipped, along with hidden and stretched
        // columns.
        const int last = header->logicalIndex(header->count() - 1);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || c == last ||
                header->sectionResizeMode(c) == QHeaderView::Stretch)
                continue;
            // The content width is capped at 320 pixels. With a content hint of 400 and a header
            // hint of 90, the column needs 320; with 60 and 90, it needs 90.
            const int texts =
                std::min(static_cast<QAbstractItemView *>(view)->sizeHintForColumn(c), 320);
            // The failure message names the column by its header title.
            QVERIFY2(view->columnWidth(c) >= std::max(texts, header->sectionSizeHint(c)),
                     qPrintable(view->model()->headerData(c, Qt::Horizontal).toString()));
        }
    }

    void helpOpensTheWindowsPage_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QString>("page");
        // Each expected URL carries the qrc scheme. The status filter, transfer history and mating
        // list land on an anchor; the other windows open their page at the top.
        QTest::newRow("status filter") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new StatusFilterDialog(dm));
        }) << u"qrc:/help/topic-20.html#status-filter"_s;
        QTest::newRow("animal picker") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new AnimalPickerDialog(dm));
        }) << u"qrc:/help/topic-55.html"_s;
        QTest::newRow("transfer history") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new TransferHistoryDialog(dm, 1, u"Ася"_s));
        }) << u"qrc:/help/topic-55.html#transfer-history"_s;
        QTest::newRow("cage register") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new CagesWindow(dm));
        }) << u"qrc:/help/topic-65.html"_s;
        QTest::newRow("cage picker") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new CagePickerDialog(dm));
        }) << u"qrc:/help/topic-65.html"_s;
        QTest::newRow("mating list") << WindowMaker([](DataModule &dm) {
            return std::unique_ptr<QDialog>(new MatingListWindow(dm));
        }) << u"qrc:/help/topic-180.html#mating-list"_s;
    }

    void helpOpensTheWindowsPage()
    {
        QFETCH(WindowMaker, make);
        QFETCH(QString, page);
        TestFarm farm;
        // The farm holds one animal before any window is built.
        FarmBuilder(farm).animal({.name = u"Ася"_s});
        ScriptedPrompt prompt;
        std::unique_ptr<QDialog> window = make(farm.dm());
        // The window is never shown; helpShownBy emits the shortcut's activated signal directly.
        QCOMPARE(helpShownBy(*window), page);
    }
};

QTEST_MAIN(TestLaptopScreen)
#include "test_laptop_screen.moc"
