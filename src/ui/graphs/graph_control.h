// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "graph_scale.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

#include <optional>

namespace hutch {

/** One line of a graph: its look and its points in the order added. */
struct GraphCurve
{
    QColor color = Qt::black;
    /** Pen width in pixels. */
    int thickLine = 1;
    /** Markers on this curve's points. */
    bool details = false;
    QString legendName;
    graph::Points points;
};

/**
 * The program's own line graph: curves of (X, Y) points on one pair of
 * axes with round tick steps, grid, legend and point markers, X optionally
 * dates (whole days as Julian day numbers), a hint with the point under
 * the mouse, zoom by the wheel, the mouse buttons and the keys anchored at
 * the mouse, and pan by dragging while zoomed.
 */
class GraphControl : public QWidget
{
    Q_OBJECT

public:
    /** Where the plot lies inside the control, in pixels. */
    struct Layout
    {
        int left = 0;
        int top = 8;
        int bottom = 0; ///< the bottom margin
        int plotWidth = 0;
        int plotHeight = 0;
        /** Too small for its margins: nothing but the background is drawn. */
        bool empty() const { return plotWidth < 8 || plotHeight < 8; }
    };

    explicit GraphControl(QWidget *parent = nullptr);

    /** Adds a curve; returns its index. */
    int addCurve(const QColor &color, const QString &legendName, int thickLine = 1,
                 bool details = false);
    /** Appends a point; any number of points added at once repaint once. */
    void addPoint(int curve, double x, double y);
    /** Replaces a curve's points. */
    void setPoints(int curve, graph::Points points);
    void clearCurves();
    int curveCount() const { return int(m_curves.size()); }
    const GraphCurve &curve(int index) const { return m_curves.at(index); }

    /** The bounds the axes show at least; the data widens them. */
    void setBounds(const graph::Span &x, const graph::Span &y);
    graph::Span fullX() const;
    graph::Span fullY() const;
    graph::Span viewX() const { return m_viewX; }
    graph::Span viewY() const { return m_viewY; }

    void setColorAxis(const QColor &c)
    {
        m_colorAxis = c;
        update();
    }
    void setColorGrid(const QColor &c)
    {
        m_colorGrid = c;
        update();
    }
    void setBackground(const QColor &c)
    {
        m_background = c;
        update();
    }
    void setGrid(bool x, bool y)
    {
        m_gridX = x;
        m_gridY = y;
        update();
    }
    /** Zoom step in percent; below 1 becomes 100. */
    void setStepScale(int step) { m_stepScale = step < 1 ? 100 : step; }
    int stepScale() const { return m_stepScale; }
    /** Decimals in the hint, 0 to 6; other values are ignored. */
    void setDecimalHint(int decimals);
    void setShowTextScale(bool on)
    {
        m_showTextScale = on;
        update();
    }
    /** Decimals of the axis labels' sizes, 0 to 3 (else 1); 0 also keeps Y steps whole. */
    void setPrecision(int precision);
    /** Markers on every curve. */
    void setDetails(bool on)
    {
        m_details = on;
        update();
    }
    void setShowLegend(bool on)
    {
        m_showLegend = on;
        update();
    }
    void setCaptionX(const QString &text)
    {
        m_captionX = text;
        update();
    }
    void setCaptionY(const QString &text)
    {
        m_captionY = text;
        update();
    }
    /** X values are days (Julian day numbers) shown as dates. */
    void setDateAxis(bool on)
    {
        m_dateAxis = on;
        update();
    }
    bool dateAxis() const { return m_dateAxis; }

    /** Current zoom in percent; 100 shows the whole bounds. */
    double scale() const { return m_scale; }
    /** Zooms to `scale` percent keeping the value under `anchor` (pixels) in place. */
    void zoomTo(double scale, QPoint anchor);
    /** Moves the view so that the value under the anchor comes under `to`. */
    void panTo(QPoint to);

    Layout plotLayout() const;
    /** The pixel of a value, and the value of a pixel, in the current view. */
    QPointF toPixel(double x, double y) const;
    QPointF toValue(QPointF pixel) const;
    /** The point under a pixel, within a few pixels; none when no point is near. */
    std::optional<graph::PointRef> pointAt(QPoint pixel) const;
    /** The hint for a pixel; empty without a point under it. */
    QString hintAt(QPoint pixel) const;
    /** The hint shown last; empty when none. */
    QString currentHint() const { return m_hint; }

    /** The graph as drawn now, for the clipboard. */
    QImage picture();

signals:
    /** After every change of the zoom, with the new zoom in percent. */
    void scaleChanged(double scale);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool hasLines() const;
    void dataChanged();
    void fitView();
    int valueLabelWidth(const graph::Span &span, bool dateAxis) const;
    void drawLegend(QPainter &p) const;
    void drawYAxis(QPainter &p, const Layout &l) const;
    void drawXAxis(QPainter &p, const Layout &l) const;
    void drawCurves(QPainter &p, const Layout &l) const;
    void showHint(QPoint pixel);
    static void markerSize(const GraphCurve &curve, bool details, int &a, int &b, int &pen);

    QList<GraphCurve> m_curves;
    graph::Span m_baseX{0, 100};
    graph::Span m_baseY{0, 100};
    mutable std::optional<graph::Span> m_dataX;
    mutable std::optional<graph::Span> m_dataY;
    mutable bool m_dataKnown = false;
    graph::Span m_viewX{0, 100};
    graph::Span m_viewY{0, 100};
    double m_scale = 100;

    QColor m_colorAxis = Qt::black;
    QColor m_colorGrid = QColor(192, 192, 192);
    QColor m_background = Qt::white;
    bool m_gridX = true;
    bool m_gridY = true;
    int m_stepScale = 100;
    int m_decimalHint = 1;
    bool m_showTextScale = true;
    int m_precision = 1;
    bool m_details = false;
    bool m_showLegend = false;
    QString m_captionX;
    QString m_captionY;
    bool m_dateAxis = false;

    QPoint m_anchor;
    bool m_held = false;
    bool m_dragged = false;
    std::optional<graph::PointRef> m_hover;
    QString m_hint;
};

} // namespace hutch
