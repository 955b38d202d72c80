// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/ini_file.h"
#include "database/support_indexes.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Counts the Firebird system-table rows for indexes whose names start with HB_IDX_, so that the
// tests can compare the count with the length of supportIndexes().
int supportIndexCount(DataModule &dm)
{
    return dm.selectValue(u"select count(*) from RDB$INDICES where RDB$INDEX_NAME starting with ?"_s,
                          {u"HB_IDX_"_s})
        ->toInt();
}

} // namespace

class TestSupportIndexes : public QObject
{
    Q_OBJECT

private slots:
    void startUpOfAnOldFileAddsIndexesAndKeepsTheVersion()
    {
        TestFarm farm(Schema::Base);
        farm.closeDatabase();
        IniFile ini(farm.home().iniPath());
        ini.writeString(u"Base"_s, u"path"_s, farm.databasePath());
        QVERIFY(ini.save());

        // Startup runs twice on the same file: the first run adds the indexes, and the second must
        // find them already there, succeed, and leave the count unchanged instead of adding more.
        for (int run = 0; run < 2; ++run) {
            DataModule dm;
            const StartupReport started = dm.startUp(farm.home());
            QVERIFY2(started.upgraded.ok(), qPrintable(started.upgraded.error()));
            QVERIFY2(started.supportIndexes.ok(), qPrintable(started.supportIndexes.error()));
            QCOMPARE(supportIndexCount(dm), int(supportIndexes().size()));
            // The stored version stays 32 after both runs, so adding the indexes never moves the
            // schema version.
            QCOMPARE(dm.selectValue(u"select VER from VER"_s)->toInt(), 32);
            dm.close();
        }
    }

    void aNewFarmHasThem()
    {
        TestFarm farm;
        QCOMPARE(supportIndexCount(farm.dm()), int(supportIndexes().size()));
    }

    void aMissingTableSpoilsOnlyItsOwnIndex()
    {
        // The oldest schema has no TRANS_HISTORY, no TBL_LINK and no VAKCINACII.ID_MASS yet.
        TestFarm farm(Schema::Base);
        const Status made = ensureSupportIndexes(farm.dm().writeConnection());
        QVERIFY(!made.ok());
        QVERIFY(!made.error().isEmpty());
        // Exactly three indexes rest on the objects this schema lacks, so only those three are
        // missing: the rest are still created although the overall status reports an error.
        QCOMPARE(supportIndexCount(farm.dm()), int(supportIndexes().size()) - 3);
    }
};

QTEST_GUILESS_MAIN(TestSupportIndexes)
#include "test_support_indexes.moc"
