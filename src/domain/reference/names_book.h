// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QString>

#include <optional>

namespace hutch {

class DataModule;

/** A base name as issued to an animal: "<name>-<running number>". */
struct IssuedName
{
    QString name;
    int id = 0;
    int runningNumber = 0;
};

/**
 * The base names (table IMENA) and their rules.  Every change is written
 * and committed at once.  Names are compared without regard to letter
 * case; a name is stored exactly as typed.
 */
class NamesBook
{
public:
    /** Sex codes of a base name; the index in the sex box. */
    enum Sex
    {
        Buck = 0,
        Doe = 1,
        Any = 2
    };

    /** What a correction did. */
    enum class Change
    {
        Nothing,
        Updated
    };

    explicit NamesBook(DataModule &dm) : m_dm(dm) {}

    /**
     * The list ordered by name, with the column STRPOL; with a sex only the
     * names of exactly that sex code (names for any sex only for code 2).
     */
    Result<RowSet> list(std::optional<int> sex = std::nullopt) const;

    /** Adds a base name with running number 1; the new id. */
    Result<int> add(const QString &name, int sex);
    /** Corrects a name and its sex; nothing when neither changed. */
    Result<Change> change(int id, const QString &oldName, int oldSex, const QString &name, int sex);
    Status remove(int id);

    /** The name a picked row issues: IMYA + "-" + TEK_IND. */
    static IssuedName issue(const RowSet &rows, int row);

private:
    Status checkNew(const QString &name) const;

    DataModule &m_dm;
};

} // namespace hutch
