// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "write_transaction.h"

#include "db_error.h"
#include "sql_script.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The driver hands out the single row of EXECUTE PROCEDURE again and again
// to a forward-only query; only a cached one sees where it ends.
bool forwardOnly(const QString &sql)
{
    // Only text starting with EXECUTE PROCEDURE gets a cached, scrollable query; every other
    // statement, SELECT included, is forward-only.
    return !sql.trimmed().startsWith(u"execute procedure"_s, Qt::CaseInsensitive);
}

bool execute(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    query.setForwardOnly(forwardOnly(sql));
    // Without parameters the text runs directly, without a prepare. With them it is prepared, and
    // the values are bound in order to the positional ? markers.
    if (params.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : params)
        query.addBindValue(value);
    return query.exec();
}

// The driver can count rows only for data changes; asking after DDL only earns a warning.
bool changesRows(const QString &sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    // Only the first six characters, upper-cased, are compared, hence "MERGE " with its space. A
    // statement that starts with a comment or WITH is not counted.
    return head == u"INSERT"_s || head == u"UPDATE"_s || head == u"DELETE"_s || head == u"MERGE "_s;
}

// The program has one thread; connection names are unique per data module.
QHash<QString, quint64> &writeCounts()
{
    // Committed writing transactions per connection name, held for the life of the process.
    static QHash<QString, quint64> counts;
    return counts;
}

} // namespace

WriteTransaction::WriteTransaction(QSqlDatabase db) : m_db(std::move(db))
{
    // A closed connection or a failed start leaves m_open false and m_status failed. Every later
    // call then returns that status without touching the database.
    if (!m_db.isOpen()) {
        m_status = Status::failure(u"Нет соединения с базой данных."_s);
        return;
    }
    if (!m_db.transaction()) {
        m_status = databaseFailure(m_db, m_db.lastError());
        return;
    }
    m_open = true;
}

WriteTransaction::~WriteTransaction()
{
    // A transaction that was never committed is rolled back when the object goes away, and only
    // then are its prepared queries released.
    rollback();
    m_prepared.clear();
}

QSqlQuery *WriteTransaction::run(const QString &sql, const QVariantList &params,
                                 std::unique_ptr<QSqlQuery> &oneOff)
{
    // Once a statement has failed, nothing more runs: the caller gets nullptr and reads the stored
    // status.
    if (!m_status.ok())
        return nullptr;
    QSqlQuery *query = nullptr;
    bool ran = false;
    // A reading statement is kept even without parameters (a generator's next value is drawn
    // that way); anything else without them may be a procedure body and runs untouched.
    const bool keep = !params.isEmpty() || sql.trimmed().startsWith(u"select"_s, Qt::CaseInsensitive);
    if (!keep) {
        // oneOff is owned by the caller, so the query lives while the caller reads its rows and
        // goes when the caller returns.
        oneOff = std::make_unique<QSqlQuery>(m_db);
        query = oneOff.get();
        ran = execute(*query, sql, params);
    } else {
        // Kept queries are found by their exact text. The same SQL with other values reuses one
        // prepared statement and only rebinds.
        auto found = m_prepared.find(sql);
        if (found == m_prepared.end()) {
            auto fresh = std::make_unique<QSqlQuery>(m_db);
            fresh->setForwardOnly(forwardOnly(sql));
            if (!fresh->prepare(sql)) {
                m_status = databaseFailure(m_db, fresh->lastError());
                rollback();
                return nullptr;
            }
            found = m_prepared.emplace(sql, std::move(fresh)).first;
        }
        query = found->second.get();
        for (int i = 0; i < params.size(); ++i)
            query->bindValue(i, params.at(i));
        ran = query->exec();
    }
    // Any failure, in prepare or in exec, rolls back the whole transaction, undoing the statements
    // that ran before it.
    if (!ran) {
        m_status = databaseFailure(m_db, query->lastError());
        rollback();
        return nullptr;
    }
    return query;
}

Status WriteTransaction::exec(const QString &sql, const QVariantList &params)
{
    std::unique_ptr<QSqlQuery> oneOff;
    QSqlQuery *query = run(sql, params, oneOff);
    if (!query)
        return m_status;
    m_wrote = true;
    // The count reflects only this statement. DDL and reads give 0.
    m_rowsAffected = changesRows(sql) ? query->numRowsAffected() : 0;
    return {};
}

Status WriteTransaction::execEach(const QString &sql, const QList<QVariantList> &rows,
                                  QList<int> *affected)
{
    // The count is reset first, so an empty rows list returns with 0 and the current status.
    m_rowsAffected = 0;
    if (affected)
        affected->clear();
    if (!m_status.ok() || rows.isEmpty())
        return m_status;
    // One prepared query serves all rows, apart from the kept cache. A failure on any row rolls
    // back the rows before it as well.
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        m_status = databaseFailure(m_db, query.lastError());
        rollback();
        return m_status;
    }
    const bool counts = changesRows(sql);
    for (const QVariantList &values : rows) {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!query.exec()) {
            m_status = databaseFailure(m_db, query.lastError());
            rollback();
            return m_status;
        }
        m_wrote = true;
        // affected gets one count per row, for example {1, 0, 1} when the middle update matched
        // nothing, and m_rowsAffected sums them to 2.
        const int changed = counts ? query.numRowsAffected() : 0;
        m_rowsAffected += changed;
        if (affected)
            affected->append(changed);
    }
    return {};
}

Result<RowSet> WriteTransaction::select(const QString &sql, const QVariantList &params)
{
    std::unique_ptr<QSqlQuery> oneOff;
    QSqlQuery *query = run(sql, params, oneOff);
    if (!query)
        return m_status;
    RowSet rows = RowSet::fromQuery(*query);
    // fromQuery stops at the last row or at an error. Checking the error here keeps a broken read
    // from passing as a short result.
    if (query->lastError().isValid()) {
        m_status = databaseFailure(m_db, query->lastError());
        rollback();
        return m_status;
    }
    // A kept statement is run again later: its cursor must not stay open till then.
    query->finish();
    // "insert ... returning", a procedure or a block may write while they answer.
    if (!sql.trimmed().startsWith(u"select"_s, Qt::CaseInsensitive))
        m_wrote = true;
    return rows;
}

Result<QVariant> WriteTransaction::selectValue(const QString &sql, const QVariantList &params)
{
    const Result<RowSet> rows = select(sql, params);
    if (!rows)
        return rows.status();
    // No row or no column gives a null QVariant, not a failure.
    if (rows->isEmpty() || rows->columnCount() == 0)
        return QVariant();
    return rows->value(0, 0);
}

Status WriteTransaction::commit()
{
    if (!m_status.ok()) {
        rollback();
        return m_status;
    }
    // With an ok status this means the transaction was already committed, so a second commit
    // fails.
    if (!m_open)
        return Status::failure(u"Транзакция уже завершена."_s);
    // No statement of this transaction outlives it: whatever runs after the commit runs on its own.
    m_prepared.clear();
    if (!m_db.commit()) {
        m_status = databaseFailure(m_db, m_db.lastError());
        rollback();
        return m_status;
    }
    m_open = false;
    // Only transactions that ran a writing statement bump the counter; committing reads alone
    // leaves it unchanged.
    if (m_wrote)
        ++writeCounts()[m_db.connectionName()];
    return {};
}

Status WriteTransaction::fail(const Status &refusal)
{
    if (m_status.ok())
        m_status = refusal.ok() ? Status::failure(QString()) : refusal;
    rollback();
    return m_status;
}

void WriteTransaction::rollback()
{
    // Calling it more than once is harmless: the destructor, commit and each failure path may all
    // reach it.
    if (!m_open)
        return;
    m_db.rollback();
    m_open = false;
}

quint64 committedWrites(const QString &connectionName)
{
    // 0 for a connection that never committed a write.
    return writeCounts().value(connectionName);
}

Result<int> reserveIds(WriteTransaction &tx, const QString &generator, int count)
{
    if (Status named = checkSqlIdentifiers({generator}); !named)
        return named;
    if (count <= 0)
        return Status::failure(u"Нечего нумеровать."_s);
    // GEN_ID adds count and returns the new value, so subtracting count gives the value before the
    // block. With the generator at 100 and count 5, GEN_ID gives 105, the result is 100, and ids
    // 101 to 105 belong to the caller.
    const Result<QVariant> last = tx.selectValue(
        u"select GEN_ID(%1, cast(? as bigint)) from RDB$DATABASE"_s.arg(generator), {count});
    if (!last)
        return last.status();
    return int(last->toLongLong() - count);
}

Result<int> drawId(WriteTransaction &tx, const QString &generator)
{
    const Result<int> before = reserveIds(tx, generator);
    if (!before)
        return before;
    // The value before the reserved block, plus one, is the first id in it.
    return *before + 1;
}

Status execInTransaction(QSqlDatabase db, const QString &sql, const QVariantList &params)
{
    WriteTransaction tx(std::move(db));
    (void)tx.exec(sql, params);
    return tx.commit();
}

Result<RowSet> selectRows(QSqlDatabase db, const QString &sql, const QVariantList &params)
{
    if (!db.isOpen())
        return Status::failure(u"Нет соединения с базой данных."_s);
    RowSet rows;
    {
        QSqlQuery query(db);
        if (!execute(query, sql, params))
            return databaseFailure(db, query.lastError());
        rows = RowSet::fromQuery(query);
        if (query.lastError().isValid())
            return databaseFailure(db, query.lastError());
    }
    return rows;
}

Result<QVariant> selectScalar(QSqlDatabase db, const QString &sql, const QVariantList &params)
{
    const Result<RowSet> rows = selectRows(std::move(db), sql, params);
    if (!rows)
        return rows.status();
    // As in selectValue, no row or no column gives a null QVariant rather than a failure.
    if (rows->isEmpty() || rows->columnCount() == 0)
        return QVariant();
    return rows->value(0, 0);
}

} // namespace hutch
