// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "transfer_history.h"

#include "core/data_module.h"
#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The animal's own moves, then those of the young group it was made from up to
// the animal's leaving it: the group's own rows (no animal) written before the row
// that brought this animal into the herd.  Rows of its siblings are theirs.
const QString kHistory =
    u"select t.*, k.nomer, case when k.id_vid is not null then "
    "  (select vid from vid_kletok where id = k.id_vid) else ' ' end vid, 1 own_row "
    "from trans_history t join kletki k on k.id = t.id_kletka "
    "where t.id_pasp = ? "
    "UNION "
    "select t2.*, k.nomer, "
    "case when k.id_vid is not null then "
    "  (select vid from vid_kletok where id = k.id_vid) "
    "else ' ' end vid, 0 own_row "
    "from trans_history t, trans_history t2 join kletki k on k.id = t2.id_kletka "
    "where t.id_pasp = ? and t.id_molod is not NULL and "
    "t.id_molod = t2.id_molod and t2.id_pasp is null and t2.id < t.id "
    "order by 1 desc"_s;

} // namespace

// Clears the passport id, the rows and the read dates before the query, so a failed select leaves
// an empty history rather than the previous passport's rows.
Status TransferHistory::load(int passportId)
{
    m_passportId = passportId;
    m_rows.clear();
    m_readDates.clear();
    // Both placeholders take the passport id: one for the animal's own rows, one for finding the
    // group rows older than the row that brought it into the herd.
    const Result<RowSet> rows = m_dm.select(kHistory, {passportId, passportId});
    if (!rows)
        return rows.status();
    for (int i = 0; i < rows->size(); ++i) {
        TransferRow row;
        row.id = rows->value(i, u"ID"_s).toInt();
        row.date = rows->value(i, u"DT"_s).toDate();
        row.cage = rows->value(i, u"NOMER"_s).toString().trimmed();
        row.cageType = rows->value(i, u"VID"_s).toString().trimmed();
        // own_row is 1 only in the first half of the union, so rows of the young group come back
        // false and setDate() leaves them alone.
        row.own = rows->value(i, u"OWN_ROW"_s).toInt() == 1;
        m_rows.append(row);
        // m_readDates runs parallel to m_rows, index for index, and is the reference that
        // isChanged() and save() compare against.
        m_readDates.append(row.date);
    }
    return {};
}

void TransferHistory::setDate(int row, const QDate &date)
{
    // An index out of range, a group row or an invalid date is ignored, so only valid dates of the
    // animal's own moves can become changes.
    if (row >= 0 && row < m_rows.size() && m_rows.at(row).own && date.isValid())
        m_rows[row].date = date;
}

bool TransferHistory::isChanged() const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).date != m_readDates.value(i))
            return true;
    }
    return false;
}

Status TransferHistory::save()
{
    // With nothing changed, no transaction is opened at all.
    if (!isChanged())
        return {};
    WriteTransaction tx(m_dm.writeConnection());
    for (int i = 0; i < m_rows.size(); ++i) {
        // Only differing rows are written, and the id_pasp condition also keeps the update away
        // from group rows, whose id_pasp is null.
        if (m_rows.at(i).date != m_readDates.value(i))
            (void)tx.exec(u"update trans_history set dt = ? where id = ? and id_pasp = ?"_s,
                          {m_rows.at(i).date, m_rows.at(i).id, m_passportId});
    }
    // On a failed commit the read dates stay as they were, so isChanged() still reports the edits
    // and save() can be called again.
    if (Status done = tx.commit(); !done)
        return done;
    // Once committed, the written dates become the new reference and isChanged() turns false.
    for (int i = 0; i < m_rows.size(); ++i)
        m_readDates[i] = m_rows.at(i).date;
    return {};
}

QString TransferHistory::heading(const QString &name, const QString &code)
{
    const QString c = code.trimmed();
    // For example, name " Snow " with code " 12 " gives "Snow (12)", while an empty or blank code
    // gives just "Snow".
    return c.isEmpty() ? name.trimmed() : name.trimmed() + u" ("_s + c + u")"_s;
}

} // namespace hutch
