// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "test_farm.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace hutch::test {

/** An adult animal to put into a test farm; unset fields stay NULL. */
struct AnimalSpec
{
    QString name;
    int sex = 1; ///< 0 buck, 1 doe
    QDate born = QDate::currentDate().addDays(-300);
    std::optional<int> breedId;
    std::optional<int> statusId;
    std::optional<int> cageId;
    std::optional<int> motherId;
    std::optional<int> fatherId;
    std::optional<int> flag;
    QString code;
    QString notes;
    /** Written off on this date (with reason) when set. */
    QDate writtenOff;
    std::optional<int> writeOffReason;
};

/**
 * Writes the rows of a test scenario straight into a TestFarm's database,
 * the way the program's own windows leave them, so a test can build just
 * the farm it needs in a few lines.  Every call fails the test on a
 * database error.
 */
class FarmBuilder
{
public:
    explicit FarmBuilder(TestFarm &farm) : m_farm(farm) {}

    int breed(const QString &name);
    int status(const QString &name, int sex);
    int cageType(const QString &name);
    int cage(const QString &number, std::optional<int> typeId = std::nullopt);
    int animal(const AnimalSpec &spec);
    /** A mating; with a result date it is a kindling of `born` kits (0: barren). */
    int mating(int doeId, int buckId, const QDate &date, const QDate &resultDate = {}, int born = 0,
               int dead = 0);
    /** A weaned group of `count` kits of a litter: its opening row (FLAG 1), OWN = its id. */
    int youngGroup(int matingId, int nurseId, const QDate &date, int count,
                   std::optional<int> cageId = std::nullopt);
    int vaccine(const QString &name, std::optional<int> days = std::nullopt);
    /** A vaccination of an adult (animalId) or of a young group (groupId, linked). */
    int vaccination(int vaccineId, const QDate &date, const QDate &next,
                    std::optional<int> animalId, std::optional<int> groupId = std::nullopt);
    int weighing(int animalId, const QDate &date, int grams);
    /** A work-plan row; `done` marks it done. */
    int work(int workType, const QDate &date, int addressId, const QString &note = {},
             bool done = false);
    int move(const QDate &date, std::optional<int> cageId, std::optional<int> animalId,
             std::optional<int> groupId = std::nullopt);
    /** An arrival (bought-in animals) from an origin of table ZONY. */
    int arrival(const QDate &date, int originId, const QString &document = {});
    /** The first origin of the reference book, by id. */
    int anyOrigin();
    /** Kits of one litter fostered to another doe's litter (PODKID). */
    int fostering(int fromLitterId, int toLitterId, int count, const QDate &date);
    /** A work-plan row of a mating (F 0, ID_OPER the mating); no work type when `workType` is 0. */
    int matingWork(int workType, const QDate &date, int doeId, int matingId, bool done = false);
    /** A vaccination of a doe's suckling kits: VAKCINACII with ID_PASP the doe, ID_OPER her litter.
     */
    int kitVaccination(int vaccineId, const QDate &date, const QDate &next, int doeId,
                       int litterId);
    /** A next-vaccination reminder (work 321, F 1) of a vaccination for an animal or group address.
     */
    int reminder(int vaccinationId, const QDate &date, int addressId, const QString &note = {});
    /**
     * Makes every later insert or update of the table fail inside the
     * database (a trigger raising an exception with a Russian message), to
     * show that a compound write leaves nothing behind.  `table` is a plain
     * table name.
     */
    void failWrites(const QString &table);

private:
    int nextDictId();
    static QVariant opt(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); }

    TestFarm &m_farm;
};

} // namespace hutch::test
