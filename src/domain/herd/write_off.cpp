// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "write_off.h"

#include "core/data_module.h"
#include "core/date_rules.h"
#include "core/herd_candidates.h"
#include "core/young_stock.h"
#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** Why an animal the farmer ticked can no longer be written off. */
Status animalRefusal(WriteTransaction &tx, int animalId, const QDate &date)
{
    // Called only after the guarded update changed no row, so it re-reads the passport to tell
    // which condition failed, checking them in the order of the update's where clause.
    const Result<RowSet> found =
        tx.select(u"select IMYA, DT_SPIS, DR, (select ostatok from sp_deti_ostatok(ID)) KITS "
                  "from PASPORTA where ID = ?"_s,
                  {animalId});
    if (!found)
        return found.status();
    if (found->isEmpty())
        return Status::failure(u"Животное не найдено: возможно, его уже удалили."_s);
    const QString name = found->value(0, u"IMYA"_s).toString().trimmed();
    if (!found->value(0, u"DT_SPIS"_s).isNull())
        return Status::failure(u"Животное «%1» уже списано."_s.arg(name));
    // A missing or invalid birth date passes this check, just as "DR is null" passes in the
    // update.
    if (const QDate born = found->value(0, u"DR"_s).toDate(); born.isValid() && date < born)
        return Status::failure(beforeBirthMessage(born));
    // With the passport present, still in the herd and not born after the date, the remaining
    // condition, kits still with her, is taken as the cause.
    return Status::failure(
        u"У самки «%1» есть подсосные: списать её можно после их отсадки."_s.arg(name));
}

/** Why a group the farmer ticked can no longer be written off. */
Status groupRefusal(WriteTransaction &tx, int groupId, const QDate &date)
{
    // FLAG = 1 picks the group's opening row; without one the value is null, its date invalid, and
    // the generic message follows.
    const Result<QVariant> weaned =
        tx.selectValue(u"select DT from MOLODYE where ID = ? and FLAG = 1"_s, {groupId});
    if (!weaned)
        return weaned.status();
    if (const QDate since = weaned->toDate(); since.isValid() && date < since)
        return Status::failure(
            u"Дата не может быть раньше отсадки группы молодняка (%1)!"_s.arg(
                since.toString(u"dd.MM.yyyy"_s)));
    return Status::failure(u"Группа молодняка уже списана или распределена: обновите список."_s);
}

} // namespace

Result<RowSet> readWriteOffCandidates(const DataModule &dm, bool youngOnly)
{
    return readHerdCandidates(dm, {.adults = !youngOnly, .withoutKits = true});
}

Status writeOff(WriteTransaction &tx, const WriteOff &w)
{
    // Each precondition fails the transaction through tx.fail() before any statement runs.
    if (!w.reasonId)
        return tx.fail(Status::failure(kNoWriteOffReason));
    if (w.animals.isEmpty() && w.groups.isEmpty())
        return tx.fail(Status::failure(kNobodyToWriteOff));
    if (!w.date.isValid())
        return tx.fail(Status::failure(u"Укажите дату списания."_s));
    if (Status past = checkNotFuture(w.date); !past)
        return tx.fail(past);

    // The checks ride in the statements themselves, so they see the farm as it is now.
    QList<QVariantList> adults, closings;
    QList<QVariantList> works;
    for (const int animal : w.animals) {
        // Parameters follow the placeholders: date, reason, passport, the date for the birth
        // check, and the passport for the kits count.
        adults.append({w.date, *w.reasonId, animal, w.date, animal});
        // works collects the JOURNAL keys: an animal's passport id here, and later
        // kGroupAddressBase plus the group id, so one update marks both done.
        works.append(QVariantList{animal});
    }
    QList<int> changed;
    if (Status s = tx.execEach(u"update PASPORTA set DT_SPIS = ?, ID_PR_SPIS = ? "
                               "where ID = ? and DT_SPIS is null and "
                               "(DR is null or DR <= ?) and (select ostatok from sp_deti_ostatok(?)) = 0"_s,
                               adults, &changed);
        !s)
        return s;
    // changed holds one row count per parameter list, in w.animals order. For example {1, 0} means
    // the second animal failed a condition, and the whole transaction is refused on its account.
    for (int i = 0; i < changed.size(); ++i) {
        if (changed.at(i) == 0)
            return tx.fail(animalRefusal(tx, w.animals.at(i), w.date));
    }

    if (!w.groups.isEmpty()) {
        // The ids run from before + 1 to before + n; with before 100 and two groups, the closing
        // rows get 101 and 102.
        const Result<int> before = reserveIds(tx, u"GEN_DICT_ID"_s, int(w.groups.size()));
        if (!before)
            return before.status();
        for (int i = 0; i < w.groups.size(); ++i) {
            closings.append({*before + i + 1, w.date, *w.reasonId, w.groups.at(i), w.date});
            works.append(QVariantList{qint64(kGroupAddressBase) + w.groups.at(i)});
        }
        // The group's current size is the sum of KOL over all its rows, so a closing row of minus
        // that sum brings the group to zero. "%1 > 0" refuses an empty group and "ml.DT <= ?"
        // refuses a date before its opening row.
        const QString size = u"(select sum(m.KOL) from MOLODYE m where m.OWN = ml.OWN)"_s;
        if (Status s = tx.execEach(
                u"insert into MOLODYE (ID, DT, ID_OPER, KOL, OWN, ID_KLETKI, "
                "ID_PR_SPIS, FLAG)\n"
                "select ?, ?, ml.ID_OPER, -%1, ml.OWN, ml.ID_KLETKI, ?, 3\n"
                "from MOLODYE ml where ml.ID = ? and ml.FLAG = 1 and %1 > 0 and ml.DT <= ?"_s.arg(size),
                closings, &changed);
            !s)
            return s;
        // The first group whose insert added no row is the one explained to the farmer.
        if (const qsizetype i = changed.indexOf(0); i >= 0)
            return tx.fail(groupRefusal(tx, w.groups.at(i), w.date));
    }
    return tx.execEach(u"update JOURNAL set DONE = 1 where ID_PASP = ?"_s, works);
}

Status writeOff(DataModule &dm, const WriteOff &w)
{
    return runInTransaction(dm.writeConnection(),
                            [&](WriteTransaction &tx) { return writeOff(tx, w); });
}

} // namespace hutch
