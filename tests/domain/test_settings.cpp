// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/data_module.h"
#include "core/ini_file.h"
#include "core/settings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;

namespace {

// Creates or overwrites a file with the given raw bytes; used to set up a settings file before a
// test.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Returns an empty string when the file cannot be opened, so a check on a missing file simply
// finds no match.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/** Key names of a section in file order. */
QStringList keysOf(const QString &path, const QString &section)
{
    QStringList keys;
    for (const auto &[key, value] : IniFile(path).entries(section))
        keys.append(key);
    return keys;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Saving into a missing file creates it with the Options keys in a fixed order, writes one
    // [cols] line for each checked item, and updates the data module's options and visible columns
    // in memory.
    void newFileGetsTheKeysInOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hutchbook.ini"_s);
        DataModule dm;
        Options edited;
        edited.nameHoz = u"Ферма «Ушастик»"_s;
        // The last argument lists the checked column items; each item becomes one [cols] line.
        QVERIFY(saveSettingsWindowOptions(dm, path, edited, {0, 3}));

        QCOMPARE(keysOf(path, u"Options"_s),
                 (QStringList{u"LevelInbriding"_s, u"WaitOkrol"_s, u"AgePodsosInJunior"_s,
                              u"remAgePodsosInJunior"_s, u"LactDays"_s, u"LactEnd"_s,
                              u"MaxDayAfterSpis"_s, u"ZastShow"_s, u"AgeSluchD"_s, u"AgeSamkiD"_s,
                              u"SluchAfterOkrol"_s, u"remSluchAfterOkrol"_s, u"AgeForKill"_s,
                              u"remAgeForKill"_s, u"remNextVakc"_s, u"NameHoz"_s, u"TwoPages"_s,
                              u"NamePlem"_s}));
        const IniFile ini(path);
        QCOMPARE(ini.entries(u"cols"_s),
                 (ColumnLines{{u"0"_s, u"6"_s}, {u"3"_s, u"14"_s}}));
        QCOMPARE(ini.readString(u"Options"_s, u"NameHoz"_s), u"Ферма «Ушастик»"_s);
        QCOMPARE(dm.options().nameHoz, u"Ферма «Ушастик»"_s);
        QCOMPARE(dm.visibleColumns(), (ColumnLines{{u"0"_s, u"6"_s}, {u"3"_s, u"14"_s}}));
    }

    // An existing [cols] section, including the unknown "foreign" key, is replaced entirely, while
    // other sections such as MainWnd keep their values.
    void colsAreErasedAndRewritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hutchbook.ini"_s);
        writeFile(path, "[cols]\n0=6\n5=16\nforeign=1\n[MainWnd]\nLeft=10\n");
        DataModule dm;
        QVERIFY(saveSettingsWindowOptions(dm, path, Options(), {6, 1}));
        QCOMPARE(IniFile(path).entries(u"cols"_s),
                 (ColumnLines{{u"1"_s, u"9"_s}, {u"6"_s, u"17"_s}}));
        QCOMPARE(IniFile(path).readInteger(u"MainWnd"_s, u"Left"_s, 0), 10);

        // Nothing checked: the section goes, and the next start brings back the three defaults.
        QVERIFY(saveSettingsWindowOptions(dm, path, Options(), {}));
        QVERIFY(!IniFile(path).hasSection(u"cols"_s));
        // The raw text is searched as well, without regard to case, so an empty "[cols]" header
        // left behind would also fail.
        QVERIFY(!readFile(path).contains(u"[cols]"_s, Qt::CaseInsensitive));
        DataModule next;
        // Loading a file without a [cols] section restores the three default items 0, 1 and 6.
        next.loadOptions(path);
        QCOMPARE(next.visibleColumns(),
                 (ColumnLines{{u"0"_s, u"6"_s}, {u"1"_s, u"9"_s}, {u"6"_s, u"17"_s}}));
    }

    // Texts cleared in the window apply only to the current run, fields the window does not edit
    // are ignored, and keys it does not manage, such as StatFlt, survive the save.
    void emptiedTextsLeaveTheFileAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hutchbook.ini"_s);
        writeFile(path, "[Options]\nNameHoz=Old farm\nResCopy=/backup\nLogoFile=logo.png\n"
                        "AfterNumber=No.\nNamePlem=Old title\nclrs=123\nStatFlt=3,4\n");
        DataModule dm;
        dm.loadOptions(path);
        Options edited = dm.options();
        edited.nameHoz.clear();
        edited.resCopy.clear();
        edited.logoFile.clear();
        edited.afterNumber.clear();
        edited.namePlem.clear();
        edited.clrs = 999; // the window never edits it; whatever it held must not leak out
        QVERIFY(saveSettingsWindowOptions(dm, path, edited, {}));

        // Cleared for this run only ...
        QVERIFY(dm.options().nameHoz.isEmpty());
        QVERIFY(dm.options().resCopy.isEmpty());
        // The in-memory value stays at the 123 read from the file, not the 999 passed in, so the
        // save does not take that field from the edited options.
        QCOMPARE(dm.options().clrs, 123);
        // ... the file keeps them, except the title, which is always written.
        const IniFile ini(path);
        QCOMPARE(ini.readString(u"Options"_s, u"NameHoz"_s), u"Old farm"_s);
        QCOMPARE(ini.readString(u"Options"_s, u"ResCopy"_s), u"/backup"_s);
        QCOMPARE(ini.readString(u"Options"_s, u"LogoFile"_s), u"logo.png"_s);
        QCOMPARE(ini.readString(u"Options"_s, u"AfterNumber"_s), u"No."_s);
        // find returns an optional that holds an empty string, which means the key is present with
        // an empty value rather than missing.
        QCOMPARE(ini.find(u"Options"_s, u"NamePlem"_s), std::optional<QString>(QString()));
        QCOMPARE(ini.readInteger(u"Options"_s, u"clrs"_s, 0), 123);
        QCOMPARE(ini.readString(u"Options"_s, u"StatFlt"_s), u"3,4"_s);
    }

    // Only key names that read as valid items count, and values are ignored: "x", "-1" and "7" are
    // dropped, while " 2 " is read as 2 despite its blanks.
    void columnLinesGiveItems_data()
    {
        QTest::addColumn<ColumnLines>("lines");
        QTest::addColumn<QList<int>>("items");
        QTest::newRow("defaults") << ColumnLines{{u"0"_s, u"6"_s}, {u"1"_s, u"9"_s}, {u"6"_s, u"17"_s}}
                                  << QList<int>{0, 1, 6};
        QTest::newRow("unreadable names ignored")
            << ColumnLines{{u"x"_s, u"6"_s}, {u"7"_s, u"18"_s}, {u"-1"_s, u"6"_s}, {u" 2 "_s, u"13"_s}}
            << QList<int>{2};
        // The result comes out in ascending order with repeats removed, so 5, 3, 5 gives 3, 5.
        QTest::newRow("out of order, repeated") << ColumnLines{{u"5"_s, u"16"_s}, {u"3"_s, u"14"_s}, {u"5"_s, u"16"_s}}
                                                << QList<int>{3, 5};
        QTest::newRow("none") << ColumnLines{} << QList<int>{};
    }

    void columnLinesGiveItems()
    {
        QFETCH(ColumnLines, lines);
        QFETCH(QList<int>, items);
        QCOMPARE(itemsOfColumnLines(lines), items);
    }

    // The path lies in a folder that does not exist, so the write fails, and the error message
    // must name the file.
    void unwritableFileIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"no-such-folder/hutchbook.ini"_s);
        DataModule dm;
        const Status saved = saveSettingsWindowOptions(dm, path, Options(), {});
        QVERIFY(!saved.ok());
        QVERIFY(saved.error().contains(u"hutchbook.ini"_s));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
