// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "derived_objects.h"

#include "sql_script.h"
#include "write_transaction.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

struct Width
{
    QString column;
    int characters = 0;
};

struct DerivedObject
{
    QString name;
    bool view = false;
    QString resource;
    QList<Width> widths;
};

/** In dependency order: a view after the procedures it reads. */
const QList<DerivedObject> &derivedObjects()
{
    static const QList<DerivedObject> objects{
        // The body that answers for one cage through its key, as the start-up installs it.
        {u"SP_KLETKA_BUZY"_s, false, u"sp_kletka_buzy_by_cage.sql"_s,
         {{u"IMYA"_s, kNameWithCodeLength}}},
        {u"SP_KLETKI"_s, false, u"sp_kletki.sql"_s, {{u"IMYA"_s, kNameWithCodeLength}}},
        {u"SP_KLETKI_2"_s, false, u"sp_kletki_2.sql"_s, {{u"IMYA"_s, kNameWithCodeLength}}},
        {u"SP_PARENT_NAME"_s, false, u"sp_parent_name.sql"_s, {{u"SNAME"_s, kParentTextLength}}},
        {u"V_GLAVNY"_s, true, u"v_glavny.sql"_s,
         {{u"IMYACODE"_s, kNameWithCodeLength},
          {u"O"_s, kParentTextLength},
          {u"M"_s, kParentTextLength}}},
    };
    return objects;
}

/** The statement with each listed output declared at its width (a view's widths follow its tables). */
QString statementOf(const DerivedObject &object)
{
    QString statement = sqlResource(object.resource);
    if (object.view)
        return statement;
    for (const Width &width : object.widths) {
        const QRegularExpression declaration(u"\\b%1 varchar\\(\\d+\\)"_s.arg(width.column),
                                             QRegularExpression::CaseInsensitiveOption);
        statement.replace(declaration, u"%1 varchar(%2)"_s.arg(width.column).arg(width.characters));
    }
    return statement;
}

/** Width of each text column or output, by name; empty when the object does not exist. */
Result<QList<QPair<QString, int>>> storedWidths(QSqlDatabase db, const DerivedObject &object)
{
    const QString sql =
        object.view
            ? u"select rf.rdb$field_name, f.rdb$character_length from rdb$relation_fields rf "
              "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
              "where rf.rdb$relation_name = ?"_s
            : u"select p.rdb$parameter_name, f.rdb$character_length from rdb$procedure_parameters p "
              "join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
              "where p.rdb$procedure_name = ? and p.rdb$parameter_type = 1"_s;
    const Result<RowSet> rows = selectRows(std::move(db), sql, {object.name});
    if (!rows)
        return rows.status();
    QList<QPair<QString, int>> widths;
    for (int r = 0; r < rows->size(); ++r)
        widths.append({rows->value(r, 0).toString().trimmed(), rows->value(r, 1).toInt()});
    return widths;
}

Result<bool> widthsDiffer(QSqlDatabase db, const DerivedObject &object)
{
    const Result<QList<QPair<QString, int>>> stored = storedWidths(std::move(db), object);
    if (!stored)
        return stored.status();
    // Created by a later step of an upgrade that has not got that far: nothing to mend yet.
    if (stored->isEmpty())
        return false;
    for (const Width &wanted : object.widths) {
        for (const auto &[column, characters] : *stored) {
            if (column.compare(wanted.column, Qt::CaseInsensitive) == 0
                && characters != wanted.characters)
                return true;
        }
    }
    return false;
}

/** The text the database keeps of a procedure: what follows the line "as". */
QString procedureBody(const QString &statement)
{
    static const QRegularExpression asLine(u"^as$"_s, QRegularExpression::MultilineOption
                                                          | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = asLine.match(statement);
    return m.hasMatch() ? statement.mid(m.capturedEnd()).trimmed() : QString();
}

/** A text with every run of blanks made one blank, to compare statements as the engine keeps them. */
QString squeezed(const QString &text)
{
    return text.simplified();
}

/** The select of a view statement: what follows its "AS" line. */
QString viewSelect(const QString &statement)
{
    static const QRegularExpression asWord(u"^\\s*(CREATE|ALTER)\\s+VIEW\\s+\\S+\\s+AS\\b"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = asWord.match(statement);
    return m.hasMatch() ? statement.mid(m.capturedEnd()) : QString();
}

} // namespace

Status ensureViewSource(QSqlDatabase writeDb, const QString &view, const QString &statement)
{
    const Result<QVariant> stored = selectScalar(
        writeDb, u"select RDB$VIEW_SOURCE from RDB$RELATIONS where RDB$RELATION_NAME = ?"_s,
        {view});
    if (!stored)
        return stored.status();
    // A database older than the view's text gets it from its upgrade, not from here.
    if (stored->isNull() || squeezed(stored->toString()) == squeezed(viewSelect(statement)))
        return {};
    return execInTransaction(std::move(writeDb), statement);
}

Status ensureProcedureBody(QSqlDatabase writeDb, const QString &procedure, const QString &statement)
{
    const Result<QVariant> stored = selectScalar(
        writeDb, u"select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = ?"_s,
        {procedure});
    if (!stored)
        return stored.status();
    // A database older than the procedure gets it from its upgrade, not from here.
    if (stored->isNull() || stored->toString().trimmed() == procedureBody(statement))
        return {};
    return execInTransaction(std::move(writeDb), statement);
}

Status ensureDerivedObjects(QSqlDatabase writeDb)
{
    for (const DerivedObject &object : derivedObjects()) {
        const Result<bool> differ = widthsDiffer(writeDb, object);
        if (!differ)
            return differ.status();
        if (*differ) {
            if (Status made = execInTransaction(writeDb, statementOf(object)); !made)
                return made;
        }
    }
    if (Status young = ensureViewSource(writeDb, u"V_MOLODYE"_s, sqlResource(u"v_molodye.sql"_s));
        !young)
        return young;
    return ensureProcedureBody(writeDb, u"SP_AGE"_s, sqlResource(u"sp_age.sql"_s));
}

} // namespace hutch
