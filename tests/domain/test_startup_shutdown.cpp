// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/backup.h"
#include "core/file_moves.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "database/connection.h"
#include "database/db_error.h"
#include "database/sql_script.h"
#include "test_farm.h"

#include <QSqlError>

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

// Writes raw bytes to any path; used for settings files, for fake database files and for backup
// files alike.
void writeIni(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The file is opened read-write because setFileTime works on an open file; the modification time
// set here is the one the backup code reads.
void setMadeAt(const QString &path, const QDateTime &made)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(made, QFileDevice::FileModificationTime));
}

// Returns an empty array when the file cannot be opened.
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
    // In an empty folder the start creates the database and a settings file, upgrades the schema,
    // loads reference data such as breeds, and writes only the database location.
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
        // A freshly built database reaches the same version that an upgraded old one does below.
        QCOMPARE(dm.dbVersion(), 32);
        QVERIFY(!dm.breeds().isEmpty());
        const IniFile ini(home.iniPath());
        QCOMPARE(ini.readString(u"Base"_s, u"path"_s), home.databasePath());
        // Only the location is written, so the options take their missing-key values.
        QCOMPARE(ini.entries(u"Base"_s).size(), 1);
        QVERIFY(!ini.hasSection(u"Options"_s));
        // These are the values options take when their keys are missing from the file.
        QCOMPARE(dm.options().lactEnd, 4);
        QVERIFY(dm.options().remNextVakc);
        QCOMPARE(dm.options().namePlem, u"Племенное свидетельство"_s);
        QCOMPARE(dm.visibleColumns().size(), 3);
        // Nothing is left of the build under its temporary name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"hutchbook.ini"_s, u"rfarm.fdb"_s}));
    }

    // A file with the database's name that is not a database stops the start; no settings file is
    // created and the file's bytes stay as they were.
    void firstStartBesideAnUnusableDatabaseCreatesNothing()
    {
        QTemporaryDir dir;
        const ProgramHome home(dir.path());
        writeIni(home.databasePath(), "not a database at all");
        DataModule dm;
        const StartupReport started = dm.startUp(home);
        QVERIFY(!started.opened.ok());
        QVERIFY2(started.opened.error().contains(u"не является базой данных Firebird"_s),
                 qPrintable(started.opened.error()));
        // Only the fake database is listed, so no settings file and no build file were created.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"rfarm.fdb"_s});
        QCOMPARE(readAll(home.databasePath()), QByteArray("not a database at all"));
    }

    // A leftover file under the building name is replaced by a complete new database, and no trace
    // of it remains.
    void firstStartFinishesABuildThatWasStopped()
    {
        // A start stopped while it built the database leaves only the hidden building file.
        QTemporaryDir dir;
        const ProgramHome home(dir.path());
        writeIni(buildingNameFor(home.databasePath()), "half a database");
        DataModule dm;
        const StartupReport started = dm.startUp(home);
        QVERIFY2(started.opened.ok(), qPrintable(started.opened.error()));
        QVERIFY(started.databaseCreated);
        // QDir::Hidden is included so a leftover hidden building file would show up in the list.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"hutchbook.ini"_s, u"rfarm.fdb"_s}));
    }

    // The cases: cutting an old-schema file to half its length, cutting a current file to three
    // quarters with a backup folder set, and zeroing one page of an old file; keptPercent is used
    // only by the "truncate" cases.
    void damagedDatabaseEndsTheStartUntouched_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<bool>("backupFolder");
        QTest::addColumn<int>("keptPercent");
        QTest::newRow("cut short: the engine cannot open it") << u"truncate"_s << true << false << 50;
        QTest::newRow("cut short: a table cannot be read") << u"truncate"_s << false << true << 75;
        // An old file: a start that went on would upgrade it.
        QTest::newRow("zeroed page of a table") << u"zero"_s << true << true << 100;
    }

    // Each kind of damage must stop the start with a message that names the file and calls it
    // damaged, mentions the backup folder only when one is set, and leaves the file, the settings
    // and the backup folder unchanged.
    void damagedDatabaseEndsTheStartUntouched()
    {
        QFETCH(QString, damage);
        QFETCH(bool, oldFile);
        QFETCH(bool, backupFolder);
        QFETCH(int, keptPercent);
        TestFarm farm(oldFile ? Schema::Base : Schema::Current);
        // The inserted row makes sure VID_RABOT has data stored in the file, so damaging its page
        // affects a real table.
        farm.exec(u"insert into vid_rabot (id, rabota, delay) values (1, 'Работа', 3)"_s);
        // Reads a type-4 page of VID_RABOT from rdb$pages; the code uses it as the table's pointer
        // page and zeroes it in the "zero" case.
        const int pointerPage =
            farm.value(u"select first 1 rdb$page_number from rdb$pages p join rdb$relations r "
                       "on r.rdb$relation_id = p.rdb$relation_id where r.rdb$relation_name = 'VID_RABOT' "
                       "and p.rdb$page_type = 4"_s)
                .toInt();
        // The database is closed before its bytes are edited, so no open connection still holds
        // the file.
        farm.closeDatabase();
        QFile file(farm.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (damage == u"truncate"_s) {
            // The new length is rounded down to whole 8192-byte pages: a 1,048,576-byte file kept
            // at 50 percent gives 524,288 / 8192 = 64 pages, which is 524,288 bytes.
            QVERIFY(file.resize(file.size() * keptPercent / 100 / 8192 * 8192));
        } else {
            // The code treats pages as 8192 bytes, so the page starts at its number times 8192.
            QVERIFY(file.seek(qint64(pointerPage) * 8192));
            file.write(QByteArray(8192, '\0'));
        }
        file.close();
        const QByteArray damaged = readAll(farm.databasePath());
        QTemporaryDir backup;
        // ResCopy is left empty when no backup folder is wanted, so the message must then say
        // nothing about backups.
        const QByteArray settings = "[Base]\npath=" + farm.databasePath().toUtf8() + "\n[Options]\nResCopy="
                                    + (backupFolder ? backup.path().toUtf8() : QByteArray()) + "\n";
        writeIni(farm.home().iniPath(), settings);

        DataModule dm;
        const StartupReport started = dm.startUp(farm.home());
        QVERIFY(!started.opened.ok());
        const QString message = started.opened.error();
        QVERIFY2(message.contains(u"«%1»"_s.arg(farm.databasePath())), qPrintable(message));
        QVERIFY2(message.contains(u"повреждён"_s), qPrintable(message));
        QCOMPARE(message.contains(u"Резервные копии базы данных находятся в папке «%1»"_s.arg(backup.path())),
                 backupFolder);
        QVERIFY(!dm.isOpen());
        // With the start refused, shutting down does not attempt a backup.
        QCOMPARE(dm.shutDown().backup, BackupOutcome::NotAttempted);
        QCOMPARE(readAll(farm.databasePath()).size(), damaged.size());
        QCOMPARE(readAll(farm.home().iniPath()), settings);
        // The damaged file must not be copied into the backup folder.
        QVERIFY(QDir(backup.path()).isEmpty());
    }

    // When the working copy for an upgrade cannot be made, the database still opens at its old
    // version with no VER table; once the obstacle is gone, the next start upgrades it and removes
    // the building file.
    void upgradeThatCannotCopyLeavesTheFileAlone()
    {
        TestFarm farm(Schema::Base);
        farm.closeDatabase();
        writeIni(farm.home().iniPath(), "[Base]\npath=" + farm.databasePath().toUtf8() + "\n");
        // Something in the way of the working copy.
        const QString building = buildingNameFor(farm.databasePath());
        // A folder takes the building name, so a file cannot be written there.
        QVERIFY(QDir().mkdir(building));
        {
            // The inner scope ends this module's life before the folder is removed and the same
            // file is started again.
            DataModule dm;
            const StartupReport started = dm.startUp(farm.home());
            QVERIFY(started.opened.ok());
            QVERIFY2(started.upgraded.error().contains(u"рабочей копии"_s), qPrintable(started.upgraded.error()));
            QCOMPARE(dm.dbVersion(), 0);
            QVERIFY(!dm.selectValue(u"select count(*) from rdb$relations where rdb$relation_name = 'VER'"_s)
                         ->toInt());
        }
        QVERIFY(QDir().rmdir(building));
        DataModule dm;
        const StartupReport started = dm.startUp(farm.home());
        QVERIFY2(started.upgraded.ok(), qPrintable(started.upgraded.error()));
        QCOMPARE(dm.dbVersion(), 32);
        QVERIFY(!QFile::exists(building));
    }

    void newerSchemaIsRefused()
    {
        TestFarm farm;
        farm.exec(u"update ver set ver = 40"_s);
        // A body the start-up would otherwise replace with its faster one.
        farm.exec(sqlResource(u"sp_kletka_buzy.sql"_s));
        const QVariant body = farm.value(
            u"select rdb$procedure_source from rdb$procedures where rdb$procedure_name = 'SP_KLETKA_BUZY'"_s);
        farm.closeDatabase();
        writeIni(farm.home().iniPath(), "[Base]\npath=" + farm.databasePath().toUtf8() + "\n");

        DataModule dm;
        const StartupReport started = dm.startUp(farm.home());
        QCOMPARE(started.opened.error(),
                 u"База данных создана более новой версией программы (версия 40). Обновите программу."_s);
        QVERIFY(!dm.isOpen());
        ConnectionSettings settings;
        settings.path = farm.databasePath();
        // A plain open does no version check, so the untouched file can be inspected.
        QVERIFY(dm.open(settings).ok());
        // The version and the procedure body are the same as before the refused start, so nothing
        // was upgraded or replaced.
        QCOMPARE(dm.selectValue(u"select ver from ver"_s)->toInt(), 40);
        QCOMPARE(*dm.selectValue(u"select rdb$procedure_source from rdb$procedures "
                                 "where rdb$procedure_name = 'SP_KLETKA_BUZY'"_s),
                 body);
    }

    // A settings file that cannot be fully read is reported with its path, the options read before
    // the bad byte still apply, and a later save is refused so the file stays byte for byte as it
    // was.
    void unreadableSettingsAreReportedAndKept()
    {
        TestFarm farm;
        farm.closeDatabase();
        QByteArray settings = "[Base]\npath=" + farm.databasePath().toUtf8() + "\n[Options]\nWaitOkrol=33\n";
        // The explicit length keeps the bytes after the leading NUL, which would otherwise end the
        // literal at once.
        settings += QByteArray("\0[Options]\nResCopy=/backup\n", 26);
        writeIni(farm.home().iniPath(), settings);
        DataModule dm;
        const StartupReport started = dm.startUp(farm.home());
        QVERIFY2(started.opened.ok(), qPrintable(started.opened.error()));
        QVERIFY(started.settingsRead.error().contains(farm.home().iniPath()));
        QCOMPARE(dm.options().waitOkrol, 33);
        // Saving over a file that was not read completely would lose its unread part, so the save
        // fails instead.
        QVERIFY(!saveSettingsWindowOptions(dm, farm.home().iniPath(), dm.options(), {}).ok());
        QCOMPARE(readAll(farm.home().iniPath()), settings);
    }

    // With a database but no settings file, the start writes settings that point at the existing
    // database and does not rebuild it; the passport inserted earlier is still there.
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

    // %DIR% stands for the temporary folder and is replaced before the file is written; each row
    // gives the words the refusal message must contain.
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
        // When the settings give a path, the message quotes it, starting with the folder.
        if (content.contains("path="))
            QVERIFY(started.opened.error().contains(u"«"_s + dir.path()));
        // Nothing is created or changed on the farmer's behalf.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"hutchbook.ini"_s});
        QCOMPARE(readAll(home.iniPath()), content);
    }

    // Each row pairs an engine error text with the Russian reason that must open the translated
    // message.
    void openFailureSaysWhyInRussian_data()
    {
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no permission to the file") << u"I/O error during \"open\" operation for file "
                                                      "\"/farm/rfarm.fdb\"\n-Error while trying to open "
                                                      "file\n-Permission denied"_s
                                                   << u"нет прав на чтение и запись файла или его папки"_s;
        QTest::newRow("wrong user or password")
            << u"Your user name and password are not defined. Ask your database administrator to "
               "set up a Firebird login."_s
            << u"неверное имя пользователя или пароль"_s;
        QTest::newRow("server out of reach")
            << u"Unable to complete network request to host \"farm\".\n-Failed to locate host machine."_s
            << u"сервер базы данных недоступен"_s;
        QTest::newRow("no rights to the tables") << u"no permission for SELECT access to TABLE PASPORTA"_s
                                                 << u"у пользователя нет прав на эту базу данных или её таблицы"_s;
        QTest::newRow("damaged file") << u"file /farm/rfarm.fdb is not a valid database"_s
                                      << u"файл повреждён"_s;
    }

    void openFailureSaysWhyInRussian()
    {
        QFETCH(QString, engineText);
        QFETCH(QString, reason);
        const QString said = openFailureReason(engineText);
        // The reason comes first and the engine's own text follows in parentheses at the end.
        QVERIFY2(said.startsWith(reason), qPrintable(said));
        QVERIFY(said.endsWith(u"("_s + engineText + u")"_s));
    }

    void unreachableServerIsNamed()
    {
        DataModule dm;
        ConnectionSettings settings;
        // Nothing listens on port 1, so the refusal comes at once.
        settings.path = u"127.0.0.1/1:/farm/rfarm.fdb"_s;
        const Status opened = dm.open(settings);
        QVERIFY(!opened.ok());
        // The message quotes the whole connection string, including host and port.
        QVERIFY2(opened.error().contains(u"«127.0.0.1/1:/farm/rfarm.fdb»"_s), qPrintable(opened.error()));
        QVERIFY2(opened.error().contains(u"сервер базы данных недоступен"_s), qPrintable(opened.error()));
    }

    // A user who does not own the tables is refused with a message about rights, and the database
    // is left closed.
    void userWithoutRightsToTheTablesIsTold()
    {
        QTemporaryDir dir;
        const ProgramHome home(dir.path());
        QVERIFY(QFile::copy(templateDatabase(Schema::Current), home.databasePath()));
        // The owner gets read and write access, so the refusal comes from table rights rather than
        // from the file itself.
        QFile::setPermissions(home.databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        // The embedded engine takes the name as given; the tables belong to SYSDBA alone.
        writeIni(home.iniPath(), "[Base]\npath=" + home.databasePath().toUtf8() + "\nuser=FARMHAND\n");
        DataModule dm;
        const StartupReport started = dm.startUp(home);
        QVERIFY(!started.opened.ok());
        QVERIFY2(started.opened.error().contains(u"нет прав"_s), qPrintable(started.opened.error()));
        QVERIFY(!dm.isOpen());
    }

    // Another process attaches to the file first, so opening it must fail with a message saying
    // another program holds it; the check needs isql-fb installed.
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
        // Output is gathered and polled for up to 20000 ms until the other process answers, which
        // shows it holds the attachment before the open is tried.
        QTRY_VERIFY2_WITH_TIMEOUT((output += other.readAll()).contains("attached"), output.constData(),
                                  20000);

        DataModule dm;
        ConnectionSettings settings;
        settings.path = path;
        const Status opened = dm.open(settings);
        // The other process is let go only after the open attempt, so the file stays held for the
        // whole attempt.
        other.closeWriteChannel();
        other.waitForFinished();
        QVERIFY(!opened.ok());
        QVERIFY2(opened.error().contains(u"занята другой программой"_s), qPrintable(opened.error()));
    }

    // Journal entries 121 and 120 days old are purged at shutdown, while those 119 days old and
    // from today remain.
    void journalPurgeAtExit()
    {
        TestFarm farm;
        const QDate today = QDate::currentDate();
        for (int daysAgo : {121, 120, 119, 0})
            farm.exec(u"insert into journal (dt, note) values (?, ?)"_s,
                      {today.addDays(-daysAgo), QString::number(daysAgo)});
        // The purge runs during shutDown, which also closes the database.
        const ShutdownReport stopped = farm.dm().shutDown();
        QVERIFY(stopped.purged.ok());
        QVERIFY(!farm.dm().isOpen());

        DataModule again;
        ConnectionSettings settings;
        settings.path = farm.databasePath();
        QVERIFY(again.open(settings).ok());
        // Reopening shows what was kept; ordering by date gives the older remaining entry first,
        // so "119,0".
        QCOMPARE(again.selectValue(u"select list(note, ',') from (select note from journal order by dt)"_s)
                     ->toString(),
                 u"119,0"_s);
    }

    // At shutdown the database is copied into the backup folder, and the previous backup is
    // renamed with its modification time in the file name.
    void backupCopyAtExit()
    {
        TestFarm farm;
        QTemporaryDir backup;
        // Setting the folder on the live options applies it to this run's shutdown without
        // touching any settings file.
        farm.dm().options().resCopy = backup.path();
        farm.exec(u"insert into pasporta (id, imya) values (1, 'Копия')"_s);
        // The older backup moves aside under the date it was made.
        writeIni(backup.filePath(u"rfarm.fdb"_s), "old backup");
        setMadeAt(backup.filePath(u"rfarm.fdb"_s), QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
        const ShutdownReport stopped = farm.dm().shutDown();
        QCOMPARE(stopped.backup, BackupOutcome::Copied);
        QCOMPARE(readAll(backup.filePath(u"rfarm.fdb"_s)), readAll(farm.databasePath()));
        QCOMPARE(QDir(backup.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"rfarm-2025-03-04-050607.fdb"_s, u"rfarm.fdb"_s}));
        QCOMPARE(readAll(backup.filePath(u"rfarm-2025-03-04-050607.fdb"_s)), QByteArray("old backup"));
    }

    // Each of ten exits renames the previous copy by its time and writes a new one; only the
    // newest dated copies are kept, so copies 3 to 9 remain beside copy 10, and the unrelated file
    // is not touched.
    void backupKeepsSevenDatedCopies()
    {
        QTemporaryDir dir;
        QTemporaryDir backup;
        const QString source = dir.filePath(u"rfarm.fdb"_s);
        // Someone else's file in the folder stays whatever happens.
        writeIni(backup.filePath(u"rfarm-notes.txt"_s), "keep");
        for (int exit = 1; exit <= 10; ++exit) {
            writeIni(source, "copy " + QByteArray::number(exit));
            QCOMPARE(copyDatabaseToBackup(source, backup.path()), BackupOutcome::Copied);
            // Each copy is dated by when it was made; two exits a day apart.
            setMadeAt(backup.filePath(u"rfarm.fdb"_s), QDateTime(QDate(2025, 1, exit), QTime(12, 0)));
        }
        // The first name holds copy 3 and the last copy 9, so the list runs from oldest to newest.
        const QStringList dated = datedBackups(backup.path());
        QCOMPARE(dated.size(), kDatedBackups);
        QCOMPARE(dated.first(), u"rfarm-2025-01-03-120000.fdb"_s);
        QCOMPARE(readAll(backup.filePath(dated.first())), QByteArray("copy 3"));
        QCOMPARE(readAll(backup.filePath(dated.last())), QByteArray("copy 9"));
        QCOMPARE(readAll(backup.filePath(u"rfarm.fdb"_s)), QByteArray("copy 10"));
        QCOMPARE(readAll(backup.filePath(u"rfarm-notes.txt"_s)), QByteArray("keep"));
    }

    // Once an I/O error has been noted for this database path, shutdown reports Damaged and does
    // not replace the last good backup.
    void noBackupOfADatabaseThatReportedDamage()
    {
        TestFarm farm;
        QTemporaryDir backup;
        writeIni(backup.filePath(u"rfarm.fdb"_s), "the last good copy");
        farm.dm().options().resCopy = backup.path();
        noteDatabaseError(farm.databasePath(),
                          QSqlError(QString(), u"I/O error during \"read\" operation for file"_s,
                                    QSqlError::StatementError));
        QCOMPARE(farm.dm().shutDown().backup, BackupOutcome::Damaged);
        QCOMPARE(QDir(backup.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"rfarm.fdb"_s});
        QCOMPARE(readAll(backup.filePath(u"rfarm.fdb"_s)), QByteArray("the last good copy"));
    }

    // A path with a host prefix before the colon is a database on a server, so no local copy is
    // made and the existing backup stays.
    void noLocalCopyOfADatabaseOnAServer()
    {
        QTemporaryDir backup;
        writeIni(backup.filePath(u"rfarm.fdb"_s), "server's copy");
        QCOMPARE(backupAtExit(u"farmhouse:/var/lib/firebird/rfarm.fdb"_s, false, backup.path()),
                 BackupOutcome::ServerDatabase);
        QCOMPARE(QDir(backup.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"rfarm.fdb"_s});
        QCOMPARE(readAll(backup.filePath(u"rfarm.fdb"_s)), QByteArray("server's copy"));
    }

    // A relative ResCopy is resolved against the program folder, and the shutdown copy lands
    // there.
    void relativeBackupFolderLiesInTheProgramFolder()
    {
        TestFarm farm;
        QVERIFY(QDir(farm.folder()).mkdir(u"копии"_s));
        writeIni(farm.home().iniPath(), "[Base]\npath=" + farm.databasePath().toUtf8()
                                            + "\n[Options]\nResCopy=копии\n");
        farm.closeDatabase();
        DataModule dm;
        QVERIFY(dm.startUp(farm.home()).opened.ok());
        QCOMPARE(dm.backupFolder(), QDir(farm.folder()).filePath(u"копии"_s));
        QCOMPARE(dm.shutDown().backup, BackupOutcome::Copied);
        QVERIFY(QFile::exists(QDir(farm.folder()).filePath(u"копии/rfarm.fdb"_s)));
    }

    // The outcome is stored as an int, so the data column needs no registered type for
    // BackupOutcome.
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
        // %DIR% is replaced with the temporary folder; an empty folder stays empty.
        const QString target = QString(folder).replace(u"%DIR%"_s, dir.path());
        QCOMPARE(int(copyDatabaseToBackup(dir.filePath(u"rfarm.fdb"_s), target)), outcome);
        // A missing backup folder is reported, never created.
        QVERIFY(!QFile::exists(dir.filePath(u"absent"_s)));
    }

    // With the source missing, the copy stops before anything in the backup folder is moved or
    // overwritten.
    void failedCopyLeavesTheOldBackup()
    {
        QTemporaryDir dir;
        writeIni(dir.filePath(u"rfarm.fdb"_s), "good old backup");
        // The source is missing, so nothing may touch the backup.
        QCOMPARE(copyDatabaseToBackup(dir.filePath(u"missing.fdb"_s), dir.path()),
                 BackupOutcome::SourceMissing);
        QCOMPARE(readAll(dir.filePath(u"rfarm.fdb"_s)), QByteArray("good old backup"));
    }

    // Only a bare file name is accepted; parent steps, absolute paths, backslashes, drive prefixes
    // and blank names are all refused.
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
        // An empty result means the name was refused.
        QCOMPARE(!path.isEmpty(), allowed);
        if (allowed)
            QCOMPARE(QFileInfo(path).absolutePath(), u"/farm"_s);
    }
};

QTEST_GUILESS_MAIN(TestStartupShutdown)
#include "test_startup_shutdown.moc"
