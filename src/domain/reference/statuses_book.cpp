// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "statuses_book.h"

#include "core/data_module.h"
#include "text_rules.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Upper bound passed to checkText for a status name. A longer name is refused before any query
// runs.
constexpr int kStatusLength = 20;

} // namespace

// Builds one select over STATUSY. STRPOL turns the sex code into a word, so sorting by sex orders
// by that word rather than by the code. A negative sex code lists every status, just as an absent
// one does.
Result<RowSet> StatusesBook::list(std::optional<int> sex, SortBy sortBy, bool descending) const
{
    QString sql = u"select id, status, pol, CASE WHEN pol=0 THEN 'самец' else 'самка' end as "
                  "strPol from STATUSY "_s;
    QVariantList params;
    if (sex && *sex >= 0) {
        sql += u" where pol = ?"_s;
        params.append(*sex);
    }
    sql += sortBy == SortBy::Sex ? u"\norder by STRPOL"_s : u"\norder by STATUS"_s;
    if (descending)
        sql += u" desc"_s;
    return m_dm.select(sql, params);
}

// Runs the text rules first, so an over-long or unstorable name fails without a query. It then
// looks for the same name in any letter case within the same sex: an existing "Ремонт" blocks
// "РЕМОНТ" for that sex but not for the other.
Status StatusesBook::checkNew(const QString &name, int sex) const
{
    const Status fits = checkText(name, kStatusLength, u"Статус"_s);
    if (!fits)
        return fits;
    const Result<RowSet> found = m_dm.select(
        u"select * from statusy where UPPER(STATUS) = ? and pol = ?"_s, {name.toUpper(), sex});
    if (!found)
        return found.status();
    if (!found->isEmpty())
        return Status::failure(u"Такой статус в списке есть"_s);
    return {};
}

// checkText accepts an empty text, so the empty name has to be refused here, before checkNew.
Result<int> StatusesBook::add(const QString &name, int sex)
{
    if (name.isEmpty())
        return Status::failure(u"Пустое имя"_s);
    const Status ok = checkNew(name, sex);
    if (!ok)
        return ok;
    // Drawn here from the table's own generator, as its trigger would, so
    // that the list can return to the new row.
    const Result<int> id = m_dm.nextId(u"GEN_STATUSY_ID"_s);
    if (!id)
        return id.status();
    const Status written = m_dm.execWrite(
        u"insert into statusy (id, status, pol) values(?, ?, ?)"_s, {*id, name, sex});
    if (!written)
        return written;
    return *id;
}

Result<StatusesBook::Change> StatusesBook::change(int id, const QString &oldName, int oldSex,
                                                  const QString &name, int sex)
{
    if (name.isEmpty())
        return Status::failure(u"Пустой статус"_s);
    // An unchanged name and sex returns Nothing with no query and no write, so the row is not
    // checked against itself as a duplicate.
    if (name == oldName && sex == oldSex)
        return Change::Nothing;
    const Status ok = checkNew(name, sex);
    if (!ok)
        return ok;
    const Status written =
        m_dm.execWrite(u"update statusy set status=?, POL=? where ID = ?"_s, {name, sex, id});
    if (!written)
        return written;
    return Change::Updated;
}

// Asks whether any PASPORTA row refers to the id through ID_STATUS. A failed query passes its own
// status on, and a used status is refused.
Status StatusesBook::checkDelete(int id) const
{
    const Result<bool> unused = m_dm.isUnused(u"PASPORTA"_s, u"ID_STATUS"_s, id);
    if (!unused)
        return unused.status();
    if (!*unused)
        return Status::failure(u"Удалять нельзя! Статус используется!"_s);
    return {};
}

// Deletes at once. The use check lives only in checkDelete.
Status StatusesBook::remove(int id)
{
    return m_dm.execWrite(u"delete from statusy where id=?"_s, {id});
}

QString StatusesBook::deleteQuestion(const QString &name)
{
    return u"Удалить статус "_s + name + u"?"_s;
}

} // namespace hutch
