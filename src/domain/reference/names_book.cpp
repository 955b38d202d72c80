// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "names_book.h"

#include "core/data_module.h"
#include "text_rules.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Longest base name checkNew accepts, passed to checkText together with the field title shown in
// its refusal.
constexpr int kNameLength = 25;
const QString kEmptyName = u"Пустое имя"_s;
const QString kDuplicate = u"Такое имя в списке есть"_s;

} // namespace

// STRPOL comes from the CASE, so code 0 reads "самец", 1 reads "самка", and 2 or any other code
// reads "любой". The POL filter is an exact match, so asking for sex 0 leaves out names stored
// with code 2.
Result<RowSet> NamesBook::list(std::optional<int> sex) const
{
    QString sql = u"select imena.*, CASE WHEN pol=0 THEN 'самец' WHEN pol=1 THEN 'самка' "
                  "else 'любой' end as strPol from IMENA "_s;
    QVariantList params;
    if (sex) {
        sql += u" where POL=?"_s;
        params.append(*sex);
    }
    sql += u"\norder by imya"_s;
    return m_dm.select(sql, params);
}

// Checks run in a fixed order: empty, then length, then lookup. A lookup error is passed on as is.
// An id of 0 from findNameId means no row holds the name, and any other id is a duplicate.
Status NamesBook::checkNew(const QString &name) const
{
    if (name.isEmpty())
        return Status::failure(kEmptyName);
    const Status fits = checkText(name, kNameLength, u"Базовое имя"_s);
    if (!fits)
        return fits;
    const Result<int> found = m_dm.findNameId(name);
    if (!found)
        return found.status();
    if (*found != 0)
        return Status::failure(kDuplicate);
    return {};
}

// The insert lists no columns, so it relies on the column order of IMENA. The trailing 1 is the
// starting running number.
Result<int> NamesBook::add(const QString &name, int sex)
{
    const Status ok = checkNew(name);
    if (!ok)
        return ok;
    const Result<int> id = m_dm.nextId(u"GEN_DICT_ID"_s);
    if (!id)
        return id.status();
    const Status written =
        m_dm.execWrite(u"insert into imena values(?, ?, ?, 1)"_s, {*id, name, sex});
    if (!written)
        return written;
    return *id;
}

Result<NamesBook::Change> NamesBook::change(int id, const QString &oldName, int oldSex,
                                            const QString &name, int sex)
{
    if (name.isEmpty())
        return Status::failure(kEmptyName);
    if (name == oldName && sex == oldSex)
        return Change::Nothing;
    // A change of sex alone skips checkNew, because the unchanged name already sits in the list
    // and would count as its own duplicate.
    if (name != oldName) {
        const Status ok = checkNew(name);
        if (!ok)
            return ok;
    }
    const Status written =
        m_dm.execWrite(u"update imena set IMYA=?, POL=? where ID = ?"_s, {name, sex, id});
    if (!written)
        return written;
    return Change::Updated;
}

Status NamesBook::remove(int id)
{
    return m_dm.execWrite(u"delete from imena where id = ?"_s, {id});
}

// TEK_IND is only read here, never advanced. For example, IMYA "Rex" with TEK_IND 3 issues "Rex-3"
// with runningNumber 3.
IssuedName NamesBook::issue(const RowSet &rows, int row)
{
    IssuedName issued;
    const QVariant number = rows.value(row, u"TEK_IND"_s);
    issued.id = rows.value(row, u"ID"_s).toInt();
    issued.runningNumber = number.toInt();
    issued.name = rows.value(row, u"IMYA"_s).toString() + u"-"_s + number.toString();
    return issued;
}

} // namespace hutch
