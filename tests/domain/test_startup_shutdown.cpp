// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/backup.h"
#include "core/ini_file.h"
#include "test_farm.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

void writeIni(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestStartupShutdown : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCreatesDatabaseAndSettings()
    {
        QTemporaryDir dir;
        const ProgramHome home(dir.path());
        DataModule dm;
        const StartupReport started = dm.startUp(home);
        QVERIFY2(started.opened.ok(), qPrintable(started.opened.error()));
        QVERIFY(started.databaseCreated);
        QVERIFY(started.settingsCreated);
        QVERIFY(started.upgraded.ok());
        QVERIFY(QFile::exists(home.databasePath()));
        QCOMPARE(dm.dbVersion(), 32);
        QVERIFY(!dm.breeds().isEmpty());
        const IniFile ini(home.iniPath());
        QCOMPARE(ini.readString(u"Base"_s, u"path"_s), home.databasePath());
        // The new settings file holds the values a farm without one would use.
        QCOMPARE(dm.options().lactEnd, 35);
        QVERIFY(!ini.find(u"Base"_s, u"password"_s)); // nothing secret is written
        QCOMPARE(dm.visibleColumns().size(), 3);
    }

    void settingsWithoutFileCreatePointAtExistingDatabase()
    {
        TestFarm farm;
        farm.exec(u"insert into pasporta (id, imya) values (1, 'Старожил')"_s);
        farm.closeDatabase();
        DataModule dm;
        const StartupReport started = dm.startUp(farm.home());
        QVERIFY(started.opened.ok());
        QVERIFY(!started.databaseCreated);
        QVERIFY(started.settingsCreated);
        QCOMPARE(dm.selectValue(u"select imya from pasporta where id = 1"_s)->toString(), u"Старожил"_s);
    }

    void unopenableDatabaseEndsWithClearMessage_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QByteArray("[Base]\npath=%DIR%/nowhere/rfarm.fdb\n")
                                      << u"файл не найден"_s;
        QTest::newRow("no path key") << QByteArray("[Base]\nuser=SYSDBA\n") << u"ключ «path»"_s;
        QTest::newRow("not a database") << QByteArray("[Base]\npath=%DIR%/hutchbook.ini\n")
                                        << u"не является базой данных Firebird"_s;
        QTest::newRow("a folder") << QByteArray("[Base]\npath=%DIR%\n") << u"это не файл"_s;
    }

    void unopenableDatabaseEndsWithClearMessage()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const ProgramHome home(dir.path());
        const QByteArray content = QByteArray(ini).replace("%DIR%", dir.path().toUtf8());
        writeIni(home.iniPath(), content);
        DataModule dm;
        const StartupReport started = dm.startUp(home);
        QVERIFY(!started.opened.ok());
        QVERIFY2(started.opened.error().contains(reason), qPrintable(started.opened.error()));
        if (content.contains("path="))
            QVERIFY(started.opened.error().contains(u"«"_s + dir.path()));
        // Nothing is created or changed on the farmer's behalf.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"hutchbook.ini"_s});
        QCOMPARE(readAll(home.iniPath()), content);
    }

    void databaseHeldByAnotherProgram()
    {
        const QString isql = QStandardPaths::findExecutable(u"isql-fb"_s);
        QVERIFY2(!isql.isEmpty(), "isql-fb (firebird3.0-utils) is needed for this test");
        QTemporaryDir dir;
        const QString path = dir.filePath(u"rfarm.fdb"_s);
        QVERIFY(QFile::copy(templateDatabase(Schema::Current), path));

        QProcess other;
        other.setProcessChannelMode(QProcess::MergedChannels);
        other.start(isql, {u"-q"_s, u"-ch"_s, u"UTF8"_s, path});
        QVERIFY(other.waitForStarted());
        other.write("select 'attached' from rdb$database;\n");
        QByteArray output;
        QTRY_VERIFY2_WITH_TIMEOUT((output += other.readAll()).contains("attached"), output.constData(),
                                  20000);

        DataModule dm;
        ConnectionSettings settings;
        settings.path = path;
        const Status opened = dm.open(settings);
        other.closeWriteChannel();
        other.waitForFinished();
        QVERIFY(!opened.ok());
        QVERIFY2(opened.error().contains(u"занята другой программой"_s), qPrintable(opened.error()));
    }

    void journalPurgeAtExit()
    {
        TestFarm farm;
        const QDate today = QDate::currentDate();
        for (int daysAgo : {121, 120, 119, 0})
            farm.exec(u"insert into journal (dt, note) values (?, ?)"_s,
                      {today.addDays(-daysAgo), QString::number(daysAgo)});
        const ShutdownReport stopped = farm.dm().shutDown();
        QVERIFY(stopped.purged.ok());
        QVERIFY(!farm.dm().isOpen());

        DataModule again;
        ConnectionSettings settings;
        settings.path = farm.databasePath();
        QVERIFY(again.open(settings).ok());
        QCOMPARE(again.selectValue(u"select list(note, ',') from (select note from journal order by dt)"_s)
                     ->toString(),
                 u"119,0"_s);
    }

    void backupCopyAtExit()
    {
        TestFarm farm;
        QTemporaryDir backup;
        farm.dm().options().resCopy = backup.path();
        farm.exec(u"insert into pasporta (id, imya) values (1, 'Копия')"_s);
        // An older backup is replaced whole.
        writeIni(backup.filePath(u"rfarm.fdb"_s), "old backup");
        const ShutdownReport stopped = farm.dm().shutDown();
        QCOMPARE(stopped.backup, BackupOutcome::Copied);
        QCOMPARE(readAll(backup.filePath(u"rfarm.fdb"_s)), readAll(farm.databasePath()));
        QCOMPARE(QDir(backup.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"rfarm.fdb"_s});
    }

    void backupNeedsAnExistingFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("outcome");
        QTest::newRow("not set") << QString() << int(BackupOutcome::NotConfigured);
        QTest::newRow("missing folder") << u"%DIR%/absent"_s << int(BackupOutcome::FolderMissing);
        QTest::newRow("a file, not a folder") << u"%DIR%/file"_s << int(BackupOutcome::FolderMissing);
    }

    void backupNeedsAnExistingFolder()
    {
        QFETCH(QString, folder);
        QFETCH(int, outcome);
        QTemporaryDir dir;
        writeIni(dir.filePath(u"file"_s), "x");
        writeIni(dir.filePath(u"rfarm.fdb"_s), "database");
        const QString target = QString(folder).replace(u"%DIR%"_s, dir.path());
        QCOMPARE(int(copyDatabaseToBackup(dir.filePath(u"rfarm.fdb"_s), target)), outcome);
        QVERIFY(!QFile::exists(dir.filePath(u"absent"_s)));
    }

    void failedCopyLeavesTheOldBackup()
    {
        QTemporaryDir dir;
        writeIni(dir.filePath(u"rfarm.fdb"_s), "good old backup");
        // The source is missing, so nothing may touch the backup.
        QCOMPARE(copyDatabaseToBackup(dir.filePath(u"missing.fdb"_s), dir.path()),
                 BackupOutcome::SourceMissing);
        QCOMPARE(readAll(dir.filePath(u"rfarm.fdb"_s)), QByteArray("good old backup"));
    }

    void fileInFolderStaysInside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("plain") << u"Клетка.lb0"_s << true;
        QTest::newRow("parent") << u"../escape.lb0"_s << false;
        QTest::newRow("dots") << u".."_s << false;
        QTest::newRow("absolute") << u"/etc/passwd"_s << false;
        QTest::newRow("windows separator") << u"..\\x.lb0"_s << false;
        QTest::newRow("drive") << u"C:x.lb0"_s << false;
        QTest::newRow("empty") << u"  "_s << false;
    }

    void fileInFolderStaysInside()
    {
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        const ProgramHome home(u"/farm"_s);
        const QString path = home.fileInFolder(name);
        QCOMPARE(!path.isEmpty(), allowed);
        if (allowed)
            QCOMPARE(QFileInfo(path).absolutePath(), u"/farm"_s);
    }
};

QTEST_GUILESS_MAIN(TestStartupShutdown)
#include "test_startup_shutdown.moc"
