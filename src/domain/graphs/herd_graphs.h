// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace hutch {

class DataModule;

/** What the herd is made of today. */
struct HerdToday
{
    qint64 does = 0;
    qint64 bucks = 0;
    /** Adults whose sex is not set. */
    qint64 noSex = 0;
    /** All young stock, as the status bar counts it. */
    qint64 young = 0;
    /** Young stock in groups marked as bucks, and as does. */
    qint64 youngBucks = 0;
    qint64 youngDoes = 0;
    /** Kits now with their does. */
    qint64 nursing = 0;

    /** Adults and young stock: the main window's status-bar count. */
    qint64 herdTotal() const { return does + bucks + noSex + young; }
};

/** The herd today in one read. */
Result<HerdToday> readHerdToday(const DataModule &dm);

/** One slice of the herd pie. */
struct PieSlice
{
    QString label;
    qint64 value = 0;
};

/**
 * The pie's slices in their order, each only when above 0: "Самки",
 * "Самцы", "Без пола", the young stock (split by sex when some groups are
 * marked both ways, the unmarked rest as "Молодняк (неопр.)"), "Подсосные".
 * Empty when there is no herd at all.
 */
QList<PieSlice> herdSlices(const HerdToday &herd);

/** "35,29%": the share with at most two decimals, the Russian way; "0%" for a zero total. */
QString percentText(qint64 value, qint64 total);

/** The herd over time: one entry per day on which the herd changed, in date order. */
struct HerdOverTime
{
    QList<QDate> dates;
    /** Running totals on each date: all animals, does, bucks. */
    QList<qint64> all;
    QList<qint64> does;
    QList<qint64> bucks;
    /** Animals left out: neither a birth date nor an arrival date is known. */
    qint64 undated = 0;
};

/**
 * The herd size after each day on which it changed, from the passports in
 * one grouped read: an animal counts from its arrival date when it came
 * from outside (its birth date when that arrival is missing or has no
 * date), from its birth date otherwise, and stops on its write-off date.
 */
Result<HerdOverTime> readHerdOverTime(const DataModule &dm);

/** The note under the graph for animals without a date; empty when there are none. */
QString undatedNote(qint64 undated);

/** A line of weights over age: ages in days, weights in grams. */
struct GrowthLine
{
    QString name;
    QList<double> ages;
    QList<double> grams;
};

/** Growth curves of an animal or of a young-stock group, with the farm's average beside them. */
struct Growth
{
    /** One line per animal, in the order of their names. */
    QList<GrowthLine> animals;
    /** The farm's average weight by week of age for the same breed and sex. */
    GrowthLine average;
    /** Why nothing can be drawn, for the user; empty when there is something. */
    QString problem;
};

/** The weighings of an animal over its age, and the farm's average curve. */
Result<Growth> readAnimalGrowth(const DataModule &dm, int passportId);

/**
 * The weighings of the animals that came from a young-stock group (those
 * given a passport), and the farm's average curve of the group's breed
 * and sex.  `groupId` is the group's key (its opening row).
 */
Result<Growth> readGroupGrowth(const DataModule &dm, int groupId);

} // namespace hutch
