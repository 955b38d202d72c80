// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/splash_screen.h"
#include "core/version_info.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;

class TestSplashScreen : public QObject
{
    Q_OBJECT

private slots:
    // Only pure black pixels join the region, and the last column is left out. Row 0 gives the run
    // at columns 0–1, so QRect(0,0,2,1). The pixel at (3,0) is off by one in red, so it is not
    // taken. Row 1 has black at columns 3 and 4, but column 4 is the last column, so only
    // QRect(3,1,1,1) remains.
    void regionTakesExactlyBlackRuns()
    {
        // Columns:     0      1      2      3      4 (the last column never counts)
        QImage mask(5, 2, QImage::Format_RGB32);
        mask.fill(Qt::white);
        mask.setPixel(0, 0, qRgb(0, 0, 0));
        mask.setPixel(1, 0, qRgb(0, 0, 0));
        mask.setPixel(3, 0, qRgb(1, 0, 0)); // almost black is not black
        mask.setPixel(3, 1, qRgb(0, 0, 0));
        mask.setPixel(4, 1, qRgb(0, 0, 0));
        const QRegion region = SplashScreen::regionFromMask(mask);
        QRegion expected;
        expected += QRect(0, 0, 2, 1);
        expected += QRect(3, 1, 1, 1);
        QCOMPARE(region, expected);
    }

    // The window's mask must cut the picture's shape: (200,200) lies inside it and the corner lies
    // outside. The mask picture and the visible picture must be the same size so that the shape
    // lines up with what is drawn.
    void windowIsShapedByItsMask()
    {
        SplashScreen splash(readVersionInfo());
        const QRegion shape = splash.mask();
        QVERIFY(!shape.isEmpty());
        QVERIFY(shape.contains(QPoint(200, 200)));
        QVERIFY(!shape.contains(QPoint(2, 2))); // the corner lies outside the silhouette
        QCOMPARE(SplashScreen::maskPicture().size(), SplashScreen::visiblePicture().size());
    }

    // The label takes the third line of the version info, cuts it to seven characters and puts
    // "v." in front. "2018.10.102.1" gives "v.2018.10". In the second row the third line is "©
    // someone", which gives "v.© someo". With fewer than three lines the text is empty.
    void versionLabel_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        QTest::newRow("full") << QStringList{u"Co"_s, u"Desc"_s, u"2018.10.102.1"_s} << u"v.2018.10"_s;
        QTest::newRow("no company or description")
            << QStringList{u"2018.10.102.1"_s, u"hutchbook"_s, u"© someone"_s} << u"v.© someo"_s;
        QTest::newRow("too few lines") << QStringList{u"No version information found"_s} << QString();
    }

    void versionLabel()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        QCOMPARE(SplashScreen::versionLabelText(lines), text);
    }

    // The splash must hide itself within three times kShowMilliseconds and end as Accepted.
    // QTRY_VERIFY_WITH_TIMEOUT keeps the event loop running while it waits, so the splash's timer
    // can fire.
    void showsVersionAndClosesItself()
    {
        SplashScreen splash(readVersionInfo());
        auto *label = splash.findChild<QLabel *>(u"Label2"_s);
        QVERIFY(label);
        QCOMPARE(label->text(), u"v."_s + programVersion().left(7));
        splash.show();
        QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), SplashScreen::kShowMilliseconds * 3);
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestSplashScreen)
#include "test_splash_screen.moc"
