// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/data_module.h"
#include "sample/sample_farm.h"
#include "database/connection.h"

#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <memory>

namespace hutch::bench {

/** Standard output of the benchmarks. */
QTextStream &out();

/** Prints the message to standard error and ends the benchmark with exit code 1. */
[[noreturn]] void fail(const QString &what);

/** Median milliseconds of `runs` runs of the work. */
double measure(const std::function<void()> &work, int runs = 5);

/**
 * Median processor time of the whole process over `runs` runs, in ms.  The
 * embedded engine works in the program's own process, so this counts the
 * database's work too, and it barely changes while other programs keep the
 * machine busy, unlike the wall-clock time.
 */
double measureCpu(const std::function<void()> &work, int runs = 5);

/**
 * A generated farm in a temporary folder, opened in a DataModule: by
 * default the yardstick farm of 2,000 live animals and ten years of history.
 * The shape comes from the command line's first two numbers (adults, years)
 * when given.
 */
class GeneratedFarm
{
public:
    explicit GeneratedFarm(const SampleFarmParams &params);
    /** A copy of a farm database made earlier (say with --create-database --sample). */
    explicit GeneratedFarm(const QString &farmFile);
    /** Adults and years from the first two numeric arguments, else 2,000 and 10. */
    static SampleFarmParams paramsFromArguments(const QStringList &arguments);
    /**
     * The farm the arguments ask for: "--farm FILE" takes a copy of that
     * database (no waiting for a new farm to be made), else a generated one.
     */
    static std::unique_ptr<GeneratedFarm> fromArguments(QStringList &arguments);

    DataModule &dm() { return *m_dm; }
    /**
     * Opens the farm again as the program does at every start: fresh
     * connections, then the support indexes and the program's views.
     */
    void reopenAsAtStart();
    const ConnectionSettings &settings() const { return m_settings; }
    const SampleFarmReport &report() const { return m_report; }
    /** Generation time in seconds. */
    double seconds() const { return m_seconds; }
    /** One line describing the farm, printed by every benchmark before its figures. */
    QString describe() const;

private:
    QTemporaryDir m_dir;
    ConnectionSettings m_settings;
    std::unique_ptr<DataModule> m_dm;
    SampleFarmReport m_report;
    QString m_copiedFrom;
    double m_seconds = 0;
};

/** One line of a results table: the operation, then its figures in ms (NaN prints "-"). */
void printRow(const QString &operation, const QList<double> &figures);
/** The table's title line. */
void printHeader(const QString &operation, const QStringList &columns);

} // namespace hutch::bench
