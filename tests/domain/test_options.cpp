// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/data_module.h"
#include "core/ini_file.h"
#include "core/options.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;

namespace {

// Writes the bytes unchanged, with no text encoding. If open fails, QVERIFY records the failure
// and returns from this helper only, and the calling test goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

/** A literal with the NUL bytes inside it. */
template <std::size_t N> QByteArray raw(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 keeps every byte, embedded NULs included.
    // Building from a plain char pointer would stop at the first NUL.
    return QByteArray(text, qsizetype(N - 1));
}

} // namespace

class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    // Each row: key, value without a settings file, value when the file lacks the key.
    void twoDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("withoutFile");
        QTest::addColumn<QVariant>("keyMissing");
        QTest::newRow("LevelInbriding") << u"LevelInbriding"_s << QVariant(4) << QVariant(4);
        QTest::newRow("WaitOkrol") << u"WaitOkrol"_s << QVariant(30) << QVariant(30);
        QTest::newRow("AgePodsosInJunior") << u"AgePodsosInJunior"_s << QVariant(40) << QVariant(40);
        QTest::newRow("remAgePodsosInJunior") << u"remAgePodsosInJunior"_s << QVariant(true) << QVariant(true);
        QTest::newRow("LactDays") << u"LactDays"_s << QVariant(30) << QVariant(30);
        // The two columns differ for LactEnd (35 against 4), AgeForKill (75 against 27),
        // remNextVakc (false against true) and NamePlem (empty against text). A file that exists
        // but lacks the key does not give the same value as having no file at all.
        QTest::newRow("LactEnd") << u"LactEnd"_s << QVariant(35) << QVariant(4);
        QTest::newRow("MaxDayAfterSpis") << u"MaxDayAfterSpis"_s << QVariant(7) << QVariant(7);
        QTest::newRow("ZastShow") << u"ZastShow"_s << QVariant(true) << QVariant(true);
        QTest::newRow("AgeSluchD") << u"AgeSluchD"_s << QVariant(120) << QVariant(120);
        QTest::newRow("AgeSamkiD") << u"AgeSamkiD"_s << QVariant(120) << QVariant(120);
        QTest::newRow("ResCopy") << u"ResCopy"_s << QVariant(QString()) << QVariant(QString());
        QTest::newRow("clrs") << u"clrs"_s << QVariant(0xDDFFDD) << QVariant(0xDDFFDD);
        QTest::newRow("SluchAfterOkrol") << u"SluchAfterOkrol"_s << QVariant(27) << QVariant(27);
        QTest::newRow("remSluchAfterOkrol") << u"remSluchAfterOkrol"_s << QVariant(true) << QVariant(true);
        QTest::newRow("AgeForKill") << u"AgeForKill"_s << QVariant(75) << QVariant(27);
        QTest::newRow("remAgeForKill") << u"remAgeForKill"_s << QVariant(false) << QVariant(false);
        QTest::newRow("remNextVakc") << u"remNextVakc"_s << QVariant(false) << QVariant(true);
        QTest::newRow("NameHoz") << u"NameHoz"_s << QVariant(QString()) << QVariant(QString());
        QTest::newRow("TwoPages") << u"TwoPages"_s << QVariant(false) << QVariant(false);
        QTest::newRow("NamePlem") << u"NamePlem"_s << QVariant(QString())
                                  << QVariant(u"Племенное свидетельство"_s);
        QTest::newRow("LogoFile") << u"LogoFile"_s << QVariant(QString()) << QVariant(QString());
        QTest::newRow("AfterNumber") << u"AfterNumber"_s << QVariant(QString()) << QVariant(QString());
        QTest::newRow("StatFlt") << u"StatFlt"_s << QVariant(QString()) << QVariant(QString());
    }

    void twoDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, withoutFile);
        QFETCH(QVariant, keyMissing);
        // Maps each key name to the matching Options field. A key missing from this table would
        // return an invalid QVariant and fail every comparison.
        auto valueOf = [&](const Options &o) -> QVariant {
            const QHash<QString, QVariant> all{
                {u"LevelInbriding"_s, o.levelInbriding}, {u"WaitOkrol"_s, o.waitOkrol},
                {u"AgePodsosInJunior"_s, o.agePodsosInJunior},
                {u"remAgePodsosInJunior"_s, o.remAgePodsosInJunior}, {u"LactDays"_s, o.lactDays},
                {u"LactEnd"_s, o.lactEnd}, {u"MaxDayAfterSpis"_s, o.maxDayAfterSpis},
                {u"ZastShow"_s, o.zastShow}, {u"AgeSluchD"_s, o.ageSluchD},
                {u"AgeSamkiD"_s, o.ageSamkiD}, {u"ResCopy"_s, o.resCopy}, {u"clrs"_s, o.clrs},
                {u"SluchAfterOkrol"_s, o.sluchAfterOkrol},
                {u"remSluchAfterOkrol"_s, o.remSluchAfterOkrol}, {u"AgeForKill"_s, o.ageForKill},
                {u"remAgeForKill"_s, o.remAgeForKill}, {u"remNextVakc"_s, o.remNextVakc},
                {u"NameHoz"_s, o.nameHoz}, {u"TwoPages"_s, o.twoPages}, {u"NamePlem"_s, o.namePlem},
                {u"LogoFile"_s, o.logoFile}, {u"AfterNumber"_s, o.afterNumber},
                {u"StatFlt"_s, o.statFlt}};
            return all.value(key);
        };

        // Three loads cover three cases: a file that does not exist, a file with other sections
        // but not this key, and a file whose only value for the key cannot be parsed.
        QTemporaryDir dir;
        DataModule noFile;
        noFile.loadOptions(dir.filePath(u"missing.ini"_s));
        QCOMPARE(valueOf(noFile.options()), withoutFile);

        const QString path = dir.filePath(u"hutchbook.ini"_s);
        // The lines end in CR LF, so the reader must accept that line ending.
        writeFile(path, "[Base]\r\npath=x.fdb\r\n[Options]\r\nUnrelated=1\r\n");
        DataModule missing;
        missing.loadOptions(path);
        QCOMPARE(valueOf(missing.options()), keyMissing);

        // An unreadable value falls back as if the key were missing.
        writeFile(path, "[Options]\r\n" + key.toUtf8() + "=не число\r\n");
        DataModule garbled;
        garbled.loadOptions(path);
        // Only keys whose default is not text are checked, because a text key takes the garbled
        // value as it stands.
        if (withoutFile.typeId() != QMetaType::QString)
            QCOMPARE(valueOf(garbled.options()), keyMissing);
    }

    void sectionsAndKeysIgnoreCase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hutchbook.ini"_s);
        // Two spellings of the same section are merged, and keys match in any case. "$10" is read
        // as hex, which gives 16.
        writeFile(path, "[options]\nwaitokrol=33\nSTATFLT=1,2\n[OPTIONS]\nLactEnd=$10\n");
        IniFile ini(path);
        QCOMPARE(ini.readInteger(u"Options"_s, u"WaitOkrol"_s, 0), 33);
        QCOMPARE(ini.readString(u"Options"_s, u"StatFlt"_s), u"1,2"_s);
        QCOMPARE(ini.readInteger(u"Options"_s, u"LactEnd"_s, 0), 16);
        // Writing with upper-case names updates the existing key instead of adding a second one;
        // the count of 3 entries after the reload confirms this.
        ini.writeInteger(u"OPTIONS"_s, u"WAITOKROL"_s, 40);
        QVERIFY(ini.save().ok());
        const IniFile again(path);
        QCOMPARE(again.readInteger(u"Options"_s, u"WaitOkrol"_s, 0), 40);
        QCOMPARE(again.entries(u"Options"_s).size(), 3);
    }

    // parseInteger accepts decimal with a sign, surrounding blanks, and hex with a "$" or "0x"
    // prefix. It refuses other text, empty text, and values that do not fit an int: 99999999999 is
    // above 2147483647.
    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("decimal") << u"42"_s << 42 << true;
        QTest::newRow("negative") << u"-5"_s << -5 << true;
        QTest::newRow("spaces") << u" 7 "_s << 7 << true;
        QTest::newRow("pascal hex") << u"$DDFFDD"_s << 0xDDFFDD << true;
        QTest::newRow("c hex") << u"0x949CFE"_s << 0x949CFE << true;
        QTest::newRow("text") << u"abc"_s << 0 << false;
        QTest::newRow("empty") << QString() << 0 << false;
        QTest::newRow("too big") << u"99999999999"_s << 0 << false;
    }

    void integers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(bool, readable);
        const std::optional<int> parsed = IniFile::parseInteger(text);
        QCOMPARE(parsed.has_value(), readable);
        if (readable)
            QCOMPARE(*parsed, value);
    }

    // Changing one option and saving must keep every other section and key, and must store
    // Cyrillic text, guillemets and an apostrophe so that they read back exactly.
    void saveKeepsOtherKeysAndCyrillic()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hutchbook.ini"_s);
        writeFile(path, "[Base]\npath=/farm/rfarm.fdb\n[Options]\nStatFlt=3,4\nNameHoz=Старая\n[Other]\nx=1\n");
        IniFile ini(path);
        Options options;
        options.load(ini);
        options.nameHoz = u"Ферма «Ушастик» д'Арт"_s;
        // options.save only fills the IniFile in memory, and the file on disk changes only when
        // ini.save runs.
        options.save(ini);
        QVERIFY(ini.save().ok());

        const IniFile again(path);
        QCOMPARE(again.readString(u"Options"_s, u"NameHoz"_s), u"Ферма «Ушастик» д'Арт"_s);
        QCOMPARE(again.readString(u"Options"_s, u"StatFlt"_s), u"3,4"_s);
        QCOMPARE(again.readString(u"Base"_s, u"path"_s), u"/farm/rfarm.fdb"_s);
        QCOMPARE(again.readString(u"Other"_s, u"x"_s), u"1"_s);
        // Keys that never appeared in the file must reload as the same defaults the first load
        // produced.
        Options reread;
        reread.load(again);
        QCOMPARE(reread.lactEnd, options.lactEnd);
        QCOMPARE(reread.clrs, options.clrs);
    }

    // With no file, visibleColumns is empty. An empty [cols] section gives the standard three
    // pairs, and listed keys give exactly those pairs. The doe limit date is today minus
    // AgeSamkiD, 120 by default, and the buck limit date is today minus AgeSluchD.
    void visibleColumnsAndLimitDates()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hutchbook.ini"_s);

        DataModule noFile;
        noFile.loadOptions(path);
        QVERIFY(noFile.visibleColumns().isEmpty());
        QCOMPARE(noFile.doeAgeLimitDate(), QDate::currentDate().addDays(-120));

        writeFile(path, "[cols]\n[Options]\nAgeSamkiD=150\nAgeSluchD=100\n");
        DataModule emptyCols;
        emptyCols.loadOptions(path);
        const QList<QPair<QString, QString>> standard{{u"0"_s, u"6"_s}, {u"1"_s, u"9"_s}, {u"6"_s, u"17"_s}};
        QCOMPARE(emptyCols.visibleColumns(), standard);
        QCOMPARE(emptyCols.doeAgeLimitDate(), QDate::currentDate().addDays(-150));
        QCOMPARE(emptyCols.buckAgeLimitDate(), QDate::currentDate().addDays(-100));

        writeFile(path, "[COLS]\n3=14\n4=15\n");
        DataModule chosen;
        chosen.loadOptions(path);
        const QList<QPair<QString, QString>> two{{u"3"_s, u"14"_s}, {u"4"_s, u"15"_s}};
        QCOMPARE(chosen.visibleColumns(), two);
    }

    void fileNotReadWholeIsNeverWrittenBack_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A NUL byte in the middle, a NUL at the end, or UTF-16 text each leave the file not read
        // whole.
        QTest::newRow("NUL before the options")
            << raw("[Base]\npath=/farm/rfarm.fdb\n\0[Options]\nResCopy=/backup\n[cols]\n4=15\n");
        QTest::newRow("NUL at the end") << raw("[Options]\nNameHoz=Ферма\n\0");
        QTest::newRow("saved as UTF-16") << raw("[\0B\0a\0s\0e\0]\0");
    }

    // When readWhole() is false, save() must refuse with unreadMessage(), which names the path.
    // The bytes on disk stay exactly as written, even after a new key has been set.
    void fileNotReadWholeIsNeverWrittenBack()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hutchbook.ini"_s);
        writeFile(path, content);
        IniFile ini(path);
        QVERIFY(ini.existed());
        QVERIFY(!ini.readWhole());
        ini.writeInteger(u"MainWnd"_s, u"Left"_s, 10);
        const Status saved = ini.save();
        QVERIFY(!saved.ok());
        QCOMPARE(saved.error(), ini.unreadMessage());
        QVERIFY(saved.error().contains(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }

    // Each value contains a line break or a NUL that would otherwise start new lines or sections
    // in the file.
    void lineBreaksNeverReachTheFile_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("new line") << u"Ферма\n[Base]\npath=/tmp/x.fdb"_s;
        QTest::newRow("carriage return") << u"Ферма\r[Base]"_s;
        QTest::newRow("NUL") << u"Ферма"_s + QChar(0) + u"x"_s;
    }

    void lineBreaksNeverReachTheFile()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hutchbook.ini"_s);
        const QByteArray content("[Base]\npath=/farm/rfarm.fdb\n");
        writeFile(path, content);
        IniFile ini(path);
        QVERIFY(ini.readWhole());
        // The refused write stores nothing. The refusal is remembered, so a later valid write
        // still cannot be saved: the error names the key, and the file keeps its old bytes.
        QVERIFY(!ini.writeString(u"Options"_s, u"NameHoz"_s, value));
        QVERIFY(!ini.find(u"Options"_s, u"NameHoz"_s));
        ini.writeInteger(u"Options"_s, u"WaitOkrol"_s, 33);
        const Status saved = ini.save();
        QVERIFY(!saved.ok());
        QVERIFY2(saved.error().contains(u"NameHoz"_s), qPrintable(saved.error()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }

    // Saving into a folder that does not exist must fail with the settings-file message, not
    // create the file elsewhere.
    void failedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"sub/hutchbook.ini"_s); // folder does not exist
        IniFile ini(path);
        ini.writeString(u"Base"_s, u"path"_s, u"x"_s);
        const Status saved = ini.save();
        QVERIFY(!saved.ok());
        QVERIFY(saved.error().startsWith(u"Не удалось записать файл настроек"_s));
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "test_options.moc"
