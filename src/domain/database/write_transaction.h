// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "row_set.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>

class QSqlQuery;

namespace hutch {

/**
 * One write transaction that stands or falls as a whole.
 *
 * It begins on construction and rolls back on destruction unless commit()
 * succeeded.  The first failing statement is remembered: later statements
 * are not run and commit() rolls back and returns that failure, so a caller
 * can issue its statements in a row and check once at the end.
 *
 * Statements with parameters are prepared and every value is bound; a
 * statement without parameters is passed to the database untouched, which
 * keeps procedure bodies and their ":variables" intact.  A statement with
 * parameters, and any reading statement, is prepared once per transaction and run again with new
 * values, so a long compound write (a whole generated farm) pays for each
 * distinct statement once and not for every call.
 */
class WriteTransaction
{
public:
    explicit WriteTransaction(QSqlDatabase db);
    ~WriteTransaction();

    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    /** Success while every statement so far succeeded. */
    const Status &status() const { return m_status; }
    bool ok() const { return m_status.ok(); }

    Status exec(const QString &sql, const QVariantList &params = {});
    /**
     * Runs one statement once for every row of values, prepared only once,
     * so that writing many rows costs one statement and not one per row.
     * Stops at the first failure, as exec() does.  rowsAffected() is then the
     * total; `affected`, when given, receives the count of each run.
     */
    Status execEach(const QString &sql, const QList<QVariantList> &rows,
                    QList<int> *affected = nullptr);
    /** Rows read inside this transaction: they include its own uncommitted work. */
    Result<RowSet> select(const QString &sql, const QVariantList &params = {});
    /** First column of the first row; a null QVariant when there is no row. */
    Result<QVariant> selectValue(const QString &sql, const QVariantList &params = {});
    /** Rows changed by the last successful exec(). */
    int rowsAffected() const { return m_rowsAffected; }

    Status commit();
    void rollback();
    /**
     * Refuses the whole transaction for a reason of the caller's own (a rule
     * its reads broke): it is rolled back, later statements are not run and
     * commit() returns the refusal.  Returns the refusal; a transaction that
     * failed already keeps its first failure.
     */
    Status fail(const Status &refusal);

private:
    /**
     * Runs a statement: one with parameters, or a reading one, on its kept
     * prepared query; any other on a fresh query held by `oneOff`.  Null
     * after a failure.
     */
    QSqlQuery *run(const QString &sql, const QVariantList &params,
                   std::unique_ptr<QSqlQuery> &oneOff);

    QSqlDatabase m_db;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
    Status m_status;
    bool m_open = false;
    bool m_wrote = false;
    int m_rowsAffected = 0;
};

/**
 * How many transactions that ran a writing statement were committed on the
 * named connection since the program started.  Lists compare it with the
 * count they were read at to know whether they may have changed.
 */
quint64 committedWrites(const QString &connectionName);

/**
 * Draws `count` values of a generator at once; returns the value before the
 * first of them, so the values are result + 1 to result + count.
 */
Result<int> reserveIds(WriteTransaction &tx, const QString &generator, int count = 1);

/** Draws the next value of a generator (the new key) through the running transaction. */
Result<int> drawId(WriteTransaction &tx, const QString &generator);

/**
 * Runs `work` in a transaction of its own and commits it when the work
 * succeeded; on any failure nothing of it stays.  The work returns a Status
 * or a Result, which is handed back (a failed commit turns into its failure).
 */
template <class Work> auto runInTransaction(QSqlDatabase db, Work &&work)
{
    WriteTransaction tx(std::move(db));
    auto outcome = work(tx);
    if (!outcome.ok())
        return outcome;
    if (Status committed = tx.commit(); !committed)
        return decltype(outcome)(committed);
    return outcome;
}

/** Runs one statement in a transaction of its own. */
Status execInTransaction(QSqlDatabase db, const QString &sql, const QVariantList &params = {});

/** Runs a reading statement outside any explicit transaction and reads every row. */
Result<RowSet> selectRows(QSqlDatabase db, const QString &sql, const QVariantList &params = {});

/** First column of the first row of a reading statement; null when there is no row. */
Result<QVariant> selectScalar(QSqlDatabase db, const QString &sql, const QVariantList &params = {});

} // namespace hutch
