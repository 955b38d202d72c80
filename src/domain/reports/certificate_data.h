// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace hutch {

class DataModule;

/**
 * An animal's offspring as the certificate prints them: each a number, or
 * "---" when there is nothing to count (no matings; a count of 0 kindlings
 * or matings).
 */
struct OffspringCounts
{
    /** Kits born to the doe, or sired by the buck. */
    QString kits;
    /** Kindlings of a doe. */
    QString kindlings;
    /** Kits weaned from a doe's own litters. */
    QString weaned;
    /** Matings of a buck. */
    QString matings;
};

/** A parent or grandparent; `recorded` is false when it is not known or its passport is gone. */
struct Ancestor
{
    bool recorded = false;
    int id = 0;
    QString name;
    QString breed;
    QDate born;
    /** The age text; empty when the date of birth is not known. */
    QString age;
    /** Grams; nothing when never weighed. */
    std::optional<int> weight;
    /** The grades, in the order weight, build, fur density, fur colour; fewer when fewer were given. */
    std::optional<QStringList> grades;
    OffspringCounts counts;
};

/** Everything a breeding certificate prints about one animal. */
struct CertificateData
{
    int id = 0;
    /** 0 buck, 1 doe, 2 not stated. */
    int sex = 2;
    QString breed;
    /**
     * "ферма" for an animal born on the farm, the origin and the arrival's
     * date ("Зона (01.02.2025)") for one that came with an arrival; nothing
     * when that arrival is gone.
     */
    std::optional<QString> birthplace;
    QDate born;
    QString age;
    QString name;
    std::optional<int> weight;
    std::optional<QStringList> grades;
    OffspringCounts counts;
    Ancestor mother;
    Ancestor father;
    /** Mother's mother, mother's father, father's mother, father's father. */
    std::array<Ancestor, 4> grandparents;
    /** " dd.MM.yyyy - vaccine;" items, newest first. */
    QStringList vaccinations;
};

/**
 * Reads the animal and its ancestors afresh (what was saved a moment ago
 * is printed).  Written-off ancestors are included; an ancestor whose
 * passport is gone reads as not recorded.  Fails when the animal itself
 * has no passport in the herd.
 */
Result<CertificateData> readCertificateData(const DataModule &dm, int animalId);

/** The grades of a grading text: its comma-separated items, trimmed; nothing for NULL or empty. */
std::optional<QStringList> gradesOf(const QVariant &grading);

} // namespace hutch
