// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
//
// How long the herd list and the young-stock list take on a large farm:
// opening, sorting anew, filtering, refreshing after a change, and the
// young-stock list, with the support indexes (and with --compare first without).

#include "bench_support.h"
#include "database/support_indexes.h"

#include <QCoreApplication>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::bench;

namespace {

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
    GeneratedFarm farm(GeneratedFarm::paramsFromArguments(args));
    out() << farm.describe() << Qt::endl;
    DataModule &dm = farm.dm();
    const ConnectionSettings settings = farm.settings();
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

    out() << Qt::endl;
    printHeader(u"operation"_s, {u"no indexes, ms"_s, u"indexes, ms"_s});
    for (int i = 0; i < cases.size(); ++i)
        printRow(cases.at(i).title, {compare ? without.at(i) : std::nan(""), with.at(i)});
    return 0;
}
