// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "schema_fingerprint.h"

#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Type description shared by the column and parameter statements: type, subtype, byte length,
// character length, scale and precision.
const QString kFieldType =
    u"f.rdb$field_type, f.rdb$field_sub_type, f.rdb$field_length, f.rdb$character_length, "
    "f.rdb$field_scale, f.rdb$field_precision"_s;

// Each statement yields rows whose columns are joined into one line.
const QStringList &statements()
{
    // Each statement starts its rows with a literal kind tag, so lines of different kinds never
    // collide and they sort apart. System objects are excluded by their system flag, and names the
    // engine generates (CHECK_, INTEG_, RDB$) are excluded by prefix. Index fields are listed as a
    // comma list in segment order, so two indexes compare by field order too.
    static const QStringList list{
        u"select 'relation', r.rdb$relation_name, iif(r.rdb$view_blr is null, 'table', 'view'), "
        "r.rdb$view_source from rdb$relations r where coalesce(r.rdb$system_flag, 0) = 0"_s,
        u"select 'column', rf.rdb$relation_name, rf.rdb$field_name, rf.rdb$field_position, "
        "rf.rdb$null_flag, "_s + kFieldType +
            u" from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
            "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
            "where coalesce(r.rdb$system_flag, 0) = 0"_s,
        u"select 'procedure', rdb$procedure_name, rdb$procedure_source from rdb$procedures "
        "where coalesce(rdb$system_flag, 0) = 0"_s,
        u"select 'parameter', p.rdb$procedure_name, p.rdb$parameter_name, p.rdb$parameter_type, "
        "p.rdb$parameter_number, "_s + kFieldType +
            u" from rdb$procedure_parameters p join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
            "where coalesce(p.rdb$system_flag, 0) = 0"_s,
        u"select 'trigger', rdb$trigger_name, rdb$relation_name, rdb$trigger_type, "
        "rdb$trigger_sequence, rdb$trigger_inactive, rdb$trigger_source from rdb$triggers "
        "where coalesce(rdb$system_flag, 0) = 0 and rdb$trigger_name not starting with 'CHECK_'"_s,
        u"select 'index', i.rdb$index_name, i.rdb$relation_name, i.rdb$unique_flag, "
        "i.rdb$index_type, i.rdb$index_inactive, (select list(trim(s.rdb$field_name), ',') from "
        "(select rdb$field_name from rdb$index_segments s where s.rdb$index_name = i.rdb$index_name "
        "order by rdb$field_position) s) from rdb$indices i "
        "where coalesce(i.rdb$system_flag, 0) = 0 and i.rdb$index_name not starting with 'RDB$'"_s,
        u"select 'constraint', rdb$constraint_name, rdb$relation_name, rdb$constraint_type, "
        "rdb$index_name from rdb$relation_constraints where rdb$constraint_name not starting with "
        "'INTEG_' and rdb$constraint_name not starting with 'RDB$'"_s,
        u"select 'generator', rdb$generator_name from rdb$generators "
        "where coalesce(rdb$system_flag, 0) = 0 and rdb$generator_name not starting with 'RDB$'"_s,
    };
    return list;
}

} // namespace

Result<QStringList> schemaFingerprint(QSqlDatabase db)
{
    QStringList lines;
    // The first failing query stops the fingerprint and its status is returned.
    for (const QString &sql : statements()) {
        const Result<RowSet> rows = selectRows(db, sql);
        if (!rows)
            return rows.status();
        for (int r = 0; r < rows->size(); ++r) {
            QStringList parts;
            for (const QVariant &v : rows->row(r))
                parts.append(v.isNull() ? u"<null>"_s : v.toString().trimmed());
            lines.append(parts.join(u" | "_s));
        }
    }
    // The stored version comes from table VER in a query of its own. A database without VER, such
    // as the base schema, makes the whole fingerprint fail.
    const Result<RowSet> version = selectRows(db, u"select ver from ver"_s);
    if (!version)
        return version.status();
    for (int r = 0; r < version->size(); ++r)
        lines.append(u"version | "_s + version->value(r, 0).toString());
    // Sorting makes the result independent of the order in which the catalogue returns rows.
    lines.sort();
    return lines;
}

} // namespace hutch::test
