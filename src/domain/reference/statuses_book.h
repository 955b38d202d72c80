// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QString>

#include <optional>

namespace hutch {

class DataModule;

/**
 * The statuses of animals (table STATUSY), each for one sex, and their
 * rules.  Every change is written and committed at once.  Two statuses of
 * the same sex may not differ only in letter case.
 */
class StatusesBook
{
public:
    /** The columns a list may be sorted by. */
    enum class SortBy
    {
        Status,
        Sex
    };

    /** What a replacement did. */
    enum class Change
    {
        Nothing,
        Updated
    };

    explicit StatusesBook(DataModule &dm) : m_dm(dm) {}

    /** Columns ID, STATUS, POL, STRPOL; only one sex when given a code of 0 or more. */
    Result<RowSet> list(std::optional<int> sex = std::nullopt, SortBy sortBy = SortBy::Status,
                        bool descending = false) const;

    /** The new status's id. */
    Result<int> add(const QString &name, int sex);
    Result<Change> change(int id, const QString &oldName, int oldSex, const QString &name, int sex);
    /** "Удалять нельзя! Статус используется!" while any passport has the status. */
    Status checkDelete(int id) const;
    Status remove(int id);

    /** The question asked before a delete. */
    static QString deleteQuestion(const QString &name);

private:
    Status checkNew(const QString &name, int sex) const;

    DataModule &m_dm;
};

} // namespace hutch
