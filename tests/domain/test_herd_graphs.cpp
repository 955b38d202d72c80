// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/herd_list.h"
#include "farm_builder.h"
#include "graphs/herd_graphs.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

// This metatype lets HerdToday be used as a QTest data column in slices_data.
Q_DECLARE_METATYPE(hutch::HerdToday)

namespace {

const QDate kToday = QDate::currentDate();
// kStart is 40 days ago. Every event date in the herd test lies between it and today.
const QDate kStart = kToday.addDays(-40);

// Each slice becomes label=value, joined with ";". No slices give an empty string, which is what
// the "no herd" row expects.
QString slicesText(const QList<PieSlice> &slices)
{
    QStringList parts;
    for (const PieSlice &s : slices)
        parts << s.label + u"="_s + QString::number(s.value);
    return parts.join(u";"_s);
}

/** What the test knows of an animal: when it entered and left the herd, and its sex. */
struct Life
{
    QDate entered; ///< invalid: unknown
    QDate left;    ///< invalid: still in the herd
    // Sex 1 is a doe and 0 is a buck. The test sets 2 for an animal whose sex is null, so it
    // counts only in the total.
    int sex = 1;
};

} // namespace

class TestHerdGraphs : public QObject
{
    Q_OBJECT

private slots:
    void herdOverTimeEqualsACountMadeDayByDay()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const QDate d0 = kStart, d1 = kStart.addDays(5), d2 = kStart.addDays(9),
                    d3 = kStart.addDays(14), d4 = kStart.addDays(20);
        QList<Life> lives;
        // The lambda adds the animal and records the life the test expects. A write-off also gets
        // reason 1, and entered is the day counting starts, which is not always the birth.
        auto add = [&](int sex, const QDate &born, const QDate &writtenOff, const QDate &entered) {
            const int id =
                b.animal({.name = u"К%1"_s.arg(lives.size()),
                          .sex = sex,
                          .born = born,
                          .writtenOff = writtenOff,
                          .writeOffReason = writtenOff.isValid() ? 1 : std::optional<int>()});
            lives.append({entered, writtenOff, sex});
            return id;
        };
        // A birth and an arrival of one day, one animal each.
        add(1, d1, {}, d1);
        // Born 100 days before d0 but brought in on d1, this animal is counted from its arrival
        // date, not its birth.
        const int bought = add(1, d0.addDays(-100), {}, d1);
        farm.exec(u"update pasporta set id_privoz = ? where id = ?"_s,
                  {b.arrival(d1, b.anyOrigin()), bought});
        add(0, d2, {}, d2);
        add(0, d2, d3, d2);
        // No birth date: left out whole, its write-off too.
        add(1, {}, d4, {});
        // Its arrival is missing: counted from its birth.
        const int dangling = add(1, d0, d4, d0);
        farm.exec(u"update pasporta set id_privoz = 987654 where id = ?"_s, {dangling});
        const int noSex = add(1, d3, {}, d3);
        farm.exec(u"update pasporta set pol = null where id = ?"_s, {noSex});
        lives.last().sex = 2;

        const Result<HerdOverTime> got = readHerdOverTime(farm.dm());
        QVERIFY2(got, qPrintable(got.error()));
        QCOMPARE(got->undated, qint64(1));
        // d0 to d4 are the only days on which the count changes: entries on d0, d1, d2 and d3, and
        // write-offs on d3 and d4. The undated animal's write-off on d4 adds no date of its own.
        QCOMPARE(got->dates, (QList<QDate>{d0, d1, d2, d3, d4}));
        QVERIFY(std::is_sorted(got->dates.cbegin(), got->dates.cend()));

        int at = -1;
        for (QDate day = d0.addDays(-1); day <= kToday; day = day.addDays(1)) {
            // at is the index of the last graph date on or before day, and -1 before the first
            // one, where the graph counts 0. The values are a step function held until the next
            // date.
            while (at + 1 < got->dates.size() && got->dates.at(at + 1) <= day)
                ++at;
            qint64 all = 0, does = 0, bucks = 0;
            for (const Life &life : lives) {
                // An animal counts from the day it entered up to, but not including, its write-off
                // day. On d3 the count is animals 1, 2, 3, 6 and 7: all 5, does 3, bucks 1.
                if (!life.entered.isValid() || life.entered > day ||
                    (life.left.isValid() && life.left <= day))
                    continue;
                ++all;
                does += life.sex == 1;
                bucks += life.sex == 0;
            }
            const QString when = day.toString(u"dd.MM.yyyy"_s);
            QCOMPARE((at < 0 ? 0 : got->all.at(at)), all);
            QVERIFY2((at < 0 ? 0 : got->does.at(at)) == does, qPrintable(when));
            QVERIFY2((at < 0 ? 0 : got->bucks.at(at)) == bucks, qPrintable(when));
        }
        QCOMPARE(undatedNote(got->undated),
                 u"Не показаны на графике животные без даты рождения и привоза: 1"_s);
        // An undated count of 0 gives no note at all.
        QVERIFY(undatedNote(0).isEmpty());
    }

    void pieEqualsTheStatusBar()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Аза"_s});
        const int nurse = b.animal({.name = u"Вега"_s});
        const int buck = b.animal({.name = u"Буран"_s, .sex = 0});
        const int noSex = b.animal({.name = u"Пух"_s});
        farm.exec(u"update pasporta set pol = null where id = ?"_s, {noSex});
        // Гроза is written off, so it is in no slice.
        b.animal({.name = u"Гроза"_s, .writtenOff = kToday.addDays(-3), .writeOffReason = 1});
        const int litter = b.mating(nurse, buck, kToday.addDays(-80), kToday.addDays(-49), 12);
        const int bucks = b.youngGroup(litter, nurse, kToday.addDays(-10), 5);
        const int does = b.youngGroup(litter, nurse, kToday.addDays(-10), 3);
        // The litter's 12 kits are split into groups of 5, 3 and 4. Pol set below marks the first
        // as bucks and the second as does, and leaves the third unmarked.
        const int unmarked = b.youngGroup(litter, nurse, kToday.addDays(-10), 4);
        farm.exec(u"update molodye set pol = 0 where id = ?"_s, {bucks});
        farm.exec(u"update molodye set pol = 1 where id = ?"_s, {does});
        // One animal of the unmarked group given a passport.
        farm.exec(
            u"insert into molodye (ID, DT, ID_OPER, KOL, OWN, FLAG) values (gen_id(GEN_DICT_ID, 1), ?, ?, -1, ?, 2)"_s,
            {kToday, litter, unmarked});
        // The nursing count comes from this recent kindling. Its value is not fixed here, only
        // that it is above 0 and matches nursingKitsTotal.
        b.mating(doe, buck, kToday.addDays(-40), kToday.addDays(-9), 6);

        const Result<HerdToday> herd = readHerdToday(farm.dm());
        QVERIFY2(herd, qPrintable(herd.error()));
        QCOMPARE(slicesText(herdSlices(*herd)),
                 u"Самки=2;Самцы=1;Без пола=1;Молодняк (самцы)=5;Молодняк (самки)=3;"
                 "Молодняк (неопр.)=3;Подсосные=%1"_s.arg(herd->nursing));
        // The adults and the young passed here must give the same line that herdCountText builds
        // for the status bar.
        QCOMPARE(herdCountLine(herd->herdTotal() - herd->young, herd->young),
                 *farm.dm().herdCountText());
        QCOMPARE(herd->nursing, qint64(*farm.dm().nursingKitsTotal()));
        QVERIFY(herd->nursing > 0);
    }

    void slices_data()
    {
        QTest::addColumn<HerdToday>("herd");
        QTest::addColumn<QString>("slices");
        QTest::newRow("no herd") << HerdToday{} << QString();
        // When young stock is not split, either because none is marked or because it is marked one
        // way only, it shows as a single Молодняк slice. Slices with a value of 0 are left out.
        QTest::newRow("young all unmarked")
            << HerdToday{.does = 1, .young = 7} << u"Самки=1;Молодняк=7"_s;
        QTest::newRow("young marked one way only")
            << HerdToday{.bucks = 2, .young = 7, .youngBucks = 4} << u"Самцы=2;Молодняк=7"_s;
        // When the marked young add up to the whole 4 + 3 = 7, no unmarked slice is shown.
        QTest::newRow("young all marked: no rest")
            << HerdToday{.young = 7, .youngBucks = 4, .youngDoes = 3}
            << u"Молодняк (самцы)=4;Молодняк (самки)=3"_s;
        QTest::newRow("kits only") << HerdToday{.nursing = 8} << u"Подсосные=8"_s;
        QTest::newRow("adults without sex") << HerdToday{.noSex = 3} << u"Без пола=3"_s;
    }
    void slices()
    {
        QFETCH(HerdToday, herd);
        QFETCH(QString, slices);
        QCOMPARE(slicesText(herdSlices(herd)), slices);
    }

    void percents_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        // Percents use a decimal comma, are rounded to two decimals and drop trailing zeros. A
        // total of 0 gives 0% instead of dividing.
        QTest::newRow("third") << qint64(1) << qint64(3) << u"33,33%"_s;
        QTest::newRow("two thirds") << qint64(2) << qint64(3) << u"66,67%"_s;
        QTest::newRow("half") << qint64(1) << qint64(2) << u"50%"_s;
        QTest::newRow("one decimal") << qint64(1) << qint64(8) << u"12,5%"_s;
        QTest::newRow("zero total") << qint64(5) << qint64(0) << u"0%"_s;
        QTest::newRow("all") << qint64(9) << qint64(9) << u"100%"_s;
    }
    void percents()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(percentText(value, total), text);
    }

    void growthBesideTheFarmsAverage()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int breed = b.breed(u"Бабочка"_s);
        const QDate born = kToday.addDays(-100);
        const int slow = b.animal({.name = u"Аза"_s, .born = born, .breedId = breed});
        const int quick = b.animal({.name = u"Вега"_s, .born = born, .breedId = breed});
        const int buck = b.animal({.name = u"Буран"_s, .sex = 0, .born = born, .breedId = breed});
        const int other = b.animal({.name = u"Дина"_s, .born = born});
        // The 60-day weighing is entered before the 30-day one. The animal's series still comes
        // out in order of age.
        b.weighing(slow, born.addDays(60), 1500);
        b.weighing(slow, born.addDays(30), 600);
        b.weighing(quick, born.addDays(30), 800);
        b.weighing(quick, born.addDays(61), 1700);
        b.weighing(buck, born.addDays(30), 5000);
        b.weighing(other, born.addDays(30), 9000);

        const Result<Growth> growth = readAnimalGrowth(farm.dm(), slow);
        QVERIFY2(growth, qPrintable(growth.error()));
        QVERIFY(growth->problem.isEmpty());
        QCOMPARE(growth->animals.size(), 1);
        QCOMPARE(growth->animals.first().name, u"Аза"_s);
        QCOMPARE(growth->animals.first().ages, (QList<double>{30, 60}));
        QCOMPARE(growth->animals.first().grams, (QList<double>{600, 1500}));
        // Weeks 4 and 8 of the breed's does only.
        QCOMPARE(growth->average.ages, (QList<double>{30, 60.5}));
        QCOMPARE(growth->average.grams, (QList<double>{700, 1600}));
        QCOMPARE(growth->average.name, u"Среднее по ферме (Бабочка, самки)"_s);

        // A young-stock group: the animals it gave passports to.
        const int litter = b.mating(slow, buck, kToday.addDays(-200), kToday.addDays(-169), 6);
        const int group = b.youngGroup(litter, slow, kToday.addDays(-130), 6);
        // Each insert links one passport animal to the group through a KOL -1 row with ID_PASP.
        // Вега is linked first, yet Аза is expected in the first row.
        for (const int animal : {quick, slow})
            farm.exec(u"insert into molodye (ID, DT, ID_OPER, KOL, OWN, FLAG, ID_PASP) "
                      "values (gen_id(GEN_DICT_ID, 1), ?, ?, -1, ?, 2, ?)"_s,
                      {kToday.addDays(-100), litter, group, animal});
        const Result<Growth> fromGroup = readGroupGrowth(farm.dm(), group);
        QVERIFY2(fromGroup, qPrintable(fromGroup.error()));
        QCOMPARE(fromGroup->animals.size(), 2);
        QCOMPARE(fromGroup->animals.at(0).name, u"Аза"_s);
        QCOMPARE(fromGroup->animals.at(1).grams, (QList<double>{800, 1700}));
    }

    void growthSaysWhyItCannotDraw()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int unborn = b.animal({.name = u"Аза"_s, .born = QDate()});
        b.weighing(unborn, kToday, 900);
        const int unweighed = b.animal({.name = u"Вега"_s});
        // Without a birth date the ages of the weighings are unknown, so growth returns a problem
        // text instead of a series.
        QCOMPARE(readAnimalGrowth(farm.dm(), unborn)->problem,
                 u"У животного не указана дата рождения: возраст при взвешиваниях неизвестен."_s);
        QCOMPARE(readAnimalGrowth(farm.dm(), unweighed)->problem, u"Животное ещё не взвешивали."_s);
    }
};

QTEST_GUILESS_MAIN(TestHerdGraphs)
#include "test_herd_graphs.moc"
