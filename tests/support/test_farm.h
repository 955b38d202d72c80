// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/data_module.h"
#include "core/program_home.h"

#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

namespace hutch::test {

/** The kinds of database a test can start from. */
enum class Schema
{
    Current, ///< a new farm database: current version, starting reference rows
    Base,    ///< the oldest schema, without table VER, before any upgrade step
};

/**
 * A fresh farm database in a temporary folder of its own, opened in a
 * DataModule.  The database is a copy of a template made once per test
 * run, so each test case starts from the same state quickly.
 */
class TestFarm
{
public:
    explicit TestFarm(Schema schema = Schema::Current);
    ~TestFarm();

    DataModule &dm() { return *m_dm; }
    const QString &databasePath() const { return m_databasePath; }
    QString folder() const { return m_dir.path(); }
    /** The temporary folder as the program's folder (its settings file is "hutchbook.ini"). */
    ProgramHome home() const { return ProgramHome(m_dir.path()); }

    /** Runs a statement in a transaction of its own; fails the test on error. */
    void exec(const QString &sql, const QVariantList &params = {});
    /** First column of the first row; fails the test on error. */
    QVariant value(const QString &sql, const QVariantList &params = {});
    /** Closes the data module's connections (e.g. before copying the file). */
    void closeDatabase();

private:
    QTemporaryDir m_dir;
    QString m_databasePath;
    std::unique_ptr<DataModule> m_dm;
};

/** Path of the template of a schema kind, made on first use in this process. */
QString templateDatabase(Schema schema);

} // namespace hutch::test
