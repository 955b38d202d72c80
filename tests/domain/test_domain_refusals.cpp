// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/date_rules.h"
#include "core/record_checks.h"
#include "farm/feed.h"
#include "farm_builder.h"
#include "herd/arrivals.h"
#include "herd/kindling.h"
#include "herd/mating.h"
#include "herd/passport.h"
#include "herd/write_off.h"
#include "test_farm.h"
#include "young/cages.h"
#include "young/fostering.h"
#include "young/weaning.h"
#include "young/weighing_vaccination.h"
#include "young/young_group_moves.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Computed once when the program starts, so the herd and every expected message share one "today".
const QDate kToday = QDate::currentDate();
const QDate kTomorrow = kToday.addDays(1);
// An id used where a cage or feed item must not exist; buildHerd creates far fewer records.
constexpr int kMissing = 999999;

/** A small herd with one of everything the refusals need. */
struct Herd
{
    int breed = 0;
    int cage = 0;
    int doe = 0;
    QDate doeBorn;
    int buck = 0;
    // Has an open mating from ten days ago with no kindling yet.
    int waitingDoe = 0;
    // Written off five days ago with reason 1.
    int goneDoe = 0;
    int nursingDoe = 0;
    // Eight kits kindled 50 days ago by nursingDoe.
    int litter = 0;
    // Six kits kindled three days ago, the target of the fostering case.
    int otherLitter = 0;
    int kit = 0;
    // Weaned from `litter` a day ago into the shared cage.
    int group = 0;
    int vaccine = 0;
};

Herd buildHerd(TestFarm &farm)
{
    FarmBuilder b(farm);
    Herd h;
    h.breed = b.breed(u"Тестовая"_s);
    h.cage = b.cage(u"1"_s);
    // Every before-birth case dates its record one or three days before this, and
    // beforeBirthMessage is given the same day.
    h.doeBorn = kToday.addDays(-300);
    h.doe = b.animal({.name = u"Ночка"_s, .born = h.doeBorn, .breedId = h.breed, .cageId = h.cage});
    h.buck = b.animal({.name = u"Бакс"_s, .sex = 0, .breedId = h.breed, .cageId = h.cage});
    h.waitingDoe = b.animal({.name = u"Ждёт"_s, .breedId = h.breed, .cageId = h.cage});
    b.mating(h.waitingDoe, h.buck, kToday.addDays(-10));
    h.goneDoe = b.animal({.name = u"Ушла"_s, .breedId = h.breed, .cageId = h.cage,
                          .writtenOff = kToday.addDays(-5), .writeOffReason = 1});
    // Eight kits with their mother, old enough to wean.
    h.nursingDoe = b.animal({.name = u"Мать"_s, .breedId = h.breed, .cageId = h.cage});
    h.litter = b.mating(h.nursingDoe, h.buck, kToday.addDays(-80), kToday.addDays(-50), 8);
    // A second doe kindled lately, a nurse for fostering.
    const int nurse = b.animal({.name = u"Кормилица"_s, .breedId = h.breed, .cageId = h.cage});
    h.otherLitter = b.mating(nurse, h.buck, kToday.addDays(-33), kToday.addDays(-3), 6);
    h.kit = b.animal({.name = u"Малыш"_s, .born = kToday.addDays(-100), .breedId = h.breed,
                      .cageId = h.cage, .motherId = h.doe, .fatherId = h.buck});
    // Created with size 0; only the young-move case uses it.
    h.group = b.youngGroup(h.litter, h.nursingDoe, kToday.addDays(-1), 0, h.cage);
    h.vaccine = b.vaccine(u"ВГБК"_s);
    return h;
}

// A new doe passport that passes the checks; each case changes one or two fields to break a single
// rule.
PassportInput passportOf(const Herd &h)
{
    PassportInput in;
    in.name = u"Новый"_s;
    in.sex = 1;
    in.born = kToday.addDays(-60);
    in.breedId = h.breed;
    in.cageId = h.cage;
    in.issuesName = false;
    return in;
}

using Call = std::function<Status(TestFarm &, const Herd &)>;

/** Rows of every table a refused write could have touched. */
QString footprint(TestFarm &farm)
{
    // Counts rows in each of the ten tables a refused call could write to.
    QStringList counts;
    for (const QString &table : {u"PASPORTA"_s, u"OPER"_s, u"MOLODYE"_s, u"PODKID"_s, u"VESA"_s,
                                 u"VAKCINACII"_s, u"JOURNAL"_s, u"TRANS_HISTORY"_s, u"PRIVOZ"_s,
                                 u"UCHET_KORMOV"_s})
        counts << farm.value(u"select count(*) from "_s + table).toString();
    // Adds, per passport, id, sex (2 when null), write-off date and cage, so a refused edit of an
    // existing passport shows as well as an insert.
    counts << farm.value(u"select list(ID || ':' || coalesce(POL, 2) || ':' || "
                         "coalesce(DT_SPIS, '') || ':' || coalesce(ID_KLETKI, 0)) from PASPORTA"_s)
                  .toString();
    return counts.join(u' ');
}

} // namespace

// Lets Call be stored in a QTest data column.
Q_DECLARE_METATYPE(Call)

class TestDomainRefusals : public QObject
{
    Q_OBJECT

private slots:
    void directCallsAreHeldToTheWindowsRules_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("refusal");

        // Turns a Result into a Status, empty on success, so calls that return Result and calls
        // that return Status are compared alike.
        const auto status = [](auto result) { return result.ok() ? Status() : result.status(); };

        QTest::newRow("second open mating of a doe")
            << Call([=](TestFarm &f, const Herd &h) {
                   // waitingDoe already has an open mating, so a second one is refused.
                   return status(saveMating(f.dm(), {h.waitingDoe, h.buck, kToday}));
               })
            << kDoeAwaitsKindlingText;
        QTest::newRow("mating of a written-off doe")
            << Call([=](TestFarm &f, const Herd &h) {
                   return status(saveMating(f.dm(), {h.goneDoe, h.buck, kToday}));
               })
            << kNoSuchDoeText;
        QTest::newRow("mating with a doe as sire")
            << Call([=](TestFarm &f, const Herd &h) {
                   // The sire slot holds a doe, so the buck check fails.
                   return status(saveMating(f.dm(), {h.doe, h.waitingDoe, kToday}));
               })
            << kNoSuchBuckText;
        QTest::newRow("mating before the doe was born")
            << Call([=](TestFarm &f, const Herd &h) {
                   return status(saveMating(f.dm(), {h.doe, h.buck, h.doeBorn.addDays(-1)}));
               })
            << beforeBirthMessage(kToday.addDays(-300));
        QTest::newRow("kindling dated tomorrow")
            << Call([=](TestFarm &f, const Herd &h) {
                   // Finds the waiting doe's open mating, which buildHerd made ten days back.
                   const int mating = f.value(u"select ID from OPER where ID_M = ?"_s,
                                              {h.waitingDoe}).toInt();
                   return saveKindling(f.dm(), {mating, kTomorrow, 5, 0, 0});
               })
            << kFutureDateMessage;
        QTest::newRow("barren result dated tomorrow")
            << Call([=](TestFarm &f, const Herd &h) {
                   const int mating = f.value(u"select ID from OPER where ID_M = ?"_s,
                                              {h.waitingDoe}).toInt();
                   return saveBarren(f.dm(), mating, kTomorrow);
               })
            << kFutureDateMessage;
        QTest::newRow("10 kits weaned of 8")
            << Call([=](TestFarm &f, const Herd &h) {
                   // Asks to wean 10 kits from a litter of 8; the message quotes the 8.
                   return status(saveWeaning(f.dm(), h.nursingDoe, kToday, {{h.litter, 10, h.cage}}));
               })
            << u"Кроликов для пересадки не может быть больше указанного количества (8)"_s;
        QTest::newRow("weaning into a cage that does not exist")
            << Call([=](TestFarm &f, const Herd &h) {
                   return status(saveWeaning(f.dm(), h.nursingDoe, kToday, {{h.litter, 3, kMissing}}));
               })
            << kNoSuchCageMessage;
        QTest::newRow("weaning dated tomorrow")
            << Call([=](TestFarm &f, const Herd &h) {
                   return status(saveWeaning(f.dm(), h.nursingDoe, kTomorrow, {{h.litter, 3, h.cage}}));
               })
            << kFutureDateMessage;
        QTest::newRow("fostering dated tomorrow")
            << Call([=](TestFarm &f, const Herd &h) {
                   // Fosters one kit from the nursing doe to the recent litter.
                   return saveFostering(f.dm(), h.nursingDoe, h.otherLitter, 1, kTomorrow);
               })
            << kFutureDateMessage;
        QTest::newRow("feed item that does not exist")
            << Call([=](TestFarm &f, const Herd &) {
                   return status(addFeedMovement(
                       f.dm(), {kToday, kMissing, 5, feedop::kPurchase, 100}));
               })
            << kNoSuchFeedMessage;
        QTest::newRow("animal as its own father")
            << Call([=](TestFarm &f, const Herd &h) {
                   PassportInput in = passportOf(h);
                   // An existing buck whose father is set to himself.
                   in.id = h.buck;
                   in.sex = 0;
                   in.fatherId = h.buck;
                   return status(savePassport(f.dm(), in));
               })
            << kOwnParentText;
        QTest::newRow("mother born after her kit")
            << Call([=](TestFarm &f, const Herd &h) {
                   PassportInput in = passportOf(h);
                   // The new animal is born a day before its mother.
                   in.born = h.doeBorn.addDays(-1);
                   in.motherId = h.doe;
                   return status(savePassport(f.dm(), in));
               })
            << kMotherYoungerText;
        QTest::newRow("a doe as father")
            << Call([=](TestFarm &f, const Herd &h) {
                   PassportInput in = passportOf(h);
                   // A doe is given as father; this check has its own text.
                   in.fatherId = h.doe;
                   return status(savePassport(f.dm(), in));
               })
            << u"Отец не найден в стаде: выберите отца из списка."_s;
        QTest::newRow("passport in a cage that does not exist")
            << Call([=](TestFarm &f, const Herd &h) {
                   PassportInput in = passportOf(h);
                   in.cageId = kMissing;
                   return status(savePassport(f.dm(), in));
               })
            << kNoSuchCageMessage;
        QTest::newRow("born tomorrow")
            << Call([=](TestFarm &f, const Herd &h) {
                   PassportInput in = passportOf(h);
                   in.born = kTomorrow;
                   return status(savePassport(f.dm(), in));
               })
            << kFutureDateMessage;
        QTest::newRow("sex change of a mother")
            << Call([=](TestFarm &f, const Herd &h) {
                   PassportInput in = passportOf(h);
                   // The doe is the mother of `kit`, so her sex can no longer change.
                   in.id = h.doe;
                   in.name = u"Ночка"_s;
                   in.sex = 0;
                   in.born = h.doeBorn;
                   return status(savePassport(f.dm(), in));
               })
            << kSexLockedParent;
        QTest::newRow("sex change of a buck with matings")
            << Call([=](TestFarm &f, const Herd &h) {
                   // The buck has matings, so changing him to a doe is refused with a different
                   // text.
                   PassportInput in = passportOf(h);
                   in.id = h.buck;
                   in.name = u"Бакс"_s;
                   in.sex = 1;
                   return status(savePassport(f.dm(), in));
               })
            << kSexLocked;
        QTest::newRow("weighing before birth")
            << Call([=](TestFarm &f, const Herd &h) {
                   return status(addWeighing(f.dm(), h.doe, h.doeBorn.addDays(-1), 500));
               })
            << beforeBirthMessage(kToday.addDays(-300));
        QTest::newRow("weighing dated tomorrow")
            << Call([=](TestFarm &f, const Herd &h) {
                   return status(addWeighing(f.dm(), h.doe, kTomorrow, 500));
               })
            << kFutureDateMessage;
        QTest::newRow("vaccination before birth")
            << Call([=](TestFarm &f, const Herd &h) {
                   return status(addVaccination(
                       f.dm(), {.animalId = h.doe, .vaccineId = h.vaccine,
                                .date = h.doeBorn.addDays(-3)},
                       false));
               })
            << beforeBirthMessage(kToday.addDays(-300));
        QTest::newRow("write-off dated tomorrow")
            << Call([=](TestFarm &f, const Herd &h) {
                   // Write-off of the doe dated tomorrow with reason 1.
                   return writeOff(f.dm(), {kTomorrow, 1, {h.doe}, {}});
               })
            << kFutureDateMessage;
        QTest::newRow("write-off before birth")
            << Call([=](TestFarm &f, const Herd &h) {
                   return writeOff(f.dm(), {h.doeBorn.addDays(-1), 1, {h.doe}, {}});
               })
            << beforeBirthMessage(kToday.addDays(-300));
        QTest::newRow("arrival dated tomorrow")
            << Call([=](TestFarm &f, const Herd &) {
                   // An arrival with no animals, so only its date is at fault.
                   return status(addArrival(f.dm(), {kTomorrow, FarmBuilder(f).anyOrigin(), {}}));
               })
            << kFutureDateMessage;
        QTest::newRow("animals moved to a cage that does not exist")
            << Call([=](TestFarm &f, const Herd &h) {
                   return moveAnimalsToCage(f.dm(), {h.doe}, kMissing, kToday);
               })
            << kNoSuchCageMessage;
        QTest::newRow("young moved to a cage that does not exist")
            << Call([=](TestFarm &f, const Herd &h) {
                   return saveGroupMove(f.dm(), h.group, kMissing);
               })
            << kNoSuchCageMessage;
    }

    void directCallsAreHeldToTheWindowsRules()
    {
        QFETCH(Call, call);
        QFETCH(QString, refusal);
        TestFarm farm;
        const Herd herd = buildHerd(farm);
        // Taken after buildHerd, so only what the call writes can change it.
        const QString before = footprint(farm);
        const Status refused = call(farm, herd);
        // The refusal text must match exactly.
        QCOMPARE(refused.error(), refusal);
        // An unchanged footprint shows nothing was written before the refusal.
        QCOMPARE(footprint(farm), before);
    }

    void theWindowsRulesStillLetTheRightCallsThrough()
    {
        // Each call sits at the edge of a rule tested above and must pass.
        TestFarm farm;
        const Herd h = buildHerd(farm);
        QVERIFY(saveMating(farm.dm(), {h.doe, h.buck, kToday}).ok());
        QVERIFY(saveMating(farm.dm(), {h.nursingDoe, 0, kToday}).ok()); // artificial insemination
        PassportInput in = passportOf(h);
        // Born on the very day of its mother's birth, which is not counted as before it.
        in.born = h.doeBorn;
        in.motherId = h.doe;
        in.fatherId = h.buck;
        QVERIFY(savePassport(farm.dm(), in).ok());
        // Weighing on the birth day itself is accepted.
        QVERIFY(addWeighing(farm.dm(), h.doe, h.doeBorn, 500).ok());
        // The kit has no matings or litters and is written off today, so the write-off goes
        // through.
        QVERIFY(writeOff(farm.dm(), {kToday, 1, {h.kit}, {}}).ok());
    }
};


// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestDomainRefusals)
#include "test_domain_refusals.moc"
