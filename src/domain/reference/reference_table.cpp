// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "reference_table.h"

#include "core/data_module.h"
#include "core/typed_number.h"
#include "database/sql_script.h"
#include "database/write_transaction.h"
#include "text_rules.h"

#include <QStringList>

#include <limits>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Refusal returned by checkDelete when any usage still names the row.
const QString kInUse = u"Используется"_s;

// Null and empty text both count as empty. An integer 0 reads as "0", so it is not empty.
bool isEmptyValue(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty();
}

} // namespace

ReferenceTable::ReferenceTable(DataModule &dm, ReferenceBook book, QObject *parent)
    : QAbstractTableModel(parent), m_dm(dm), m_book(std::move(book))
{
}

// Reloading discards every unsaved edit and every pending delete. Values are normalised: null
// stays null, integer columns become int and all others become text, so setData compares like with
// like.
Status ReferenceTable::load()
{
    const Result<RowSet> rows = selectRows(m_dm.referenceConnection(), m_book.selectSql);
    if (!rows)
        return rows.status();
    beginResetModel();
    m_rows.clear();
    m_deleted.clear();
    for (int i = 0; i < rows->size(); ++i) {
        Row row;
        row.id = rows->value(i, u"ID"_s).toInt();
        for (const ReferenceColumn &column : std::as_const(m_book.columns)) {
            const QVariant v = rows->value(i, column.field);
            if (v.isNull())
                row.values.append(QVariant());
            else if (column.kind == ReferenceColumn::Kind::Integer)
                row.values.append(v.toInt());
            else
                row.values.append(v.toString());
        }
        m_rows.append(row);
    }
    endResetModel();
    return {};
}

// Draws again for as long as the generator returns a reserved id. A failed draw is returned at
// once. For example, if the generator yields a reserved id, that id is skipped and the next one is
// drawn.
Result<int> ReferenceTable::drawId() const
{
    // A fixed id the program writes itself must never become an ordinary row.
    for (;;) {
        const Result<int> id = m_dm.nextId(m_book.idGenerator);
        if (!id || !m_book.reservedIds.contains(*id))
            return id;
    }
}

// The id is drawn now, but the row is written only at save. A position outside 0..size appends,
// and the position actually used is returned. Stored columns start null and computed ones start at
// 0.
Result<int> ReferenceTable::addRow(int position)
{
    const Result<int> id = drawId();
    if (!id)
        return id.status();
    if (position < 0 || position > m_rows.size())
        position = int(m_rows.size());
    Row row;
    row.id = *id;
    row.state = RowState::New;
    for (const ReferenceColumn &column : std::as_const(m_book.columns))
        row.values.append(column.stored ? QVariant() : QVariant(0));
    beginInsertRows({}, position, position);
    m_rows.insert(position, row);
    endInsertRows();
    return position;
}

// Asks the database about each usage in turn. The first query error, or the first usage still
// naming the id, ends the check.
Status ReferenceTable::checkDelete(int row) const
{
    const int id = m_rows.at(row).id;
    for (const ReferenceUsage &usage : std::as_const(m_book.usages)) {
        const Result<bool> unused = m_dm.isUnused(usage.table, usage.field, id);
        if (!unused)
            return unused.status();
        if (!*unused)
            return Status::failure(kInUse);
    }
    return {};
}

// The name is always the first column. The name rule is checked on every row, including unchanged
// ones, while lengths are checked only on new or changed rows. The first refusal carries its row
// and column so the view can point at the cell.
std::optional<ReferenceTable::Refusal> ReferenceTable::checkBeforeSave() const
{
    for (int r = 0; r < m_rows.size(); ++r) {
        const Row &row = m_rows.at(r);
        const QVariant &name = row.values.value(0);
        if (m_book.nameRule == ReferenceBook::NameRule::RefuseEmpty && isEmptyValue(name))
            return Refusal{r, 0, u"Пустая строка не допускается"_s};
        if (m_book.nameRule == ReferenceBook::NameRule::RefuseNull && isEmptyValue(name))
            return Refusal{r, 0, u"Наименование не может быть пустым"_s};
        if (row.state == RowState::Unchanged)
            continue;
        for (int c = 0; c < m_book.columns.size(); ++c) {
            const ReferenceColumn &column = m_book.columns.at(c);
            if (!column.stored || column.kind != ReferenceColumn::Kind::Text)
                continue;
            const Status fits =
                checkText(row.values.at(c).toString(), column.maxLength, column.title);
            if (!fits)
                return Refusal{r, c, fits.error()};
        }
    }
    return std::nullopt;
}

// Yields the stored columns in book order, matching the field list built in save. A null becomes
// defaultWhenEmpty where the column has one.
QVariantList ReferenceTable::valuesToWrite(const Row &row) const
{
    QVariantList values;
    for (int c = 0; c < m_book.columns.size(); ++c) {
        const ReferenceColumn &column = m_book.columns.at(c);
        if (!column.stored)
            continue;
        const QVariant &v = row.values.at(c);
        values.append(v.isNull() && column.defaultWhenEmpty.isValid() ? column.defaultWhenEmpty
                                                                      : v);
    }
    return values;
}

bool ReferenceTable::hasChanges() const
{
    if (!m_deleted.isEmpty())
        return true;
    for (const Row &row : m_rows) {
        if (row.state != RowState::Unchanged)
            return true;
    }
    return false;
}

// With nothing pending, no transaction is opened. Deletes run first, then updates and inserts in
// row order. The results of the single exec calls are dropped, and the commit's status alone
// decides the outcome; on failure every row keeps its state so that saving can be retried.
Status ReferenceTable::save()
{
    if (!hasChanges())
        return {};
    QStringList fields;
    for (const ReferenceColumn &column : std::as_const(m_book.columns)) {
        if (column.stored)
            fields.append(column.field);
    }
    const QString table = m_book.table;
    // The table and field names are spliced into the statement text, so they are checked before
    // any statement is built.
    if (Status named = checkSqlIdentifiers(QStringList(fields) << table); !named)
        return named;
    // For work types, the fields RABOTA and DELAY give "insert into VID_RABOT (ID, RABOTA, DELAY)
    // values (?, ?, ?)" and "update VID_RABOT set RABOTA = ?, DELAY = ? where ID = ?". The id
    // therefore goes first for an insert and last for an update.
    const QString insertSql = u"insert into %1 (ID, %2) values (?%3)"_s.arg(
        table, fields.join(u", "_s), u", ?"_s.repeated(fields.size()));
    const QString updateSql =
        u"update %1 set %2 = ? where ID = ?"_s.arg(table, fields.join(u" = ?, "_s));
    const QString deleteSql = u"delete from %1 where ID = ?"_s.arg(table);

    WriteTransaction tx(m_dm.referenceConnection());
    for (int id : std::as_const(m_deleted))
        (void)tx.exec(deleteSql, {id});
    for (const Row &row : std::as_const(m_rows)) {
        if (row.state == RowState::Changed)
            (void)tx.exec(updateSql, valuesToWrite(row) << row.id);
        else if (row.state == RowState::New)
            (void)tx.exec(insertSql, QVariantList{row.id} + valuesToWrite(row));
    }
    const Status committed = tx.commit();
    if (!committed)
        return committed;

    // Defaults are copied into the model after commit, so the view shows what was written. Every
    // row then becomes Unchanged.
    m_deleted.clear();
    for (int r = 0; r < m_rows.size(); ++r) {
        Row &row = m_rows[r];
        if (row.state == RowState::Unchanged)
            continue;
        for (int c = 0; c < m_book.columns.size(); ++c) {
            const ReferenceColumn &column = m_book.columns.at(c);
            if (row.values.at(c).isNull() && column.defaultWhenEmpty.isValid()) {
                row.values[c] = column.defaultWhenEmpty;
                emit dataChanged(index(r, c), index(r, c));
            }
        }
        row.state = RowState::Unchanged;
    }
    return {};
}

// ID is matched without regard to case, as are the column fields. An unknown field gives an
// invalid QVariant.
QVariant ReferenceTable::value(int row, const QString &field) const
{
    if (field.compare(u"ID"_s, Qt::CaseInsensitive) == 0)
        return m_rows.at(row).id;
    for (int c = 0; c < m_book.columns.size(); ++c) {
        if (m_book.columns.at(c).field.compare(field, Qt::CaseInsensitive) == 0)
            return m_rows.at(row).values.at(c);
    }
    return {};
}

// Linear search over the rows; -1 when no row has the id.
int ReferenceTable::rowOfId(int id) const
{
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).id == id)
            return r;
    }
    return -1;
}

int ReferenceTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ReferenceTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_book.columns.size());
}

QVariant ReferenceTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const QVariant &v = m_rows.at(index.row()).values.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return v;
    case Qt::EditRole:
        // Always a text, so that the editor is a line edit that may be left empty.
        return v.isNull() ? QString() : v.toString();
    default:
        return {};
    }
}

// Computed columns refuse edits. Integer text is trimmed, and empty text becomes null; text that
// is not a whole number in int range emits valueRefused and leaves the cell as it was. Text
// columns are not trimmed, and only an empty text becomes null.
bool ReferenceTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const ReferenceColumn &column = m_book.columns.at(index.column());
    if (!column.stored)
        return false;
    QVariant stored;
    if (column.kind == ReferenceColumn::Kind::Integer) {
        const QString text = value.toString().trimmed();
        if (!text.isEmpty()) {
            const Result<qint64> number = readWholeNumber(text, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max());
            if (!number) {
                emit valueRefused(index, notAnIntegerMessage(column.title, text));
                return false;
            }
            stored = int(*number);
        }
    } else {
        const QString text = value.toString();
        if (!text.isEmpty())
            stored = text;
    }
    Row &row = m_rows[index.row()];
    QVariant &current = row.values[index.column()];
    // Value and nullness must both match for an edit to count as no change, which keeps the row
    // from being marked Changed. A New row stays New.
    if (current == stored && current.isNull() == stored.isNull())
        return true;
    current = stored;
    if (row.state == RowState::Unchanged)
        row.state = RowState::Changed;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ReferenceTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_book.columns.at(index.column()).stored)
        f |= Qt::ItemIsEditable;
    return f;
}

// Only horizontal display headers come from the book's titles. Everything else gets the base class
// default.
QVariant ReferenceTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_book.columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_book.columns.at(section).title;
}

QString ReferenceTable::notAnIntegerMessage(const QString &columnTitle, const QString &text)
{
    return u"В колонке «%1» должно быть целое число, а «%2» — не целое число."_s.arg(columnTitle,
                                                                                   text);
}

// Rows leave the model at once. Ids of rows already in the table wait in m_deleted until save,
// while New rows are simply dropped. This does not call checkDelete itself.
bool ReferenceTable::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        const Row removed = m_rows.takeAt(row);
        if (removed.state != RowState::New)
            m_deleted.append(removed.id);
    }
    endRemoveRows();
    return true;
}

} // namespace hutch
