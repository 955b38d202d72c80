// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The program killed at random moments of the work that builds or changes a
// farm database must leave files the next start completes: the first start
// in an empty folder, the upgrade of an old file, and --create-database
// with a sample farm.  HUTCH_KILLS sets the kills per case (a few by
// default; scripts/kill-test runs many), HUTCH_KILL_SEED repeats a run.
#include "database/connection.h"
#include "database/farm_database.h"
#include "database/upgrade.h"
#include "database/write_transaction.h"
#include "program_process.h"
#include "schema_fingerprint.h"
#include "test_farm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

const QString kProgram = QString::fromUtf8(HUTCHBOOK_EXECUTABLE);
constexpr int kWaitMs = 300000;

struct Run
{
    int exitCode = -1;
    QString err;
    qint64 ms = 0;
};

void startProgram(QProcess &process, const QStringList &arguments, const QString &folder)
{
    // The engine keeps state shared between processes in its lock folder, guarded by a mutex
    // that a process killed while holding it never releases.  A lock folder of the case's own
    // gives its starts what a farmer's next start meets (the state made afresh) and keeps a
    // kill from stalling every other Firebird process on the machine.
    QProcessEnvironment env;
    env.insert(u"FIREBIRD_LOCK"_s, QDir(folder).filePath(u".firebird"_s));
    hutch::test::startProgram(process, kProgram, arguments, folder, env);
}

Run finish(QProcess &process, const QElapsedTimer &timer)
{
    if (!process.waitForFinished(kWaitMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, u"no end within the time allowed"_s, timer.elapsed()};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError()), timer.elapsed()};
}

/** Starts the program and asks it to end as soon as it can hear the request: a whole start and shutdown. */
Run startAndEnd(const QStringList &arguments, const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    startProgram(process, arguments, folder);
    if (waitUntilSignalsHeld(process))
        ::kill(pid_t(process.processId()), SIGTERM);
    return finish(process, timer);
}

/** Runs a command that ends by itself. */
Run runToEnd(const QStringList &arguments, const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    startProgram(process, arguments, folder);
    return finish(process, timer);
}

/** Starts the program and kills it outright after `ms`; false when it had ended before. */
bool killAfter(const QStringList &arguments, const QString &folder, int ms)
{
    QProcess process;
    startProgram(process, arguments, folder);
    if (process.waitForFinished(ms))
        return false;
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished(kWaitMs);
    return true;
}

Result<QStringList> fingerprintOf(const QString &path)
{
    static int counter = 0;
    const QString name = u"hutch_kill_check_%1"_s.arg(++counter);
    ConnectionSettings settings;
    settings.path = path;
    Result<QStringList> lines = Status::failure(QString());
    {
        const Result<QSqlDatabase> db = openConnection(name, settings);
        lines = db ? schemaFingerprint(*db) : Result<QStringList>(db.status());
    }
    closeConnection(name);
    return lines;
}

QVariant valueIn(const QString &path, const QString &sql)
{
    static int counter = 0;
    const QString name = u"hutch_kill_value_%1"_s.arg(++counter);
    ConnectionSettings settings;
    settings.path = path;
    QVariant value;
    {
        const Result<QSqlDatabase> db = openConnection(name, settings);
        if (db)
            value = selectScalar(*db, sql).valueOr(QVariant());
    }
    closeConnection(name);
    return value;
}

/** An old file: the oldest schema, brought up to `version` the way an older program left it. */
QString makeOldFile(const QString &folder, int version)
{
    const QString path = QDir(folder).filePath(u"old-%1.fdb"_s.arg(version));
    QFile::copy(templateDatabase(Schema::Base), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ConnectionSettings settings;
    settings.path = path;
    const QString w = u"hutch_kill_old_w"_s;
    const QString r = u"hutch_kill_old_r"_s;
    {
        const Result<QSqlDatabase> write = openConnection(w, settings);
        const Result<QSqlDatabase> read = openConnection(r, settings);
        if (!write || !read)
            qFatal("Cannot open the old file.");
        if (version > 0) {
            QList<UpgradeStep> steps;
            for (const UpgradeStep &step : upgradeSteps()) {
                if (step.version <= version)
                    steps.append(step);
            }
            if (!upgradeDatabase(*write, *read, steps, version).status)
                qFatal("Cannot prepare the old file.");
        }
        // Money entries of the old fixed kinds: renumbered once by the upgrade, twice if a step ran twice.
        if (version >= 9 && version < 17)
            (void)execInTransaction(*write, u"insert into sales (id, dt, kind, kol, summa) "
                                             "values (1, current_date, 1, 1, 900)"_s);
    }
    closeConnection(w);
    closeConnection(r);
    return path;
}

void writeSettings(const QString &folder, const QString &database)
{
    QFile file(QDir(folder).filePath(u"hutchbook.ini"_s));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("Cannot write the settings file.");
    file.write("[Base]\npath=" + database.toUtf8() + "\n[Options]\nZastShow=0\n");
}

int killsPerCase()
{
    const int kills = qEnvironmentVariableIntValue("HUTCH_KILLS");
    return kills > 0 ? kills : 3;
}

QRandomGenerator &random()
{
    static QRandomGenerator generator = [] {
        const quint32 seed = qEnvironmentVariableIsSet("HUTCH_KILL_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("HUTCH_KILL_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("kill test seed: %u", seed);
        return QRandomGenerator(seed);
    }();
    return generator;
}

/** What a case counts, for the summary at the end. */
struct Tally
{
    int kills = 0;
    int broken = 0;
};

Tally &tally()
{
    static Tally t;
    return t;
}

} // namespace

class TestKillStart : public QObject
{
    Q_OBJECT

private slots:
    void firstStart()
    {
        QTemporaryDir reference;
        const Run whole = startAndEnd({u"--home"_s, reference.path()}, reference.path());
        QVERIFY2(whole.exitCode == 0, qPrintable(whole.err));
        const Result<QStringList> expected = fingerprintOf(QDir(reference.path()).filePath(u"rfarm.fdb"_s));
        QVERIFY2(expected, qPrintable(expected.error()));

        for (int i = 0; i < killsPerCase(); ++i) {
            QTemporaryDir dir;
            const int ms = int(random().bounded(qint64(whole.ms) + 1));
            if (!killAfter({u"--home"_s, dir.path()}, dir.path(), ms))
                continue;
            ++tally().kills;
            const Run next = startAndEnd({u"--home"_s, dir.path()}, dir.path());
            const Result<QStringList> got = fingerprintOf(QDir(dir.path()).filePath(u"rfarm.fdb"_s));
            const bool sound = next.exitCode == 0 && got && *got == *expected
                               && QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)
                                      == QStringList({u"hutchbook.ini"_s, u"rfarm.fdb"_s});
            if (!sound) {
                ++tally().broken;
                qWarning("first start killed after %d ms: next start %d: %s", ms, next.exitCode,
                         qPrintable(next.err));
            }
        }
    }

    void upgradeOfAnOldFile_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("oldest schema, no VER") << 0;
        QTest::newRow("version 9") << 9;
        QTest::newRow("version 21") << 21;
    }

    void upgradeOfAnOldFile()
    {
        QFETCH(int, version);
        QTemporaryDir originals;
        const QString old = makeOldFile(originals.path(), version);

        QTemporaryDir reference;
        const QString referenceFile = QDir(reference.path()).filePath(u"rfarm.fdb"_s);
        QVERIFY(QFile::copy(old, referenceFile));
        writeSettings(reference.path(), referenceFile);
        const Run whole = startAndEnd({u"--home"_s, reference.path()}, reference.path());
        QVERIFY2(whole.exitCode == 0, qPrintable(whole.err));
        const Result<QStringList> expected = fingerprintOf(referenceFile);
        QVERIFY2(expected, qPrintable(expected.error()));
        const QVariant expectedKinds = valueIn(referenceFile, u"select list(id || ':' || kind) from sales"_s);

        const int kills = qMax(1, killsPerCase() / 3 + (version == 0 ? killsPerCase() % 3 : 0));
        for (int i = 0; i < kills; ++i) {
            QTemporaryDir dir;
            const QString file = QDir(dir.path()).filePath(u"rfarm.fdb"_s);
            QVERIFY(QFile::copy(old, file));
            writeSettings(dir.path(), file);
            const int ms = int(random().bounded(qint64(whole.ms) + 1));
            if (!killAfter({u"--home"_s, dir.path()}, dir.path(), ms))
                continue;
            ++tally().kills;
            const Run next = startAndEnd({u"--home"_s, dir.path()}, dir.path());
            const Result<QStringList> got = fingerprintOf(file);
            const bool sound = next.exitCode == 0 && got && *got == *expected
                               && valueIn(file, u"select count(*) from prihodrashod"_s).toInt() == 5
                               && valueIn(file, u"select list(id || ':' || kind) from sales"_s)
                                      == expectedKinds;
            if (!sound) {
                ++tally().broken;
                qWarning("upgrade from %d killed after %d ms: next start %d: %s", version, ms,
                         next.exitCode, qPrintable(next.err));
            }
        }
    }

    void createDatabaseWithSample()
    {
        QTemporaryDir reference;
        const QStringList create{u"--create-database"_s, u"rfarm.fdb"_s, u"--sample"_s};
        const Run whole = runToEnd(create, reference.path());
        QVERIFY2(whole.exitCode == 0, qPrintable(whole.err));
        const QString referenceFile = QDir(reference.path()).filePath(u"rfarm.fdb"_s);
        const Result<QStringList> expected = fingerprintOf(referenceFile);
        QVERIFY2(expected, qPrintable(expected.error()));
        const QVariant animals = valueIn(referenceFile, u"select count(*) from pasporta"_s);

        for (int i = 0; i < killsPerCase(); ++i) {
            QTemporaryDir dir;
            const QString file = QDir(dir.path()).filePath(u"rfarm.fdb"_s);
            const int ms = int(random().bounded(qint64(whole.ms) + 1));
            if (!killAfter(create, dir.path(), ms))
                continue;
            ++tally().kills;
            // Either no file at all, so the command can be given again, or a finished one.
            const bool left = QFile::exists(file);
            const Run again = runToEnd(create, dir.path());
            const bool rerunRight = left ? again.exitCode != 0 && again.err.contains(u"уже существует"_s)
                                         : again.exitCode == 0;
            const Run next = startAndEnd({u"--home"_s, dir.path()}, dir.path());
            const Result<QStringList> got = fingerprintOf(file);
            const bool sound = rerunRight && next.exitCode == 0 && got && *got == *expected
                               && valueIn(file, u"select count(*) from pasporta"_s) == animals
                               && QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)
                                      == QStringList({u"hutchbook.ini"_s, u"rfarm.fdb"_s});
            if (!sound) {
                ++tally().broken;
                qWarning("--create-database killed after %d ms (file %s): rerun %d, next start %d: %s %s",
                         ms, left ? "left" : "absent", again.exitCode, next.exitCode,
                         qPrintable(again.err), qPrintable(next.err));
            }
        }
    }

    void cleanupTestCase()
    {
        qInfo("kills run: %d, broken files left: %d", tally().kills, tally().broken);
        QCOMPARE(tally().broken, 0);
    }
};

} // namespace hutch::test

QTEST_GUILESS_MAIN(hutch::test::TestKillStart)
#include "test_kill_start.moc"
