// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
//
// How long the work plan takes on a large farm whose journal was never
// purged: ten years of works for every mating, kindling and vaccination,
// and a few farm works a week.  Measures the planned list, the
// done-and-overdue lists and opening the window, next to the planned list
// read the older way, with the cage of every row taken from the herd and
// young-stock views.  Prints the wall-clock time and the processor time of
// each.  bench_work_plan [adults] [years]

#include "bench_support.h"
#include "database/write_transaction.h"
#include "farm/work_plan.h"
#include "farm/work_plan_window.h"

#include <QApplication>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::bench;

namespace {

// Works dated a week or more ago are done, except every seventh, which stays
// overdue; later ones are still to do.
const QString kDoneRule = u"iif(%1 < dateadd(day, -7, current_date) and mod(%2, 7) <> 0, 1, 0)"_s;

/** Fills the journal with what the breeding and health windows write, over the whole history. */
void addJournalHistory(DataModule &dm)
{
    WriteTransaction tx(dm.writeConnection());
    // Kindling due, next mating and weaning due of every mating and kindling.
    (void)tx.exec(u"insert into JOURNAL (DT, ID_WORK, ID_PASP, ID_OPER, F, DONE) "
                  "select dateadd(day, 30, DT_SLUCH), 319, ID_M, ID, 0, %1 from OPER"_s.arg(
                      kDoneRule.arg(u"dateadd(day, 30, DT_SLUCH)"_s, u"ID"_s)));
    (void)tx.exec(
        u"insert into JOURNAL (DT, NOTE, ID_PASP, ID_OPER, F, DONE) "
        "select dateadd(day, 40, DT2), 'Следующая вязка', ID_M, ID, 0, %1 "
        "from OPER where DETI > 0"_s.arg(kDoneRule.arg(u"dateadd(day, 40, DT2)"_s, u"ID"_s)));
    (void)tx.exec(
        u"insert into JOURNAL (DT, ID_WORK, ID_PASP, ID_OPER, F, DONE) "
        "select dateadd(day, 45, DT2), 330, ID_M, ID, 0, %1 "
        "from OPER where DETI > 0"_s.arg(kDoneRule.arg(u"dateadd(day, 45, DT2)"_s, u"ID"_s)));
    // The next vaccination of every animal and every group.
    (void)tx.exec(u"insert into JOURNAL (DT, ID_WORK, ID_PASP, ID_OPER, NOTE, F, DONE) "
                  "select v.DTNEXT, 321, v.ID_PASP, v.ID, k.VAKCINA, 1, %1 "
                  "from VAKCINACII v join VAKCINY k on k.ID = v.ID_VAKCINA "
                  "where v.DTNEXT is not null and v.ID_PASP is not null"_s.arg(
                      kDoneRule.arg(u"v.DTNEXT"_s, u"v.ID"_s)));
    (void)tx.exec(u"insert into JOURNAL (DT, ID_WORK, ID_PASP, ID_OPER, NOTE, F, DONE) "
                  "select v.DTNEXT, 321, 10000000 + l.ID_MOLOD, v.ID, k.VAKCINA, 1, %1 "
                  "from TBL_LINK l join VAKCINACII v on v.ID = l.ID_VAKC "
                  "join VAKCINY k on k.ID = v.ID_VAKCINA where v.DTNEXT is not null"_s.arg(
                      kDoneRule.arg(u"v.DTNEXT"_s, u"v.ID"_s)));
    // Cleaning twice a week and a note-only work once a week, for the whole history.
    (void)tx.exec(u"execute block as "
                  "declare d date; declare w int; "
                  "begin "
                  "  select min(ID) from VID_RABOT where RABOTA = 'Чистка клеток' into w; "
                  "  d = (select min(DT_SLUCH) from OPER); "
                  "  while (d < dateadd(day, 60, current_date)) do begin "
                  "    insert into JOURNAL (DT, ID_WORK, NOTE, DONE) "
                  "      values (:d, :w, 'Шед ' || mod(extract(day from :d), 4), "
                  "              iif(:d < current_date, 1, 0)); "
                  "    insert into JOURNAL (DT, ID_WORK, DONE) values (dateadd(day, 3, :d), :w, "
                  "      iif(:d < current_date, 1, 0)); "
                  "    insert into JOURNAL (DT, NOTE, DONE) values (dateadd(day, 2, :d), "
                  "      'Заказать корм', iif(:d < dateadd(day, -3, current_date), 1, 0)); "
                  "    d = dateadd(day, 7, d); "
                  "  end "
                  "end"_s);
    if (Status s = tx.commit(); !s)
        fail(s.error());
}

int readAll(DataModule &dm, const QString &sql)
{
    const Result<RowSet> rows = dm.select(sql);
    if (!rows)
        fail(rows.error());
    return rows->size();
}

int rowsOf(const Result<RowSet> &rows)
{
    if (!rows)
        fail(rows.error());
    return rows->size();
}

// The planned list as it was first written: each row's cage looked up in the
// herd or the young-stock view.
const QString kThroughViews =
    u"select j.id, j.id_work, j.dt, j.id_pasp, j.note, j.id_oper, j.done, j.f, vr.rabota, "
    "iif(j.id_pasp is not null, iif(j.id_pasp < 10000000, "
    "case when p.code is null then p.IMYA else p.imya||' ('||p.code||')' end, "
    "'Молодняк'), null) IMYA, dateadd(day, vr.delay, j.dt) ddd, "
    "case when datediff(day, current_date, j.dt) = 0 then 'сегодня' "
    "else datediff(day, current_date, j.dt) end daysdo, "
    "iif(j.id_pasp < 10000000, (select kletka from v_glavny where id = j.id_pasp), "
    "(select kletka from v_molodye where id = j.id_pasp-10000000)) kletka "
    "from journal j left join vid_rabot vr on vr.id = j.id_work "
    "left join pasporta p on p.id=j.id_pasp "
    "where ((j.id_work is not null and dateadd(day, vr.delay, j.dt) >= current_date) "
    "or (j.id_work is null and dateadd(day, 5, j.dt) >= current_date)) "
    "and (j.done is null or j.done <> 1) order by j.dt"_s;

struct Case
{
    QString title;
    std::function<void()> work;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    const std::unique_ptr<GeneratedFarm> made = GeneratedFarm::fromArguments(arguments);
    GeneratedFarm &farm = *made;
    DataModule &dm = farm.dm();
    addJournalHistory(dm);
    out() << farm.describe() << Qt::endl;
    out() << u"Journal: %1 works from %2, %3 of them planned and %4 done or overdue in 90 days"_s
                 .arg(dm.selectValue(u"select count(*) from JOURNAL"_s)->toInt())
                 .arg(dm.selectValue(u"select min(DT) from JOURNAL"_s)
                          ->toDate()
                          .toString(u"dd.MM.yyyy"_s))
                 .arg(rowsOf(readPlannedWorks(dm)))
                 .arg(rowsOf(readDoneAndOverdueWorks(dm, 90)))
          << Qt::endl;

    const QList<Case> cases{
        {u"planned list"_s, [&] { rowsOf(readPlannedWorks(dm)); }},
        {u"done and overdue, 30 days"_s, [&] { rowsOf(readDoneAndOverdueWorks(dm, 30)); }},
        {u"done and overdue, 90 days"_s, [&] { rowsOf(readDoneAndOverdueWorks(dm, 90)); }},
        {u"open the work plan window"_s,
         [&] {
             WorkPlanWindow window(dm);
             window.show();
             QApplication::processEvents();
         }},
        {u"planned list, cages through the views"_s, [&] { readAll(dm, kThroughViews); }},
    };
    out() << Qt::endl;
    printHeader(u"operation"_s, {u"wall, ms"_s, u"processor, ms"_s});
    for (const Case &c : cases)
        printRow(c.title, {measure(c.work), measureCpu(c.work)});
    return 0;
}
