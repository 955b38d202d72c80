// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "herd_store.h"

#include "data_module.h"
#include "database/sql_script.h"
#include "natural_order.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** Code page 1251 from 0x80 to 0xBF; 0xC0..0xFF are А..я in Unicode order. */
constexpr std::array<char16_t, 64> kWin1251High{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

/** The byte a character has in the database's code page. */
int win1251Byte(char16_t c)
{
    // ASCII maps to itself; U+0410..U+044F map by offset to 0xC0..0xFF, so U+0410 gives 0xC0 and
    // U+044F gives 0xFF.
    if (c < 0x80)
        return c;
    if (c >= 0x0410 && c <= 0x044F)
        return c - 0x0410 + 0xC0;
    // Built once on first use: each table entry maps to 0x80 plus its index.
    static const QHash<char16_t, int> high = [] {
        QHash<char16_t, int> map;
        for (int i = 0; i < int(kWin1251High.size()); ++i)
            map.insert(kWin1251High[i], 0x80 + i);
        return map;
    }();
    // The database cannot hold any other character; this one would read back as '?'.
    return high.value(c, '?');
}

/**
 * Byte order with the shorter text padded by blanks, as the database compares texts, except
 * that running numbers count by their value: "Бакс-2" before "Бакс-10".
 */
int compareWin1251(const QString &a, const QString &b)
{
    // Cyrillic letters rank by bytes from 0xC0 up, so any Cyrillic letter sorts after every ASCII
    // character.
    return naturalCompareBy(a, b, win1251Byte);
}

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

/** Rows are read again by their ids in slices of this many bound parameters. */
constexpr int kIdsPerRead = 200;

} // namespace

int compareListValues(const QVariant &a, const QVariant &b)
{
    // Nulls sort first: a NULL against a value gives -1, the reverse 1, and two NULLs 0.
    const bool nullA = isNull(a);
    const bool nullB = isNull(b);
    if (nullA || nullB)
        return int(nullB) - int(nullA);
    // Only two strings use the code page order; any other pair, including a string against a
    // number, falls back to QVariant::compare, and an unordered pair counts as equal.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return compareWin1251(*static_cast<const QString *>(a.constData()),
                              *static_cast<const QString *>(b.constData()));
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

bool herdRowPasses(const RowSet &rows, int row, int filter, const QList<int> &statusIds)
{
    // Missing columns and NULLs never match, so a row with a NULL POL passes neither the does nor
    // the bucks filter.
    auto equals = [&](const char16_t *field, int wanted) {
        const QVariant value = rows.value(row, QString::fromUtf16(field));
        return !isNull(value) && value.toInt() == wanted;
    };
    auto stateIs = [&](QChar wanted) {
        const QVariant value = rows.value(row, u"S_O_P"_s);
        return !isNull(value) && value.toString().trimmed() == QString(wanted);
    };
    // These tests mirror herdFilterStatement() in memory; kAll and unknown numbers let every row
    // pass.
    bool passes = true;
    switch (filter) {
    case herdfilter::kDoes:
        passes = equals(u"POL", 1);
        break;
    case herdfilter::kBucks:
        passes = equals(u"POL", 0);
        break;
    case herdfilter::kMated:
        passes = stateIs(u'1');
        break;
    case herdfilter::kKindled:
        passes = stateIs(u'2');
        break;
    case herdfilter::kBarren:
        passes = stateIs(u'3');
        break;
    case herdfilter::kForSale:
        passes = equals(u"FLAG", 2);
        break;
    case herdfilter::kForSlaughter:
        passes = equals(u"FLAG", 1);
        break;
    case herdfilter::kRegular:
        passes = equals(u"FLAG", 4);
        break;
    default:
        break;
    }
    // Status ids narrow only rows that passed the radio filter; an empty list means no status
    // filter.
    if (!passes || statusIds.isEmpty())
        return passes;
    const QVariant status = rows.value(row, u"ID_STATUS"_s);
    return !isNull(status) && statusIds.contains(status.toInt());
}

QList<int> sortHerdRows(const RowSet &rows, QList<int> which, const QList<SortKey> &keys)
{
    struct Key
    {
        int column;
        bool descending;
    };
    QList<Key> columns;
    for (const SortKey &key : keys) {
        const int column = rows.column(key.field);
        if (column >= 0)
            columns.append({column, key.descending});
    }
    const int id = rows.column(u"ID"_s);
    std::sort(which.begin(), which.end(), [&](int a, int b) {
        for (const Key &key : columns) {
            const int order =
                compareListValues(rows.value(a, key.column), rows.value(b, key.column));
            if (order != 0)
                return key.descending ? order > 0 : order < 0;
        }
        // The ID tiebreak gives std::sort, which is not stable, a fixed order for equal keys;
        // without an ID column equal rows may come in any order.
        return id >= 0 && rows.value(a, id).toInt() < rows.value(b, id).toInt();
    });
    return which;
}

Result<RowSet> readHerdRows(const DataModule &dm, const QList<int> &ids, const QStringList &fields)
{
    // Field names are spliced into the statement, so each must be a plain identifier; one bad name
    // fails the whole read before any query runs.
    for (const QString &field : fields) {
        if (!isSqlIdentifier(field))
            return Status::failure(u"Недопустимое имя колонки: «%1»."_s.arg(field));
    }
    QStringList columns = fields;
    // ID is added when fields are named so the rows can be matched back to the asked ids.
    if (!columns.isEmpty() && !columns.contains(u"ID"_s, Qt::CaseInsensitive))
        columns.prepend(u"ID"_s);
    const QString head = u"select "_s + (columns.isEmpty() ? u"*"_s : columns.join(u", "_s)) +
                         u" from "_s + dm.herdView() + u" where ID in ("_s;
    RowSet found;
    // At least one pass runs even for no ids; 450 ids run three queries of 200, 200 and 50
    // parameters.
    for (qsizetype from = 0; from < ids.size() || from == 0; from += kIdsPerRead) {
        const QList<int> slice = ids.mid(from, kIdsPerRead);
        QStringList marks;
        QVariantList params;
        for (int id : slice) {
            marks.append(u"?"_s);
            params.append(id);
        }
        if (slice.isEmpty()) {
            // No animal asked for: the columns alone, so callers can still compare them.
            marks.append(u"?"_s);
            params.append(0);
        }
        Result<RowSet> rows = dm.select(head + marks.join(u',') + u")"_s, params);
        if (!rows)
            return rows.status();
        // Fields come from the first slice; every slice uses the same head, so later slices have
        // the same columns.
        if (from == 0)
            found.setFields(rows->fields());
        for (int i = 0; i < rows->size(); ++i)
            found.appendRow(rows->row(i));
    }
    // The database returns them in an order of its own.
    const int id = found.column(u"ID"_s);
    QHash<int, int> rowOfId;
    for (int row = 0; row < found.size(); ++row)
        rowOfId.insert(found.value(row, id).toInt(), row);
    QList<int> order;
    QSet<int> taken;
    // Rows follow the order of ids; an id asked twice gets one row and an id the view lacks gets
    // none, so ids {5, 3, 5} give the row of 5, then of 3.
    for (int wanted : ids) {
        if (const int row = rowOfId.value(wanted, -1); row >= 0 && !taken.contains(row)) {
            order.append(row);
            taken.insert(row);
        }
    }
    return found.pick(order);
}

Status HerdStore::load(const DataModule &dm, const QStringList &fields)
{
    for (const QString &field : fields) {
        if (!isSqlIdentifier(field))
            return Status::failure(u"Недопустимое имя колонки: «%1»."_s.arg(field));
    }
    // An empty field list reads every column with *; otherwise the columns the store's own methods
    // use are added if missing.
    m_fields = fields;
    if (!m_fields.isEmpty()) {
        // What the store itself looks at: keys, offspring, filters and the kits count.
        for (const QString &needed :
             {u"ID"_s, u"IMYA"_s, u"ID_PORODA"_s, u"ID_F"_s, u"ID_M"_s, u"POL"_s, u"S_O_P"_s,
              u"FLAG"_s, u"ID_STATUS"_s, u"CNTPODSOS"_s}) {
            if (!m_fields.contains(needed, Qt::CaseInsensitive))
                m_fields.append(needed);
        }
    }
    // The write count is taken before the read, so a write landing during the select leaves
    // m_readAt behind and isStale() true.
    const quint64 readAt = dm.writeCount();
    Result<RowSet> rows = dm.select(u"select "_s + columnList() + u" from "_s + dm.herdView());
    if (!rows)
        return rows.status();
    m_rows = std::move(*rows);
    m_readAt = readAt;
    m_loaded = true;
    index();
    return {};
}

Result<QList<int>> HerdStore::reload(const DataModule &dm, const QList<int> &ids)
{
    if (!m_loaded) {
        if (Status loaded = load(dm, m_fields); !loaded)
            return loaded;
        // A store never loaded is read whole, and the ids come back exactly as given, duplicates
        // and non-positive ones included.
        return ids;
    }
    const quint64 readAt = dm.writeCount();
    const int idColumn = m_rows.column(u"ID"_s);
    QList<int> wanted;
    for (int id : ids) {
        if (id > 0 && !wanted.contains(id))
            wanted.append(id);
    }

    QHash<int, QVariantList> fresh;
    auto read = [&](const QList<int> &some) -> Status {
        const Result<RowSet> rows = readHerdRows(dm, some, m_fields);
        if (!rows)
            return rows.status();
        // The update below copies values column by column, so a read with other columns than the
        // store's is refused.
        if (rows->fields() != m_rows.fields())
            return Status::failure(u"Список кроликов прочитан с другими колонками."_s);
        for (int i = 0; i < rows->size(); ++i)
            fresh.insert(rows->value(i, idColumn).toInt(), rows->row(i));
        return {};
    };
    if (Status done = read(wanted); !done)
        return done;

    // Offspring show a parent's name and breed: they follow a parent whose either changed or who
    // left.
    const int nameColumn = m_rows.column(u"IMYA"_s);
    const int breedColumn = m_rows.column(u"ID_PORODA"_s);
    QSet<int> parents;
    for (int id : wanted) {
        const int row = rowOf(id);
        // An id without a row in the store is new, so no stored offspring can show its old name.
        if (row < 0)
            continue;
        const auto found = fresh.constFind(id);
        // A parent is one whose fresh row is missing (written off or gone from the view) or whose
        // name or breed differs from the stored one.
        if (found == fresh.cend() || found->at(nameColumn) != m_rows.value(row, nameColumn) ||
            found->at(breedColumn) != m_rows.value(row, breedColumn))
            parents.insert(id);
    }
    if (!parents.isEmpty()) {
        const int father = m_rows.column(u"ID_F"_s);
        const int mother = m_rows.column(u"ID_M"_s);
        QList<int> offspring;
        for (int row = 0; row < m_rows.size(); ++row) {
            const int child = m_rows.value(row, idColumn).toInt();
            // Offspring already among the wanted ids were read in the first pass and are not read
            // twice.
            if (!wanted.contains(child) && (parents.contains(m_rows.value(row, father).toInt()) ||
                                            parents.contains(m_rows.value(row, mother).toInt())))
                offspring.append(child);
        }
        if (Status done = read(offspring); !done)
            return done;
        wanted.append(offspring);
    }

    QList<int> gone;
    for (int id : wanted) {
        const int row = rowOf(id);
        const auto found = fresh.constFind(id);
        // Missing from the fresh read: a stored row is removed, an id never stored is ignored but
        // still returned.
        if (found == fresh.cend()) {
            if (row >= 0)
                gone.append(row);
        } else if (row >= 0) {
            for (int c = 0; c < m_rows.columnCount(); ++c)
                m_rows.setValue(row, c, found->at(c));
        } else {
            m_rows.appendRow(*found);
        }
    }
    // Removing from the highest row down keeps the lower row numbers in gone valid.
    std::sort(gone.begin(), gone.end(), std::greater<int>());
    for (int row : gone)
        m_rows.removeRow(row);
    // Rows moved or were added, so the id index is rebuilt before the read mark moves.
    index();
    m_readAt = readAt;
    // The caller gets every id looked at, offspring included, whether updated, added or removed.
    return wanted;
}

bool HerdStore::isStale(const DataModule &dm) const
{
    // Any change of the data module's write count since the last load or reload marks the store
    // stale.
    return !m_loaded || dm.writeCount() != m_readAt;
}

QList<int> HerdStore::select(const HerdQuery &query) const
{
    QList<int> rows;
    rows.reserve(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row) {
        if (herdRowPasses(m_rows, row, query.filter(), query.statusIds()))
            rows.append(row);
    }
    return sortHerdRows(m_rows, std::move(rows), query.sort());
}

int HerdStore::nursingKits() const
{
    const int sex = m_rows.column(u"POL"_s);
    const int kits = m_rows.column(u"CNTPODSOS"_s);
    int total = 0;
    for (int row = 0; row < m_rows.size(); ++row) {
        const QVariant &pol = m_rows.value(row, sex);
        // Only does count; a buck's or NULL-sex row adds nothing even if CNTPODSOS is set.
        if (!isNull(pol) && pol.toInt() == 1)
            total += m_rows.value(row, kits).toInt();
    }
    return total;
}

QString HerdStore::columnList() const
{
    // No named fields means the statement selects every column of the view.
    return m_fields.isEmpty() ? u"*"_s : m_fields.join(u", "_s);
}

void HerdStore::index()
{
    m_rowOfId.clear();
    m_rowOfId.reserve(m_rows.size());
    const int id = m_rows.column(u"ID"_s);
    // An id appearing on two rows maps to the later one, as QHash::insert replaces.
    for (int row = 0; row < m_rows.size(); ++row)
        m_rowOfId.insert(m_rows.value(row, id).toInt(), row);
}

} // namespace hutch
