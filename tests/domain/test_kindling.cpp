// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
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

/** A doe mated on `matingDay` through the program, so her kindling-due reminder exists. */
struct Mated
{
    int doe = 0;
    int mating = 0;
    QDate day;
};

// Mates through saveMating so the program itself plans the kindling reminder; a helper that
// returns a value cannot use QVERIFY, so a failure stops the whole run with qFatal.
Mated mate(TestFarm &farm, const QDate &matingDay = QDate(2026, 3, 1))
{
    FarmBuilder b(farm);
    Mated m;
    m.day = matingDay;
    m.doe = b.animal({.name = u"Мама"_s});
    const int buck = b.animal({.name = u"Папа"_s, .sex = 0});
    const Result<int> id = saveMating(farm.dm(), {m.doe, buck, matingDay});
    if (!id)
        qFatal("%s", qPrintable(id.error()));
    m.mating = *id;
    return m;
}

/** The mating's reminders as "work type or note@date[ done]", by date. */
QStringList reminders(TestFarm &farm, int mating)
{
    const Result<RowSet> rows =
        farm.dm().select(u"select ID_WORK, NOTE, DT, DONE from JOURNAL where ID_OPER = ? and F = 0 "
                         "order by DT, ID"_s,
                         {mating});
    QStringList out;
    for (int i = 0; i < rows->size(); ++i) {
        const QVariant work = rows->value(i, u"ID_WORK"_s);
        // A row shows as its work type number, or as its note when it has none, then "@", the ISO
        // date and " done" when DONE is 1, for example "319@" followed by the mating day plus 30.
        out.append((work.isNull() ? rows->value(i, u"NOTE"_s).toString() : work.toString()) +
                   u"@"_s + rows->value(i, u"DT"_s).toDate().toString(Qt::ISODate) +
                   (rows->value(i, u"DONE"_s).toInt() == 1 ? u" done"_s : QString()));
    }
    return out;
}

QString day(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

} // namespace

class TestKindling : public QObject
{
    Q_OBJECT

private slots:
    // The rows sit on the boundaries: kindling on day 23 passes and day 22 is refused; dead plus
    // lost may reach born (5 + 3 = 8) but not pass it (5 + 4 = 9 > 8); a barren result on the
    // mating day is refused and a day later it passes.
    void rules_data()
    {
        QTest::addColumn<bool>("barren");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("born");
        QTest::addColumn<int>("dead");
        QTest::addColumn<int>("lost");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("kindling on day 23") << false << 23 << 6 << 0 << 0 << QString();
        QTest::newRow("kindling on day 22") << false << 22 << 6 << 0 << 0 << kKindlingTooEarlyText;
        QTest::newRow("kindling long after") << false << 90 << 6 << 0 << 0 << QString();
        QTest::newRow("no kits") << false << 30 << 0 << 0 << 0 << kNoKitsText;
        QTest::newRow("all lost") << false << 30 << 8 << 5 << 3 << QString();
        QTest::newRow("more lost than born") << false << 30 << 8 << 5 << 4 << kTooManyLossesText;
        QTest::newRow("barren on the mating day")
            << true << 0 << 0 << 0 << 0 << kBarrenTooEarlyText;
        QTest::newRow("barren a day later") << true << 1 << 0 << 0 << 0 << QString();
    }

    void rules()
    {
        QFETCH(bool, barren);
        QFETCH(int, days);
        QFETCH(int, born);
        QFETCH(int, dead);
        QFETCH(int, lost);
        QFETCH(QString, refusal);
        TestFarm farm;
        const Mated m = mate(farm);
        const QDate date = m.day.addDays(days);
        const Status saved = barren ? saveBarren(farm.dm(), m.mating, date)
                                    : saveKindling(farm.dm(), {m.mating, date, born, dead, lost});
        // A save that is accepted must give an empty error, and a refused one exactly the given
        // text.
        QCOMPARE(saved.error(), refusal);
        const Result<MatingOutcome> outcome = readMatingOutcome(farm.dm(), m.mating);
        QVERIFY(outcome);
        // A refused save must leave the mating without a result date.
        QCOMPARE(outcome->resultDate, refusal.isEmpty() ? date : QDate());
        if (refusal.isEmpty() && !barren) {
            QCOMPARE(outcome->born, born);
            QCOMPARE(outcome->dead, dead);
            QCOMPARE(outcome->lost, lost);
        }
    }

    void kindlingPlansTheNextWorks()
    {
        TestFarm farm;
        const Mated m = mate(farm);
        const QDate date = m.day.addDays(31);
        // Before the kindling only the reminder planned at mating, 30 days on, exists; after a
        // kindling on day 31 it is gone, and two works follow at 27 and 40 days past the kindling.
        QCOMPARE(reminders(farm, m.mating), QStringList{u"319@"_s + day(m.day.addDays(30))});
        QVERIFY(saveKindling(farm.dm(), {m.mating, date, 7, 1, 0}));
        QCOMPARE(reminders(farm, m.mating),
                 (QStringList{u"Следующая вязка@"_s + day(date.addDays(27)),
                              u"330@"_s + day(date.addDays(40))}));
    }

    void reminderSwitchesOff()
    {
        TestFarm farm;
        const Mated m = mate(farm);
        // With both options off, a kindling leaves the mating with no reminders at all, not even
        // its earlier one.
        farm.dm().options().remSluchAfterOkrol = false;
        farm.dm().options().remAgePodsosInJunior = false;
        QVERIFY(saveKindling(farm.dm(), {m.mating, m.day.addDays(30), 5, 0, 0}));
        QVERIFY(reminders(farm, m.mating).isEmpty());
    }

    void barrenClosesTheKindlingReminder()
    {
        TestFarm farm;
        const Mated m = mate(farm);
        // DEAD and PROP are set first so the test can check that a barren result leaves them as
        // they were; they read back as dead 2 and lost 1.
        farm.exec(u"update OPER set DEAD = 2, PROP = 1 where ID = ?"_s, {m.mating});
        QVERIFY(saveBarren(farm.dm(), m.mating, m.day.addDays(35)));
        QCOMPARE(reminders(farm, m.mating),
                 QStringList{u"319@"_s + day(m.day.addDays(30)) + u" done"_s});
        const Result<MatingOutcome> outcome = readMatingOutcome(farm.dm(), m.mating);
        QVERIFY(outcome->isBarren());
        // Dead and lost are left as they were.
        QCOMPARE(outcome->dead, 2);
        QCOMPARE(outcome->lost, 1);
    }

    /** From the passport: a barren result over a kindling plans no weaning of kits never born. */
    void barrenOverAKindling()
    {
        TestFarm farm;
        const Mated m = mate(farm);
        QVERIFY(saveKindling(farm.dm(), {m.mating, m.day.addDays(30), 6, 0, 0}));
        QVERIFY(saveBarren(farm.dm(), m.mating, m.day.addDays(32)));
        // Recording barren over a kindling removes every reminder the mating had planned.
        QVERIFY(reminders(farm, m.mating).isEmpty());
        // A reminder the farmer typed for the doe is no business of the mating's.
        FarmBuilder(farm).work(worktype::kWeaningDue, m.day, m.doe);
        // The reminder typed by hand has no mating, so a second barren save must leave it: the doe
        // keeps exactly one journal row.
        QVERIFY(saveBarren(farm.dm(), m.mating, m.day.addDays(33)));
        QCOMPARE(farm.value(u"select count(*) from JOURNAL where ID_PASP = ?"_s, {m.doe}).toInt(),
                 1);
    }

    void kindlingOverABarrenResult()
    {
        TestFarm farm;
        const Mated m = mate(farm);
        QVERIFY(saveBarren(farm.dm(), m.mating, m.day.addDays(35)));
        QVERIFY(saveKindling(farm.dm(), {m.mating, m.day.addDays(31), 4, 0, 0}));
        // The later kindling replaces the barren result: its two follow-up works are planned and
        // the kindling-due reminder does not come back.
        QCOMPARE(reminders(farm, m.mating).size(), 2);
        QVERIFY(!reminders(farm, m.mating).join(u' ').contains(u"319"_s));
    }

    void failureSavesNothing()
    {
        TestFarm farm;
        const Mated m = mate(farm);
        // A check constraint makes writing a work of type 330 fail, so the save fails partway; the
        // mating must keep no result and its first reminder must stay as it was.
        farm.exec(u"alter table JOURNAL add constraint HB_TEST_NO_330 check (ID_WORK <> 330)"_s);
        const Status saved = saveKindling(farm.dm(), {m.mating, m.day.addDays(30), 6, 0, 0});
        QVERIFY(!saved);
        QVERIFY(!saved.error().isEmpty());
        QVERIFY(!readMatingOutcome(farm.dm(), m.mating)->resultDate.isValid());
        QCOMPARE(reminders(farm, m.mating), QStringList{u"319@"_s + day(m.day.addDays(30))});
    }

    /** The rules read the mating inside the transaction that writes the result. */
    void composedInOneTransaction()
    {
        TestFarm farm;
        const Mated m = mate(farm);
        WriteTransaction tx(farm.dm().writeConnection());
        // recordBarren has to see the kindling that recordKindling wrote before the commit, so the
        // final barren result and the empty reminder list show that both ran on one transaction.
        QVERIFY(recordKindling(tx, {m.mating, m.day.addDays(30), 6, 0, 0}, farm.dm().options()));
        QVERIFY(recordBarren(tx, m.mating, m.day.addDays(31)));
        QVERIFY(tx.commit());
        QVERIFY(readMatingOutcome(farm.dm(), m.mating)->isBarren());
        QVERIFY(reminders(farm, m.mating).isEmpty());
    }

    void readingTheMating()
    {
        TestFarm farm;
        const Mated m = mate(farm);
        const Result<NewestMating> newest = newestMating(farm.dm(), m.doe);
        QCOMPARE(newest->matingId, m.mating);
        QCOMPARE(newest->doeName, u"Мама"_s);
        // The test relies on no mating with this ID existing, so both reading it and saving a
        // kindling for it must fail.
        QVERIFY(!readMatingOutcome(farm.dm(), m.mating + 100));
        QVERIFY(!saveKindling(farm.dm(), {m.mating + 100, m.day.addDays(30), 6, 0, 0}));
        // The expected kindling date is the mating day plus the given number of days.
        QCOMPARE(expectedKindling(m.day, 30), m.day.addDays(30));
    }
};

QTEST_GUILESS_MAIN(TestKindling)
#include "test_kindling.moc"
