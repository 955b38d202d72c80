// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "row_set.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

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
 * keeps procedure bodies and their ":variables" intact.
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
    /** Rows read inside this transaction: they include its own uncommitted work. */
    Result<RowSet> select(const QString &sql, const QVariantList &params = {});
    /** First column of the first row; a null QVariant when there is no row. */
    Result<QVariant> selectValue(const QString &sql, const QVariantList &params = {});
    /** Rows changed by the last successful exec(). */
    int rowsAffected() const { return m_rowsAffected; }

    Status commit();
    void rollback();

private:
    bool run(QSqlQuery &query, const QString &sql, const QVariantList &params);

    QSqlDatabase m_db;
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

/** Runs one statement in a transaction of its own. */
Status execInTransaction(QSqlDatabase db, const QString &sql, const QVariantList &params = {});

/** Runs a reading statement outside any explicit transaction and reads every row. */
Result<RowSet> selectRows(QSqlDatabase db, const QString &sql, const QVariantList &params = {});

/** First column of the first row of a reading statement; null when there is no row. */
Result<QVariant> selectScalar(QSqlDatabase db, const QString &sql, const QVariantList &params = {});

} // namespace hutch
