// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
//
// The graphs on a large farm: the herd-over-time read and window (three
// curves of daily points over ten years), a repaint of its graph, a hint,
// and the herd pie.  With --compare also the herd-over-time statement that
// sums the events up to each date inside the database, run once.  Run
// headless (QT_QPA_PLATFORM=offscreen): bench_graphs [adults] [years] [--farm FILE] [--compare]
// [--pictures FOLDER] (the window at 100% and zoomed, with a hint, saved as PNG files there)

#include "bench_support.h"
#include "graphs/graph_control.h"
#include "graphs/graph_menu_window.h"
#include "graphs/herd_graph_window.h"
#include "graphs/herd_graphs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::bench;

namespace {

// Ends the benchmark through fail when a read returns an error.
template <class T> void check(const Result<T> &result)
{
    if (!result)
        fail(result.error());
}

// The running total summed inside the database for every date.
const QString kSummedPerDate =
    u"with dates as (\n"
    "select dr, count(dr) cnt\n"
    "from pasporta\n"
    "where (id_privoz = 0 or id_privoz is null)\n"
    "group by dr\n"
    "union\n"
    "select privoz.DT, count(privoz.dt) cnt\n"
    "from pasporta join privoz on privoz.id = pasporta.id_privoz\n"
    "where id_privoz > 0\n"
    "group by privoz.DT\n"
    "union\n"
    "select dt_spis, -count(dt_spis) cnt\n"
    "from pasporta\n"
    "where dt_spis is not null\n"
    "group by dt_spis\n"
    ")\n"
    "select distinct ds.dr, (select sum(cnt) from dates where dr <= ds.dr) as total\n"
    "from dates ds"_s;

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    // --compare, --pictures and its folder are taken out of the arguments first, so only the
    // farm's own arguments reach GeneratedFarm. A --pictures with no folder after it stays in the
    // list.
    const bool compare = args.removeAll(u"--compare"_s) > 0;
    QString pictures;
    if (const qsizetype at = args.indexOf(u"--pictures"_s); at >= 0 && at + 1 < args.size()) {
        pictures = args.at(at + 1);
        args.remove(at, 2);
    }
    const std::unique_ptr<GeneratedFarm> made = GeneratedFarm::fromArguments(args);
    GeneratedFarm &farm = *made;
    out() << farm.describe() << Qt::endl;
    farm.reopenAsAtStart();
    DataModule &dm = farm.dm();

    // Read once without timing, to report its size and to pick the point used for the hints.
    const Result<HerdOverTime> series = readHerdOverTime(dm);
    check(series);
    out() << u"Herd over time: %1 dates, 3 curves, %2 animals without a date"_s
                 .arg(series->dates.size())
                 .arg(series->undated)
          << Qt::endl;

    // Each row runs its work twice, once under measure for wall time and once under measureCpu for
    // processor time.
    printHeader(u"operation"_s, {u"wall ms"_s, u"cpu ms"_s});
    printRow(u"herd over time, the grouped read"_s,
             {measure([&] { check(readHerdOverTime(dm)); }),
              measureCpu([&] { check(readHerdOverTime(dm)); })});
    // Builds a fresh window on each call, so every run includes loading, showing and one pass of
    // events; the window is destroyed when the lambda returns.
    auto openHerdWindow = [&] {
        HerdGraphWindow window(dm);
        if (!window.load())
            fail(u"the herd-over-time window did not load"_s);
        window.show();
        QApplication::processEvents();
    };
    printRow(u"herd-over-time window opens and paints"_s,
             {measure(openHerdWindow), measureCpu(openHerdWindow)});

    // A second window stays open at a fixed 1300×680 size for the repaint, hint and picture steps.
    HerdGraphWindow window(dm);
    window.resize(1300, 680);
    if (!window.load())
        fail(u"the herd-over-time window did not load"_s);
    window.show();
    QApplication::processEvents();
    GraphControl &gr = window.graph();
    // Rendering into an image of the graph's own size times the painting without putting anything
    // on screen.
    QImage canvas(gr.size(), QImage::Format_ARGB32_Premultiplied);
    auto repaint = [&] { gr.render(&canvas); };
    printRow(u"  repaint at 100%"_s, {measure(repaint, 21), measureCpu(repaint, 21)});
    // Zooms to 800% around a point 200 pixels right of the plot's left edge. The next step goes
    // back to 100%, so the hints below work on the unzoomed graph.
    gr.zoomTo(800, QPoint(gr.plotLayout().left + 200, 200));
    printRow(u"  repaint at 800%"_s, {measure(repaint, 21), measureCpu(repaint, 21)});
    gr.zoomTo(100, QPoint());

    // The middle date of the series: with 3651 dates this is index 1825. An empty series falls
    // back to the fixed point (200, 200).
    const int middle = int(series->dates.size() / 2);
    const QPoint onPoint =
        series->dates.isEmpty()
            ? QPoint(200, 200)
            : gr.toPixel(graph::dateValue(series->dates.at(middle)), double(series->all.at(middle)))
                  .toPoint();
    constexpr int kHints = 200;
    // 200 hint lookups step through x offsets 0, 1 and 2 from the point. The row divides both
    // totals by kHints to give the time per hint.
    auto hints = [&] {
        for (int i = 0; i < kHints; ++i)
            (void)gr.hintAt(onPoint + QPoint(i % 3, 0));
    };
    printRow(u"  hint (per hint)"_s, {measure(hints) / kHints, measureCpu(hints) / kHints});
    out() << u"Hint text: "_s << gr.hintAt(onPoint) << Qt::endl;
    // Pictures are written only when a folder was given. A failed first save stops the program;
    // the result of the zoomed save is not checked.
    if (!pictures.isEmpty()) {
        const QDir folder(pictures);
        if (!window.grab().save(folder.filePath(u"herd-over-time-large.png"_s)))
            fail(u"Cannot write into "_s + pictures);
        // After zooming to 600% the point's pixel is worked out again, so the mouse move lands on
        // the point and the grab shows its hint.
        gr.zoomTo(600, onPoint);
        QMouseEvent move(
            QEvent::MouseMove,
            gr.toPixel(graph::dateValue(series->dates.at(middle)), double(series->all.at(middle))),
            gr.mapToGlobal(onPoint), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&gr, &move);
        (void)window.grab().save(folder.filePath(u"herd-over-time-large-zoomed.png"_s));
        gr.zoomTo(100, QPoint());
    }

    printRow(u"herd today (pie read)"_s, {measure([&] { check(readHerdToday(dm)); }),
                                          measureCpu([&] { check(readHerdToday(dm)); })});
    // Builds a new menu window on each run, so every figure includes showing the window and
    // drawing the pie.
    auto pie = [&] {
        GraphMenuWindow menu(dm);
        menu.show();
        if (!menu.showHerdPie())
            fail(u"no pie"_s);
        QApplication::processEvents();
    };
    printRow(u"graph menu opens and draws the pie"_s, {measure(pie), measureCpu(pie)});

    // The database-side running total is run only once, because it is slow. It is timed by wall
    // clock alone, so the processor column holds NAN.
    if (compare) {
        QElapsedTimer timer;
        timer.start();
        check(dm.select(kSummedPerDate));
        printRow(u"the running total summed per date in the database (once)"_s,
                 {double(timer.elapsed()), NAN});
    }
    return 0;
}
