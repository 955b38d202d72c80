// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "help/help.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void topicsFallBackToContents()
    {
        // A known topic maps to its own page. A number with no page, such as 99999, falls back to
        // topic-10, which the next test treats as the contents page.
        QCOMPARE(helpPage(help::kMainWindow), u":/help/topic-20.html"_s);
        QCOMPARE(helpPage(99999), u":/help/topic-10.html"_s);
        // The contents topic must resolve to a file that really exists in the resource, not just
        // to a well-formed path.
        QVERIFY(QFile::exists(helpPage(help::kContents)));
    }

    // F1 finds a window's page by number, but a farmer browsing the help only
    // reaches the pages the contents lead to, and a dead link shows a blank page.
    void contentsReachEveryPageAndNoLinkIsDead()
    {
        const QDir pages(u":/help"_s);
        const QStringList all = pages.entryList({u"topic-*.html"_s}, QDir::Files);
        QVERIFY(all.size() > 1);
        // Captures only the file name of each link to a help page. An anchor after the name is
        // left out, so a link to "topic-20.html#x" is checked as topic-20.html.
        const QRegularExpression link(u"href=\"(topic-\\d+\\.html)"_s);
        QSet<QString> linkedFromContents;
        for (const QString &name : all) {
            QFile page(pages.filePath(name));
            QVERIFY(page.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(page.readAll());
            for (const QRegularExpressionMatch &m : link.globalMatch(text)) {
                // Every link on every page must name a page in the resource. The failure message
                // gives the source page and the target.
                QVERIFY2(all.contains(m.captured(1)), qPrintable(name + u" -> "_s + m.captured(1)));
                // Only the links found on topic-10 count as reached from the contents.
                if (name == u"topic-10.html"_s)
                    linkedFromContents.insert(m.captured(1));
            }
        }
        // Every page except topic-10 itself must be linked from topic-10, or a reader browsing
        // from the contents could never open it.
        for (const QString &name : all)
            if (name != u"topic-10.html"_s)
                QVERIFY2(linkedFromContents.contains(name), qPrintable(name));
    }

    // The sections the windows open (and links within the help) land on an anchor of the page.
    void sectionsExist_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("section");
        // Each row pairs a topic with the anchor a window opens on it. An empty section means the
        // window opens the page at its top.
        QTest::newRow("status filter") << help::kMainWindow
                                       << QString::fromUtf16(help::kStatusFilterSection);
        QTest::newRow("transfer history")
            << help::kAnimalPicker << QString::fromUtf16(help::kTransferHistorySection);
        QTest::newRow("mating list") << help::kSaleAndMatingList
                                     << QString::fromUtf16(help::kMatingListSection);
        QTest::newRow("first day") << help::kFirstDay << QString();
        QTest::newRow("cages") << help::kCages << QString();
    }

    void sectionsExist()
    {
        QFETCH(int, topic);
        QFETCH(QString, section);
        const QString path = helpPage(topic);
        // The page must be the topic's own page, not the topic-10 fallback.
        QCOMPARE(path, u":/help/topic-%1.html"_s.arg(topic));
        QFile page(path);
        QVERIFY(page.open(QIODevice::ReadOnly));
        // With no section, opening the page is enough. Otherwise the page must carry a name="…"
        // anchor with that section.
        if (!section.isEmpty())
            QVERIFY(QString::fromUtf8(page.readAll()).contains(u"name=\"%1\""_s.arg(section)));
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
