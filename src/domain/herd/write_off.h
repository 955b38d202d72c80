// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"
#include "reference/write_off_reasons.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

inline const QString kNobodyToWriteOff = QStringLiteral("Выберите кроликов для списания!");

/**
 * The candidates for a write-off (the fields of readHerdCandidates()): every
 * adult without kits with her, and every young-stock group; `youngOnly`
 * lists the groups alone.
 */
Result<RowSet> readWriteOffCandidates(const DataModule &dm, bool youngOnly = false);

/** Animals and whole young-stock groups leaving the herd on one date for one reason. */
struct WriteOff
{
    QDate date;
    std::optional<int> reasonId;
    /** Passports, in list order. */
    QList<int> animals;
    /** Young-stock groups (opening row ids), in list order. */
    QList<int> groups;
};

/**
 * Writes off the animals (their passports get the date and reason) and the
 * groups (each gets a closing row of minus its size as it stands now), and
 * marks the work-plan rows of each done.  Refused, with nothing written,
 * when an animal has left the herd or has kits with her by now, or a group
 * has no animals left.
 */
Status writeOff(WriteTransaction &tx, const WriteOff &writeOff);
Status writeOff(DataModule &dm, const WriteOff &writeOff);

} // namespace hutch
