// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QDate>
#include <QList>
#include <QString>

namespace hutch {

class DataModule;

/** One move of an animal's history: when, and into which cage. */
struct TransferRow
{
    int id = 0;
    QDate date;
    QString cage;
    /** The cage type; empty when the cage has none. */
    QString cageType;
    /** The animal's own move; a move of the group it came from is the group's and stays as is. */
    bool own = true;
};

/**
 * The cages an adult has lived in, its own moves together with the moves of
 * the young group it came from until it left the group, newest first (its
 * siblings' moves are not its own); moves to a cage that does not exist
 * (cage 0, NULL) are not listed.  Only the dates of its own moves may be
 * corrected.
 */
class TransferHistory
{
public:
    explicit TransferHistory(DataModule &dm) : m_dm(dm) {}

    /** Reads the history of a passport; the rows read are the reference for save(). */
    Status load(int passportId);

    const QList<TransferRow> &rows() const { return m_rows; }
    void setDate(int row, const QDate &date);
    /** True when some date differs from the one read. */
    bool isChanged() const;

    /** Writes every changed date in one transaction; nothing on failure. */
    Status save();

    /** The heading of the history: the name, with " (" ear code ")" when there is one. */
    static QString heading(const QString &name, const QString &code);

private:
    DataModule &m_dm;
    int m_passportId = 0;
    QList<TransferRow> m_rows;
    QList<QDate> m_readDates;
};

} // namespace hutch
