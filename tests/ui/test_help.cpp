// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "help/help.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void topicsFallBackToContents()
    {
        QCOMPARE(helpPage(help::kMainWindow), u":/help/topic-20.html"_s);
        QCOMPARE(helpPage(99999), u":/help/topic-10.html"_s);
        QVERIFY(QFile::exists(helpPage(help::kContents)));
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
