// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "splash_screen.h"

#include "common/program_icon.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The window's fixed size, shared by the mask and the visible picture, so each mask pixel lines up
// with the pixel shown at the same place.
constexpr QSize kPictureSize(440, 280);

// The shape is in picture coordinates. Both ears reach down past the card's top edge at y 90 (to
// 136), so the union is one connected shape.
QPainterPath silhouette()
{
    // A card with two ears rising from its top edge.
    QPainterPath path;
    path.addRoundedRect(QRectF(10, 90, 420, 180), 28, 28);
    QPainterPath ears;
    ears.addEllipse(QRectF(300, 6, 44, 130));
    ears.addEllipse(QRectF(352, 14, 44, 122));
    return path.united(ears);
}

} // namespace

// The labels are children placed at fixed positions over the picture label. The mask is applied
// after all children exist, so it clips them too.
SplashScreen::SplashScreen(const QStringList &versionInfo, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(u"Form1"_s);
    setFixedSize(kPictureSize);

    auto *picture = new QLabel(this);
    picture->setObjectName(u"Image2"_s);
    picture->setPixmap(QPixmap::fromImage(visiblePicture()));
    picture->setGeometry(rect());

    auto *name = new QLabel(u"Hutchbook"_s, this);
    name->setObjectName(u"Label1"_s);
    QFont nameFont = font();
    nameFont.setPointSize(28);
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setStyleSheet(u"color: white;"_s);
    name->setGeometry(40, 140, 360, 50);

    auto *version = new QLabel(this);
    version->setObjectName(u"Label2"_s);
    const QString versionText = versionLabelText(versionInfo);
    // Fewer than three version lines still show a bare "v.".
    version->setText(versionText.isEmpty() ? u"v."_s : versionText);
    version->setStyleSheet(u"color: white;"_s);
    version->setGeometry(42, 196, 300, 24);

    auto *subtitle = new QLabel(u"Учёт кроличьей фермы"_s, this);
    subtitle->setStyleSheet(u"color: #e8f5e9;"_s);
    subtitle->setGeometry(42, 222, 360, 24);

    // Only the pixels that are exactly black in the mask stay part of the window, so the corners
    // and the space beside the ears are cut away.
    setMask(regionFromMask(maskPicture()));

    // With no primary screen the window keeps its default position.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // The single-shot timeout calls accept(), which ends exec() with Accepted after
    // kShowMilliseconds.
    m_timer.setSingleShot(true);
    m_timer.setInterval(kShowMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &QDialog::accept);
    m_timer.start();
}

QImage SplashScreen::maskPicture()
{
    QImage mask(kPictureSize, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    // No smoothing: the mask must hold exactly black pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(silhouette(), Qt::black);
    return mask;
}

QImage SplashScreen::visiblePicture()
{
    QImage image(kPictureSize, QImage::Format_RGB32);
    QPainter painter(&image);
    // Smoothing is used only here: the ear drawings at x 312–334 and 364–386 lie inside the mask's
    // ears (300–344 and 352–396), so their soft edges are not clipped.
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient gradient(0, 0, 0, kPictureSize.height());
    gradient.setColorAt(0, QColor(0x55, 0x8b, 0x2f));
    gradient.setColorAt(1, QColor(0x1b, 0x5e, 0x20));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(QColor(0xc5, 0xe1, 0xa5), 3));
    painter.setBrush(QColor(0x7c, 0xb3, 0x42));
    painter.drawEllipse(QRectF(312, 24, 22, 100));
    painter.drawEllipse(QRectF(364, 32, 22, 92));
    // The program's icon, bottom right of the card, clear of the name and the version.
    painter.drawPixmap(QRect(318, 156, 96, 96), programIcon().pixmap(QSize(96, 96)));
    return image;
}

// Each row is scanned left to right, and every run of pixels whose RGB is exactly 0 becomes a
// one-pixel-high rectangle, with alpha ignored. Scanning stops at width − 2. For a row of 5 pixels
// B B W B B, this gives (0, 2 wide) and (3, 1 wide), and column 4 is dropped.
QRegion SplashScreen::regionFromMask(const QImage &mask)
{
    QRegion region;
    const int width = mask.width();
    for (int y = 0; y < mask.height(); ++y) {
        int x = 0;
        while (x <= width - 2) {
            if ((mask.pixel(x, y) & 0xFFFFFF) != 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x <= width - 2 && (mask.pixel(x, y) & 0xFFFFFF) == 0)
                ++x;
            region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

QString SplashScreen::versionLabelText(const QStringList &versionInfo)
{
    if (versionInfo.size() < 3)
        return {};
    return u"v."_s + versionInfo.at(2).left(7);
}

} // namespace hutch
