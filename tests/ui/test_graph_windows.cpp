// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "common/print_preview_window.h"
#include "core/main_window.h"
#include "farm_builder.h"
#include "graphs/graph_control.h"
#include "graphs/graph_menu_window.h"
#include "graphs/growth_graph_window.h"
#include "graphs/herd_graph_window.h"
#include "graphs/herd_pie.h"
#include "herd/passport_window.h"
#include "scripted_prompt.h"
#include "widget_driver.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Taken once at start; births, weighings and the ten-year range are all offsets from it.
const QDate kToday = QDate::currentDate();

/** Counts the paints a widget receives. */
class PaintCounter : public QObject
{
public:
    // Raised once for every paint event that reaches the filtered object.
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets each paint still reach the widget, so the filter only counts.
        return false;
    }
};

void clickEntry(QWidget &menu, int row)
{
    auto *list = child<QListWidget>(menu, u"LB"_s);
    // Clicks the centre of the item's rectangle inside the viewport, so the list reacts through
    // its own mouse handling; every caller shows the menu first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

void wheel(QWidget *w, QPoint at, int delta)
{
    // Carries a vertical angle delta only, with no pixel delta and no scroll phase, and is sent
    // synchronously. A negative value means a turn towards the user.
    QWheelEvent event(at, w->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // Built by hand so that a move can report held buttons and lie outside the widget, as the drag
    // test's (-500, -500) does.
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

/** A shown, focused graph of ten years of daily points on a date axis. */
struct TenYears
{
    GraphControl graph;
    // 3652 days back; counting today, the loop adds 3653 daily points.
    QDate first = kToday.addDays(-3652);

    TenYears()
    {
        graph.resize(900, 500);
        graph.setDateAxis(true);
        graph.setDetails(true);
        graph.setShowLegend(true);
        graph.setPrecision(0);
        graph.setDecimalHint(0);
        // The bounds start as a single day on x and {0, 5} on y, and every point added afterwards
        // lies outside them.
        graph.setBounds({graph::dateValue(kToday), graph::dateValue(kToday)}, {0, 5});
        graph.addCurve(Qt::red, u"Всего кроликов"_s);
        // Y cycles through 100 to 149, so the point on day d has the value 100 + d % 50.
        for (int d = 0; d <= 3652; ++d)
            graph.addPoint(0, graph::dateValue(first.addDays(d)), 100 + d % 50);
    }
};

/** The document of the preview a click opens; the preview is closed at once. */
print::Document previewOpenedBy(QPushButton *button)
{
    print::Document seen;
    // Queued with zero delay so it runs inside the modal loop the click starts. It copies the
    // preview's document and rejects the preview, which lets the click return.
    QTimer::singleShot(0, [&seen] {
        if (auto *preview = qobject_cast<PrintPreviewWindow *>(QApplication::activeModalWidget())) {
            seen = preview->document();
            preview->reject();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Stays default-constructed if no preview was the active modal widget when the timer ran.
    return seen;
}

} // namespace

class TestGraphWindows : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowOpensTheGraphMenu()
    {
        TestFarm farm;
        MainWindow w(farm.dm(), farm.home().iniPath());
        auto *button = child<QToolButton>(w, u"btGraphs"_s);
        QVERIFY(!button->isHidden());
        const auto seen = openedBy([button] { QTest::mouseClick(button, Qt::LeftButton); });
        // The expected title keeps its leading space.
        QCOMPARE(seen, (QPair<QString, QString>{u"Graph"_s, u" Графики"_s}));
    }

    void withoutHerdTheMenuSaysSo()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        GraphMenuWindow menu(farm.dm());
        menu.show();
        // On an empty farm the first menu entry answers with one message and leaves the pie
        // hidden.
        clickEntry(menu, 0);
        QCOMPARE(prompt.texts(), QStringList{u"Нет поголовья!"_s});
        QVERIFY(child<HerdPie>(menu, u"ChPog"_s)->isHidden());
    }

    void pieShowsTheHerdAsTheStatusBarCountsIt()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        b.animal({.name = u"Аза"_s});
        b.animal({.name = u"Вега"_s});
        b.animal({.name = u"Буран"_s, .sex = 0});
        const int noSex = b.animal({.name = u"Пух"_s});
        // Three animals keep the sex the builder gives them, and this one then has its sex set to
        // null in the table.
        farm.exec(u"update pasporta set pol = null where id = ?"_s, {noSex});
        ScriptedPrompt prompt;
        GraphMenuWindow menu(farm.dm());
        menu.show();
        clickEntry(menu, 0);
        QVERIFY(prompt.texts().isEmpty());
        auto *pie = child<HerdPie>(menu, u"ChPog"_s);
        QVERIFY(pie->isVisible());
        // Three slices for four animals: 2 of 4 is 50% and 1 of 4 is 25%.
        QCOMPARE(pie->slices().size(), 3);
        QCOMPARE(pie->sliceText(0), u"Самки: 2 (50%)"_s);
        QCOMPARE(pie->sliceText(2), u"Без пола: 1 (25%)"_s);
        // The total label must match the data module's herd count text exactly.
        QCOMPARE(child<QLabel>(menu, u"lblTotal"_s)->text(), *farm.dm().herdCountText());
        QVERIFY(child<QPushButton>(menu, u"btCopy"_s)->isEnabled());
        // The menu must fit within 1366 by 728.
        QVERIFY(menu.width() <= 1366 && menu.height() <= 728);
    }

    void herdOverTimeOpensFromTheMenuWithItsNote()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        b.animal({.name = u"Аза"_s, .born = kToday.addDays(-30)});
        b.animal({.name = u"Буран"_s, .sex = 0, .born = kToday.addDays(-20)});
        b.animal({.name = u"Пух"_s, .born = QDate()});
        GraphMenuWindow menu(farm.dm());
        menu.show();
        // Entry 1 opens the herd-over-time window; after that the window is built directly so its
        // graph can be inspected.
        const auto seen = openedBy([&menu] { clickEntry(menu, 1); });
        QCOMPARE(seen, (QPair<QString, QString>{u"Graph2"_s, u" Графики"_s}));

        HerdGraphWindow window(farm.dm());
        QVERIFY(window.load());
        GraphControl &gr = window.graph();
        QCOMPARE(gr.curveCount(), 3);
        // Curve 0 goes from one to two over the two dated births, while curve 2 goes from 0 to 1.
        QCOMPARE(gr.curve(0).points.y, (QList<double>{1, 2}));
        QCOMPARE(gr.curve(2).points.y, (QList<double>{0, 1}));
        // The x range runs from the first birth to the second; the animal without a birth date
        // adds no point.
        QCOMPARE(gr.fullX(), (graph::Span{graph::dateValue(kToday.addDays(-30)),
                                          graph::dateValue(kToday.addDays(-20))}));
        auto *note = child<QLabel>(window, u"lblUndated"_s);
        QVERIFY(!note->isHidden());
        // The note counts the one animal without a birth date.
        QVERIFY(note->text().endsWith(u": 1"_s));
    }

    void thousandsOfPointsRepaintOnce()
    {
        GraphControl graph;
        graph.resize(600, 400);
        graph.show();
        // Waiting for exposure and then processing events lets the first paints happen before the
        // counter is installed.
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        QCoreApplication::processEvents();
        PaintCounter counter;
        graph.installEventFilter(&counter);
        const int curve = graph.addCurve(Qt::red, u"Всего"_s);
        // All 5000 addPoint calls must fold into a single repaint.
        for (int i = 0; i < 5000; ++i)
            graph.addPoint(curve, i, i % 37);
        // QTRY_COMPARE waits for that one paint, and the processEvents below shows that no second
        // paint was queued.
        QTRY_COMPARE(counter.paints, 1);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 1);
        // The y values stay between 0 and 36, yet the expected full range is {0, 100}.
        QCOMPARE(graph.fullY(), (graph::Span{0, 100}));
    }

    void wheelZoomsAtTheMouseAndStaysInside()
    {
        TenYears t;
        GraphControl &gr = t.graph;
        gr.show();
        const GraphControl::Layout l = gr.plotLayout();
        // A point 5 px inside the plot's left edge, halfway down.
        const QPoint nearLeft(l.left + 5, l.top + l.plotHeight / 2);
        const double under = gr.toValue(nearLeft).x();
        wheel(&gr, nearLeft, -120);
        QCOMPARE(gr.scale(), 150.0);
        QVERIFY(gr.viewX().min >= gr.fullX().min);
        // The value under the mouse may drift by less than the width of 3 pixels, while the view
        // must still start inside the full range.
        QVERIFY(std::abs(gr.toValue(nearLeft).x() - under) <
                3 * gr.viewX().width() / gr.plotLayout().plotWidth);
        // A touchpad's small turn zooms a little, not a whole notch.
        wheel(&gr, nearLeft, -12);
        // -12 is a tenth of a notch, so 150 + 50 * 12 / 120 = 155.
        QCOMPARE(gr.scale(), 155.0);
        // Zoom stops at one day.
        gr.zoomTo(1e12, nearLeft);
        // An extreme zoom is held to a view one day wide.
        QVERIFY(std::abs(gr.viewX().width() - 1) < 1e-6);
        // A turn of 100000 notches away drops the scale to 100 and shows the whole range.
        wheel(&gr, nearLeft, 120 * 100000);
        QCOMPARE(gr.scale(), 100.0);
        QCOMPARE(gr.viewX(), gr.fullX());
    }

    void clicksFocusFirstThenZoom()
    {
        TenYears t;
        GraphControl &gr = t.graph;
        gr.show();
        // The graph has to be the active window before its focus can be cleared and taken.
        QApplication::setActiveWindow(&gr);
        QVERIFY(QTest::qWaitForWindowActive(&gr));
        gr.clearFocus();
        QVERIFY(!gr.hasFocus());
        const QPoint middle(gr.plotLayout().left + 300, 200);
        // The first click only takes focus, and the scale stays at 100.
        QTest::mouseClick(&gr, Qt::LeftButton, {}, middle);
        QVERIFY(gr.hasFocus());
        QCOMPARE(gr.scale(), 100.0);
        const graph::Span whole = gr.viewX();
        // At full range the left arrow cannot pan, so the view does not change.
        QTest::keyClick(&gr, Qt::Key_Left);
        QCOMPARE(gr.viewX(), whole);
        // With focus, a left click doubles the scale and a right click halves it back.
        QTest::mouseClick(&gr, Qt::LeftButton, {}, middle);
        QCOMPARE(gr.scale(), 200.0);
        QTest::mouseClick(&gr, Qt::RightButton, {}, middle);
        QCOMPARE(gr.scale(), 100.0);
    }

    void dragPansAndKeepsTheLastPositionOutside()
    {
        TenYears t;
        GraphControl &gr = t.graph;
        gr.show();
        QApplication::setActiveWindow(&gr);
        QVERIFY(QTest::qWaitForWindowActive(&gr));
        gr.setFocus();
        const QPoint from(gr.plotLayout().left + 300, 200);
        // Zooming to 400% first leaves room for the drag to pan.
        gr.zoomTo(400, from);
        const graph::Span before = gr.viewX();
        mouse(&gr, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Dragging 60 px to the right moves the view to earlier dates and keeps its width.
        mouse(&gr, QEvent::MouseMove, from + QPoint(60, 0), Qt::NoButton, Qt::LeftButton);
        const graph::Span dragged = gr.viewX();
        QVERIFY(dragged.min < before.min);
        QVERIFY(std::abs(dragged.width() - before.width()) < 1e-6);
        // A move outside the widget while the button is held leaves the view where the last move
        // inside put it.
        mouse(&gr, QEvent::MouseMove, QPoint(-500, -500), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(gr.viewX(), dragged);
        mouse(&gr, QEvent::MouseButtonRelease, QPoint(-500, -500), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(gr.scale(), 400.0); // a drag's release does not zoom
        // The asterisk key resets the scale to 100.
        QTest::keyClick(&gr, Qt::Key_Asterisk);
        QCOMPARE(gr.scale(), 100.0);
    }

    void hoverHintsTheNearestPoint()
    {
        TenYears t;
        GraphControl &gr = t.graph;
        gr.show();
        const QDate day = t.first.addDays(1000);
        // 1000 % 50 is 0, so the point on that day has the value 100, and the mouse goes to its
        // pixel.
        const QPoint at = gr.toPixel(graph::dateValue(day), 100 + 1000 % 50).toPoint();
        mouse(&gr, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        QCOMPARE(gr.currentHint(), day.toString(u"dd.MM.yyyy"_s) + u", 100"_s);
        // Same column, but at 50, below every point's range of 100 to 149, so no hint is shown.
        const QPoint empty(at.x(), gr.toPixel(graph::dateValue(day), 50).toPoint().y());
        mouse(&gr, QEvent::MouseMove, empty, Qt::NoButton, Qt::NoButton);
        QVERIFY(gr.currentHint().isEmpty());
    }

    void aPlotTooSmallDrawsNothing()
    {
        TenYears t;
        GraphControl &gr = t.graph;
        // 60 by 40 leaves no room for a plot area.
        gr.resize(60, 40);
        QVERIFY(gr.plotLayout().empty());
        // Drawing still succeeds with an empty layout, and no hint is offered.
        QVERIFY(!gr.grab().isNull());
        QVERIFY(gr.hintAt(QPoint(30, 20)).isEmpty());
        // Zooming still sets the scale and keeps the view inside the full range.
        gr.zoomTo(300, QPoint(30, 20));
        QCOMPARE(gr.scale(), 300.0);
        QVERIFY(gr.viewX().min >= gr.fullX().min && gr.viewX().max <= gr.fullX().max);
    }

    void passportOpensTheGrowthCurve()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const QDate born = kToday.addDays(-90);
        const int doe = b.animal({.name = u"Аза"_s, .born = born});
        // Two weighings after birth give the growth curve its data.
        b.weighing(doe, born.addDays(30), 700);
        b.weighing(doe, born.addDays(60), 1600);
        MainWindow main(farm.dm(), farm.home().iniPath());
        PassportWindow passport(farm.dm(), &main);
        QVERIFY(passport.loadPassport(doe));
        auto *growth = child<QPushButton>(passport, u"btGrowth"_s);
        QVERIFY(!growth->isHidden());
        QVERIFY(growth->isEnabled());
        const auto seen = openedBy([growth] { QTest::mouseClick(growth, Qt::LeftButton); });
        QCOMPARE(seen, (QPair<QString, QString>{u"GrowthGraph"_s, u"Кривая роста"_s}));
    }

    void everyGraphPrintsOneLandscapePageWithItsPicture()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const QDate born = kToday.addDays(-90);
        const int doe = b.animal({.name = u"Аза"_s, .born = born});
        b.animal({.name = u"Буран"_s, .sex = 0, .born = kToday.addDays(-20)});
        b.weighing(doe, born.addDays(30), 700);
        b.weighing(doe, born.addDays(60), 1600);

        GraphMenuWindow menu(farm.dm());
        auto *menuPrint = child<QPushButton>(menu, u"btPrint"_s);
        // The menu's print button stays disabled until the pie is shown.
        QVERIFY(!menuPrint->isEnabled());
        QVERIFY(menu.showHerdPie());
        HerdGraphWindow herd(farm.dm());
        QVERIFY(herd.load());
        GrowthGraphWindow growth(farm.dm());
        QVERIFY(growth.showAnimal(doe));

        // All three dialogs go through the same print checks.
        for (QDialog *window : std::initializer_list<QDialog *>{&menu, &herd, &growth}) {
            window->show();
            // Waiting for exposure gives the graph widgets their real sizes, which the aspect
            // check compares against.
            QVERIFY(QTest::qWaitForWindowExposed(window));
            auto *button = child<QPushButton>(*window, u"btPrint"_s);
            QCOMPARE(button->text(), u"Печать ..."_s);
            const print::Document document = previewOpenedBy(button);
            QCOMPARE(document.pageCount(), 1);
            const print::Page &page = document.pages.first();
            QCOMPARE(page.orientation, print::Orientation::Landscape);
            // The title is compared trimmed because window titles such as " Графики" carry a
            // leading space.
            QCOMPARE(document.title, window->windowTitle().trimmed());
            // The title is the page's only text.
            QCOMPARE(page.texts(), QStringList{document.title});
            QList<print::Primitive> pictures;
            for (const print::Primitive &item : page.items)
                if (item.kind == print::Primitive::Kind::Image)
                    pictures.append(item);
            QCOMPARE(pictures.size(), 1);
            const print::Primitive &picture = pictures.first();
            QVERIFY(!picture.image.isNull());
            // The picture lies within the page and ends above kLandscapeContentBottom.
            QVERIFY(QRect(QPoint(0, 0), page.size()).contains(picture.rect));
            QVERIFY(picture.rect.bottom() < print::kLandscapeContentBottom);
            // Undistorted: the page keeps the graph's proportions.
            const QSize shown = window == &menu ? child<QWidget>(menu, u"ChPog"_s)->size()
                                                : child<QWidget>(*window, u"GR"_s)->size();
            // The aspect ratios may differ by less than 0.02, which leaves room for rounding to
            // whole pixels.
            QVERIFY(qAbs(double(picture.rect.width()) / picture.rect.height() -
                         double(shown.width()) / shown.height()) < 0.02);
            // Hidden again before the next window is shown.
            window->hide();
        }
    }
};

// QTEST_MAIN creates a QApplication, which the windows and GraphControl need.
QTEST_MAIN(TestGraphWindows)
#include "test_graph_windows.moc"
