// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "passport_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace hutch {

QPixmap passportPicture(int variant)
{
    // Drawn rather than shipped: no picture files to install or lose.
    QPixmap pixmap(72, 72);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A remainder of 1 picks the grey colours and any other the green. For example, 3 gives grey
    // and 2 gives green.
    const bool grey = variant % kPassportPictures == 1;
    const QColor fur = grey ? QColor(0x9e, 0x9e, 0x9e) : QColor(0x7c, 0xb3, 0x42);
    const QColor inner = grey ? QColor(0xf4, 0xc2, 0xc2) : QColor(0xc5, 0xe1, 0xa5);
    painter.setPen(QPen(fur.darker(140), 2));
    painter.setBrush(fur);
    // save/restore keeps each ear's translation and rotation from carrying into the next shape.
    // The two ears mirror each other: ±12 degrees about x 27 and x 45.
    painter.save();
    painter.translate(27, 30);
    painter.rotate(-12);
    painter.drawEllipse(QRectF(-7, -28, 14, 34));
    painter.restore();
    painter.save();
    painter.translate(45, 30);
    painter.rotate(12);
    painter.drawEllipse(QRectF(-7, -28, 14, 34));
    painter.restore();
    // The head is drawn after the ears so it covers their lower ends.
    painter.drawEllipse(QRectF(14, 30, 44, 38));
    // The nose and eyes are drawn without an outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(inner);
    painter.drawEllipse(QRectF(30, 50, 12, 8));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(26, 42, 5, 5));
    painter.drawEllipse(QRectF(41, 42, 5, 5));
    return pixmap;
}

} // namespace hutch
