// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "database/row_set.h"
#include "herd_list.h"
#include "result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace hutch {

class DataModule;

/**
 * Compares two values of one column as the database orders them: NULL
 * before any value, texts by their WIN1251 bytes with trailing blanks
 * ignored (the database's own collation of its texts) but running numbers
 * by value ("Бакс-2" before "Бакс-10"), numbers and dates by value.  Negative, 0 or positive.
 */
int compareListValues(const QVariant &a, const QVariant &b);

/** Does the row pass the radio filter (herdfilter::kAll .. kLast) and the status filter? */
bool herdRowPasses(const RowSet &rows, int row, int filter, const QList<int> &statusIds);

/**
 * The rows of `rows` in the order of the sort keys, the animal's ID last,
 * exactly as "ORDER BY <keys>, ID" would give them.  Unknown fields are
 * skipped.
 */
QList<int> sortHerdRows(const RowSet &rows, QList<int> which, const QList<SortKey> &keys);

/**
 * The rows of the herd view (DataModule::herdView()) for these animals, in
 * the order of the ids; an id of an animal not in the herd gives no row.
 * Only the named columns are read, all of them when none are named; the
 * ids travel as bound parameters, a few hundred to a statement.
 */
Result<RowSet> readHerdRows(const DataModule &dm, const QList<int> &ids,
                            const QStringList &fields = {});

/**
 * The whole herd in memory, one row per animal as the herd view gives it
 * (DataModule::herdView()), sorted and filtered here instead of by the
 * database, and read again only where something changed.
 *
 * The store remembers the data module's write count at its last read: it
 * is stale once a write has been committed since.  reload() reads the
 * named animals alone and makes the store current again, so a window that
 * changed a few animals need not pay for the whole herd.
 */
class HerdStore
{
public:
    /**
     * Reads every animal of the herd with these columns of the herd view
     * (all of them when none are named), and with those the store itself
     * looks at; reload() reads the same ones.  Columns computed per animal
     * cost time even when no one looks at them.
     */
    Status load(const DataModule &dm, const QStringList &fields = {});

    /**
     * Reads these animals again: a changed row replaces the old one, an
     * animal no longer in the herd leaves the store, a new one joins it.
     * When an animal's name or breed changed, or it left the herd, its
     * offspring in the herd are read again too (their parent columns show
     * both).  Afterwards the store counts as current: the caller names every
     * animal its writes changed.  Returns the ids whose rows were read.
     */
    Result<QList<int>> reload(const DataModule &dm, const QList<int> &ids);

    /** True before the first read and after a write committed since the last read. */
    bool isStale(const DataModule &dm) const;
    bool isLoaded() const { return m_loaded; }

    /** Every animal, in no particular order. */
    const RowSet &rows() const { return m_rows; }
    int size() const { return m_rows.size(); }
    /** Row of the animal; -1 when it is not in the herd. */
    int rowOf(int id) const { return m_rowOfId.value(id, -1); }

    /** The rows the query's filters pass, in its order. */
    QList<int> select(const HerdQuery &query) const;

    /** Kits now with all does of the herd (the CNTPODSOS of every doe). */
    int nursingKits() const;

private:
    void index();
    /** The statement's column list. */
    QString columnList() const;

    RowSet m_rows;
    QStringList m_fields;
    QHash<int, int> m_rowOfId;
    quint64 m_readAt = 0;
    bool m_loaded = false;
};

} // namespace hutch
