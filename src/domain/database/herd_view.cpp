// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "herd_view.h"

#include "db_error.h"
#include "sql_script.h"
#include "write_transaction.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** The SELECT of the view: what the database keeps as the view's source. */
QString selectOf(const QString &statement)
{
    return statement.mid(statement.indexOf(u"\nselect "_s) + 1).trimmed();
}

/** Names and widths of the columns a statement gives, asked for no row of it. */
Result<QList<std::pair<QString, int>>> columnsOf(QSqlDatabase db, const QString &select)
{
    // The driver describes the columns only once the statement ran.
    QSqlQuery query(db);
    if (!query.exec(u"select first 0 * from ("_s + select + u")"_s))
        return Status::failure(describeSqlError(query.lastError()));
    const QSqlRecord record = query.record();
    QList<std::pair<QString, int>> columns;
    for (int i = 0; i < record.count(); ++i)
        columns.append({record.fieldName(i), record.field(i).length()});
    return columns;
}

} // namespace

QString herdViewStatement()
{
    static const QString statement = sqlResource(u"hb_v_glavny.sql"_s);
    return statement;
}

Status ensureHerdView(QSqlDatabase writeDb)
{
    const QString statement = herdViewStatement();
    const Result<QVariant> stored = selectScalar(
        writeDb, u"select RDB$VIEW_SOURCE from RDB$RELATIONS where RDB$RELATION_NAME = ?"_s,
        {kHerdView});
    if (!stored)
        return stored.status();
    const QString select = selectOf(statement);
    if (!stored->isNull() && stored->toString().trimmed() == select) {
        const auto made = columnsOf(writeDb, u"select * from "_s + kHerdView);
        const auto wanted = columnsOf(writeDb, select);
        if (made && wanted && *made == *wanted)
            return {};
    }
    return execInTransaction(writeDb, statement);
}

} // namespace hutch
