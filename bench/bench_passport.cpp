// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
//
// How long the herd register's windows take on a large farm: the passport of
// a doe with many litters (the whole window, and its statements one by one),
// ticking "Изменить" for the founder with the most descendants (the parent
// lists), a new animal's passport, and the arrival window with every
// farm-born animal.  Besides the wall time it prints the process's CPU time,
// which the other work of a shared machine disturbs far less.
// bench_passport [adults] [years]

#include "bench_support.h"
#include "database/query_tuning.h"
#include "herd/arrival_window.h"
#include "herd/arrivals.h"
#include "herd/breeding_record.h"
#include "herd/passport.h"
#include "herd/passport_window.h"

#include <QApplication>
#include <QCheckBox>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::bench;

namespace {

int idOf(DataModule &dm, const QString &sql)
{
    const Result<QVariant> id = dm.selectValue(sql);
    if (!id || id->isNull())
        fail(u"No animal for: "_s + sql + u" "_s + id.error());
    return id->toInt();
}

template <class T> void check(const Result<T> &result)
{
    if (!result)
        fail(result.error());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    const std::unique_ptr<GeneratedFarm> made = GeneratedFarm::fromArguments(arguments);
    GeneratedFarm &farm = *made;
    out() << farm.describe() << Qt::endl;
    DataModule &dm = farm.dm();
    farm.reopenAsAtStart();

    const int doe = idOf(dm, u"select first 1 o.id_m from oper o join pasporta p on p.id = o.id_m "
                             "where p.dt_spis is null and o.deti > 0 group by o.id_m "
                             "order by count(*) desc"_s);
    const int founder = idOf(dm, u"select first 1 p.id from pasporta p where p.dt_spis is null "
                                 "and exists (select id from pasporta c where c.id_m = p.id) "
                                 "order by p.dr, p.id"_s);
    const int arrival = idOf(dm, u"select first 1 id from privoz order by dt"_s);
    // The first opening writes the start of the cage history; time the usual ones.
    check(startCageHistory(dm, doe, 0, QDate::currentDate()));
    check(startCageHistory(dm, founder, 0, QDate::currentDate()));

    const auto openPassport = [&dm](int id) {
        PassportWindow w(dm);
        const Result<PassportKey> key = readPassportKey(dm, id);
        check(key);
        w.setSex(key->sex);
        w.setArrival(key->arrivalId);
        if (!w.loadPassport(id))
            fail(u"Passport not loaded"_s);
    };
    const QList<std::pair<QString, std::function<void()>>> cases{
        {u"passport window of a doe, opened"_s, [&] { openPassport(doe); }},
        {u"  its record (v_glavny, one row)"_s, [&] { check(readPassport(dm, doe)); }},
        {u"  her matings with their marks"_s, [&] { check(readDoeMatings(dm, doe)); }},
        {u"  her litters"_s, [&] { check(readLitters(dm, doe)); }},
        {u"passport of the eldest founder, opened"_s, [&] { openPassport(founder); }},
        {u"  ticking \"Изменить\" (parent lists)"_s,
         [&] {
             PassportWindow w(dm);
             w.setSex(1);
             if (!w.loadPassport(founder))
                 fail(u"Passport not loaded"_s);
             w.findChild<QCheckBox *>(u"CheckBox4"_s)->setChecked(true);
         }},
        {u"  parents offered (descendants left out)"_s,
         [&] { check(readParentChoices(dm, founder, false)); }},
        {u"passport of a new animal, opened (parent lists)"_s,
         [&] {
             PassportWindow w(dm);
             w.setArrival(0);
             w.loadPassport(0);
             w.setSex(1);
         }},
        {u"arrival window, farm-born animals"_s, [&] { ArrivalWindow w(dm); }},
        {u"  animals of one arrival"_s, [&] { check(readArrivalAnimals(dm, arrival)); }},
    };

    out() << Qt::endl;
    printHeader(u"operation"_s, {u"wall, ms"_s, u"cpu, ms"_s});
    for (const auto &[title, work] : cases)
        printRow(title, {measure(work, 7), measureCpu(work, 7)});
    return 0;
}
