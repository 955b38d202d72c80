// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "journal_invariant.h"

#include "core/data_module.h"
#include "core/young_stock.h"
#include "core/work_types.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Runs a select through the farm's data module and ends the whole test run with qFatal on a query
// error, so every check below can use the rows directly; an empty RowSet only ever means no
// matching rows.
RowSet rowsOf(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    Result<RowSet> rows = farm.dm().select(sql, params);
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    return *rows;
}

/** An open reminder: who it is for, which vaccination it names, when it is due. */
struct Reminder
{
    // The reminder's ID_PASP, which holds either an animal id or a group id shifted up by
    // kGroupAddressBase.
    qint64 address = 0;
    // The reminder's ID_OPER, read as the id of the vaccination it names.
    int vaccination = 0;
    QDate date;
};

// Key for one dose given to a doe's sucklings: the vaccine id and the date in ISO form, joined by
// '|'. Rows with the same vaccine and day share one key, so one dose given to several litters
// counts as a single dose.
QString dose(const QVariant &vaccine, const QVariant &date)
{
    return vaccine.toString() + u'|' + date.toDate().toString(Qt::ISODate);
}

} // namespace

QStringList journalBreaches(TestFarm &farm)
{
    QStringList breaches;
    QList<Reminder> open;
    // Every open reminder (F 1, DONE null or not 1) is read once here, and expectOne and
    // expectNone match against this list.
    const RowSet reminders = rowsOf(
        farm, u"select ID_PASP, ID_OPER, DT from JOURNAL where F = 1 and (DONE is null or DONE <> 1)"_s);
    for (int i = 0; i < reminders.size(); ++i)
        open.append({reminders.value(i, 0).toLongLong(), reminders.value(i, 1).toInt(),
                     reminders.value(i, 2).toDate()});
    QSet<qint64> accounted;
    // Counts the open reminders for the address that name any vaccination in the set. Each match
    // with a date other than a valid `due` adds a breach, and any count other than 1 adds another.
    // Two duplicates with the right date still give "2 open reminders, not 1". An invalid `due`
    // skips the date check.
    const auto expectOne = [&](qint64 address, const QSet<int> &vaccinations, const QDate &due,
                               const QString &what) {
        int found = 0;
        for (const Reminder &r : open) {
            if (r.address == address && vaccinations.contains(r.vaccination)) {
                ++found;
                if (due.isValid() && r.date != due)
                    breaches.append(u"%1: reminder due %2, not %3"_s.arg(
                        what, r.date.toString(Qt::ISODate), due.toString(Qt::ISODate)));
            }
        }
        if (found != 1)
            breaches.append(u"%1: %2 open reminders, not 1"_s.arg(what).arg(found));
    };
    // Adds one breach for each matching open reminder, so two stray reminders give two lines.
    const auto expectNone = [&](qint64 address, const QSet<int> &vaccinations, const QString &what) {
        for (const Reminder &r : open) {
            if (r.address == address && vaccinations.contains(r.vaccination))
                breaches.append(u"%1: an open reminder without kits to be due for"_s.arg(what));
        }
    };

    // Live groups and their linked vaccinations.
    QSet<qint64> liveGroups;
    // A group is live when its opening row (FLAG 1) and every row sharing its OWN sum to a KOL
    // above 0. Rows summing to 0 or less mark an emptied group, which must have no open work.
    const RowSet groups = rowsOf(farm, u"select ml.ID from MOLODYE ml where ml.FLAG = 1 and "
                                       "(select sum(KOL) from MOLODYE where OWN = ml.OWN) > 0"_s);
    for (int i = 0; i < groups.size(); ++i) {
        const int group = groups.value(i, 0).toInt();
        // Journal rows address groups in the same ID_PASP column as animals, shifted by
        // kGroupAddressBase. liveGroups keeps the shifted form so the final sweep can look
        // addresses up directly.
        const qint64 address = qint64(group) + kGroupAddressBase;
        liveGroups.insert(address);
        // Only linked vaccinations with a next date and no ID_MASS need a reminder on the group.
        // Mass vaccinations are left out.
        const RowSet linked = rowsOf(
            farm, u"select v.ID, v.DTNEXT from TBL_LINK l join VAKCINACII v on v.ID = l.ID_VAKC "
                  "where l.ID_MOLOD = ? and v.DTNEXT is not null and v.ID_MASS is null"_s,
            {group});
        for (int v = 0; v < linked.size(); ++v)
            expectOne(address, {linked.value(v, 0).toInt()}, linked.value(v, 1).toDate(),
                      u"group %1, vaccination %2"_s.arg(group).arg(linked.value(v, 0).toInt()));
    }

    // Animals in the herd: their own vaccinations, and the doses of their sucklings.
    QSet<qint64> liveAnimals;
    const RowSet animals = rowsOf(farm, u"select ID from PASPORTA where DT_SPIS is null"_s);
    for (int i = 0; i < animals.size(); ++i) {
        const int animal = animals.value(i, 0).toInt();
        liveAnimals.insert(animal);
        // An animal's own vaccinations are those without ID_OPER. Rows with ID_OPER are doses to
        // her sucklings and are checked below.
        const RowSet own = rowsOf(farm, u"select ID, DTNEXT from VAKCINACII where ID_PASP = ? "
                                        "and ID_OPER is null and DTNEXT is not null"_s,
                                  {animal});
        for (int v = 0; v < own.size(); ++v)
            expectOne(animal, {own.value(v, 0).toInt()}, own.value(v, 1).toDate(),
                      u"animal %1, vaccination %2"_s.arg(animal).arg(own.value(v, 0).toInt()));

        const RowSet sucklingDoses =
            rowsOf(farm, u"select ID, ID_OPER, ID_VAKCINA, DT, DTNEXT from VAKCINACII "
                         "where ID_PASP = ? and ID_OPER is not null and DTNEXT is not null"_s,
                   {animal});
        // Without sucklings' doses the kits query is skipped. The animal still counts as live for
        // the final sweep.
        if (sucklingDoses.isEmpty())
            continue;
        // Reuses the program's own kits-to-wean statement so kits are counted the same way the
        // program counts them. Its :idm placeholders become positional, and the animal id is
        // passed twice as their values.
        QString batchesSql = DataModule::kitsToWeanStatement();
        batchesSql.replace(u":idm"_s, u"?"_s);
        const RowSet batches = rowsOf(farm, batchesSql, {animal, animal});
        QHash<int, int> kits;
        // Maps each litter (batch ID) to the kits still with her, adding up batch rows that share
        // an ID.
        for (int b = 0; b < batches.size(); ++b)
            kits[batches.value(b, u"ID"_s).toInt()] += batches.value(b, u"KOL"_s).toInt();
        QHash<QString, QSet<int>> rowsOfDose;
        QHash<QString, bool> doseHasKits;
        QHash<QString, QDate> doseNext;
        // Groups the doses by key. A dose has kits when the litter (ID_OPER) of any of its rows
        // still has kits, and its next date is the DTNEXT of the last row read. Example: vaccine 3
        // given on one day to litters 10 and 11, with kits left only in 11, gives one key holding
        // both row ids, with hasKits true.
        for (int v = 0; v < sucklingDoses.size(); ++v) {
            const QString key = dose(sucklingDoses.value(v, u"ID_VAKCINA"_s),
                                     sucklingDoses.value(v, u"DT"_s));
            rowsOfDose[key].insert(sucklingDoses.value(v, u"ID"_s).toInt());
            doseNext[key] = sucklingDoses.value(v, u"DTNEXT"_s).toDate();
            doseHasKits[key] = doseHasKits.value(key) ||
                               kits.value(sucklingDoses.value(v, u"ID_OPER"_s).toInt()) > 0;
        }
        for (auto it = rowsOfDose.cbegin(); it != rowsOfDose.cend(); ++it) {
            const QString what = u"doe %1, sucklings' dose %2"_s.arg(animal).arg(it.key());
            // A dose with kits must have exactly one open reminder naming any of its rows. A dose
            // without kits must have none.
            if (doseHasKits.value(it.key()))
                expectOne(animal, it.value(), doseNext.value(it.key()), what);
            else
                expectNone(animal, it.value(), what);
        }
    }

    // Nobody else is due anything.
    const RowSet anyOpen = rowsOf(
        farm, u"select ID_PASP, ID_WORK, F from JOURNAL where ID_PASP is not null and "
              "(DONE is null or DONE <> 1)"_s);
    for (int i = 0; i < anyOpen.size(); ++i) {
        const qint64 address = anyOpen.value(i, 0).toLongLong();
        const bool alive = address >= kGroupAddressBase ? liveGroups.contains(address)
                                                        : liveAnimals.contains(address);
        if (!alive)
            breaches.append(u"address %1 is gone but has an open work (type %2)"_s.arg(address).arg(
                anyOpen.value(i, 1).toString()));
    }
    // One lookup per open reminder checks that the vaccination it names still exists.
    for (const Reminder &r : open) {
        if (rowsOf(farm, u"select ID from VAKCINACII where ID = ?"_s, {r.vaccination}).isEmpty())
            breaches.append(
                u"reminder of %1 names vaccination %2, which is gone"_s.arg(r.address).arg(
                    r.vaccination));
    }

    // The weaning-due work of each doe's latest litter follows her kits.
    const RowSet weaningDue = rowsOf(
        farm, u"select j.ID_PASP, j.ID_OPER, j.DONE from JOURNAL j where j.F = 0 and j.ID_WORK = ? "
              "and j.ID_OPER = (select first 1 o.ID from OPER o where o.ID_M = j.ID_PASP and "
              "o.DT2 is not null and o.DETI > 0 order by o.DT_SLUCH desc)"_s,
        {worktype::kWeaningDue});
    for (int i = 0; i < weaningDue.size(); ++i) {
        const int doe = weaningDue.value(i, 0).toInt();
        // Written-off or deleted does are skipped, because the sweep above already reported any
        // open work on them.
        if (!liveAnimals.contains(doe))
            continue;
        // A failed kitsLeft gives -1, which counts as no kits, so an open weaning-due work then
        // shows up as a breach.
        const int kits = farm.dm().kitsLeft(doe).valueOr(-1);
        const bool isOpen = weaningDue.value(i, 2).toInt() != 1;
        // The work must be open exactly when kits remain: planned while she has kits, done once
        // she has none.
        if (isOpen != (kits > 0))
            breaches.append(u"doe %1 with %2 kits: weaning due is %3"_s.arg(doe).arg(kits).arg(
                isOpen ? u"planned"_s : u"done"_s));
    }
    return breaches;
}

// Builds one line per journal row from date, work type, address, note, done (NULL read as 0),
// operation and F, joined by '|'. Row ids are left out, and sorting removes insertion order, so
// two journals with the same works compare equal.
QStringList journalLines(TestFarm &farm)
{
    const RowSet rows = rowsOf(
        farm, u"select DT, ID_WORK, ID_PASP, NOTE, coalesce(DONE, 0), ID_OPER, F from JOURNAL"_s);
    QStringList lines;
    for (int i = 0; i < rows.size(); ++i) {
        QStringList cells;
        for (const QVariant &v : rows.row(i))
            cells.append(v.toString());
        lines.append(cells.join(u'|'));
    }
    lines.sort();
    return lines;
}

} // namespace hutch::test
