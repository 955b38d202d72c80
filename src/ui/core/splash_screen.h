// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QImage>
#include <QRegion>
#include <QStringList>
#include <QTimer>

class QLabel;

namespace hutch {

/**
 * The start-up picture: a borderless window shaped by its mask picture,
 * showing the program's name and version, that closes itself after two
 * seconds.  Shown with exec().
 */
class SplashScreen : public QDialog
{
    Q_OBJECT

public:
    /** @param versionInfo the program's version lines; line 3 is the file version. */
    explicit SplashScreen(const QStringList &versionInfo, QWidget *parent = nullptr);

    /** The mask picture: black where the window is visible. */
    static QImage maskPicture();
    /** The picture shown, the same size as the mask. */
    static QImage visiblePicture();
    /**
     * The union of the exactly black horizontal runs of every row; the last
     * column never belongs to a run.
     */
    static QRegion regionFromMask(const QImage &mask);
    /** "v." and the first 7 characters of line 3; empty with fewer than three lines. */
    static QString versionLabelText(const QStringList &versionInfo);

    static constexpr int kShowMilliseconds = 2000;

private:
    QTimer m_timer;
};

} // namespace hutch
