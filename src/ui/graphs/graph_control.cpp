// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "graph_control.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygonF>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Layout sizes, all in pixels: the gap above the plot, the label strip below the X axis, the X
// caption line, the legend line and the width of the rotated Y caption.
constexpr int kTopMargin = 8;
constexpr int kLabelsHeight = 24;
constexpr int kCaptionXHeight = 18;
constexpr int kLegendHeight = 24;
constexpr int kCaptionYWidth = 14;
// Smallest spacing between Y ticks; drawYAxis uses this or the text height plus 2, whichever is
// larger.
constexpr int kYStepPixels = 14;
constexpr int kTickLength = 4;
// How far from a point, in pixels on each axis, the pointer may be and still pick that point for
// the hint.
constexpr int kHintPixelsX = 4;
constexpr int kHintPixelsY = 6;
// One arrow key press pans by this many pixels; with Ctrl it pans nearly a page.
constexpr int kKeyPanPixels = 10;
// However narrow the plot, no axis draws more ticks than this.
constexpr int kMostTicks = 2000;
// Colour of the scale watermark on a white background.
const QColor kWatermark(220, 220, 220);

int roundPixel(double value)
{
    return int(std::lround(value));
}

} // namespace

// With only tab focus, Qt does not focus the graph on a click, so mouseReleaseEvent decides what a
// click does. Mouse tracking lets hover hints follow the pointer without a button held. The opaque
// attribute is set because paintEvent fills the whole widget.
GraphControl::GraphControl(QWidget *parent) : QWidget(parent)
{
    resize(320, 210);
    // The first click on an unfocused graph only focuses it (mouseReleaseEvent).
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Lines are at least 1 pixel thick. The returned index is what addPoint and setPoints expect.
int GraphControl::addCurve(const QColor &color, const QString &legendName, int thickLine,
                           bool details)
{
    GraphCurve curve;
    curve.color = color;
    curve.legendName = legendName;
    curve.thickLine = std::max(1, thickLine);
    curve.details = details;
    m_curves.append(curve);
    dataChanged();
    return int(m_curves.size()) - 1;
}

void GraphControl::addPoint(int curve, double x, double y)
{
    graph::Points &points = m_curves[curve].points;
    points.x.append(x);
    points.y.append(y);
    // Widening known bounds by one point keeps thousands of points linear.
    if (m_dataKnown && m_dataX && m_dataY) {
        m_dataX = graph::Span{std::min(m_dataX->min, x), std::max(m_dataX->max, x)};
        m_dataY = graph::Span{std::min(m_dataY->min, y), std::max(m_dataY->max, y)};
    } else {
        m_dataKnown = false;
    }
    fitView();
    update();
}

void GraphControl::setPoints(int curve, graph::Points points)
{
    m_curves[curve].points = std::move(points);
    dataChanged();
}

void GraphControl::clearCurves()
{
    m_curves.clear();
    m_hover.reset();
    dataChanged();
}

// The base spans are the least the graph shows; fullX and fullY widen them to cover the data.
void GraphControl::setBounds(const graph::Span &x, const graph::Span &y)
{
    m_baseX = x;
    m_baseY = y;
    dataChanged();
}

void GraphControl::setDecimalHint(int decimals)
{
    // A value outside 0..6 is ignored and the previous hint kept; setPrecision instead falls back
    // to 1 outside 0..3.
    if (decimals >= 0 && decimals <= 6)
        m_decimalHint = decimals;
}

void GraphControl::setPrecision(int precision)
{
    m_precision = precision >= 0 && precision <= 3 ? precision : 1;
    update();
}

// A curve counts only if it has at least two x values, which is also the least drawCurves will
// draw.
bool GraphControl::hasLines() const
{
    return std::any_of(m_curves.cbegin(), m_curves.cend(),
                       [](const GraphCurve &c) { return c.points.x.size() > 1; });
}

void GraphControl::dataChanged()
{
    m_dataKnown = false;
    fitView();
    // update() folds any number of calls into one paint.
    update();
}

// Rescans the cache only when it is not known. Points are paired up to the shorter of a curve's
// two lists, and data bounds exist only if some curve has lines. That scan then covers every
// curve, even single-point ones. fullY calls this first so its data span is fresh.
graph::Span GraphControl::fullX() const
{
    if (!m_dataKnown) {
        m_dataX.reset();
        m_dataY.reset();
        if (hasLines()) {
            for (const GraphCurve &c : m_curves) {
                for (qsizetype i = 0; i < std::min(c.points.x.size(), c.points.y.size()); ++i) {
                    const double x = c.points.x.at(i);
                    const double y = c.points.y.at(i);
                    m_dataX =
                        m_dataX ? graph::Span{std::min(m_dataX->min, x), std::max(m_dataX->max, x)}
                                : graph::Span{x, x};
                    m_dataY =
                        m_dataY ? graph::Span{std::min(m_dataY->min, y), std::max(m_dataY->max, y)}
                                : graph::Span{y, y};
                }
            }
        }
        m_dataKnown = true;
    }
    return graph::widen(m_baseX, m_dataX);
}

graph::Span GraphControl::fullY() const
{
    (void)fullX();
    return graph::widen(m_baseY, m_dataY);
}

// At 100% or less the view is the whole span; when zoomed in, the current view is only kept inside
// the span.
void GraphControl::fitView()
{
    if (m_scale <= 100) {
        m_viewX = fullX();
        m_viewY = fullY();
    } else {
        m_viewX = graph::keepInside(m_viewX, fullX());
        m_viewY = graph::keepInside(m_viewY, fullY());
    }
}

// A date axis is measured by the label of its lower end only; numbers by whichever of the lower
// and upper end is wider.
int GraphControl::valueLabelWidth(const graph::Span &span, bool dateAxis) const
{
    const QFontMetrics fm = fontMetrics();
    if (dateAxis)
        return fm.horizontalAdvance(graph::axisLabel(span.min, true, 0));
    return std::max(fm.horizontalAdvance(graph::numberText(span.max, m_precision)),
                    fm.horizontalAdvance(graph::numberText(span.min, m_precision)));
}

// For example, a 320×210 graph with the legend on, no captions, 20-pixel Y labels and 40-pixel X
// labels gives: bottom 24 + 24 = 48, left 20 + 30 = 50, xBox 50, plot width 320 - 50 - 25 - 3 =
// 242 and plot height 210 - 48 - 8 = 154.
GraphControl::Layout GraphControl::plotLayout() const
{
    Layout l;
    l.bottom = kLabelsHeight + (m_captionX.isEmpty() ? 0 : kCaptionXHeight) +
               (m_showLegend ? kLegendHeight : 0);
    l.left =
        valueLabelWidth(m_viewY, false) + 10 + 20 + (m_captionY.isEmpty() ? 0 : kCaptionYWidth);
    const int xBox = valueLabelWidth(m_viewX, m_dateAxis) + 10;
    l.plotWidth = width() - l.left - xBox / 2 - 3;
    l.plotHeight = height() - l.bottom - kTopMargin;
    return l;
}

// Pixel y grows downward, so the value's height is subtracted from the X axis line.
QPointF GraphControl::toPixel(double x, double y) const
{
    const Layout l = plotLayout();
    return {l.left + graph::toPixel(x, m_viewX, l.plotWidth),
            height() - l.bottom - graph::toPixel(y, m_viewY, l.plotHeight)};
}

QPointF GraphControl::toValue(QPointF pixel) const
{
    const Layout l = plotLayout();
    return {graph::toValue(pixel.x() - l.left, m_viewX, l.plotWidth),
            graph::toValue(height() - l.bottom - pixel.y(), m_viewY, l.plotHeight)};
}

// The pixel tolerance becomes a value tolerance on each axis. For example, a view 0..100 wide over
// 200 pixels turns 4 pixels into 2 units.
std::optional<graph::PointRef> GraphControl::pointAt(QPoint pixel) const
{
    const Layout l = plotLayout();
    if (l.empty())
        return std::nullopt;
    QList<graph::Points> curves;
    curves.reserve(m_curves.size());
    for (const GraphCurve &c : m_curves)
        curves.append(c.points);
    const QPointF value = toValue(pixel);
    return graph::nearestPoint(curves, value.x(), value.y(),
                               kHintPixelsX * m_viewX.width() / l.plotWidth,
                               kHintPixelsY * m_viewY.width() / l.plotHeight);
}

QString GraphControl::hintAt(QPoint pixel) const
{
    const std::optional<graph::PointRef> hit = pointAt(pixel);
    if (!hit)
        return {};
    const graph::Points &points = m_curves.at(hit->curve).points;
    return graph::hintText(points.x.at(hit->point), points.y.at(hit->point), m_dateAxis,
                           m_decimalHint);
}

void GraphControl::showHint(QPoint pixel)
{
    const std::optional<graph::PointRef> hit = pointAt(pixel);
    // Repaints only when the hovered point changed, since the ring around it is drawn in
    // drawCurves.
    if (hit != m_hover) {
        m_hover = hit;
        update();
    }
    m_hint = hit ? hintAt(pixel) : QString();
    if (m_hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(mapToGlobal(pixel), m_hint, this);
}

// The clamped scale decides everything here; an unchanged scale returns before the view changes or
// scaleChanged is emitted. The anchor's value is taken from the current view before the scale
// changes, because toValue reads that view.
void GraphControl::zoomTo(double scale, QPoint anchor)
{
    const graph::Span fx = fullX();
    const graph::Span fy = fullY();
    // Dates stop at one day; other values at a thousandth of the whole.
    const double n = graph::clampScale(scale, fx, m_dateAxis ? 1.0 : fx.width() / 1000);
    if (n == m_scale)
        return;
    const Layout l = plotLayout();
    // Outside the plot, or with no plot at all, the zoom centres on the view.
    QPointF value((m_viewX.min + m_viewX.max) / 2, (m_viewY.min + m_viewY.max) / 2);
    if (!l.empty() && QRect(l.left, l.top, l.plotWidth, l.plotHeight).contains(anchor))
        value = toValue(anchor);
    m_scale = n;
    // At 100% or less the view snaps back to the whole span, wherever the anchor is.
    if (n <= 100) {
        m_viewX = fx;
        m_viewY = fy;
    } else {
        m_viewX = graph::zoomSpan(fx, m_viewX, value.x(), n);
        m_viewY = graph::zoomSpan(fy, m_viewY, value.y(), n);
    }
    emit scaleChanged(m_scale);
    update();
}

// Moves the view by the value between the last anchor and the new point, kept inside the whole
// span. The anchor then moves along, so each mouse move adds only its own step.
void GraphControl::panTo(QPoint to)
{
    if (plotLayout().empty())
        return;
    const QPointF from = toValue(m_anchor);
    const QPointF now = toValue(to);
    m_viewX = graph::panSpan(m_viewX, from.x() - now.x(), fullX());
    m_viewY = graph::panSpan(m_viewY, from.y() - now.y(), fullY());
    m_anchor = to;
    update();
}

QImage GraphControl::picture()
{
    return grab().toImage();
}

// --- painting ------------------------------------------------------------------------

void GraphControl::markerSize(const GraphCurve &curve, bool details, int &a, int &b, int &pen)
{
    // Markers are drawn when either the graph's details or the curve's own are on. A line of 2 or
    // more splits into a square of that size around the point and is drawn 1 pixel thin; for
    // example 5 gives a = 2, b = 3. A thin line gets a = 2, b = 3.
    const bool markers = details || curve.details;
    pen = curve.thickLine;
    a = 0;
    b = 0;
    if (!markers)
        return;
    if (curve.thickLine >= 2) {
        a = curve.thickLine / 2;
        b = curve.thickLine - a;
        pen = 1;
    } else {
        a = 2;
        b = 3;
    }
}

void GraphControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The whole widget is filled first, as its opaque attribute needs. A dotted frame shows focus.
    p.fillRect(rect(), m_background);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The view is fitted again on every paint, so data added through addPoint is reflected before
    // the layout is taken.
    fitView();
    if (m_showTextScale) {
        QFont big(u"Arial"_s);
        big.setPixelSize(26);
        big.setBold(true);
        p.setFont(big);
        // The watermark is light grey on white and white on any other background.
        p.setPen(m_background == Qt::white ? kWatermark : QColor(Qt::white));
        const QString text = u"М: "_s + graph::numberText(m_scale, 0) + u"%"_s;
        p.drawText(width() - p.fontMetrics().horizontalAdvance(text) - 30,
                   10 + p.fontMetrics().ascent(), text);
        p.setFont(font());
    }
    // The legend is drawn even when the plot has no room left.
    if (m_showLegend)
        drawLegend(p);
    const Layout l = plotLayout();
    if (l.empty())
        return;
    drawYAxis(p, l);
    drawXAxis(p, l);
    p.setPen(m_colorAxis);
    p.drawRect(l.left, l.top, l.plotWidth, l.plotHeight);
    drawCurves(p, l);
}

// The entries are centred as a block, each one taking its text width plus 30 pixels: a 16-pixel
// line sample, a gap, then the text. A marker sits on the middle of the sample at x + 8.
void GraphControl::drawLegend(QPainter &p) const
{
    QFont legend(u"Arial"_s);
    legend.setPixelSize(13);
    p.setFont(legend);
    const QFontMetrics fm = p.fontMetrics();
    int total = 0;
    for (const GraphCurve &c : m_curves)
        total += fm.horizontalAdvance(c.legendName) + 30;
    int x = width() / 2 - total / 2;
    const int h = height();
    for (const GraphCurve &c : m_curves) {
        int a = 0;
        int b = 0;
        int pen = 1;
        markerSize(c, m_details, a, b, pen);
        p.setPen(QPen(c.color, pen));
        p.drawLine(x, h - 14, x + 16, h - 14);
        if (a + b > 0)
            p.fillRect(QRect(QPoint(x + 8 - a, h - 14 - a), QPoint(x + 8 + b, h - 14 + b)),
                       c.color);
        p.setPen(Qt::black);
        p.drawText(x + 20, h - 14 + fm.ascent() / 2 - 1, c.legendName);
        x += fm.horizontalAdvance(c.legendName) + 30;
    }
    p.setFont(font());
}

void GraphControl::drawYAxis(QPainter &p, const Layout &l) const
{
    const QFontMetrics fm = fontMetrics();
    const int axisY = height() - l.bottom;
    // The tick spacing in values is the minimum pixel spacing times the value of one pixel.
    // ticksFor is also told whether the precision is zero.
    const double perPixel = m_viewY.width() / l.plotHeight;
    const graph::Ticks ticks = graph::ticksFor(
        m_viewY, perPixel * std::max(kYStepPixels, fm.height() + 2), m_precision == 0);
    const int decimals = graph::tickDecimals(ticks.step);
    for (int i = 0; i < kMostTicks; ++i) {
        const double v = ticks.first + i * ticks.step;
        // The 1e-9 step of slack keeps a tick that rounding puts just past the top of the view.
        // kMostTicks bounds the loop however small the step.
        if (v > m_viewY.max + ticks.step * 1e-9)
            break;
        const int y = axisY - roundPixel(graph::toPixel(v, m_viewY, l.plotHeight));
        if (m_gridY) {
            p.setPen(QPen(m_colorGrid, 1, Qt::DotLine));
            p.drawLine(l.left, y, l.left + l.plotWidth, y);
        }
        p.setPen(Qt::black);
        p.drawLine(l.left - kTickLength, y, l.left, y);
        const QRect box(0, y - fm.height() / 2, l.left - 6, fm.height());
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, graph::numberText(v, decimals));
    }
    if (!m_captionY.isEmpty()) {
        QFont caption = font();
        caption.setPointSize(10);
        p.save();
        p.setFont(caption);
        const int w = p.fontMetrics().horizontalAdvance(m_captionY);
        // The caption is turned to read upward, centred on the plot's height.
        p.translate(4 + p.fontMetrics().ascent(), l.top + l.plotHeight / 2 + w / 2);
        p.rotate(-90);
        p.setPen(Qt::black);
        p.drawText(0, 0, m_captionY);
        p.restore();
    }
}

void GraphControl::drawXAxis(QPainter &p, const Layout &l) const
{
    const QFontMetrics fm = fontMetrics();
    const int axisY = height() - l.bottom;
    const int box = valueLabelWidth(m_viewX, m_dateAxis) + 10;
    const double perPixel = m_viewX.width() / l.plotWidth;
    // The ticks are spaced at least one label box plus 2 pixels apart, so neighbouring labels do
    // not touch.
    const graph::Ticks ticks = graph::ticksFor(m_viewX, perPixel * (box + 2));
    const int decimals = graph::tickDecimals(ticks.step);
    for (int i = 0; i < kMostTicks; ++i) {
        const double v = ticks.first + i * ticks.step;
        if (v > m_viewX.max + ticks.step * 1e-9)
            break;
        const int x = l.left + roundPixel(graph::toPixel(v, m_viewX, l.plotWidth));
        if (m_gridX) {
            p.setPen(QPen(m_colorGrid, 1, Qt::DotLine));
            p.drawLine(x, l.top, x, axisY);
        }
        p.setPen(Qt::black);
        p.drawLine(x, axisY, x, axisY + kTickLength);
        p.drawText(QRect(x - box / 2, axisY + 6, box, fm.height()), Qt::AlignCenter,
                   graph::axisLabel(v, m_dateAxis, decimals));
    }
    if (!m_captionX.isEmpty()) {
        QFont caption = font();
        caption.setPointSize(10);
        p.setFont(caption);
        p.setPen(Qt::black);
        p.drawText(QRect(l.left, axisY + kLabelsHeight, l.plotWidth, kCaptionXHeight),
                   Qt::AlignCenter, m_captionX);
        p.setFont(font());
    }
}

void GraphControl::drawCurves(QPainter &p, const Layout &l) const
{
    p.save();
    // The clip reaches a pixel or two past the plot, so lines on its edge are kept.
    p.setClipRect(QRect(l.left, l.top, l.plotWidth + 1, l.plotHeight + 2));
    const int axisY = height() - l.bottom;
    for (const GraphCurve &c : m_curves) {
        const qsizetype count = std::min(c.points.x.size(), c.points.y.size());
        if (count < 2)
            continue;
        int a = 0;
        int b = 0;
        int pen = 1;
        markerSize(c, m_details, a, b, pen);
        QPolygonF line;
        line.reserve(count);
        QList<double> xs;
        QList<double> ys;
        xs.reserve(count);
        ys.reserve(count);
        // Points are rounded to whole pixels so that the markers and the ring sit exactly on the
        // line.
        for (qsizetype i = 0; i < count; ++i) {
            const double x =
                l.left + std::round(graph::toPixel(c.points.x.at(i), m_viewX, l.plotWidth));
            const double y =
                axisY - std::round(graph::toPixel(c.points.y.at(i), m_viewY, l.plotHeight));
            line.append(QPointF(x, y));
            xs.append(x);
            ys.append(y);
        }
        p.setPen(QPen(c.color, pen));
        p.drawPolyline(line);
        if (a + b > 0) {
            // markedPoints gets the marker size plus 3 pixels, and the markers are filled at the
            // points it returns.
            for (const int i : graph::markedPoints(xs, ys, a + b + 3)) {
                const QPoint at = line.at(i).toPoint();
                p.fillRect(QRect(at - QPoint(a, a), at + QPoint(b, b)), c.color);
            }
        }
    }
    // Both indices are checked again, since the curves may have changed since the hover was found.
    if (m_hover && m_hover->curve < m_curves.size()) {
        const GraphCurve &c = m_curves.at(m_hover->curve);
        if (m_hover->point < c.points.x.size()) {
            const double x = l.left + std::round(graph::toPixel(c.points.x.at(m_hover->point),
                                                                m_viewX, l.plotWidth));
            const double y = axisY - std::round(graph::toPixel(c.points.y.at(m_hover->point),
                                                               m_viewY, l.plotHeight));
            p.setPen(QPen(c.color, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(x, y), 5, 5);
        }
    }
    p.restore();
}

// --- input ---------------------------------------------------------------------------

void GraphControl::mousePressEvent(QMouseEvent *event)
{
    // With no lines drawn, a press neither sets an anchor nor starts a drag.
    if (!hasLines())
        return;
    m_anchor = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_held = true;
}

void GraphControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_held && (event->buttons() & Qt::LeftButton)) {
        // Outside the control the view stays where the last move inside left it.
        if (m_scale > 100 && at != m_anchor && rect().contains(at)) {
            m_dragged = true;
            panTo(at);
        }
        return;
    }
    showHint(at);
}

void GraphControl::mouseReleaseEvent(QMouseEvent *event)
{
    // A click on an unfocused graph only focuses it and clears any drag, so the click does not
    // also zoom.
    if (!hasFocus() && isEnabled()) {
        setFocus(Qt::MouseFocusReason);
        m_held = false;
        m_dragged = false;
        return;
    }
    if (!hasLines())
        return;
    // The release that ends a drag does not zoom.
    if (m_dragged) {
        m_dragged = false;
        m_held = false;
        return;
    }
    m_held = false;
    m_anchor = event->position().toPoint();
    // Left zooms in by one step, right zooms out by one step and middle goes back to 100%.
    switch (event->button()) {
    case Qt::LeftButton:
        zoomTo(m_scale + m_stepScale, m_anchor);
        break;
    case Qt::RightButton:
        zoomTo(m_scale - m_stepScale, m_anchor);
        break;
    case Qt::MiddleButton:
        zoomTo(100, m_anchor);
        break;
    default:
        break;
    }
}

void GraphControl::wheelEvent(QWheelEvent *event)
{
    // The wheel is always accepted, even with no lines, so it never reaches the parent. A
    // horizontal-only wheel is used when there is no vertical turn.
    event->accept();
    if (!hasLines())
        return;
    int delta = event->angleDelta().y();
    if (delta == 0)
        delta = event->angleDelta().x();
    if (delta == 0)
        return;
    m_anchor = event->position().toPoint();
    m_held = false;
    zoomTo(graph::wheelScale(m_scale, delta, m_stepScale), m_anchor);
}

void GraphControl::keyPressEvent(QKeyEvent *event)
{
    // Copy puts the graph's image on the clipboard.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setImage(picture());
        return;
    }
    const Layout l = plotLayout();
    const QPoint centre(l.left + (width() - l.left) / 2, (height() - l.bottom) / 2);
    // Ctrl turns an arrow's small step into nearly a whole plot width or height.
    const bool page = event->modifiers() & Qt::ControlModifier;
    const int across = page ? width() - l.left - kKeyPanPixels : kKeyPanPixels;
    const int down = page ? height() - l.bottom - kTopMargin : kKeyPanPixels;
    QPoint shift;
    switch (event->key()) {
    case Qt::Key_Left:
        shift = {-across, 0};
        break;
    case Qt::Key_Right:
        shift = {across, 0};
        break;
    case Qt::Key_Up:
        shift = {0, -down};
        break;
    case Qt::Key_Down:
        shift = {0, down};
        break;
    case Qt::Key_Asterisk:
        zoomTo(100, centre);
        return;
    case Qt::Key_Plus:
        zoomTo(m_scale + m_stepScale, QPoint(l.left + l.plotWidth / 2, l.top + l.plotHeight / 2));
        return;
    case Qt::Key_Minus:
        // Minus zooms out only while zoomed in. Plus and minus both centre on the plot's middle.
        if (m_scale > 100)
            zoomTo(m_scale - m_stepScale,
                   QPoint(l.left + l.plotWidth / 2, l.top + l.plotHeight / 2));
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrows pan only when zoomed in, by moving a virtual drag from the centre.
    if (m_scale > 100) {
        m_anchor = centre;
        panTo(centre + shift);
    }
}

void GraphControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void GraphControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void GraphControl::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Leaving the widget removes the hover ring.
    if (m_hover) {
        m_hover.reset();
        update();
    }
}

void GraphControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

bool GraphControl::event(QEvent *event)
{
    // Tooltip events go to showHint, and returning true stops the default tooltip.
    if (event->type() == QEvent::ToolTip) {
        showHint(static_cast<QHelpEvent *>(event)->pos());
        return true;
    }
    // The arrow keys pan the graph instead of moving the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace hutch
