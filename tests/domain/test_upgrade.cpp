// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/ini_file.h"
#include "database/upgrade.h"
#include "schema_fingerprint.h"
#include "test_farm.h"

#include <QTest>

#include <numeric>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Returns the inclusive run from..to; for example, (26, 43) gives the 18 numbers 26, 27, …, 43
// that the step lists are compared with.
QList<int> stepNumbers(int from, int to)
{
    // The size to - from + 1 makes both ends inclusive, and iota fills the list in ascending order
    // starting at from.
    QList<int> numbers(to - from + 1);
    std::iota(numbers.begin(), numbers.end(), from);
    return numbers;
}

/** Brings a base-schema farm to an older stored version, as an old program left it. */
void upgradeTo(TestFarm &farm, int version)
{
    // Keeps only the steps whose version does not exceed the target. Several steps can share one
    // version, so version 21 keeps steps 1–25, and the later run in fromVersion21OnlyLaterStepsRun
    // starts at 26.
    QList<UpgradeStep> steps;
    for (const UpgradeStep &step : upgradeSteps()) {
        if (step.version <= version)
            steps.append(step);
    }
    // The target version is passed explicitly so that VER ends at it rather than at the last
    // version of the full table, which the check below confirms.
    const UpgradeReport report = upgradeDatabase(farm.dm().writeConnection(),
                                                 farm.dm().readConnection(), steps, version);
    QVERIFY2(report.status.ok(), qPrintable(report.status.error()));
    QCOMPARE(farm.value(u"select ver from ver"_s).toInt(), version);
}

// Returns the schema as lines, so two databases with equal fingerprints have the same schema.
// QVERIFY returns from its function and so needs a void return; this helper returns a list, so on
// failure it aborts the run with qFatal.
QStringList fingerprint(TestFarm &farm)
{
    const Result<QStringList> lines = schemaFingerprint(farm.dm().readConnection());
    if (!lines)
        qFatal("%s", qPrintable(lines.error()));
    return *lines;
}

// Column and table names must be given in their stored upper-case form, which is why callers pass
// MOLODYE and CODE.
bool columnExists(TestFarm &farm, const QString &table, const QString &column)
{
    return farm.value(u"select count(*) from rdb$relation_fields where rdb$relation_name = ? "
                      "and rdb$field_name = ?"_s,
                      {table, column})
               .toInt()
           == 1;
}

} // namespace

class TestUpgrade : public QObject
{
    Q_OBJECT

private slots:
    // The full table has 43 steps but ends at version 32, as the other tests show, so several
    // statements belong to the same version.
    void stepTableHasFortyThreeStepsEndingAtCurrentVersion()
    {
        QCOMPARE(upgradeSteps().size(), 43);
        QCOMPARE(upgradeSteps().last().version, kSchemaVersion);
        // Every step must carry a statement, so an empty entry fails the test.
        for (const UpgradeStep &step : upgradeSteps())
            QVERIFY(!step.statement.isEmpty());
    }

    // The base schema has no VER, so the report shows VER created, a stored version of 0, all 43
    // steps run and the version written.
    void baseSchemaRunsEveryStepInOrder()
    {
        TestFarm farm(Schema::Base);
        const UpgradeReport report = farm.dm().upgradeDatabase();
        QVERIFY2(report.status.ok(), qPrintable(report.status.error()));
        QVERIFY(report.versionTableCreated);
        QCOMPARE(report.storedVersion, 0);
        QCOMPARE(report.stepsRun, stepNumbers(1, 43));
        QVERIFY(report.versionWritten);
        QCOMPARE(farm.value(u"select ver from ver"_s).toInt(), 32);
        QCOMPARE(farm.dm().dbVersion(), 32);
    }

    void emptyVersionTableRunsEveryStep()
    {
        // What a start stopped between creating VER and its first row leaves behind.
        TestFarm farm(Schema::Base);
        // VER exists but has no row, so the upgrade reads the stored version as 0, does not create
        // VER again, and runs the whole table.
        farm.exec(u"CREATE TABLE VER (VER INTEGER NOT NULL)"_s);
        const UpgradeReport report = farm.dm().upgradeDatabase();
        QVERIFY2(report.status.ok(), qPrintable(report.status.error()));
        QVERIFY(!report.versionTableCreated);
        QCOMPARE(report.stepsRun, stepNumbers(1, 43));
        // The version gets its row, so the next start does not run every step again.
        QCOMPARE(farm.value(u"select count(*) from ver"_s).toInt(), 1);
        QCOMPARE(farm.value(u"select ver from ver"_s).toInt(), 32);
        // A second upgrade finds the row it wrote and runs no step.
        QVERIFY(farm.dm().upgradeDatabase().stepsRun.isEmpty());
    }

    void interruptedUpgradeResumesWhereItStopped_data()
    {
        QTest::addColumn<int>("storedVersion");
        QTest::addColumn<int>("brokenStep");
        // Each row is the version stored before the crash and the 1-based step replaced with bad
        // SQL. Breaking step 27 while VER says 21 means step 26 (also version 22) already ran, so
        // the resume must skip it even though the version did not move.
        QTest::newRow("no VER, first step") << 0 << 1;
        QTest::newRow("no VER, after the money kinds") << 0 << 18;
        QTest::newRow("version 21, within version 22") << 21 << 27;
        QTest::newRow("version 9, last step") << 9 << 43;
    }

    void interruptedUpgradeResumesWhereItStopped()
    {
        QFETCH(int, storedVersion);
        QFETCH(int, brokenStep);
        TestFarm plain(Schema::Base);
        TestFarm farm(Schema::Base);
        // Both farms start alike, and plain upgrades cleanly to give the reference fingerprint.
        for (TestFarm *f : {&plain, &farm}) {
            if (storedVersion > 0)
                upgradeTo(*f, storedVersion);
            // Money entries of the old fixed kinds, which step 17 renumbers.
            if (storedVersion >= 9 && storedVersion < 17) {
                f->exec(u"insert into sales (id, dt, kind, kol, summa) values (1, current_date, 0, 5, 100)"_s);
                f->exec(u"insert into sales (id, dt, kind, kol, summa) values (2, current_date, 1, 1, 900)"_s);
            }
        }
        QVERIFY(plain.dm().upgradeDatabase().status.ok());

        // The run stops at one step, as a crash or a power cut would stop it.
        QList<UpgradeStep> steps = upgradeSteps();
        // brokenStep counts from 1, so the list index is one less.
        steps[brokenStep - 1].statement = u"this is not a statement"_s;
        const UpgradeReport stopped = upgradeDatabase(farm.dm().writeConnection(),
                                                      farm.dm().readConnection(), steps);
        QVERIFY(!stopped.status.ok());
        // coalesce turns an empty VER into -1, so for stored version 0 the test requires a VER row
        // holding 0. In every case the failed run leaves the version where it was.
        QCOMPARE(farm.value(u"select coalesce(max(ver), -1) from ver"_s).toInt(), storedVersion);

        const UpgradeReport resumed = farm.dm().upgradeDatabase();
        QVERIFY2(resumed.status.ok(), qPrintable(resumed.status.error()));
        // resumedAfterStep is the last step the failed run finished, or 0 if none. For version 21
        // broken at 27, stopped ran [26], and the resumed run reports 26 and then runs 27–43.
        QCOMPARE(resumed.resumedAfterStep, stopped.stepsRun.isEmpty() ? 0 : stopped.stepsRun.last());
        // Every step above the stored version ran exactly once.
        QList<int> above;
        // Collects the 1-based numbers of every step above the stored version, for example 26–43
        // for version 21.
        for (int i = 0; i < upgradeSteps().size(); ++i) {
            if (upgradeSteps().at(i).version > storedVersion)
                above.append(i + 1);
        }
        // Joined in order, the two runs must equal that list exactly, so no step was skipped or
        // repeated.
        QCOMPARE(stopped.stepsRun + resumed.stepsRun, above);
        QCOMPARE(resumed.stepsRun.first(), brokenStep);
        QCOMPARE(fingerprint(farm), fingerprint(plain));
        // Step 17 seeds and renumbers the money kinds: once, however the run was split.
        QCOMPARE(farm.value(u"select count(*) from prihodrashod"_s).toInt(), 5);
        // Kinds 0 and 1 become 1 and 2, shifted by one, and a second run of step 17 would shift
        // them again.
        if (storedVersion >= 9 && storedVersion < 17)
            QCOMPARE(farm.value(u"select list(kind, ',') from (select kind from sales order by id)"_s)
                         .toString(),
                     u"1,2"_s);
    }

    void newerSchemaIsRefusedUntouched()
    {
        TestFarm farm;
        // 33 is one above the version every full run ends at, so this schema is newer than the
        // program.
        farm.exec(u"update ver set ver = 33"_s);
        const QStringList before = fingerprint(farm);
        const UpgradeReport report = farm.dm().upgradeDatabase();
        QVERIFY(report.newerSchema);
        QCOMPARE(report.status.error(),
                 u"База данных создана более новой версией программы (версия 33). Обновите программу."_s);
        QVERIFY(report.stepsRun.isEmpty());
        // An unchanged fingerprint shows that not one statement ran against the newer schema.
        QCOMPARE(fingerprint(farm), before);
    }

    void fromVersion21OnlyLaterStepsRun()
    {
        TestFarm farm(Schema::Base);
        upgradeTo(farm, 21);
        const UpgradeReport report = farm.dm().upgradeDatabase();
        QVERIFY2(report.status.ok(), qPrintable(report.status.error()));
        QCOMPARE(report.storedVersion, 21);
        // From version 21, only steps 26–43 run, which is 18 steps.
        QCOMPARE(report.stepsRun, stepNumbers(26, 43));
        QCOMPARE(farm.value(u"select ver from ver"_s).toInt(), 32);
    }

    void currentVersionRunsNothingAndWritesNothing()
    {
        TestFarm farm;
        // Any write to the version row would now fail the upgrade.
        farm.exec(u"create exception VER_LOCKED 'version is read-only'"_s);
        farm.exec(u"create trigger VER_READ_ONLY for VER before update or delete as "
                  "begin exception VER_LOCKED; end"_s);
        const UpgradeReport report = farm.dm().upgradeDatabase();
        QVERIFY(report.status.ok());
        QVERIFY(report.stepsRun.isEmpty());
        QVERIFY(!report.versionWritten);
        QVERIFY(!report.versionTableCreated);
        QCOMPARE(report.version, 32);
    }

    void moneyKindsAreRenumberedOnce()
    {
        TestFarm farm(Schema::Base);
        upgradeTo(farm, 9);
        // These two rows use the old fixed kinds 0 and 1.
        farm.exec(u"insert into sales (id, dt, kind, kol, summa) values (1, current_date, 0, 5, 100)"_s);
        farm.exec(u"insert into sales (id, dt, kind, kol, summa) values (2, current_date, 1, 1, 900)"_s);
        const UpgradeReport report = farm.dm().upgradeDatabase();
        QVERIFY2(report.status.ok(), qPrintable(report.status.error()));
        QCOMPARE(farm.value(u"select kind from sales where id = 1"_s).toInt(), 1);
        QCOMPARE(farm.value(u"select kind from sales where id = 2"_s).toInt(), 2);
        const Result<RowSet> kinds = farm.dm().select(u"select id, kind, flag from prihodrashod order by id"_s);
        QVERIFY(kinds);
        QCOMPARE(kinds->size(), 5);
        const QStringList names{u"Продажа мяса"_s, u"Племенная продажа"_s, u"Расход воды"_s,
                                u"Расход э/энергии"_s, u"Остаток денежных средств"_s};
        // The five kinds get ids 1–5, in the order given by names.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(kinds->value(i, 0).toInt(), i + 1);
            QCOMPARE(kinds->value(i, 1).toString(), names.at(i));
        }
        // The trigger that numbered them is switched off afterwards.
        QCOMPARE(farm.value(u"select rdb$trigger_inactive from rdb$triggers "
                            "where rdb$trigger_name = 'PRIHODRASHOD_BI'"_s)
                     .toInt(),
                 1);
    }

    void oldVaccinationLinksAreCopied()
    {
        TestFarm farm(Schema::Base);
        upgradeTo(farm, 14);
        farm.exec(u"insert into molodye (id, dt, kol, own, flag) values (500, current_date, 6, 500, 1)"_s);
        // Row 1 refers to the existing group 500, while row 2 refers to 999, which has no group.
        farm.exec(u"insert into vakcinacii (id, id_pasp, dt, id_molod) values (1, 0, current_date, 500)"_s);
        farm.exec(u"insert into vakcinacii (id, id_pasp, dt, id_molod) values (2, 0, current_date, 999)"_s);
        QVERIFY(farm.dm().upgradeDatabase().status.ok());
        // Only the link to the existing group is copied, so vaccination 999 leaves no row.
        QCOMPARE(farm.value(u"select count(*) from tbl_link"_s).toInt(), 1);
        QCOMPARE(farm.value(u"select id_vakc from tbl_link where id_molod = 500"_s).toInt(), 1);
    }

    void groupsGetTheBreedTheirParentsShare()
    {
        TestFarm farm(Schema::Base);
        upgradeTo(farm, 21);
        // Both parents have breed 7, and group 20 refers to mating 10 between them, so the upgrade
        // gives the group that breed.
        farm.exec(u"insert into porody (id, poroda) values (7, 'Рекс')"_s);
        farm.exec(u"insert into pasporta (id, imya, pol, id_poroda) values (1, 'Мать', 1, 7)"_s);
        farm.exec(u"insert into pasporta (id, imya, pol, id_poroda) values (2, 'Отец', 0, 7)"_s);
        farm.exec(u"insert into oper (id, id_m, id_f, dt_sluch, dt2, deti) values (10, 1, 2, "
                  "current_date - 70, current_date - 40, 6)"_s);
        farm.exec(u"insert into molodye (id, dt, id_oper, kol, own, flag) values (20, current_date, 10, 5, 20, 1)"_s);
        QVERIFY(farm.dm().upgradeDatabase().status.ok());
        QCOMPARE(farm.value(u"select id_poroda from molodye where id = 20"_s).toInt(), 7);
    }

    void failingStepStopsTheRestAndKeepsTheVersion()
    {
        TestFarm farm(Schema::Base);
        upgradeTo(farm, 21);
        // A column that step 26 adds already exists, as after a half-finished earlier run.
        farm.exec(u"ALTER TABLE MOLODYE ADD ID_PORODA INTEGER"_s);
        const UpgradeReport report = farm.dm().upgradeDatabase();
        QVERIFY(!report.status.ok());
        QVERIFY(report.status.error().contains(u"шаг 26"_s));
        QVERIFY(report.stepsRun.isEmpty());
        QVERIFY(!report.versionWritten);
        QCOMPARE(farm.value(u"select ver from ver"_s).toInt(), 21);
        QVERIFY(!columnExists(farm, u"MOLODYE"_s, u"CODE"_s)); // step 30 never ran
    }

    void failedUpgradeStillLoadsOptionsAndBreeds()
    {
        TestFarm farm(Schema::Base);
        upgradeTo(farm, 21);
        // This breaks step 26 the same way as in the test above.
        farm.exec(u"ALTER TABLE MOLODYE ADD ID_PORODA INTEGER"_s);
        farm.exec(u"insert into porody (id, poroda) values (7, 'Рекс')"_s);
        IniFile ini(farm.home().iniPath());
        ini.writeString(u"Base"_s, u"path"_s, farm.databasePath());
        ini.writeInteger(u"Options"_s, u"WaitOkrol"_s, 33);
        QVERIFY(ini.save().ok());
        // The test farm's connection is closed so that the new DataModule opens the file on its
        // own through the ini path.
        farm.closeDatabase();

        DataModule dm;
        // Opening succeeds while the upgrade fails, yet the ini options and the breeds table are
        // still loaded, and dbVersion reports the unchanged 21.
        const StartupReport started = dm.startUp(farm.home());
        QVERIFY(started.opened.ok());
        QVERIFY(!started.upgraded.ok());
        QCOMPARE(dm.options().waitOkrol, 33);
        QCOMPARE(dm.breeds().size(), 1);
        QCOMPARE(dm.breeds().first().name, u"Рекс"_s);
        QCOMPARE(dm.dbVersion(), 21);
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "test_upgrade.moc"
