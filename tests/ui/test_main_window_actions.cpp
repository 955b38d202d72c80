// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The main window's actions open their windows and act on what those return.
#include "core/main_window.h"
#include "farm_builder.h"
#include "scripted_prompt.h"
#include "widget_driver.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace hutch::test {

// Each slot builds its own MainWindow over the TestFarm database and home ini path, with a
// ScriptedPrompt constructed before it that lives for the whole slot.
class TestMainWindowActions : public QObject
{
    Q_OBJECT

private slots:
    // Each row names an action's object name, the name openedBy must report for the window it
    // opens, and the exact caption expected. Several actions reuse the "Zona" window, so only the
    // caption tells them apart. Leading spaces in a caption are compared too.
    void referenceActionsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("breeds") << u"actPoroda"_s << u"Poroda"_s << u"Порода"_s;
        QTest::newRow("origins") << u"actZona"_s << u"Zona"_s
                                 << u"Справочник зон (откуда прибыл)"_s;
        QTest::newRow("cage types") << u"actVid_Kletok"_s << u"Zona"_s << u" Виды клеток"_s;
        QTest::newRow("reasons") << u"actPrichSpis"_s << u"Zona"_s << u" Причины списания"_s;
        QTest::newRow("work types") << u"actVid_works"_s << u"Zona"_s << u" Виды работ на ферме"_s;
        QTest::newRow("names") << u"actNames"_s << u"Imena"_s << u"Имена"_s;
        QTest::newRow("vaccines") << u"actVakc"_s << u"Vaksina"_s << u"Вакцины"_s;
        QTest::newRow("statuses") << u"actStatus"_s << u"Status"_s << u"Статусы"_s;
        QTest::newRow("cages") << u"actKletki"_s << u"CagesWindow"_s << u" Клетки"_s;
    }

    void referenceActionsOpenTheirWindows()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        QFETCH(QString, title);
        TestFarm farm;
        ScriptedPrompt prompt;
        MainWindow w(farm.dm(), farm.home().iniPath());
        QVERIFY(w.findChild<QAction *>(action)->isVisible());
        // openedBy runs the lambda and returns a pair. Its first value is matched against the
        // window column and its second against the caption.
        const auto [name, caption] = openedBy([&] { w.findChild<QAction *>(action)->trigger(); });
        QCOMPARE(name, window);
        QCOMPARE(caption, title);
    }

    void settingsAndAboutButtons()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        MainWindow w(farm.dm(), farm.home().iniPath());
        // The titles are compared character for character, so the two leading spaces of the About
        // caption must stay.
        for (const auto &[button, title] : {std::pair{u"btSettings"_s, u"Настройки"_s},
                                            std::pair{u"btAbout"_s, u"  О программе"_s}}) {
            auto *b = w.findChild<QToolButton *>(button);
            QVERIFY(!b->isHidden());
            QCOMPARE(openedBy([b] { b->click(); }).second, title);
        }
    }

    void moveOfSelectedAnimalsToNoCage()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        FarmBuilder b(farm);
        const int cage = b.cage(u"1"_s);
        QList<int> ids;
        for (const QString &name : {u"Айва"_s, u"Бора"_s, u"Вега"_s})
            ids.append(b.animal({.name = name, .cageId = cage}));
        MainWindow w(farm.dm(), farm.home().iniPath());
        // Selecting every row of GridP selects all three animals in the single cage, which the
        // next line confirms before anything is moved.
        w.findChild<QTableView *>(u"GridP"_s)->selectAll();
        QCOMPARE(w.selectedAnimalIds().size(), 3);

        // A zero-delay timer only fires once an event loop runs, which here is the modal
        // CageMoveDialog opened by the trigger below. Queuing it first lets the lambda drive that
        // dialog instead of the test blocking on it.
        QTimer::singleShot(0, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), u"CageMoveDialog"_s);
            // btHomeless picks no cage at all. Accepting then moves every selected animal out of
            // cage "1".
            dialog->findChild<QToolButton *>(u"btHomeless"_s)->click();
            static_cast<QDialog *>(dialog)->accept();
        });
        w.findChild<QAction *>(u"actPeresadka"_s)->trigger();

        // All three passports lose their cage, and each move writes one history row with a null
        // cage: 3 and 3.
        QCOMPARE(farm.value(u"select count(*) from PASPORTA where ID_KLETKI is null"_s).toInt(), 3);
        QCOMPARE(
            farm.value(u"select count(*) from TRANS_HISTORY where ID_KLETKA is null"_s).toInt(), 3);
        // After the move the window's current animal is still the first one created, "Айва".
        QCOMPARE(w.currentAnimalId(), ids.first());
    }
};

} // namespace hutch::test

QTEST_MAIN(hutch::test::TestMainWindowActions)
#include "test_main_window_actions.moc"
