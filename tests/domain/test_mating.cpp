// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "breeding_farm.h"
#include "core/ini_file.h"
#include "core/work_types.h"
#include "database/write_transaction.h"
#include "farm_builder.h"
#include "herd/kindling.h"
#include "herd/mating.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Gives candidate names in list order, so the comparisons check the order as well.
QStringList names(const QList<MatingCandidate> &candidates)
{
    QStringList list;
    for (const MatingCandidate &c : candidates)
        list.append(c.name);
    return list;
}

// Searches all loaded candidates, not only the filtered ones, and returns the first with that
// name. A missing name ends the run through qFatal, so no reference is returned for it.
const MatingCandidate &byName(const MatingCandidates &all, const QString &name)
{
    for (const MatingCandidate &c : all.all())
        if (c.name == name)
            return c;
    qFatal("No candidate %s", qPrintable(name));
}

int count(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    return farm.value(sql, params).toInt();
}

} // namespace

class TestMating : public QObject
{
    Q_OBJECT

private slots:
    void emptyBuckListSaysWhatToDo()
    {
        // The breed name's trailing space is trimmed before it is quoted.
        QCOMPARE(emptyBuckListText(u"Бабочка "_s, {}),
                 u"Нет самцов породы «Бабочка». Отметьте «Гетерозис», чтобы выбрать самцов "
                 "других пород."_s);
        // With every breed allowed, the text points to «Инбридинг» instead, and it drops that hint
        // once relatives are allowed as well.
        const QString other = emptyBuckListText(u"Бабочка"_s, {.allBreeds = true});
        QVERIFY(other.startsWith(u"Нет подходящих самцов."_s));
        QVERIFY(other.contains(u"«Инбридинг»"_s));
        QVERIFY(!emptyBuckListText(u"Бабочка"_s, {.allBreeds = true, .relatives = true})
                     .contains(u"«Инбридинг»"_s));
        // A doe without a breed is shown every breed anyway: no breed to name.
        QVERIFY(!emptyBuckListText(QString(), {}).contains(u"«»"_s));
    }

    void filters_data()
    {
        QTest::addColumn<bool>("allBreeds");
        QTest::addColumn<bool>("relatives");
        QTest::addColumn<bool>("byStatus");
        QTest::addColumn<QStringList>("shown");
        // Expected names are in alphabetical order. Отец appears only when relatives are allowed,
        // and Иной only when every breed is.
        QTest::newRow("her breed, no close relatives")
            << false << false << false << QStringList{u"Дальний"_s, u"Статусный"_s, u"Чужой"_s};
        QTest::newRow("relatives too")
            << false << true << false
            << QStringList{u"Дальний"_s, u"Отец"_s, u"Статусный"_s, u"Чужой"_s};
        QTest::newRow("every breed")
            << true << false << false
            << QStringList{u"Дальний"_s, u"Иной"_s, u"Статусный"_s, u"Чужой"_s};
        // The status filter narrows the list to Статусный even with every other filter open.
        QTest::newRow("by status") << true << true << true << QStringList{u"Статусный"_s};
    }

    void filters()
    {
        QFETCH(bool, allBreeds);
        QFETCH(bool, relatives);
        QFETCH(bool, byStatus);
        QFETCH(QStringList, shown);
        TestFarm farm;
        const BreedingFarm f = buildBreedingFarm(farm);
        MatingCandidates candidates;
        QVERIFY(candidates.load(farm.dm(), f.doe));
        // The fields in order are every breed, relatives, and status ids.
        CandidateFilter filter{allBreeds, relatives, {}};
        if (byStatus)
            filter.statusIds = {f.status};
        QCOMPARE(names(candidates.filtered(filter)), shown);
    }

    void kinshipMarks()
    {
        TestFarm farm;
        const BreedingFarm f = buildBreedingFarm(farm);
        MatingCandidates candidates;
        QVERIFY(candidates.load(farm.dm(), f.doe));
        QCOMPARE(candidates.level(), 4);
        QCOMPARE(candidates.doe().name, u"Дочь"_s);
        QCOMPARE(candidates.doe().breed, u"Шиншилла"_s);
        // The young and the written-off bucks are never tested, let alone listed.
        QCOMPARE(candidates.all().size(), 5);
        const MatingCandidate &father = byName(candidates, u"Отец"_s);
        QCOMPARE(father.generation, 1);
        QCOMPARE(generationText(father.generation), u"1-е поколение"_s);
        // Kinship shows as a percent with one decimal and a comma, so the father's 0.25 reads
        // 25,0.
        QCOMPARE(coefficientText(father.kinship), u"25,0"_s);
        const MatingCandidate &distant = byName(candidates, u"Дальний"_s);
        QCOMPARE(distant.generation, 5);
        QCOMPARE(generationText(distant.generation), u"5-е поколение"_s);
        // One shared ancestress, five generations up on her side and two on his: 1/2^8.
        QCOMPARE(distant.kinship, 1.0 / 256);
        // 1/256 is about 0.39 %, which rounds to 0,4.
        QCOMPARE(coefficientText(distant.kinship), u"0,4"_s);
        const MatingCandidate &stranger = byName(candidates, u"Чужой"_s);
        // A buck with no shared ancestor gets a dash for generation and empty text for kinship.
        QCOMPARE(generationText(stranger.generation), u"-"_s);
        QCOMPARE(coefficientText(stranger.kinship), QString());
    }

    void levelFromTheOptions()
    {
        TestFarm farm;
        const BreedingFarm f = buildBreedingFarm(farm);
        farm.dm().options().levelInbriding = 5;
        MatingCandidates candidates;
        QVERIFY(candidates.load(farm.dm(), f.doe));
        // At level 5, Дальний, a fifth-generation relative, is hidden by the default filter that
        // leaves out close relatives.
        QVERIFY(!names(candidates.filtered({})).contains(u"Дальний"_s));
        farm.dm().options().levelInbriding = 3;
        // The candidates are loaded again after each option change, before the check.
        QVERIFY(candidates.load(farm.dm(), f.doe));
        // At level 3 his generation reads 0, the value the unrelated sire gets in
        // doeWithoutParents.
        QCOMPARE(byName(candidates, u"Дальний"_s).generation, 0);
    }

    /** A bought-in doe's sons, second son and grandsons are her relatives, as listed. */
    void doeWithoutParents()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        // She is created without parents, so her relatives can only be found downward through her
        // children.
        const int doe = b.animal({.name = u"Покупная"_s});
        const int sire = b.animal({.name = u"Производитель"_s, .sex = 0});
        const int daughter = b.animal({.name = u"Дочка"_s, .motherId = doe, .fatherId = sire});
        b.animal({.name = u"Сын1"_s, .sex = 0, .motherId = doe, .fatherId = sire});
        const int son2 = b.animal({.name = u"Сын2"_s, .sex = 0, .motherId = doe, .fatherId = sire});
        b.animal({.name = u"ВнукОтСына"_s, .sex = 0, .fatherId = son2});
        b.animal({.name = u"ВнукОтДочери"_s, .sex = 0, .motherId = daughter});
        MatingCandidates candidates;
        QVERIFY(candidates.load(farm.dm(), doe));
        // She has no breed: only "Гетерозис" lists anyone.
        QVERIFY(!candidates.doe().breedId);
        QVERIFY(candidates.filtered({}).isEmpty());
        // The sire of her litters is the only buck unrelated to her, so he alone passes once every
        // breed is allowed.
        QCOMPARE(names(candidates.filtered({.allBreeds = true})), QStringList{u"Производитель"_s});
        // Sons count as generation 1, grandsons through a son or a daughter as 2, and the
        // unrelated sire as 0.
        for (const auto &[name, generation] :
             {std::pair{u"Сын1"_s, 1}, std::pair{u"Сын2"_s, 1}, std::pair{u"ВнукОтСына"_s, 2},
              std::pair{u"ВнукОтДочери"_s, 2}, std::pair{u"Производитель"_s, 0}})
            QCOMPARE(byName(candidates, name).generation, generation);
    }

    void doeOwnInbreeding()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int dam = b.animal({.name = u"Бабка"_s});
        const int sire = b.animal({.name = u"Дед"_s, .sex = 0});
        const int sister = b.animal({.name = u"Сестра"_s, .motherId = dam, .fatherId = sire});
        const int brother =
            b.animal({.name = u"Брат"_s, .sex = 0, .motherId = dam, .fatherId = sire});
        const int doe = b.animal({.name = u"Внучка"_s, .motherId = sister, .fatherId = brother});
        MatingCandidates candidates;
        QVERIFY(candidates.load(farm.dm(), doe));
        // Her parents are full siblings sharing both grandparents, which gives her an inbreeding
        // of 0.25.
        QCOMPARE(candidates.doe().inbreeding, 0.25);
        // Mated back to her sire, the litter would be inbred by 37.5 %.
        QCOMPARE(coefficientText(byName(candidates, u"Брат"_s).kinship), u"37,5"_s);
    }

    void countsOfTheBuck()
    {
        TestFarm farm;
        const BreedingFarm f = buildBreedingFarm(farm);
        FarmBuilder b(farm);
        const int stranger =
            farm.value(u"select ID from PASPORTA where IMYA = ?"_s, {u"Чужой"_s}).toInt();
        const QDate d = QDate::currentDate();
        // Two kindled matings of 7 and 5 kits plus one still open make 3 matings and 12 kits.
        b.mating(f.doe, stranger, d.addDays(-100), d.addDays(-70), 7);
        b.mating(f.doe, stranger, d.addDays(-60), d.addDays(-30), 5);
        b.mating(f.doe, stranger, d.addDays(-10));
        MatingCandidates candidates;
        QVERIFY(candidates.load(farm.dm(), f.doe));
        QCOMPARE(byName(candidates, u"Чужой"_s).matings, 3);
        QCOMPARE(byName(candidates, u"Чужой"_s).kits, std::optional<int>(12));
        // A buck never mated with her has no kit count at all, not 0.
        QCOMPARE(byName(candidates, u"Отец"_s).kits, std::optional<int>());
        // The doe's last mating is the newest of the three, 10 days back.
        QCOMPARE(candidates.doe().lastMating, d.addDays(-10));
    }

    void missingDoe()
    {
        TestFarm farm;
        MatingCandidates candidates;
        const Status loaded = candidates.load(farm.dm(), 999);
        // Id 999 was never created, so load fails and leaves the list empty.
        QVERIFY(!loaded);
        QCOMPARE(loaded.error(), u"Самка не найдена в базе данных."_s);
        QVERIFY(candidates.all().isEmpty());
    }

    void statusIds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("two") << u"3,4"_s << QList<int>{3, 4};
        QTest::newRow("spaces") << u" 7 , 8"_s << QList<int>{7, 8};
        QTest::newRow("empty") << QString() << QList<int>{};
        // Non-integers and empty pieces are dropped: x, the blank and 4.5 go, while 3 and 5 stay.
        QTest::newRow("junk left out") << u"3,x,,4.5,5"_s << QList<int>{3, 5};
        // Text that is not a plain list of numbers yields no ids at all.
        QTest::newRow("a statement is no id") << u"0) or (1=1"_s << QList<int>{};
        // A repeated id is kept once.
        QTest::newRow("twice") << u"2,2"_s << QList<int>{2};
    }

    void statusIds()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, ids);
        QCOMPARE(parseStatusIds(text), ids);
    }

    void admittedStatusesInTheSettingsFile()
    {
        TestFarm farm;
        const QString path = farm.home().iniPath();
        {
            // Written in its own block so the file is saved before the reads by path below.
            IniFile ini(path);
            ini.writeString(u"Options"_s, u"LevelInbriding"_s, u"4"_s);
            // The lower-case section and key are read back as Options and StatFlt. Junk is
            // dropped, so 5,junk,6 gives 5 and 6.
            ini.writeString(u"options"_s, u"statflt"_s, u"5,junk,6"_s);
            QVERIFY(ini.save());
        }
        QCOMPARE(readAdmittedStatuses(path), (QList<int>{5, 6}));
        QVERIFY(writeAdmittedStatuses(path, {9, 2}));
        // Ids are written in the given order, not sorted.
        QCOMPARE(IniFile(path).readString(u"Options"_s, u"StatFlt"_s), u"9,2"_s);
        QVERIFY(writeAdmittedStatuses(path, {}));
        // An empty list removes the key instead of writing an empty value, and the section's other
        // keys stay.
        QVERIFY(!IniFile(path).find(u"Options"_s, u"StatFlt"_s));
        QCOMPARE(IniFile(path).readString(u"Options"_s, u"LevelInbriding"_s), u"4"_s);
    }

    void savingWritesTheMatingAndItsReminder()
    {
        TestFarm farm;
        const BreedingFarm f = buildBreedingFarm(farm);
        const QDate date = QDate::currentDate();
        const Result<int> id = saveMating(farm.dm(), {f.doe, f.father, date});
        QVERIFY2(id, qPrintable(id.error()));
        // The mating row has no second date yet.
        QCOMPARE(count(farm,
                       u"select count(*) from OPER where ID = ? and ID_M = ? and ID_F = ? "
                       "and DT_SLUCH = ? and DT2 is null"_s,
                       {*id, f.doe, f.father, date}),
                 1);
        // One reminder of the kindling due 30 days after the mating, tied to the new mating row.
        QCOMPARE(count(farm,
                       u"select count(*) from JOURNAL where ID_WORK = ? and DT = ? "
                       "and ID_PASP = ? and ID_OPER = ? and F = 0"_s,
                       {worktype::kKindlingDue, date.addDays(30), f.doe, *id}),
                 1);
    }

    void dateAfterTheNewestMating_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("saved");
        QTest::newRow("earlier") << -1 << false;
        // The same day is refused too; only a later date passes.
        QTest::newRow("same day") << 0 << false;
        QTest::newRow("a day later") << 1 << true;
    }

    void dateAfterTheNewestMating()
    {
        QFETCH(int, days);
        QFETCH(bool, saved);
        TestFarm farm;
        const BreedingFarm f = buildBreedingFarm(farm);
        const QDate last = QDate::currentDate().addDays(-60);
        // This earlier mating already has a kindling 31 days on, yet it still sets the earliest
        // date allowed.
        FarmBuilder(farm).mating(f.doe, f.father, last, last.addDays(31), 6);
        const Result<int> id = saveMating(farm.dm(), {f.doe, f.father, last.addDays(days)});
        QCOMPARE(id.ok(), saved);
        if (!saved)
            QCOMPARE(id.error(), kMatingNotLaterText);
        QCOMPARE(count(farm, u"select count(*) from OPER"_s), saved ? 2 : 1);
        // Builder matings write no reminder, so JOURNAL holds only the one from the saved mating.
        QCOMPARE(count(farm, u"select count(*) from JOURNAL"_s), saved ? 1 : 0);
    }

    /** The rule reads inside the running transaction: its own mating counts. */
    void composedInOneTransaction()
    {
        TestFarm farm;
        const BreedingFarm f = buildBreedingFarm(farm);
        const QDate date = QDate::currentDate();
        {
            WriteTransaction tx(farm.dm().writeConnection());
            // The first mating is not committed, but the rule sees it and refuses a second one
            // while the doe awaits kindling.
            QVERIFY(recordMating(tx, {f.doe, f.father, date.addDays(-5)}, 30));
            const Result<int> again = recordMating(tx, {f.doe, f.distant, date.addDays(-5)}, 30);
            QCOMPARE(again.error(), kDoeAwaitsKindlingText);
            // A refused step leaves the transaction usable.
            QVERIFY(tx.ok());
            // Not committed: nothing stays.
        }
        QCOMPARE(count(farm, u"select count(*) from OPER"_s), 0);
        WriteTransaction tx(farm.dm().writeConnection());
        const Result<int> first = recordMating(tx, {f.doe, f.father, date.addDays(-5)}, 30);
        QVERIFY(first);
        // Marking the first mating barren frees the doe for a new mating on a later date.
        QVERIFY(recordBarren(tx, *first, date.addDays(-1)));
        QVERIFY(recordMating(tx, {f.doe, f.distant, date}, 30));
        QVERIFY(tx.commit());
        QCOMPARE(count(farm, u"select count(*) from OPER"_s), 2);
        // Each recordMating added one JOURNAL row with ID_WORK 319.
        QCOMPARE(count(farm, u"select count(*) from JOURNAL where ID_WORK = 319"_s), 2);
    }

    void failedReminderSavesNothing()
    {
        TestFarm farm;
        const BreedingFarm f = buildBreedingFarm(farm);
        // The check constraint rejects ID_WORK 319, the value the mating reminders carry, so the
        // reminder insert inside saveMating fails.
        farm.exec(u"alter table JOURNAL add constraint HB_TEST_NO_319 check (ID_WORK <> 319)"_s);
        const Result<int> id = saveMating(farm.dm(), {f.doe, f.father, QDate::currentDate()});
        QVERIFY(!id);
        QVERIFY(!id.error().isEmpty());
        // The mating row is undone along with the failed reminder.
        QCOMPARE(count(farm, u"select count(*) from OPER"_s), 0);
    }
};

// Runs each private slot as a test without a GUI application.
QTEST_GUILESS_MAIN(TestMating)
#include "test_mating.moc"
