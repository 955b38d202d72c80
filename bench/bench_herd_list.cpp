// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
//
// How long the herd list and the young-stock list take on a large farm:
// opening, sorting anew, filtering, refreshing after a change, and the
// young-stock list, with the support indexes (and with --compare first without).

#include "core/data_module.h"
#include "core/sample_farm.h"
#include "database/farm_database.h"
#include "database/support_indexes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace hutch;

namespace {

QTextStream out(stdout);

[[noreturn]] void fail(const QString &what)
{
    QTextStream(stderr) << what << Qt::endl;
    std::exit(1);
}

/** Median milliseconds of a few runs. */
double measure(const std::function<void()> &work, int runs = 3)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

int readAll(DataModule &dm, const QString &sql)
{
    const Result<RowSet> rows = dm.select(sql);
    if (!rows)
        fail(rows.error());
    return rows->size();
}

struct Case
{
    QString title;
    std::function<void()> work;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    // Without the indexes a farm of this size takes hours, so that run is asked for.
    const bool compare = args.removeAll(u"--compare"_s) > 0;
    SampleFarmParams params;
    params.adults = args.size() > 0 ? args.at(0).toInt() : 2000;
    params.years = args.size() > 1 ? args.at(1).toInt() : 10;

    QTemporaryDir dir;
    ConnectionSettings settings;
    settings.path = dir.filePath(u"rfarm.fdb"_s);
    if (const Result<FarmDatabaseReport> created = createFarmDatabase(settings); !created)
        fail(created.error());
    DataModule dm;
    if (Status opened = dm.open(settings); !opened)
        fail(opened.error());

    QElapsedTimer timer;
    timer.start();
    const Result<SampleFarmReport> farm = createSampleFarm(dm, params);
    if (!farm)
        fail(farm.error());
    out << u"Farm: %1 live animals, %2 written off, %3 matings, %4 young-stock rows (%5 groups "
           u"listed), "
           "%6 weighings, %7 vaccinations; generated in %8 s"_s.arg(farm->liveAnimals)
               .arg(farm->writtenOff)
               .arg(farm->matings)
               .arg(farm->youngRows)
               .arg(farm->liveGroups)
               .arg(farm->weighings)
               .arg(farm->vaccinations)
               .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1)
        << Qt::endl;

    dm.close();

    const QString herd = u"select * from v_glavny"_s;
    int animalId = 0;
    const QList<Case> cases{
        {u"open herd list (ORDER BY IMYACODE)"_s,
         [&] { readAll(dm, herd + u" ORDER BY IMYACODE"_s); }},
        {u"sort anew (ORDER BY DR DESC)"_s, [&] { readAll(dm, herd + u" ORDER BY DR DESC"_s); }},
        {u"filter (where pol = 1)"_s,
         [&] { readAll(dm, herd + u" where pol = 1 ORDER BY IMYACODE"_s); }},
        {u"refresh after one insert"_s,
         [&] {
             if (Status s = dm.execWrite(
                     u"insert into VESA (ID_PASP, DT, VES) values (?, current_date, ?)"_s,
                     {animalId, 3000});
                 !s)
                 fail(s.error());
             readAll(dm, herd + u" ORDER BY IMYACODE"_s);
         }},
        {u"young-stock list (v_molodye)"_s, [&] { readAll(dm, u"select * from v_molodye"_s); }},
    };

    // Indexes are dropped and made on a fresh connection: the engine will not change
    // a table's indexes while another attachment still holds its statements.
    auto runAll = [&](bool indexed) {
        if (Status opened = dm.open(settings); !opened)
            fail(opened.error());
        const Status changed = indexed ? ensureSupportIndexes(dm.writeConnection())
                                       : dropSupportIndexes(dm.writeConnection());
        if (!changed)
            fail(changed.error());
        animalId = dm.selectValue(u"select first 1 id from v_glavny"_s)->toInt();
        QList<double> times;
        // Without indexes one run already takes long on a big farm; its spread does not matter.
        for (const Case &c : cases)
            times.append(measure(c.work, indexed ? 3 : 1));
        dm.close();
        return times;
    };
    const QList<double> without = compare ? runAll(false) : QList<double>();
    const QList<double> with = runAll(true);

    out << Qt::endl
        << u"%1 %2 %3"_s.arg(u"operation"_s, -40)
               .arg(u"no indexes, ms"_s, 16)
               .arg(u"indexes, ms"_s, 14)
        << Qt::endl;
    for (int i = 0; i < cases.size(); ++i) {
        out << u"%1 %2 %3"_s.arg(cases.at(i).title, -40)
                   .arg(compare ? QString::number(without.at(i), 'f', 1) : u"-"_s, 16)
                   .arg(with.at(i), 14, 'f', 1)
            << Qt::endl;
    }
    return 0;
}
