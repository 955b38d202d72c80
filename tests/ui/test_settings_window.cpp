// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/settings_window.h"
#include "scripted_prompt.h"
#include "test_farm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

/** A farm started the way the program starts, so it has a program folder and a settings file. */
struct StartedFarm
{
    // The farm's own database connection is closed before dm opens the same file through startUp.
    // The settings file gets a [Base] path pointing at that database, followed by the caller's raw
    // option text. Any failure is fatal because no test in this file can run without a started
    // module.
    explicit StartedFarm(const QByteArray &options)
    {
        farm.closeDatabase();
        QFile file(farm.home().iniPath());
        if (!file.open(QIODevice::WriteOnly))
            qFatal("Cannot write the settings file.");
        file.write("[Base]\npath=" + farm.databasePath().toUtf8() + "\n" + options);
        file.close();
        const StartupReport started = dm.startUp(farm.home());
        if (!started.opened)
            qFatal("%s", qPrintable(started.opened.error()));
    }
    // Each call reads the settings file anew, so it shows what the window has written since.
    IniFile ini() const { return IniFile(farm.home().iniPath()); }

    // Declared before dm, so it is built first (the constructor body needs its paths) and
    // destroyed after dm.
    TestFarm farm;
    DataModule dm;
};

// Every option the window edits: its control, its key and a value that is no default.
struct Field
{
    // Object name of the window's control for this option.
    const char *control;
    // Key under the [Options] section of the settings file.
    const char *key;
    // Check boxes use "1" or "0", matching how controlValue renders them.
    const char *value;
};

// Spin boxes, check boxes and line edits are all covered. Several text values hold non-ASCII
// characters, so the round trip also covers their encoding.
const Field kFields[] = {
    {"numInbriding", "LevelInbriding", "7"},
    {"numWaitOkrol", "WaitOkrol", "33"},
    {"numAgePodsosInJunior", "AgePodsosInJunior", "45"},
    {"chbAgePodsosInJunior", "remAgePodsosInJunior", "0"},
    {"numLactDays", "LactDays", "21"},
    {"numSluchAfterOkrol", "SluchAfterOkrol", "35"},
    {"chbSluchAfterOkrol", "remSluchAfterOkrol", "0"},
    {"numLactEnd", "LactEnd", "42"},
    {"chbNextVakc", "remNextVakc", "0"},
    {"numAgeSluch", "AgeSluchD", "130"},
    {"numAgeSamki", "AgeSamkiD", "110"},
    {"numMaxDayAfterSpis", "MaxDayAfterSpis", "14"},
    {"numAgeForKill", "AgeForKill", "150"},
    {"chbAgeForKill", "remAgeForKill", "1"},
    {"chbTwoPages", "TwoPages", "1"},
    {"cbZastavka", "ZastShow", "0"},
    {"edResDir", "ResCopy", "/srv/копии"},
    {"edNameHoz", "NameHoz", "Ферма «Ушастик»"},
    {"edNamePlem", "NamePlem", "Свидетельство"},
    {"edAfterNumber", "AfterNumber", "№"},
    {"edLogoFile", "LogoFile", "logo.png"},
};

// Looks the name up as a spin box, then a check box, then a line edit, and renders the value as it
// is stored in the settings file. An unknown name yields a marker text that matches no expected
// value, so the comparison fails and shows the name.
QString controlValue(const SettingsWindow &window, const QString &name)
{
    if (auto *spin = window.findChild<QSpinBox *>(name))
        return QString::number(spin->value());
    if (auto *check = window.findChild<QCheckBox *>(name))
        return check->isChecked() ? u"1"_s : u"0"_s;
    if (auto *edit = window.findChild<QLineEdit *>(name))
        return edit->text();
    return u"<no control %1>"_s.arg(name);
}

// Returns the row indices of the checked items in the column list; the list must exist.
QList<int> checkedItems(const SettingsWindow &window)
{
    auto *list = window.findChild<QListWidget *>(u"chlbColsGridP"_s);
    QList<int> items;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            items.append(i);
    }
    return items;
}

} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    // Every option is written with a non-default value, plus [cols] entries for items 2 and 5. The
    // window must show each value and check exactly those items. Saving with no prompt must then
    // write the same values back, and keep the [cols] lines as 2=13 and 5=16.
    void everyOptionRoundTrips()
    {
        QByteArray options = "[Options]\n";
        for (const Field &f : kFields)
            options += QByteArray(f.key) + '=' + f.value + '\n';
        options += "[cols]\n2=13\n5=16\n";
        StartedFarm started(options);
        ScriptedPrompt prompt;

        SettingsWindow window(started.dm);
        QCOMPARE(window.windowTitle(), u"Настройки"_s);
        for (const Field &f : kFields)
            QCOMPARE(controlValue(window, QString::fromUtf8(f.control)), QString::fromUtf8(f.value));
        QCOMPARE(checkedItems(window), (QList<int>{2, 5}));

        window.findChild<QPushButton *>(u"btSave"_s)->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(prompt.shown().isEmpty());
        const IniFile ini = started.ini();
        for (const Field &f : kFields)
            QCOMPARE(ini.readString(u"Options"_s, QString::fromUtf8(f.key)), QString::fromUtf8(f.value));
        QCOMPARE(ini.entries(u"cols"_s), (ColumnLines{{u"2"_s, u"13"_s}, {u"5"_s, u"16"_s}}));
    }

    void saveAppliesAtOnceAndCloseChangesNothing()
    {
        StartedFarm started("[Options]\nAgeForKill=100\n");
        ScriptedPrompt prompt;
        // Raw bytes of the settings file before any window opens, or empty if it cannot be read.
        const QByteArray before = [&] {
            QFile f(started.farm.home().iniPath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        {
            SettingsWindow window(started.dm);
            window.findChild<QSpinBox *>(u"numAgeForKill"_s)->setValue(200);
            window.findChild<QListWidget *>(u"chlbColsGridP"_s)->item(0)->setCheckState(Qt::Unchecked);
            window.findChild<QPushButton *>(u"btClose"_s)->click();
            QCOMPARE(window.result(), int(QDialog::Rejected));
        }
        // Close leaves the options as loaded (AgeForKill still 100) and keeps the three columns
        // shown when no [cols] section exists. The file is left byte for byte unchanged.
        QCOMPARE(started.dm.options().ageForKill, 100);
        QCOMPARE(started.dm.visibleColumns().size(), 3);
        QFile file(started.farm.home().iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();

        SettingsWindow window(started.dm);
        window.findChild<QSpinBox *>(u"numAgeForKill"_s)->setValue(200);
        window.findChild<QSpinBox *>(u"numAgeSamki"_s)->setValue(90);
        auto *list = window.findChild<QListWidget *>(u"chlbColsGridP"_s);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
        // Taken before Save so the later comparison can show that the new AgeSamki value does not
        // move this date.
        const QDate doeLimit = started.dm.doeAgeLimitDate();
        window.findChild<QPushButton *>(u"btSave"_s)->click();
        QCOMPARE(started.dm.options().ageForKill, 200);
        QCOMPARE(started.dm.options().ageSamkiD, 90);
        QCOMPARE(started.dm.doeAgeLimitDate(), doeLimit); // takes effect at the next start
        QVERIFY(started.dm.visibleColumns().isEmpty());
        QCOMPARE(started.ini().readInteger(u"Options"_s, u"AgeForKill"_s, 0), 200);
        // With every column unchecked, the visible-column list becomes empty and the [cols]
        // section is removed from the file.
        QVERIFY(!started.ini().hasSection(u"cols"_s));
    }

    // Each row is one text field and the title its refusal message must name.
    void lineBreakInATextIsRefused_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("title");
        QTest::newRow("farm name") << u"edNameHoz"_s << u"Наименование хозяйства"_s;
        QTest::newRow("certificate title") << u"edNamePlem"_s << u"Заголовок свидетельства"_s;
        QTest::newRow("before the number") << u"edAfterNumber"_s << u"Текст перед номером"_s;
        QTest::newRow("logo") << u"edLogoFile"_s << u"Логотип"_s;
        QTest::newRow("backup folder") << u"edResDir"_s << u"Папка для резервной копии"_s;
    }

    // A text with line breaks would write lines of its own, including a [Base] path, into the
    // settings file. Save must refuse it with one message naming the field. The window must stay
    // open with the text as typed, while the loaded option and the file stay unchanged.
    void lineBreakInATextIsRefused()
    {
        QFETCH(QString, control);
        QFETCH(QString, title);
        StartedFarm started("[Options]\nNameHoz=Ферма\n");
        const QByteArray before = [&] {
            QFile f(started.farm.home().iniPath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ScriptedPrompt prompt;
        SettingsWindow window(started.dm);
        // The window is shown without blocking, so isVisible can prove that Save did not close it.
        window.open();
        // A pasted second line that would start a section of its own.
        window.findChild<QLineEdit *>(control)->setText(u"Ферма\n[Base]\npath=/tmp/other.fdb"_s);
        window.findChild<QPushButton *>(u"btSave"_s)->click();
        QCOMPARE(prompt.texts(),
                 QStringList{u"Поле «%1» должно быть одной строкой: уберите из него перевод строки."_s.arg(title)});
        QVERIFY(window.isVisible());
        QCOMPARE(window.findChild<QLineEdit *>(control)->text(), u"Ферма\n[Base]\npath=/tmp/other.fdb"_s);
        QCOMPARE(started.dm.options().nameHoz, u"Ферма"_s);
        QFile file(started.farm.home().iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void limits_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("numInbriding") << u"numInbriding"_s << 2 << 10;
        QTest::newRow("numWaitOkrol") << u"numWaitOkrol"_s << 20 << 60;
        QTest::newRow("numAgePodsosInJunior") << u"numAgePodsosInJunior"_s << 1 << 100;
        QTest::newRow("numLactDays") << u"numLactDays"_s << 1 << 100;
        QTest::newRow("numSluchAfterOkrol") << u"numSluchAfterOkrol"_s << 10 << 100;
        QTest::newRow("numLactEnd") << u"numLactEnd"_s << 10 << 100;
        QTest::newRow("numAgeSluch") << u"numAgeSluch"_s << 60 << 150;
        QTest::newRow("numAgeSamki") << u"numAgeSamki"_s << 60 << 150;
        QTest::newRow("numMaxDayAfterSpis") << u"numMaxDayAfterSpis"_s << 1 << 60;
        QTest::newRow("numAgeForKill") << u"numAgeForKill"_s << 30 << 350;
    }

    // The ranges belong to the window's spin boxes, so a DataModule that was never started is
    // enough.
    void limits()
    {
        QFETCH(QString, control);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        DataModule dm;
        SettingsWindow window(dm);
        auto *spin = window.findChild<QSpinBox *>(control);
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
    }

    void logoPicture_data()
    {
        QTest::addColumn<bool>("inProgramFolder");
        QTest::newRow("in the program's folder: bare name") << true;
        QTest::newRow("elsewhere: full path") << false;
    }

    // A picture in the program's folder is stored by bare file name; one elsewhere is stored as a
    // full path with native separators. The same text must appear in the field and, after Save, in
    // the settings file.
    void logoPicture()
    {
        QFETCH(bool, inProgramFolder);
        StartedFarm started("");
        QTemporaryDir elsewhere;
        const QString folder = inProgramFolder ? started.farm.folder() : elsewhere.path();
        const QString picture = QDir(folder).filePath(u"логотип.png"_s);
        ScriptedPrompt prompt;
        prompt.answerFile(picture);
        SettingsWindow window(started.dm);
        window.findChild<QPushButton *>(u"btLogoFile"_s)->click();
        const QString expected = inProgramFolder ? u"логотип.png"_s : QDir::toNativeSeparators(picture);
        QCOMPARE(window.findChild<QLineEdit *>(u"edLogoFile"_s)->text(), expected);
        window.findChild<QPushButton *>(u"btSave"_s)->click();
        QCOMPARE(started.ini().readString(u"Options"_s, u"LogoFile"_s), expected);
    }

    // Choosing a folder that does not exist shows the chooser caption, then an error, and leaves
    // the field at its old path. Once the folder exists, the same choice is taken and shown with
    // native separators.
    void backupFolderMustExist()
    {
        QTemporaryDir backup;
        DataModule dm;
        dm.options().resCopy = backup.path();
        ScriptedPrompt prompt;
        prompt.answerFolder(backup.filePath(u"пропала"_s));
        SettingsWindow window(dm);
        auto *field = window.findChild<QLineEdit *>(u"edResDir"_s);
        window.findChild<QPushButton *>(u"btResDir"_s)->click();
        QCOMPARE(prompt.texts(), (QStringList{u"Выбор папки для копии БД"_s, u"Каталог не существует!"_s}));
        QCOMPARE(field->text(), backup.path());

        QVERIFY(QDir(backup.path()).mkdir(u"копии"_s));
        prompt.answerFolder(backup.filePath(u"копии"_s));
        window.findChild<QPushButton *>(u"btResDir"_s)->click();
        QCOMPARE(field->text(), QDir::toNativeSeparators(backup.filePath(u"копии"_s)));
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
