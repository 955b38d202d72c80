// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// A litter's whole road from the kindling to the herd, with every count checked
// after every step, and each compound write failing inside without a trace.
#include "core/young_stock.h"
#include "database/write_transaction.h"
#include "farm_builder.h"
#include "herd/transfer_history.h"
#include "young/distribution.h"
#include "young/fostering.h"
#include "young/weaning.h"
#include "young/young_group_moves.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

QDate daysAgo(int days)
{
    return QDate::currentDate().addDays(-days);
}

/** The farm a litter walks through. */
struct Road
{
    int mother = 0;
    int nurse = 0;
    int litter = 0;
    int nurseLitter = 0;
    int breed = 0;
    int cageA = 0;
    int cageB = 0;
    int cageC = 0;
    int cageHerd = 0;
    int reason = 0;
    int vaccination = 0;
    int motherReminder = 0;
    /** The groups the weanings open: the mother's own kits, the nurse's fostered kits. */
    int ownGroup = 0;
    int fosteredGroup = 0;
};

/** A mating and a kindling of 9 with 1 dead, a nurse with a litter, a vaccination of the sucklings.
 */
Road startRoad(TestFarm &farm)
{
    FarmBuilder b(farm);
    Road r;
    r.breed = b.breed(u"Бабочка"_s);
    const int buck = b.animal({.name = u"Гром"_s, .sex = 0, .breedId = r.breed});
    r.mother = b.animal({.name = u"Мать"_s, .breedId = r.breed});
    r.nurse = b.animal({.name = u"Кормилица"_s, .breedId = r.breed});
    r.litter = b.mating(r.mother, buck, daysAgo(76), daysAgo(45), 9, 1);
    r.nurseLitter = b.mating(r.nurse, buck, daysAgo(75), daysAgo(44), 5);
    r.cageA = b.cage(u"А1"_s, b.cageType(u"Откормочная"_s));
    r.cageB = b.cage(u"Б2"_s);
    r.cageC = b.cage(u"В3"_s);
    r.cageHerd = b.cage(u"Г4"_s);
    r.reason = farm.value(u"select first 1 ID from VID_SPISANIA"_s).toInt();
    r.vaccination =
        b.kitVaccination(b.vaccine(u"ВГБК"_s), daysAgo(42), daysAgo(-10), r.mother, r.litter);
    r.motherReminder = b.reminder(r.vaccination, daysAgo(-10), r.mother, u"ВГБК"_s);
    return r;
}

/** One step of the road, written inside the transaction it is given. */
using Step = std::function<Status(WriteTransaction &, Road &)>;

Status fosterThree(WriteTransaction &tr, Road &r)
{
    return fosterKits(tr, r.mother, r.nurseLitter, 3, daysAgo(40));
}

Status weanOwnFour(WriteTransaction &tr, Road &r)
{
    const Result<QList<int>> groups =
        weanKits(tr, r.mother, QDate::currentDate(), {{r.litter, 4, r.cageA}}, 40);
    if (groups && !groups->isEmpty())
        r.ownGroup = groups->first();
    return groups.status();
}

Status weanFostered(WriteTransaction &tr, Road &r)
{
    const Result<QList<int>> groups =
        weanKits(tr, r.nurse, QDate::currentDate(), {{r.litter, 3, r.cageB}}, 40);
    if (groups && !groups->isEmpty())
        r.fosteredGroup = groups->first();
    return groups.status();
}

Status moveOwnGroup(WriteTransaction &tr, Road &r)
{
    return moveGroup(tr, r.ownGroup, r.cageC, QDate::currentDate());
}

Status shiftVaccinationDate(WriteTransaction &tr, Road &r)
{
    GroupVaccinationDate v;
    v.id = r.vaccination;
    v.storedDate = daysAgo(42);
    v.date = daysAgo(41);
    v.next = daysAgo(-10);
    return changeVaccinationDates(tr, r.ownGroup, {v}).status();
}

Status distributeOwnGroup(WriteTransaction &tr, Road &r)
{
    DistributionRow keeper;
    keeper.breedId = r.breed;
    keeper.cageId = r.cageHerd;
    keeper.sex = 1;
    keeper.name = u"Дочь-1"_s;
    DistributionRow second = keeper;
    second.name = u"Дочь-2"_s;
    DistributionRow gone;
    gone.writeOff = true;
    return distributeGroup(tr, {.groupId = r.ownGroup,
                                .date = QDate::currentDate(),
                                .rows = {keeper, second, gone, DistributionRow()},
                                .writeOffReason = r.reason,
                                .remindNextVaccination = true})
        .status();
}

/** What the farmer sees of the litter after a step. */
struct Counts
{
    int withMother = 0;
    int withNurse = 0;
    /** Sizes in the young-stock list: the mother's own kits' group, the fostered kits' group. */
    int ownGroup = 0;
    int fosteredGroup = 0;
    /** Open next-vaccination reminders: the mother's, the own group's, the new animals'. */
    int motherReminders = 0;
    int groupReminders = 0;
    int animalReminders = 0;
    /** Cage-history rows of the own group (the animals made from it included). */
    int ownGroupMoves = 0;
    int passports = 0;

    bool operator==(const Counts &) const = default;
};

char *toString(const Counts &c)
{
    return qstrdup(qPrintable(u"mother %1, nurse %2, groups %3/%4, reminders %5/%6/%7, "
                              "moves %8, passports %9"_s.arg(c.withMother)
                                  .arg(c.withNurse)
                                  .arg(c.ownGroup)
                                  .arg(c.fosteredGroup)
                                  .arg(c.motherReminders)
                                  .arg(c.groupReminders)
                                  .arg(c.animalReminders)
                                  .arg(c.ownGroupMoves)
                                  .arg(c.passports)));
}

int groupSizeShown(TestFarm &farm, int group)
{
    return farm.value(u"select KOL from v_molodye where ID = ?"_s, {group}).toInt();
}

Counts countsOf(TestFarm &farm, const Road &r)
{
    Counts c;
    c.withMother = farm.dm().kitsLeft(r.mother).valueOr(-1);
    c.withNurse = farm.dm().kitsLeft(r.nurse).valueOr(-1);
    c.ownGroup = groupSizeShown(farm, r.ownGroup);
    c.fosteredGroup = groupSizeShown(farm, r.fosteredGroup);
    const auto open = [&farm](const QString &where, const QVariantList &params) {
        return farm
            .value(u"select count(*) from journal where F = 1 and DONE is null and "_s + where,
                   params)
            .toInt();
    };
    c.motherReminders = open(u"ID_PASP = ?"_s, {r.mother});
    c.groupReminders = open(u"ID_PASP = ?"_s, {qint64(r.ownGroup) + kGroupAddressBase});
    c.animalReminders = open(u"ID_PASP in (select ID from PASPORTA where ID_M = ?)"_s, {r.mother});
    c.ownGroupMoves =
        farm.value(u"select count(*) from TRANS_HISTORY where ID_MOLOD = ?"_s, {r.ownGroup})
            .toInt();
    c.passports = farm.value(u"select count(*) from PASPORTA where ID_M = ?"_s, {r.mother}).toInt();
    return c;
}

/** Every row of the tables a litter's road writes, in key order. */
QStringList tableContents(TestFarm &farm)
{
    QStringList lines;
    for (const QString &table :
         {u"OPER"_s, u"PODKID"_s, u"MOLODYE"_s, u"TBL_LINK"_s, u"VAKCINACII"_s, u"JOURNAL"_s,
          u"TRANS_HISTORY"_s, u"PASPORTA"_s, u"IMENA"_s}) {
        const Result<RowSet> rows =
            farm.dm().select(u"select * from "_s + table + u" order by ID"_s);
        if (!rows)
            qFatal("%s", qPrintable(rows.error()));
        for (int row = 0; row < rows->size(); ++row) {
            QStringList cells;
            for (const QVariant &v : rows->row(row))
                cells.append(v.toString());
            lines.append(table + u": "_s + cells.join(u'|'));
        }
    }
    return lines;
}

struct RoadStep
{
    QString name;
    Step step;
    Counts expected;
};

QList<RoadStep> roadSteps()
{
    return {
        {u"3 fostered to the nurse"_s, fosterThree, {5, 8, 0, 0, 1, 0, 0, 0, 0}},
        // One kit stays with the mother, so her reminder stays open; the group gets its own.
        {u"4 own kits weaned"_s, weanOwnFour, {1, 8, 4, 0, 1, 1, 0, 1, 0}},
        {u"the nurse weans the fostered kits"_s, weanFostered, {1, 5, 4, 3, 1, 1, 0, 1, 0}},
        {u"the group moves"_s, moveOwnGroup, {1, 5, 4, 3, 1, 1, 0, 2, 0}},
        {u"its vaccination date changes"_s, shiftVaccinationDate, {1, 5, 4, 3, 1, 1, 0, 2, 0}},
        {u"2 passports and 1 write-off"_s, distributeOwnGroup, {1, 5, 1, 3, 1, 1, 2, 4, 2}},
    };
}

} // namespace

class TestLitterRoad : public QObject
{
    Q_OBJECT

private slots:
    void wholeRoad_data()
    {
        QTest::addColumn<bool>("oneTransaction");
        QTest::newRow("a transaction per step") << false;
        // The sample farm writes every step inside one transaction of its own.
        QTest::newRow("all in one transaction") << true;
    }

    void wholeRoad()
    {
        QFETCH(bool, oneTransaction);
        TestFarm farm;
        Road r = startRoad(farm);
        QCOMPARE(countsOf(farm, r), (Counts{8, 5, 0, 0, 1, 0, 0, 0, 0}));

        std::unique_ptr<WriteTransaction> shared;
        if (oneTransaction)
            shared = std::make_unique<WriteTransaction>(farm.dm().writeConnection());
        for (const RoadStep &s : roadSteps()) {
            if (shared) {
                const Status done = s.step(*shared, r);
                QVERIFY2(done.ok(), qPrintable(s.name + u": "_s + done.error()));
                continue;
            }
            WriteTransaction tr(farm.dm().writeConnection());
            const Status done = s.step(tr, r);
            QVERIFY2(done.ok(), qPrintable(s.name + u": "_s + done.error()));
            QVERIFY(tr.commit().ok());
            QVERIFY2(
                countsOf(farm, r) == s.expected,
                qPrintable(s.name + u": "_s + QString::fromLatin1(toString(countsOf(farm, r)))));
        }
        if (shared)
            QVERIFY(shared->commit().ok());
        QCOMPARE(countsOf(farm, r), roadSteps().last().expected);

        // The moved date moved the group's reminder; the mother's stays where it was.
        QCOMPARE(farm.value(u"select DT from journal where ID_PASP = ?"_s,
                            {qint64(r.ownGroup) + kGroupAddressBase})
                     .toDate(),
                 daysAgo(-11));
        QCOMPARE(farm.value(u"select DT from journal where ID = ?"_s, {r.motherReminder}).toDate(),
                 daysAgo(-10));
        // A new animal carries its group's cage history: weaned into А1, moved to В3, then Г4.
        const int daughter =
            farm.value(u"select ID from PASPORTA where IMYA = ?"_s, {u"Дочь-1"_s}).toInt();
        TransferHistory history(farm.dm());
        QVERIFY(history.load(daughter).ok());
        QStringList cages;
        for (const TransferRow &row : history.rows())
            cages.append(row.cage);
        QVERIFY2(cages.contains(u"А1"_s) && cages.contains(u"В3"_s) && cages.contains(u"Г4"_s),
                 qPrintable(cages.join(u", "_s)));
        // The fostered kits' group was linked to the vaccination the nurse received with them.
        QCOMPARE(
            farm.value(u"select count(*) from tbl_link l join vakcinacii v on v.id = l.id_vakc "
                       "where l.id_molod = ? and v.id_pasp = ?"_s,
                       {r.fosteredGroup, r.nurse})
                .toInt(),
            1);
    }

    void failureInsideAWriteLeavesNothing_data()
    {
        QTest::addColumn<int>("stepCount");
        QTest::addColumn<QString>("table");
        // The step that fails, after the steps before it, and the table whose write fails
        // after the step's other statements have run.
        QTest::newRow("fostering") << 1 << u"VAKCINACII"_s;
        QTest::newRow("weaning") << 2 << u"TRANS_HISTORY"_s;
        QTest::newRow("weaning, reminder copy") << 2 << u"JOURNAL"_s;
        QTest::newRow("group move") << 4 << u"TRANS_HISTORY"_s;
        QTest::newRow("vaccination dates") << 5 << u"VAKCINACII"_s;
        QTest::newRow("distribution") << 6 << u"TRANS_HISTORY"_s;
        QTest::newRow("distribution, group row") << 6 << u"MOLODYE"_s;
    }

    void failureInsideAWriteLeavesNothing()
    {
        QFETCH(int, stepCount);
        QFETCH(QString, table);
        TestFarm farm;
        Road r = startRoad(farm);
        const QList<RoadStep> steps = roadSteps();
        for (int i = 0; i + 1 < stepCount; ++i) {
            WriteTransaction tr(farm.dm().writeConnection());
            QVERIFY(steps.at(i).step(tr, r).ok());
            QVERIFY(tr.commit().ok());
        }
        const QStringList before = tableContents(farm);
        FarmBuilder(farm).failWrites(table);

        const RoadStep &failing = steps.at(stepCount - 1);
        WriteTransaction tr(farm.dm().writeConnection());
        Status done = failing.step(tr, r);
        if (done.ok())
            done = tr.commit();
        QVERIFY2(!done.ok(), qPrintable(failing.name));
        QVERIFY2(done.error().contains(u"Сбой записи для проверки"_s), qPrintable(done.error()));
        tr.rollback();
        QCOMPARE(tableContents(farm), before);
    }
};

} // namespace hutch::test

QTEST_GUILESS_MAIN(hutch::test::TestLitterRoad)
#include "test_litter_road.moc"
