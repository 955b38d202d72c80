// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "bench_support.h"

#include "database/farm_database.h"
#include "database/query_tuning.h"

#include <QFile>

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <ctime>

using namespace Qt::StringLiterals;

namespace hutch::bench {

// One stream on stdout, made on first use and shared by every caller, so all output goes through
// the same buffer.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Flushes stdout first, so figures already printed appear before the error; exit status 1 marks
// the run as failed.
void fail(const QString &what)
{
    out().flush();
    QTextStream(stderr) << what << Qt::endl;
    std::exit(1);
}

// Times runs calls and returns the median in milliseconds: the times are sorted and element size /
// 2 is taken, index 2 of 5. For an even count this is the upper of the two middle values.
double measure(const std::function<void()> &work, int runs)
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

// CPU time of the whole process, every thread included, so time spent waiting is not counted. A
// negative nanosecond difference is made good by the seconds: from 1.9 s to 2.1 s gives 1,000 −
// 800 = 200 ms.
double measureCpu(const std::function<void()> &work, int runs)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        timespec start{};
        timespec end{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
        work();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        times.append(double(end.tv_sec - start.tv_sec) * 1e3 +
                     double(end.tv_nsec - start.tv_nsec) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Creates the database file in the temporary directory and fills it with the sample farm;
// m_seconds covers only the filling.
GeneratedFarm::GeneratedFarm(const SampleFarmParams &params) : m_dm(std::make_unique<DataModule>())
{
    m_settings.path = m_dir.filePath(u"rfarm.fdb"_s);
    if (const Result<FarmDatabaseReport> created = createFarmDatabase(m_settings); !created)
        fail(created.error());
    if (Status opened = m_dm->open(m_settings); !opened)
        fail(opened.error());
    QElapsedTimer timer;
    timer.start();
    const Result<SampleFarmReport> farm = createSampleFarm(*m_dm, params);
    if (!farm)
        fail(farm.error());
    m_report = *farm;
    m_seconds = double(timer.elapsed()) / 1000.0;
}

// Copies the file into the temporary directory, leaving the given one untouched. Only liveAnimals
// is filled in the report, which is why describe prints just that count for a copy.
GeneratedFarm::GeneratedFarm(const QString &farmFile)
    : m_dm(std::make_unique<DataModule>()), m_copiedFrom(farmFile)
{
    m_settings.path = m_dir.filePath(u"rfarm.fdb"_s);
    if (!QFile::copy(farmFile, m_settings.path))
        fail(u"Cannot copy %1"_s.arg(farmFile));
    // A file made by the program is up to date, but its speed-ups are made at start-up.
    reopenAsAtStart();
    m_report.liveAnimals =
        m_dm->selectValue(u"select count(*) from PASPORTA where DT_SPIS is null"_s)
            .valueOr(QVariant())
            .toInt();
}

// Opens, builds the speed-ups on the write connection, then closes and opens again; m_settings
// must already name the file.
void GeneratedFarm::reopenAsAtStart()
{
    m_dm->close();
    if (Status opened = m_dm->open(m_settings); !opened)
        fail(opened.error());
    if (Status tuned = ensureSpeedUps(m_dm->writeConnection()); !tuned)
        fail(tuned.error());
    // The lists then read on connections that never saw the schema change.
    m_dm->close();
    if (Status opened = m_dm->open(m_settings); !opened)
        fail(opened.error());
}

// A "--farm FILE" pair is taken out of arguments, so callers parse the rest afterwards. "--farm"
// with nothing after it falls through to a generated farm.
std::unique_ptr<GeneratedFarm> GeneratedFarm::fromArguments(QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(u"--farm"_s);
    if (at >= 0 && at + 1 < arguments.size()) {
        const QString file = arguments.at(at + 1);
        arguments.remove(at, 2);
        return std::make_unique<GeneratedFarm>(file);
    }
    return std::make_unique<GeneratedFarm>(paramsFromArguments(arguments));
}

// Uses the first two integers anywhere in the list and ignores other words: "500 --x 3" gives 500
// adults over 3 years. Missing ones stay 2000 and 10.
SampleFarmParams GeneratedFarm::paramsFromArguments(const QStringList &arguments)
{
    SampleFarmParams params;
    params.adults = 2000;
    params.years = 10;
    QList<int> numbers;
    for (const QString &argument : arguments) {
        bool ok = false;
        const int n = argument.toInt(&ok);
        if (ok)
            numbers.append(n);
    }
    if (numbers.size() > 0)
        params.adults = numbers.at(0);
    if (numbers.size() > 1)
        params.years = numbers.at(1);
    return params;
}

QString GeneratedFarm::describe() const
{
    const SampleFarmReport &r = m_report;
    if (!m_copiedFrom.isEmpty())
        return u"Farm: %1 live animals, copied from %2"_s.arg(r.liveAnimals).arg(m_copiedFrom);
    return u"Farm: %1 live animals, %2 written off, %3 matings, %4 young-stock rows (%5 groups "
           "listed), %6 weighings, %7 vaccinations, %8 works; generated in %9 s"_s
               .arg(r.liveAnimals)
               .arg(r.writtenOff)
               .arg(r.matings)
               .arg(r.youngRows)
               .arg(r.liveGroups)
               .arg(r.weighings)
               .arg(r.vaccinations)
               .arg(r.works)
               .arg(m_seconds, 0, 'f', 1);
}

// The operation is left-aligned in 48 characters and each column right-aligned in 14, the widths
// printRow uses.
void printHeader(const QString &operation, const QStringList &columns)
{
    QString line = u"%1"_s.arg(operation, -48);
    for (const QString &c : columns)
        line += u" %1"_s.arg(c, 14);
    out() << line << Qt::endl;
}

void printRow(const QString &operation, const QList<double> &figures)
{
    QString line = u"%1"_s.arg(operation, -48);
    for (double f : figures)
        line += u" %1"_s.arg(std::isnan(f) ? u"-"_s : QString::number(f, 'f', 1), 14);
    out() << line << Qt::endl;
}

} // namespace hutch::bench
