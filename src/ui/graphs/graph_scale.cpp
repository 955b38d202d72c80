// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "graph_scale.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace hutch::graph {

namespace {

// Steps and ticks are compared after floating arithmetic; a millionth of a
// step is far below anything drawn.
constexpr double kEpsilon = 1e-9;

// Non-decreasing counts as ascending, so equal neighbouring X values still allow the binary search
// in nearestPoint.
bool ascending(const QList<double> &values)
{
    return std::is_sorted(values.cbegin(), values.cend());
}

} // namespace

// Takes m as the power of ten of the rounded value's leading digit, then returns the first of m
// times 0.001 through 10 that reaches the wanted step. Example: 37 gives digits 2, m 10, and 20
// falls short, so 50 is returned; 0.3 gives m 1 and 0.5. Anything below 0.001 becomes 0.001, and
// with whole numbers anything below 1 becomes 1. The epsilon keeps a wanted step a hair above a
// nice one, after float error, from jumping to the next.
double niceStep(double wanted, bool wholeNumbers)
{
    if (!std::isfinite(wanted) || wanted <= 0)
        return 1;
    if (wholeNumbers && wanted < 1)
        wanted = 1;
    double m = 1;
    if (wanted >= 1) {
        const double rounded = std::round(wanted);
        const int digits = int(std::floor(std::log10(rounded))) + 1;
        m = std::pow(10.0, digits - 1);
    }
    static constexpr double kFactors[] = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1,
                                          0.2,   0.5,   1,     2,    5,    10};
    for (const double factor : kFactors) {
        const double step = m * factor;
        if (step >= wanted * (1 - kEpsilon))
            return step;
    }
    return m * 10;
}

// Returns the smallest multiple of step at or above min; min 23 and step 10 give ceil(2.3) times
// 10, that is 30. A non-positive or NaN step, or a non-finite min, returns min unchanged.
double firstTick(double min, double step)
{
    if (!(step > 0) || !std::isfinite(min))
        return min;
    const double first = std::ceil(min / step - kEpsilon) * step;
    // -0 prints as "-0".
    return first == 0 ? 0 : first;
}

Ticks ticksFor(const Span &view, double wanted, bool wholeNumbers)
{
    const double step = niceStep(wanted, wholeNumbers);
    return {firstTick(view.min, step), step};
}

// Enough decimals to tell neighbouring ticks apart: step 0.05 gives 2, 0.5 gives 1, 5 gives 0.
int tickDecimals(double step)
{
    const double s = std::abs(step);
    if (s < 0.01)
        return 3;
    if (s < 0.1)
        return 2;
    if (s < 1)
        return 1;
    return 0;
}

// The union of the base bounds and the data. A collapsed, inverted or NaN span gets a width of 1
// from its min, e.g. {5, 5} becomes {5, 6}, so later divisions by the width stay defined.
Span widen(const Span &base, const std::optional<Span> &data)
{
    Span span = base;
    if (data) {
        span.min = std::min(span.min, data->min);
        span.max = std::max(span.max, data->max);
    }
    if (!(span.max > span.min))
        span.max = span.min + 1;
    return span;
}

// Linear map: view.min goes to 0 and view.max to the given pixel count.
double toPixel(double value, const Span &view, double pixels)
{
    return (value - view.min) * pixels / view.width();
}

double toValue(double pixel, const Span &view, double pixels)
{
    return view.min + pixel * view.width() / pixels;
}

// Slides the view back inside full while keeping its width, shrinking it only when wider than
// full. With full {0, 100}, {-10, 30} becomes {0, 40} and {-10, 120} becomes {0, 100}.
Span keepInside(Span view, const Span &full)
{
    const double width = std::min(view.width(), full.width());
    if (view.min < full.min)
        view = {full.min, full.min + width};
    if (view.max > full.max)
        view = {full.max - width, full.max};
    return view;
}

// The new width is full width times 100 over scale, with scales below 100 read as 100. The anchor
// keeps its share of the view. Example: full and view {0, 100}, anchor 25, scale 200 give width
// 50, share 0.25 and {12.5, 62.5}.
Span zoomSpan(const Span &full, const Span &view, double anchor, double scale)
{
    const double width = full.width() * 100 / std::max(scale, 100.0);
    const double share = view.width() > 0 ? (anchor - view.min) / view.width() : 0.5;
    const double min = anchor - std::clamp(share, 0.0, 1.0) * width;
    return keepInside({min, min + width}, full);
}

Span panSpan(const Span &view, double delta, const Span &full)
{
    return keepInside({view.min + delta, view.max + delta}, full);
}

// The upper limit stops the view from getting narrower than minWidth; full width 100 and minWidth
// 0.5 allow up to 20000 percent.
double clampScale(double scale, const Span &full, double minWidth)
{
    const double most = std::max(100.0, 100 * full.width() / minWidth);
    return std::clamp(scale, 100.0, most);
}

// Positive deltas lower the scale: with step 100, one notch of 120 takes 50 off. The result is not
// clamped here.
double wheelScale(double scale, int angleDelta, int stepScale)
{
    // One notch (120) is half a zoom step; finer wheels and touchpads send
    // parts of a notch and zoom by that part.
    return scale - stepScale / 2.0 * angleDelta / 120.0;
}

// Distances are measured in tolerances, so a point counts only inside a box of plus or minus one
// tolerance on each axis. Curves with fewer than two points are never matched.
std::optional<PointRef> nearestPoint(const QList<Points> &curves, double x, double y,
                                     double toleranceX, double toleranceY)
{
    if (!(toleranceX > 0) || !(toleranceY > 0))
        return std::nullopt;
    std::optional<PointRef> best;
    double bestDistance = 0;
    for (int c = 0; c < curves.size(); ++c) {
        const Points &curve = curves.at(c);
        const int count = int(std::min(curve.x.size(), curve.y.size()));
        if (count < 2)
            continue;
        int from = 0;
        int to = count;
        if (ascending(curve.x)) {
            from =
                int(std::lower_bound(curve.x.cbegin(), curve.x.cbegin() + count, x - toleranceX) -
                    curve.x.cbegin());
            to = int(std::upper_bound(curve.x.cbegin(), curve.x.cbegin() + count, x + toleranceX) -
                     curve.x.cbegin());
        }
        for (int i = from; i < to; ++i) {
            const double dx = (curve.x.at(i) - x) / toleranceX;
            const double dy = (curve.y.at(i) - y) / toleranceY;
            if (std::abs(dx) > 1 || std::abs(dy) > 1)
                continue;
            const double distance = dx * dx + dy * dy;
            if (!best || distance <= bestDistance) {
                // A later point of the same curve wins a tie only against another curve's.
                if (best && distance == bestDistance && best->curve == c)
                    continue;
                best = PointRef{c, i};
                bestDistance = distance;
            }
        }
    }
    return best;
}

// Greedy thinning: the first point is always marked, and each later one only when it lies at least
// gap pixels from the last marked point on either axis. X pixels 0, 2 and 6 with gap 5 mark
// indices 0 and 2.
QList<int> markedPoints(const QList<double> &xPixels, const QList<double> &yPixels, double gap)
{
    QList<int> marked;
    double lastX = 0;
    double lastY = 0;
    const int count = int(std::min(xPixels.size(), yPixels.size()));
    for (int i = 0; i < count; ++i) {
        const double px = xPixels.at(i);
        const double py = yPixels.at(i);
        if (marked.isEmpty() || std::abs(px - lastX) >= gap || std::abs(py - lastY) >= gap) {
            marked.append(i);
            lastX = px;
            lastY = py;
        }
    }
    return marked;
}

// Rounds before formatting and turns -0 into 0, so -0.04 with one decimal prints as zero without a
// minus sign. Russian conventions put a comma before the decimals.
QString numberText(double value, int decimals)
{
    const double rounded = std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian.toString(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

double dateValue(const QDate &date)
{
    return double(date.toJulianDay());
}

// Rounds to the nearest whole day, so a value between two days, such as one read back from a
// pixel, maps to the closer date.
QDate valueDate(double value)
{
    return QDate::fromJulianDay(qint64(std::llround(value)));
}

// Date hints carry no "x:" prefix and a four-digit year; decimals apply to Y and to numeric X.
QString hintText(double x, double y, bool dateAxis, int decimals)
{
    const QString xText =
        dateAxis ? valueDate(x).toString(u"dd.MM.yyyy"_s) : u"x:"_s + numberText(x, decimals);
    return xText + u", "_s + numberText(y, decimals);
}

// Axis labels use a two-digit year to stay narrower than the hint's date.
QString axisLabel(double value, bool dateAxis, int decimals)
{
    return dateAxis ? valueDate(value).toString(u"dd.MM.yy"_s) : numberText(value, decimals);
}

} // namespace hutch::graph
