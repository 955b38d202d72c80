// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/about_dialog.h"
#include "test_farm.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

/** Stands in for the mail program. */
class MailCatcher : public QObject
{
    Q_OBJECT

public:
    // Each URL handed to the catcher, in order of arrival; the link test expects exactly one entry
    // after its single click.
    QList<QUrl> urls;

public slots:
    // Declared as a slot so that QDesktopServices::setUrlHandler can reach it by the method name
    // "open" given there.
    void open(const QUrl &url) { urls.append(url); }
};

// Checks the about dialog's memo text, its mail link and its two ways of closing, with the mailto
// scheme routed to a catcher instead of a mail program.
class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void showsVersionsOfProgramAndDatabase()
    {
        TestFarm farm;
        // The database is upgraded first, so the memo's database line reflects the upgraded schema
        // rather than that of a fresh farm.
        farm.dm().upgradeDatabase();
        AboutDialog dialog(farm.dm());
        QCOMPARE(dialog.windowTitle(), u"  О программе"_s);
        const QStringList lines =
            dialog.findChild<QTextEdit *>(u"Memo1"_s)->toPlainText().split(u'\n');
        // Seven lines: texts sit at positions 0, 2, 4 and 6, and the lines between them are
        // checked only through this count.
        QCOMPARE(lines.size(), 7);
        const QStringList info = farm.dm().versionInfo();
        QCOMPARE(lines.at(0), info.at(1));
        QCOMPARE(lines.at(2), u"Версия: "_s + info.at(2));
        QCOMPARE(lines.at(4), u"Версия базы данных: 32"_s);
        QCOMPARE(lines.at(6), u"Разработана: "_s + info.at(0));
        QCOMPARE(lines.at(6), u"Разработана: Команда Hutchbook"_s);
        QVERIFY2(!dialog.findChild<QLabel *>(u"Image1"_s)->pixmap().isNull(),
                 "the program's icon is missing from the resources");
    }

    void shortVersionListShowsWhatThereIs()
    {
        const QStringList lines = AboutDialog::memoLines({u"No version information found"_s}, 32);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(0), u"No version information found"_s);
        QCOMPARE(lines.at(2), u"Версия: "_s);
        QCOMPARE(lines.at(4), u"Версия базы данных: 32"_s);
        // An empty list with version 0 still yields seven lines.
        QCOMPARE(AboutDialog::memoLines({}, 0).size(), 7);
    }

    void linkLooksLikeALinkAndWritesAMail()
    {
        EmailLinkLabel link(u"ferma@mail.test"_s);
        QVERIFY(link.font().underline());
        QCOMPARE(link.textColor(), QColor(Qt::blue));

        // A synthetic enter event: hovering turns the text red with a pointing-hand cursor, and
        // the leave event below restores blue and the arrow.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&link, &enter);
        QCOMPARE(link.textColor(), QColor(Qt::red));
        QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&link, &leave);
        QCOMPARE(link.textColor(), QColor(Qt::blue));
        QCOMPARE(link.cursor().shape(), Qt::ArrowCursor);

        MailCatcher mail;
        // Routing mailto to the catcher makes the click record the URL; the handler is removed
        // right after the click so it does not outlive this test.
        QDesktopServices::setUrlHandler(u"mailto"_s, &mail, "open");
        QTest::mouseClick(&link, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(u"mailto"_s);
        QCOMPARE(mail.urls, (QList<QUrl>{QUrl(u"mailto:ferma@mail.test"_s)}));
    }

    void addressLineOnlyWithARealAddress()
    {
        DataModule dm;
        AboutDialog dialog(dm);
        dialog.show();
        // contactAddress may be empty. The test requires only that it holds no "example." domain,
        // and that the link and Label5 exist or show exactly when it is non-empty.
        const QString address = AboutDialog::contactAddress();
        QVERIFY(!address.contains(u"example."_s));
        auto *link = dialog.findChild<EmailLinkLabel *>(u"lblEmail"_s);
        QCOMPARE(link != nullptr, !address.isEmpty());
        // isVisible can be true here only because the dialog was shown above.
        QCOMPARE(dialog.findChild<QLabel *>(u"Label5"_s)->isVisible(), !address.isEmpty());
        if (link)
            QCOMPARE(link->text(), address);
    }

    void escapeAndOkClose()
    {
        DataModule dm;
        AboutDialog dialog(dm);
        dialog.show();
        // Escape closes the dialog; after showing it again, the close button must close it with
        // Accepted as the result.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        dialog.show();
        auto *close = dialog.findChild<QPushButton *>(u"BitBtn1"_s);
        QCOMPARE(close->text(), u"Закрыть"_s);
        close->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestAboutDialog)
#include "test_about_dialog.moc"
