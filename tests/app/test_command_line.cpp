// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

/** The program's command line, run as the farmer or a script would run it. */
class TestCommandLine : public QObject
{
    Q_OBJECT

private:
    // What one run of the program printed and returned; a run that did not finish keeps exitCode
    // -1 and empty text.
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    static Run run(const QStringList &arguments, const QString &folder)
    {
        QProcess process;
        process.setWorkingDirectory(folder);
        // HUTCHBOOK_EXECUTABLE is a macro set at build time with the program's path.
        process.start(QString::fromUtf8(HUTCHBOOK_EXECUTABLE), arguments);
        // Two minutes at most; on a timeout the default Run comes back, so every later check on
        // the exit code fails.
        if (!process.waitForFinished(120000))
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

private slots:
    void createDatabaseMakesACurrentFarm()
    {
        QTemporaryDir dir;
        // The relative name is resolved against the working folder, which is why the output is
        // expected to name the full path in dir.
        const Run created = run({u"--create-database"_s, u"farm.fdb"_s}, dir.path());
        QCOMPARE(created.exitCode, 0);
        // The second argument prints the output when the check fails, so the reason shows in the
        // test log.
        QVERIFY2(created.out.contains(u"Версия схемы: 32"_s), qPrintable(created.out));
        QVERIFY(created.out.contains(dir.filePath(u"farm.fdb"_s)));
        QVERIFY(QFileInfo(dir.filePath(u"farm.fdb"_s)).size() > 0);
    }

    void createDatabaseRefusesAnExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"farm.fdb"_s);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("precious");
        }
        const Run refused = run({u"--create-database"_s, path}, dir.path());
        QVERIFY(refused.exitCode != 0);
        QVERIFY2(refused.err.contains(u"уже существует"_s), qPrintable(refused.err));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The unchanged contents prove the refusal did not touch the existing file.
        QCOMPARE(file.readAll(), QByteArray("precious"));
    }

    void sampleFarmIsCreatedAndReported()
    {
        QTemporaryDir dir;
        const Run created = run({u"--create-database"_s, u"farm.fdb"_s, u"--sample"_s}, dir.path());
        QCOMPARE(created.exitCode, 0);
        QVERIFY2(created.out.contains(u"Версия схемы: 32"_s), qPrintable(created.out));
        // Without --animals the sample herd holds 40 rabbits.
        QVERIFY2(created.out.contains(u"кроликов в стаде 40"_s), qPrintable(created.out));
        QVERIFY(QFileInfo(dir.filePath(u"farm.fdb"_s)).size() > 0);
    }

    void sampleFarmTakesItsSizeFromTheCommandLine()
    {
        QTemporaryDir dir;
        const Run created = run({u"--create-database"_s, u"farm.fdb"_s, u"--sample"_s,
                                 u"--animals"_s, u"55"_s, u"--years"_s, u"2"_s},
                                dir.path());
        QCOMPARE(created.exitCode, 0);
        // --animals 55 replaces the default 40; --years 2 is given too, but only the herd size is
        // checked.
        QVERIFY2(created.out.contains(u"кроликов в стаде 55"_s), qPrintable(created.out));
    }

    // Each row gives a faulty command line and a part of the error text the program must print for
    // it.
    void sizeNeedsASampleAndANumber_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no sample") << QStringList{u"--create-database"_s, u"f.fdb"_s,
                                                  u"--animals"_s, u"100"_s}
                                   << u"только вместе с --sample"_s;
        QTest::newRow("not a number") << QStringList{u"--create-database"_s, u"f.fdb"_s,
                                                     u"--sample"_s, u"--years"_s, u"десять"_s}
                                      << u"После --years нужно указать число"_s;
        QTest::newRow("zero") << QStringList{u"--create-database"_s, u"f.fdb"_s, u"--sample"_s,
                                             u"--animals"_s, u"0"_s}
                              << u"После --animals нужно указать число от 1"_s;
        QTest::newRow("missing") << QStringList{u"--create-database"_s, u"f.fdb"_s, u"--sample"_s,
                                                u"--animals"_s}
                                 << u"После --animals нужно указать число"_s;
    }

    void sizeNeedsASampleAndANumber()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const Run refused = run(arguments, dir.path());
        // Exit code 2 for a faulty command line, whereas the refused existing file only needs a
        // non-zero code.
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
        // An empty folder shows that the refusal came before any database file was made.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void sampleNeedsADatabaseToCreate()
    {
        QTemporaryDir dir;
        const Run refused = run({u"--sample"_s}, dir.path());
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(u"только вместе с --create-database"_s), qPrintable(refused.err));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void unknownOptionIsRefused()
    {
        QTemporaryDir dir;
        const Run refused = run({u"--frobnicate"_s}, dir.path());
        QCOMPARE(refused.exitCode, 2);
        QVERIFY(refused.err.contains(u"Неизвестный параметр"_s));
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

// A main without widgets; the tests only start the program as a separate process.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
