// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "database/row_set.h"
#include "result.h"

#include <QString>

namespace hutch {

class DataModule;

/** Which rows a candidate list holds. */
struct CandidateChoice
{
    /** The adults of the herd; false lists the young-stock groups only. */
    bool adults = true;
    /** Leaves out the does that have kits with them now. */
    bool withoutKits = false;
};

/** The name a young-stock group carries in the candidate lists. */
inline const QString kYoungStockName = QStringLiteral("Молодняк");

/**
 * One row per adult in the herd and per young-stock group with animals in
 * it, sorted by name, for the lists that act on animals and groups alike
 * (write-off, mass vaccination).  Fields: MLD (0 adult, 1 group), ID (the
 * passport, or the group's opening row), IMYA (name with ear code, or
 * "Молодняк"), PORODA, STATUS, STRPOL ("---" for a group), VOZRAST (the age
 * code as the database gives it), KLETKA (cage address), CNT (1, or the
 * group size), ID_OPER, ID_KLETKI, OWN (0 for an adult), CNTPODSOS (kits
 * with a doe now; 0 for bucks and groups).  Rows of the same name (the
 * groups) come newest first.
 *
 * Read straight from the tables, a few statements for the whole list.
 */
Result<RowSet> readHerdCandidates(const DataModule &dm, const CandidateChoice &choice = {});

/**
 * The age text of a candidate row: the age code shown as months, days and
 * total days; empty when the age could not be computed.
 */
QString candidateAgeText(const QVariant &ageCode);

/** Total days of an age code, for sorting by age; -1 when there is no age. */
int ageCodeDays(const QVariant &ageCode);

/**
 * SQL condition that holds while the young-stock group still has animals in
 * it; `openingRow` names the group's opening row (a MOLODYE alias).
 */
QString groupHasAnimalsSql(const QString &openingRow);

} // namespace hutch
