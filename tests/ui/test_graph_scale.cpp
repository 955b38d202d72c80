// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "graphs/graph_scale.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace hutch::graph;

// Registers Span with the meta-type system so that it can serve as a QTest data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(hutch::graph::Span)

namespace {

bool near(double a, double b)
{
    // The tolerance is relative to b, with a floor of 1e-9 when |b| is below 1. For b = 2460500
    // the allowance is about 0.0025, which is enough for day numbers that went through
    // floating-point arithmetic.
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

} // namespace

class TestGraphScale : public QObject
{
    Q_OBJECT

private slots:
    void niceSteps_data()
    {
        QTest::addColumn<double>("wanted");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("step");
        // In these rows the wanted width is rounded up to 1, 2 or 5 times a power of ten. For
        // example, 37 / 200 * 14 = 2.59 gives 5 and 3653 / 900 * 70 ≈ 284.1 gives 500. When whole
        // numbers are required, 3 / 200 * 14 = 0.21 gives 1 instead of 0.5.
        QTest::newRow("0-37 on 200 px: below 5 gives 5") << 37.0 / 200 * 14 << true << 5.0;
        QTest::newRow("whole numbers never below 1") << 3.0 / 200 * 14 << true << 1.0;
        QTest::newRow("fractions when allowed") << 3.0 / 200 * 14 << false << 0.5;
        QTest::newRow("exact round step kept") << 2.0 << false << 2.0;
        QTest::newRow("9.6 rounds up a digit") << 9.6 << false << 10.0;
        QTest::newRow("tens") << 37.0 << false << 50.0;
        QTest::newRow("hundreds") << 120.0 << false << 200.0;
        QTest::newRow("days of ten years") << 3653.0 / 900 * 70 << false << 500.0;
        // A tiny width of 0.0003 expects 0.001.
        QTest::newRow("tiny") << 0.0003 << false << 0.001;
        // Zero, negative, infinite and NaN widths all expect a step of 1.
        QTest::newRow("zero") << 0.0 << false << 1.0;
        QTest::newRow("negative") << -5.0 << false << 1.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << 1.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << 1.0;
    }
    void niceSteps()
    {
        QFETCH(double, wanted);
        QFETCH(bool, whole);
        QFETCH(double, step);
        // On failure the message prints the step that was actually returned.
        QVERIFY2(near(niceStep(wanted, whole), step),
                 qPrintable(QString::number(niceStep(wanted, whole))));
    }

    void firstTicks_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("first");
        // The first tick is the smallest multiple of step that is not below min. So -7.3 with step
        // 2 gives -6, 10.01 with step 5 gives 15, and a minimum already on a tick is kept.
        QTest::newRow("negative minimum") << -7.3 << 2.0 << -6.0;
        QTest::newRow("on a tick") << 10.0 << 5.0 << 10.0;
        QTest::newRow("just above a tick") << 10.01 << 5.0 << 15.0;
        QTest::newRow("zero") << 0.0 << 0.5 << 0.0;
        QTest::newRow("negative on a tick") << -6.0 << 2.0 << -6.0;
        // 0.31 / 0.1 is not exact in floating point, which is why the comparison goes through
        // near.
        QTest::newRow("small fraction") << 0.31 << 0.1 << 0.4;
        // 2460000 is itself a multiple of 500, so being 0.4 above it moves the first tick on to
        // 2460500.
        QTest::newRow("date") << 2460000.4 << 500.0 << 2460500.0;
    }
    void firstTicks()
    {
        QFETCH(double, min);
        QFETCH(double, step);
        QFETCH(double, first);
        QVERIFY2(near(firstTick(min, step), first),
                 qPrintable(QString::number(firstTick(min, step))));
    }

    void tickDecimalsFollowTheStep_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("decimals");
        QTest::newRow("0.005") << 0.005 << 3;
        QTest::newRow("0.05") << 0.05 << 2;
        QTest::newRow("0.5") << 0.5 << 1;
        QTest::newRow("1") << 1.0 << 0;
        // Decimals follow the step's size, so a negative step gets the same count as its
        // magnitude.
        QTest::newRow("-0.02") << -0.02 << 2;
    }
    void tickDecimalsFollowTheStep()
    {
        QFETCH(double, step);
        QFETCH(int, decimals);
        QCOMPARE(tickDecimals(step), decimals);
    }

    void boundsWiden_data()
    {
        QTest::addColumn<Span>("base");
        QTest::addColumn<bool>("hasData");
        QTest::addColumn<Span>("data");
        QTest::addColumn<Span>("result");
        // The result covers both base and data. When max is not above min, as in {7, 7} or the
        // reversed {5, 0}, it becomes {min, min + 1}.
        QTest::newRow("no data") << Span{0, 5} << false << Span{} << Span{0, 5};
        QTest::newRow("data above") << Span{0, 5} << true << Span{2, 37} << Span{0, 37};
        QTest::newRow("data below") << Span{0, 5} << true << Span{-3, 2} << Span{-3, 5};
        QTest::newRow("equal bounds widen to one unit")
            << Span{7, 7} << false << Span{} << Span{7, 8};
        QTest::newRow("single day") << Span{100, 100} << true << Span{100, 100} << Span{100, 101};
        QTest::newRow("upside down") << Span{5, 0} << false << Span{} << Span{5, 6};
    }
    void boundsWiden()
    {
        QFETCH(Span, base);
        QFETCH(bool, hasData);
        QFETCH(Span, data);
        QFETCH(Span, result);
        // The data column is wrapped in an optional only when hasData is set, so the empty Span in
        // the other rows is never used.
        QCOMPARE(widen(base, hasData ? std::optional<Span>(data) : std::nullopt), result);
    }

    void zoomKeepsTheAnchorAndStaysInside_data()
    {
        QTest::addColumn<Span>("view");
        QTest::addColumn<double>("anchor");
        QTest::addColumn<double>("scale");
        QTest::addColumn<Span>("result");
        // Scale is a percentage of the full range {0, 100}, not of the current view, and the
        // anchor keeps its relative place. From {40, 60}, the anchor 45 sits a quarter of the way
        // in, and 1000% gives width 10, so the view runs from 45 - 2.5 = 42.5 to 52.5.
        QTest::newRow("middle, 200%") << Span{0, 100} << 50.0 << 200.0 << Span{25, 75};
        // 200% gives width 50, and the anchor 20 is a fifth of the way across, so min = 20 - 0.2 *
        // 50 = 10.
        QTest::newRow("anchor stays where it was") << Span{0, 100} << 20.0 << 200.0 << Span{10, 60};
        QTest::newRow("left end moved right, width kept")
            << Span{0, 100} << 0.0 << 400.0 << Span{0, 25};
        QTest::newRow("right end") << Span{0, 100} << 100.0 << 400.0 << Span{75, 100};
        QTest::newRow("below 100% shows all") << Span{20, 70} << 30.0 << 50.0 << Span{0, 100};
        QTest::newRow("from a zoomed view") << Span{40, 60} << 45.0 << 1000.0 << Span{42.5, 52.5};
    }
    void zoomKeepsTheAnchorAndStaysInside()
    {
        QFETCH(Span, view);
        QFETCH(double, anchor);
        QFETCH(double, scale);
        QFETCH(Span, result);
        const Span got = zoomSpan({0, 100}, view, anchor, scale);
        QVERIFY2(near(got.min, result.min) && near(got.max, result.max),
                 qPrintable(u"%1..%2"_s.arg(got.min).arg(got.max)));
    }

    void panStaysInside_data()
    {
        QTest::addColumn<Span>("view");
        QTest::addColumn<double>("delta");
        QTest::addColumn<Span>("result");
        // The view shifts by delta and is pushed back inside {0, 100} with its width kept, so {10,
        // 30} moved by -50 stops at {0, 20}.
        QTest::newRow("inside") << Span{10, 30} << 5.0 << Span{15, 35};
        QTest::newRow("past the left end") << Span{10, 30} << -50.0 << Span{0, 20};
        QTest::newRow("past the right end") << Span{70, 90} << 50.0 << Span{80, 100};
        QTest::newRow("whole range cannot move") << Span{0, 100} << 10.0 << Span{0, 100};
    }
    void panStaysInside()
    {
        QFETCH(Span, view);
        QFETCH(double, delta);
        QFETCH(Span, result);
        QCOMPARE(panSpan(view, delta, {0, 100}), result);
    }

    void zoomStopsAtOneDayAndAtTheWhole_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<Span>("full");
        QTest::addColumn<double>("result");
        // The rows fit an upper limit of 100 times the full width divided by the last argument:
        // 3653 gives 365300, and a range one unit wide allows nothing above 100. Anything below
        // 100 is raised to 100.
        QTest::newRow("below 100") << 40.0 << Span{0, 3653} << 100.0;
        QTest::newRow("within") << 700.0 << Span{0, 3653} << 700.0;
        QTest::newRow("one day of ten years") << 1e9 << Span{0, 3653} << 365300.0;
        QTest::newRow("one day only") << 300.0 << Span{5, 6} << 100.0;
    }
    void zoomStopsAtOneDayAndAtTheWhole()
    {
        QFETCH(double, scale);
        QFETCH(Span, full);
        QFETCH(double, result);
        QCOMPARE(clampScale(scale, full, 1), result);
    }

    void wheelZoomsByItsRealAngle_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("result");
        // Starting from 100, each 120 units of angle move the scale by 50, in proportion, so -8
        // gives 100 + 50 * 8 / 120 ≈ 103.33; a negative delta zooms in.
        QTest::newRow("a notch towards the user zooms in") << -120 << 150.0;
        QTest::newRow("a notch away zooms out") << 120 << 50.0;
        QTest::newRow("a touchpad's fifteenth of a notch") << -8 << 100 + 50.0 * 8 / 120;
        QTest::newRow("two notches at once") << -240 << 200.0;
    }
    void wheelZoomsByItsRealAngle()
    {
        QFETCH(int, delta);
        QFETCH(double, result);
        QVERIFY(near(wheelScale(100, delta, 100), result));
    }

    void nearestPointOfTheCurves_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("curve");
        QTest::addColumn<int>("point");
        // These rows use the four curves built in nearestPointOfTheCurves, and a curve of -1 means
        // that no point is expected.
        QTest::newRow("exact point") << 2.0 << 20.0 << 0 << 2;
        QTest::newRow("nearest of two in reach") << 2.4 << 20.0 << 0 << 2;
        QTest::newRow("later curve wins a tie") << 1.0 << 15.0 << 1 << 0;
        QTest::newRow("nothing within reach") << 2.0 << 40.0 << -1 << -1;
        // The third curve's x values are not sorted, yet its first point (9, 90) is still found.
        QTest::newRow("unsorted curve searched too") << 9.0 << 90.0 << 2 << 0;
        // The fourth curve holds a single point, and it is not returned even when the position
        // lies exactly on it.
        QTest::newRow("single point never answers") << 50.0 << 50.0 << -1 << -1;
    }
    void nearestPointOfTheCurves()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, curve);
        QFETCH(int, point);
        const QList<Points> curves{
            {{0, 1, 2, 3}, {0, 10, 20, 30}},
            {{0, 1, 2}, {15, 20, 25}},
            {{9, 4, 7}, {90, 40, 70}},
            {{50}, {50}},
        };
        const auto found = nearestPoint(curves, x, y, 1, 5);
        if (curve < 0)
            QVERIFY(!found);
        else
            QVERIFY(found && *found == (PointRef{curve, point}));
    }

    void markersNeverMergeIntoABand()
    {
        // Daily points 0.3 px apart: one marker in every 5 px, the first point always marked.
        QList<double> xs;
        // 100 points 0.3 apart span x from 0 to 29.7, all at the same height.
        QList<double> ys;
        for (int i = 0; i < 100; ++i) {
            xs.append(i * 0.3);
            ys.append(50);
        }
        const QList<int> marked = markedPoints(xs, ys, 5);
        QCOMPARE(marked.first(), 0);
        for (int i = 1; i < marked.size(); ++i)
            QVERIFY(xs.at(marked.at(i)) - xs.at(marked.at(i - 1)) >= 5);
        // Six marks at least 5 apart fit into 0 to 29.7, for example 0, 5.1, 10.2, 15.3, 20.4 and
        // 25.5; a seventh would need x to be at least 30.
        QCOMPARE(marked.size(), 6);
        // A jump in Y is marked even on the same pixel column.
        QCOMPARE(markedPoints({10, 10, 10}, {0, 1, 30}, 5), (QList<int>{0, 2}));
    }

    void textsAreRussian_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("label");
        const double day = dateValue(QDate(2024, 3, 5));
        // Date rows give the hint as dd.MM.yyyy plus the value and the label as dd.MM.yy. The
        // other rows put "x:" before the hint, use a decimal comma and group thousands.
        QTest::newRow("date axis")
            << day << 17.0 << true << 0 << u"05.03.2024, 17"_s << u"05.03.24"_s;
        // 0.4 of a day later still shows the same date.
        QTest::newRow("date rounded to the day")
            << day + 0.4 << 3.0 << true << 0 << u"05.03.2024, 3"_s << u"05.03.24"_s;
        QTest::newRow("decimal comma")
            << 2.5 << 1234.56 << false << 1 << u"x:2,5, 1 234,6"_s << u"2,5"_s;
        // -0.01 rounded to no decimals prints as 0, without a minus sign.
        QTest::newRow("no minus zero") << -0.01 << 0.0 << false << 0 << u"x:0, 0"_s << u"0"_s;
    }
    void textsAreRussian()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, dates);
        QFETCH(int, decimals);
        QFETCH(QString, hint);
        QFETCH(QString, label);
        // Grouping in a Russian locale may use a no-break space or a narrow no-break space, so
        // both become plain spaces before the comparison.
        QCOMPARE(hintText(x, y, dates, decimals)
                     .replace(QChar(0x00A0), u' ')
                     .replace(QChar(0x202F), u' '),
                 hint);
        QCOMPARE(axisLabel(x, dates, decimals), label);
    }
};

// No widgets are created, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestGraphScale)
#include "test_graph_scale.moc"
