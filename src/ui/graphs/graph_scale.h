// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

/**
 * The graph control's arithmetic, apart from any widget so that each rule
 * can be checked by a table of cases: tick steps, bounds, value and pixel,
 * zoom, pan and the point under the mouse.
 */
namespace hutch::graph {

/** A closed interval of values on one axis. */
struct Span
{
    double min = 0;
    double max = 0;

    double width() const { return max - min; }
    bool operator==(const Span &) const = default;
};

/** The ticks of one axis: the first tick at or above the view's minimum, and the step. */
struct Ticks
{
    double first = 0;
    double step = 1;
};

/**
 * The round step for a wanted step: the first of m × 0.001, 0.002, 0.005,
 * … 5, 10 not below it, m being 10 to the power of the digits of the
 * rounded wanted step minus one (1 below 1).  With `wholeNumbers` a wanted
 * step below 1 becomes 1.  A wanted step that is not a positive finite
 * number gives 1.
 */
double niceStep(double wanted, bool wholeNumbers = false);

/** The first multiple of `step` at or above `min`. */
double firstTick(double min, double step);

/** The ticks of a view for a wanted step (see niceStep()). */
Ticks ticksFor(const Span &view, double wanted, bool wholeNumbers = false);

/** Decimals of tick labels for a step: 3 below 0.01, 2 below 0.1, 1 below 1, else 0. */
int tickDecimals(double step);

/**
 * `base` widened to hold `data`; equal ends widen to one unit so that no
 * axis ever has a zero width.
 */
Span widen(const Span &base, const std::optional<Span> &data);

/** Pixel of a value on an axis `pixels` long that shows `view` (left or bottom end at 0). */
double toPixel(double value, const Span &view, double pixels);
/** The value at a pixel; the inverse of toPixel(). */
double toValue(double pixel, const Span &view, double pixels);

/** `view` moved, width kept, to lie inside `full` (its width is never above full's). */
Span keepInside(Span view, const Span &full);

/**
 * The view at zoom `scale` (percent, 100 shows `full`) that keeps the value
 * `anchor` where it lies in `view` (under the mouse), moved inside `full`.
 */
Span zoomSpan(const Span &full, const Span &view, double anchor, double scale);

/** `view` moved by `delta` value units and kept inside `full`. */
Span panSpan(const Span &view, double delta, const Span &full);

/**
 * The zoom in percent clamped between 100 and the zoom that shows
 * `minWidth` units of `full` (so zoom stops at one day on a date axis).
 */
double clampScale(double scale, const Span &full, double minWidth = 1);

/**
 * The zoom a wheel turn of `angleDelta` eighths of a degree asks for, 120
 * being one notch of half a zoom step; a turn towards the user (negative)
 * zooms in.
 */
double wheelScale(double scale, int angleDelta, int stepScale);

/** One curve's points, X ascending or not. */
struct Points
{
    QList<double> x;
    QList<double> y;
};

/** A point of a curve: the curve's index and the point's index in it. */
struct PointRef
{
    int curve = -1;
    int point = -1;
    bool operator==(const PointRef &) const = default;
};

/**
 * The point nearest to (x, y) within ±`toleranceX` and ±`toleranceY` (the
 * distance measured in those units), over curves of at least two points;
 * on a tie the later curve wins.  Curves whose X values ascend are
 * searched by halving, so a hint costs little on ten years of days.
 */
std::optional<PointRef> nearestPoint(const QList<Points> &curves, double x, double y,
                                     double toleranceX, double toleranceY);

/**
 * Which points get a marker: a point is marked only when its pixel lies at
 * least `gap` pixels in X or Y from the last marked one, so that markers
 * never merge into a band.  `pixels` are the points' X pixels in order.
 */
QList<int> markedPoints(const QList<double> &xPixels, const QList<double> &yPixels, double gap);

/** A number with `decimals` decimals the Russian way (decimal comma). */
QString numberText(double value, int decimals);

/** The hint of a point: "dd.MM.yyyy, Y" on a date axis, else "x:X, Y". */
QString hintText(double x, double y, bool dateAxis, int decimals);

/** An axis label: the value with `decimals`, or the date "dd.MM.yy" on a date axis. */
QString axisLabel(double value, bool dateAxis, int decimals);

/** A day as an X value of a date axis, and back (rounded to a whole day). */
double dateValue(const QDate &date);
QDate valueDate(double value);

} // namespace hutch::graph
