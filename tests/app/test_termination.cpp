// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// A termination request is honoured whenever it comes: during the start-up,
// while the splash or a start-up message is shown.  The program then ends
// in order, so the shutdown (purge and backup copy) still runs.
#include "program_process.h"
#include "test_farm.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

using namespace Qt::StringLiterals;

namespace hutch::test {

class TestTermination : public QObject
{
    Q_OBJECT

private slots:
    void requestDuringTheStartIsHonoured_data()
    {
        QTest::addColumn<bool>("failingUpgrade");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("splash") << false << 1500;
        QTest::newRow("start-up message") << true << 4000;
        QTest::newRow("at once") << false << 0;
    }

    void requestDuringTheStartIsHonoured()
    {
        QFETCH(bool, failingUpgrade);
        QFETCH(int, delayMs);
        TestFarm farm(failingUpgrade ? Schema::Base : Schema::Current);
        if (failingUpgrade) {
            // A column a step adds exists already: the upgrade stops with a message.
            farm.exec(u"ALTER TABLE VAKCINACII ADD ID_MASS INTEGER"_s);
        }
        farm.closeDatabase();
        QTemporaryDir backup;
        QFile ini(farm.home().iniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Base]\npath=" + farm.databasePath().toUtf8() + "\n[Options]\nZastShow=1\nResCopy="
                  + backup.path().toUtf8() + "\n");
        ini.close();

        QProcess program;
        startProgram(program, QString::fromUtf8(HUTCHBOOK_EXECUTABLE), {u"--home"_s, farm.folder()},
                     farm.folder());
        QVERIFY(waitUntilSignalsHeld(program));
        QThread::msleep(delayMs);
        ::kill(pid_t(program.processId()), SIGTERM);
        const bool ended = program.waitForFinished(120000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, "the program ran on after the termination request");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(QFile::exists(QDir(backup.path()).filePath(u"rfarm.fdb"_s)),
                 program.readAllStandardError().constData());
    }
};

} // namespace hutch::test

QTEST_GUILESS_MAIN(hutch::test::TestTermination)
#include "test_termination.moc"
