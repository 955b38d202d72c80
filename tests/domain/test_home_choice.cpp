// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Which folder the program keeps its farm in: the build's default, or the
// folder the command line names.
#include "core/home_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;

// Registers DefaultHome with Qt's meta-type system so it can serve as a column type in the
// data-driven table of choosesTheFolder.
Q_DECLARE_METATYPE(hutch::DefaultHome)

class TestHomeChoice : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The fake data home sits inside the temporary directory and is never created here, so the
    // tests can check whether chooseProgramHome itself made it.
    QString dataHome() const { return m_dir.filePath(u"data-home"_s); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCoreApplication::setApplicationName(u"hutchbook"_s);
        // With the application name and XDG_DATA_HOME set before any test runs, the installed
        // default is expected at data-home/hutchbook under the temporary directory, as the
        // "installed" row says.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    }

    // Every test starts without a data home, so the existence check in choosesTheFolder sees only
    // what the current call created.
    void init() { QDir(dataHome()).removeRecursively(); }

    void buildTreeKeepsTheFarmBesideTheExecutable()
    {
        // The tests run from a build tree; only the package's build turns the other way.
        QCOMPARE(builtInDefaultHome(), DefaultHome::ExecutableFolder);
    }

    // An explicit folder must win over either default: both --home rows expect the named folder
    // whatever the default is.
    void choosesTheFolder_data()
    {
        QTest::addColumn<bool>("explicitFolder");
        QTest::addColumn<DefaultHome>("defaultHome");
        QTest::addColumn<QString>("expected");
        const QString exeFolder = QCoreApplication::applicationDirPath();
        const QString userData = m_dir.filePath(u"data-home/hutchbook"_s);
        const QString named = m_dir.filePath(u"farm"_s);
        QTest::newRow("build tree") << false << DefaultHome::ExecutableFolder << exeFolder;
        QTest::newRow("installed") << false << DefaultHome::UserDataFolder << userData;
        QTest::newRow("--home over the build tree") << true << DefaultHome::ExecutableFolder << named;
        QTest::newRow("--home over the installed") << true << DefaultHome::UserDataFolder << named;
    }

    void choosesTheFolder()
    {
        QFETCH(bool, explicitFolder);
        QFETCH(DefaultHome, defaultHome);
        QFETCH(QString, expected);
        // The named folder is made for every row, because chooseProgramHome refuses a named folder
        // that does not exist.
        QVERIFY(QDir(m_dir.path()).mkpath(u"farm"_s));
        const Result<ProgramHome> home =
            chooseProgramHome(explicitFolder ? m_dir.filePath(u"farm"_s) : QString(), defaultHome);
        QVERIFY2(home.ok(), qPrintable(home.error()));
        QCOMPARE(home->folder(), expected);
        // The first start of an installed program finds its folder made; --home makes nothing.
        QVERIFY(QFileInfo(home->folder()).isDir());
        // Only the installed default without --home may create the data home; each of the other
        // three rows expects it still absent.
        QCOMPARE(QFileInfo::exists(dataHome()), !explicitFolder && defaultHome == DefaultHome::UserDataFolder);
        // The settings file takes the executable's complete base name plus ".ini", whichever
        // folder was chosen.
        QCOMPARE(QFileInfo(home->iniPath()).fileName(),
                 QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + u".ini"_s);
    }

    void missingHomeFolderIsRefused()
    {
        const QString missing = m_dir.filePath(u"no-such-folder"_s);
        const Result<ProgramHome> home = chooseProgramHome(missing, DefaultHome::UserDataFolder);
        QVERIFY(!home.ok());
        QCOMPARE(home.error(), u"Папка программы «%1» не существует."_s.arg(missing));
        // A refused folder must not be created as a side effect of the refusal.
        QVERIFY(!QFileInfo::exists(missing));
    }

    void dataFolderThatCannotBeMadeIsReported()
    {
        // A file stands where the data folder's parent should be.
        QFile blocker(dataHome());
        // A plain file at data-home stops the creation of data-home/hutchbook, so the call has to
        // report the full path it failed to make.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const Result<ProgramHome> home = chooseProgramHome(QString(), DefaultHome::UserDataFolder);
        QVERIFY(!home.ok());
        QCOMPARE(home.error(),
                 u"Не удалось создать папку программы «%1»."_s.arg(dataHome() + u"/hutchbook"_s));
        // The blocking file is removed so that no file is left where the data folder's parent
        // should be.
        QFile::remove(dataHome());
    }
};

QTEST_GUILESS_MAIN(TestHomeChoice)
#include "test_home_choice.moc"
