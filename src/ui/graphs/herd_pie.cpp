// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "herd_pie.h"

#include <QLocale>
#include <QPainter>
#include <QtMath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The height of the title band; the pie area starts 8 pixels below it.
constexpr int kTitleHeight = 34;
// How far beyond the rim each leader line ends and its label column begins.
constexpr int kLabelGap = 18;

// One slice's label. Edge is the point on the rim where the leader line starts, y is the vertical
// centre of the text, and right picks the side of the pie.
struct Label
{
    int slice = 0;
    QPointF edge;
    double y = 0;
    bool right = true;
};

/** Moves the labels of one side apart so that no two overlap, inside [top, bottom]. */
void spread(QList<Label *> &side, double lineHeight, double top, double bottom)
{
    // Sorting by y lets a forward pass push each label at least one line below the one before it.
    // If the last label then falls past the bottom, a backward pass pulls the labels up. Example
    // with ys 100, 105 and 110, a line height of 16 and a bottom of 120: the forward pass gives
    // 100, 116 and 132, and the backward pass gives 88, 104 and 120.
    std::sort(side.begin(), side.end(), [](const Label *a, const Label *b) { return a->y < b->y; });
    for (int i = 1; i < side.size(); ++i)
        side[i]->y = std::max(side[i]->y, side[i - 1]->y + lineHeight);
    if (!side.isEmpty() && side.last()->y > bottom) {
        side.last()->y = bottom;
        for (int i = int(side.size()) - 2; i >= 0; --i)
            side[i]->y = std::min(side[i]->y, side[i + 1]->y - lineHeight);
    }
    for (Label *label : side)
        label->y = std::max(label->y, top);
}

} // namespace

HerdPie::HerdPie(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(300, 260);
}

// The total is summed again on every call because the shares and the slice angles divide by it;
// update() schedules a repaint.
void HerdPie::setSlices(const QList<PieSlice> &slices)
{
    m_slices = slices;
    m_total = 0;
    for (const PieSlice &slice : slices)
        m_total += slice.value;
    update();
}

// The value uses Russian number formatting and the share is taken against the total of all slices;
// the index must be a valid slice.
QString HerdPie::sliceText(int index) const
{
    const PieSlice &slice = m_slices.at(index);
    return slice.label + u": "_s +
           QLocale(QLocale::Russian, QLocale::Russia).toString(slice.value) + u" ("_s +
           percentText(slice.value, m_total) + u")"_s;
}

QColor HerdPie::sliceColor(int index)
{
    static const QColor kColors[] = {
        QColor(220, 60, 60),  QColor(60, 110, 210), QColor(240, 190, 40), QColor(70, 170, 80),
        QColor(150, 90, 190), QColor(240, 130, 40), QColor(60, 180, 190), QColor(160, 120, 80)};
    // The colours repeat after eight slices.
    return kColors[index % int(std::size(kColors))];
}

void HerdPie::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);

    QFont title(u"Arial"_s);
    title.setPixelSize(21);
    p.setFont(title);
    p.setPen(Qt::blue);
    p.drawText(QRect(0, 4, width(), kTitleHeight), Qt::AlignCenter, u"Поголовье"_s);
    // Only the title is drawn when there are no slices or the total is not positive, which also
    // keeps the angle division below from dividing by zero.
    if (m_slices.isEmpty() || m_total <= 0)
        return;

    p.setFont(font());
    const QFontMetrics fm = p.fontMetrics();
    int widest = 0;
    for (int i = 0; i < m_slices.size(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(sliceText(i)));
    const QRectF area(0, kTitleHeight + 8, width(), height() - kTitleHeight - 16);
    // The radius is the smallest of three limits: half the area's height less one text line, half
    // the width left after two widest labels less 40, and 160. It is never below 20. Example: a
    // 600 by 400 area, a 16-pixel line and a widest label of 150 give min(184, 110, 160) = 110.
    const double radius = std::max(20.0, std::min({area.height() / 2 - fm.height(),
                                                   (area.width() - 2 * widest) / 2 - 40, 160.0}));
    const QPointF centre = area.center();
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    QList<Label> labels;
    double start = 90; // the first slice begins at the top, going clockwise
    for (int i = 0; i < m_slices.size(); ++i) {
        // The slice's share of the full circle; for example 12 of 34 is 127.06 degrees.
        const double span = 360.0 * double(m_slices.at(i).value) / double(m_total);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(sliceColor(i));
        // A lone slice is drawn as a whole circle rather than as a pie segment.
        if (m_slices.size() == 1)
            p.drawEllipse(circle);
        else
            p.drawPie(circle, qRound(start * 16), -qRound(span * 16));
        // The label points along the middle of the slice; the sine is negated because screen Y
        // grows downward.
        const double middle = qDegreesToRadians(start - span / 2);
        const QPointF direction(std::cos(middle), -std::sin(middle));
        Label label;
        label.slice = i;
        label.edge = centre + direction * radius;
        // The label's first y lies kLabelGap beyond the rim along that middle direction. Its x is
        // fixed later by its side, so spread() moves labels only vertically.
        label.y = (centre + direction * (radius + kLabelGap)).y();
        // A direction with x exactly 0, such as a slice centred at the top, goes to the right
        // side.
        label.right = direction.x() >= 0;
        labels.append(label);
        start -= span;
    }

    QList<Label *> left;
    QList<Label *> right;
    for (Label &label : labels)
        (label.right ? right : left).append(&label);
    // Half a line is kept inside the area at each end because y is the centre of the text.
    const double top = area.top() + fm.height() / 2.0;
    const double bottom = area.bottom() - fm.height() / 2.0;
    // Two extra pixels separate neighbouring labels.
    spread(left, fm.height() + 2, top, bottom);
    spread(right, fm.height() + 2, top, bottom);

    p.setBrush(Qt::NoBrush);
    for (const Label &label : labels) {
        // All labels of one side share one column, and the leader line runs from the rim to that
        // column at the label's height.
        const double x =
            label.right ? centre.x() + radius + kLabelGap : centre.x() - radius - kLabelGap;
        const QPointF end(x, label.y);
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawLine(label.edge, end);
        const QString text = sliceText(label.slice);
        const int w = fm.horizontalAdvance(text);
        // On the right the text begins 4 pixels past the line's end, and on the left it ends 4
        // pixels before it. The pale fill is 2 pixels wider on each side than the text.
        const QRectF box(label.right ? x + 4 : x - 4 - w, label.y - fm.height() / 2.0, w,
                         fm.height());
        p.fillRect(box.adjusted(-2, 0, 2, 0), QColor(255, 255, 225));
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, text);
    }
}

} // namespace hutch
