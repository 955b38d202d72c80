// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "work_plan.h"

#include "core/data_module.h"
#include "core/young_stock.h"
#include "database/write_transaction.h"
#include "reference/reference_book.h"
#include "reference/text_rules.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The rows of both lists, with the animal's or group's cage reached through
// the keys: the herd and young-stock views would compute a whole herd row
// for each work.  A written-off animal has no cage here, and a group only
// while it is listed as young stock (opening row, kits left, both parents
// on file), as in those views.  The first parameter is today.
const QString kWorkColumns =
    uR"(select j.ID, j.ID_WORK, j.DT, j.ID_PASP, j.NOTE, j.ID_OPER, j.DONE, j.F,
  vr.RABOTA,
  dateadd(day, coalesce(vr.DELAY, 0), j.DT) DDD,
  case
    when j.ID_PASP < 10000000 then
      iif(p.DT_SPIS is null,
          kp.NOMER || iif(kp.ID_VID is not null, ' (' || vkp.VID || ')', ''), null)
    when m.ID is not null
         and (select sum(g.KOL) from MOLODYE g where g.OWN = m.OWN) > 0
         and exists (select 1 from OPER o
                     join PASPORTA pm on pm.ID = o.ID_M
                     where o.ID = m.ID_OPER) then
      km.NOMER || iif(km.ID_VID is not null, ' (' || vkm.VID || ')', '')
  end KLETKA,
)"_s;

// The one-row select binds the first parameter once as TODAY and is cross-joined to every journal
// row, so every date test compares with t.TODAY. A group address joins MOLODYE only when ID_PASP
// is at or above 10000000, and only to the row whose ID equals ID_PASP minus that base and whose
// FLAG is 1. The passport join is tried for every ID_PASP, but its cage is used only below the
// base.
const QString kWorkSources = uR"(
from (select cast(? as date) TODAY from RDB$DATABASE) t
  cross join JOURNAL j
  left join VID_RABOT vr on vr.ID = j.ID_WORK
  left join PASPORTA p on p.ID = j.ID_PASP
  left join KLETKI kp on kp.ID = p.ID_KLETKI
  left join VID_KLETOK vkp on vkp.ID = kp.ID_VID
  left join MOLODYE m on j.ID_PASP >= 10000000 and m.ID = j.ID_PASP - 10000000 and m.FLAG = 1
  left join KLETKI km on km.ID = m.ID_KLETKI
  left join VID_KLETOK vkm on vkm.ID = km.ID_VID
)"_s;

// The order of the pieces is fixed. kWorkColumns ends with a comma, so the list's own columns must
// close the select list. The sources then put TODAY's placeholder ahead of the condition's date
// bound, which matches the order of the bound values.
QString workStatement(const QString &ownColumns, const QString &condition)
{
    return kWorkColumns + ownColumns + kWorkSources + condition;
}

// IMYA is null for a work without an address. DAYSDO mixes a text and a number: "сегодня" for
// today's works, otherwise DT minus today, so a work dated two days ago shows -2.
const QString kPlannedColumns = uR"(  iif(j.ID_PASP is not null,
      iif(j.ID_PASP < 10000000,
          case when p.CODE is null then p.IMYA else p.IMYA || ' (' || p.CODE || ')' end,
          'Молодняк'), null) IMYA,
  case when j.DT = t.TODAY then 'сегодня' else datediff(day, t.TODAY, j.DT) end DAYSDO)"_s;

// The lower date bound (second parameter) lets the date index pick the few
// recent rows out of years of journal; the conditions after it decide.
const QString kPlannedCondition = uR"(where j.DT >= ?
  and ((j.ID_WORK is not null and dateadd(day, coalesce(vr.DELAY, 0), j.DT) >= t.TODAY)
    or (j.ID_WORK is null and dateadd(day, %1, j.DT) >= t.TODAY))
  and (j.DONE is null or j.DONE <> 1)
order by j.DT, j.ID)"_s;

const QString kDoneColumns = uR"(  p.IMYA,
  datediff(day, t.TODAY, j.DT) DAYSDO,
  coalesce(j.DONE, 0) DONE2)"_s;

// A row shows when it is done, or when its grace ended before today; %1 is filled with
// kUntypedWorkOverdueAfter (2) rather than the 5 of the planned list. As a result, an unfinished
// untyped work dated 3 to 5 days ago meets both lists' conditions.
const QString kDoneCondition = uR"(where j.DT >= ?
  and (j.DONE = 1
    or (j.ID_WORK is not null and dateadd(day, coalesce(vr.DELAY, 0), j.DT) < t.TODAY)
    or (j.ID_WORK is null and dateadd(day, %1, j.DT) < t.TODAY))
order by j.DT desc, j.ID desc)"_s;

// A null that carries the Int type, so the driver binds a typed NULL parameter.
QVariant nullInt()
{
    return QVariant(QMetaType(QMetaType::Int));
}

QVariant optionalInt(const std::optional<int> &value)
{
    return value ? QVariant(*value) : nullInt();
}

// An empty note is bound as a string-typed NULL, so the column never holds an empty text.
QVariant noteValue(const QString &note)
{
    return note.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(note);
}

// Checks the note against the column length JOURNAL.NOTE holds; the refusal names the field
// "Примечание".
Status checkNote(const QString &note)
{
    return checkText(note, kWorkNoteLength, u"Примечание"_s);
}

/**
 * The type the editor names: the chosen item, else the type of exactly the
 * typed name.  None for an empty box; refused for a name no type has.
 */
Result<std::optional<int>> entryType(WriteTransaction &tx, const WorkEntry &entry)
{
    // The trimmed text only decides whether the box is empty and what is looked up. A chosen
    // item's id is taken as it is, without a lookup. An unknown name gives kDateAndWorkRequired,
    // which is why saveWork() can refuse with that message.
    const QString text = entry.typeText.trimmed();
    if (text.isEmpty())
        return std::optional<int>();
    if (entry.chosenTypeId)
        return entry.chosenTypeId;
    const Result<std::optional<int>> found = findWorkType(tx, text);
    if (!found)
        return found.status();
    if (!*found)
        return Status::failure(kDateAndWorkRequired);
    return *found;
}

} // namespace

// Example: 10000042 names group row 42 and 42 names passport 42; NULL, 0 and negative values name
// nothing.
std::optional<WorkAddress> workAddress(const QVariant &idPasp)
{
    if (idPasp.isNull())
        return std::nullopt;
    const int id = idPasp.toInt();
    if (id <= 0)
        return std::nullopt;
    if (id >= kGroupAddressBase)
        return WorkAddress{true, id - kGroupAddressBase};
    return WorkAddress{false, id};
}

// The lower date bound is today minus the largest grace any row can have: the longest DELAY of all
// types, but never less than the 5 days of an untyped work. No row that the grace tests accept is
// cut off. Example: with a longest DELAY of 14, the bound is 14 days back. With no types, max() is
// NULL and the grace is 5.
Result<RowSet> readPlannedWorks(const DataModule &dm, const QDate &today)
{
    const Result<QVariant> longest =
        dm.selectValue(u"select max(coalesce(DELAY, 0)) from VID_RABOT"_s);
    if (!longest)
        return longest.status();
    const int grace = std::max(kUntypedWorkGrace, longest->isNull() ? 0 : longest->toInt());
    // The statement is built once per run; only its bound values change between calls.
    static const QString statement =
        workStatement(kPlannedColumns, kPlannedCondition.arg(kUntypedWorkGrace));
    return dm.select(statement, {today, today.addDays(-grace)});
}

// The DT column is looked up once. Without it no row qualifies and the result is empty. The kept
// rows stay in the planned list's date order.
RowSet dueWorks(const RowSet &planned, const QDate &today)
{
    QList<int> due;
    const int date = planned.column(u"DT"_s);
    for (int r = 0; r < planned.size(); ++r) {
        if (date >= 0 && planned.value(r, date).toDate() <= today)
            due.append(r);
    }
    return planned.pick(due);
}

// `days` only sets the lower date bound; the parameters are bound as today first, then today minus
// `days`.
Result<RowSet> readDoneAndOverdueWorks(const DataModule &dm, int days, const QDate &today)
{
    static const QString statement =
        workStatement(kDoneColumns, kDoneCondition.arg(kUntypedWorkOverdueAfter));
    return dm.select(statement, {today, today.addDays(-days)});
}

// The columns are read by position in the order of the select. A NULL DELAY stays none rather than
// 0.
Result<QList<WorkType>> readWorkTypes(const DataModule &dm)
{
    const Result<RowSet> rows =
        dm.select(u"select ID, RABOTA, DELAY from VID_RABOT order by RABOTA"_s);
    if (!rows)
        return rows.status();
    QList<WorkType> types;
    for (int i = 0; i < rows->size(); ++i) {
        const QVariant delay = rows->value(i, 2);
        types.append({rows->value(i, 0).toInt(), rows->value(i, 1).toString(),
                      delay.isNull() ? std::nullopt : std::optional<int>(delay.toInt())});
    }
    return types;
}

// The date and the note are checked before anything is written. An empty address list becomes one
// NULL target, so a work without an animal is still written once.
Result<QList<int>> planWorks(WriteTransaction &tx, const PlannedWork &work,
                             const QList<int> &addresses)
{
    if (!work.date.isValid())
        return Status::failure(kDateAndWorkRequired);
    if (Status note = checkNote(work.note); !note)
        return note;
    QList<QVariant> targets;
    for (const int address : addresses)
        targets.append(address);
    if (targets.isEmpty())
        targets.append(nullInt());
    // The ids come from the journal's own generator, as its trigger would take
    // them, drawn at once for all rows, so that the caller learns which rows it wrote.
    const Result<int> before = reserveIds(tx, u"GEN_JOURNAL_ID"_s, int(targets.size()));
    if (!before)
        return before.status();
    // The rows take the ids after the reserved value. Example: a reserved value of 500 with 3
    // addresses gives 501, 502 and 503.
    int id = *before;
    QList<int> ids;
    for (const QVariant &target : std::as_const(targets)) {
        ++id;
        // The first failed insert returns at once. Rows written before it stay in the caller's
        // transaction, to be kept or dropped by it.
        if (Status s = tx.exec(u"insert into JOURNAL (ID, DT, ID_WORK, ID_PASP, NOTE, DONE) "
                               "values (?, ?, ?, ?, ?, ?)"_s,
                               {id, work.date, optionalInt(work.typeId), target,
                                noteValue(work.note), work.done ? 1 : 0});
            !s)
            return s;
        ids.append(id);
    }
    return ids;
}

Status changeWork(WriteTransaction &tx, int workId, const PlannedWork &work)
{
    if (!work.date.isValid())
        return Status::failure(kDateRequired);
    if (Status note = checkNote(work.note); !note)
        return note;
    // A work not done is written as a Short-typed NULL here, while planWorks() writes 0. The
    // planned list's test "DONE is null or DONE <> 1" treats both as not done.
    if (Status s =
            tx.exec(u"update JOURNAL set DT = ?, ID_WORK = ?, NOTE = ?, DONE = ? where ID = ?"_s,
                    {work.date, optionalInt(work.typeId), noteValue(work.note),
                     work.done ? QVariant(1) : QVariant(QMetaType(QMetaType::Short)), workId});
        !s)
        return s;
    // No row touched means no work with that id exists.
    if (tx.rowsAffected() == 0)
        return Status::failure(u"Работа не найдена: возможно, её уже удалили."_s);
    return {};
}

Status deleteWorks(WriteTransaction &tx, const QList<int> &workIds)
{
    // Each id is deleted on its own, and an id without a row deletes nothing without failing. The
    // first failure stops the loop.
    for (const int id : workIds) {
        if (Status s = tx.exec(u"delete from JOURNAL where ID = ?"_s, {id}); !s)
            return s;
    }
    return {};
}

Result<std::optional<int>> findWorkType(WriteTransaction &tx, const QString &name)
{
    // "order by ID rows 1" takes the oldest type when several share the name; an empty result
    // comes back as NULL, which means none.
    const Result<QVariant> id =
        tx.selectValue(u"select ID from VID_RABOT where RABOTA = ? order by ID rows 1"_s, {name});
    if (!id)
        return id.status();
    return id->isNull() ? std::optional<int>() : std::optional<int>(id->toInt());
}

Result<int> addWorkType(WriteTransaction &tx, const QString &name)
{
    // The emptiness test trims the name, but the length check, the lookup and the insert use the
    // name as given. The DataModule overload trims it first.
    if (name.trimmed().isEmpty())
        return Status::failure(u"Введите наименование работы."_s);
    if (Status text = checkText(name, kWorkTypeNameLength, u"Работа"_s); !text)
        return text;
    const Result<std::optional<int>> existing = findWorkType(tx, name);
    if (!existing)
        return existing.status();
    if (*existing)
        return **existing;
    // Ids are drawn one at a time until one falls outside kReservedWorkTypes; each id passed over
    // is still used up in the generator.
    for (;;) {
        const Result<int> drawn = drawId(tx, u"GEN_DICT_ID"_s);
        if (!drawn)
            return drawn.status();
        const int id = *drawn;
        // The types the program writes itself are fixed rows, never a farmer's.
        if (kReservedWorkTypes.contains(id))
            continue;
        if (Status s = tx.exec(u"insert into VID_RABOT (ID, DELAY, RABOTA) values (?, ?, ?)"_s,
                               {id, kNewWorkTypeDelay, name});
            !s)
            return s;
        return id;
    }
}

Result<QList<int>> addWorks(DataModule &dm, const WorkEntry &entry, const QList<int> &addresses)
{
    // The date and a non-blank box are checked before the transaction opens. Because the text is
    // not empty, entryType() yields a type or a refusal, so every added work has a type.
    if (!entry.date.isValid() || entry.typeText.trimmed().isEmpty())
        return Status::failure(kDateAndWorkRequired);
    WriteTransaction tx(dm.writeConnection());
    const Result<std::optional<int>> type = entryType(tx, entry);
    if (!type)
        return type.status();
    const Result<QList<int>> ids =
        planWorks(tx, PlannedWork{entry.date, *type, entry.note, false}, addresses);
    // Any return before commit() leaves the transaction uncommitted, which is what keeps the
    // operation all or none.
    if (!ids)
        return ids;
    if (Status committed = tx.commit(); !committed)
        return committed;
    return ids;
}

Status saveWork(DataModule &dm, int workId, const WorkEntry &entry)
{
    // The work box is not checked here: an empty box makes entryType() return none, and the type
    // is cleared.
    if (!entry.date.isValid())
        return Status::failure(kDateRequired);
    WriteTransaction tx(dm.writeConnection());
    const Result<std::optional<int>> type = entryType(tx, entry);
    if (!type)
        return type.status();
    if (Status s = changeWork(tx, workId, PlannedWork{entry.date, *type, entry.note, entry.done});
        !s)
        return s;
    return tx.commit();
}

Status deleteWorks(DataModule &dm, const QList<int> &workIds)
{
    WriteTransaction tx(dm.writeConnection());
    if (Status s = deleteWorks(tx, workIds); !s)
        return s;
    return tx.commit();
}

Result<int> addWorkType(DataModule &dm, const QString &name)
{
    WriteTransaction tx(dm.writeConnection());
    // The name is trimmed before the lookup, so " Прививка " finds or stores "Прививка".
    const Result<int> id = addWorkType(tx, name.trimmed());
    if (!id)
        return id;
    if (Status committed = tx.commit(); !committed)
        return committed;
    return id;
}

WorkRowStyle workRowStyle(bool doneList, const QDate &date, bool done, const QDate &today)
{
    WorkRowStyle style;
    // An invalid or future date gets no painting in either list.
    if (!date.isValid() || date > today)
        return style;
    if (doneList) {
        // Example: with today the 10th, a work dated the 8th is due in the planned list but not
        // red; in the done list it is overdue unless it is done.
        style.overdue = !done;
    } else {
        style.due = true;
        style.redText = date == today;
    }
    return style;
}

Status purgeOldWorks(WriteTransaction &tx, const QDate &today)
{
    // The test is "<=", so a work dated exactly 120 days before today is removed, while one dated
    // 119 days before stays.
    return tx.exec(u"delete from journal where dt <= ?"_s, {today.addDays(-kWorkKeepDays)});
}

} // namespace hutch
