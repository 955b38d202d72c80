// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "test_farm.h"

#include "database/database_file.h"
#include "database/farm_database.h"
#include "database/write_transaction.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTest>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// One temporary folder per process holds both templates. As a function-local static it lives until
// the process exits, when QTemporaryDir removes it.
QTemporaryDir &templateFolder()
{
    static QTemporaryDir dir;
    return dir;
}

void requireDriver()
{
    if (!QSqlDatabase::isDriverAvailable(u"QIBASE"_s))
        qFatal("The Qt Firebird driver (QIBASE) is missing: install libqt6sql6-ibase.");
}

// The Current template is built by the program's own createFarmDatabase. The Base template is an
// empty file with applyBaseSchema run over a named connection.
QString makeTemplate(Schema schema)
{
    requireDriver();
    const QString name = schema == Schema::Current ? u"current.fdb"_s : u"base.fdb"_s;
    const QString path = templateFolder().filePath(name);
    ConnectionSettings settings;
    settings.path = path;
    if (schema == Schema::Current) {
        const Result<FarmDatabaseReport> created = createFarmDatabase(settings);
        if (!created)
            qFatal("Cannot create the template farm database: %s", qPrintable(created.error()));
        return path;
    }
    if (Status s = createEmptyDatabaseFile(settings); !s)
        qFatal("Cannot create the template database: %s", qPrintable(s.error()));
    const QString connection = u"hutch_test_template_base"_s;
    {
        const Result<QSqlDatabase> db = openConnection(connection, settings);
        if (!db)
            qFatal("Cannot open the template database: %s", qPrintable(db.error()));
        if (Status s = applyBaseSchema(*db); !s)
            qFatal("Cannot apply the base schema: %s", qPrintable(s.error()));
    }
    closeConnection(connection);
    return path;
}

} // namespace

QString templateDatabase(Schema schema)
{
    static QString current;
    static QString base;
    // Each schema kind caches its path in its own static. An empty path means not built yet, so
    // only the first call per kind builds a template.
    QString &path = schema == Schema::Current ? current : base;
    if (path.isEmpty())
        path = makeTemplate(schema);
    return path;
}

TestFarm::TestFarm(Schema schema)
{
    if (!m_dir.isValid())
        qFatal("Cannot create a temporary folder for a test database.");
    m_databasePath = m_dir.filePath(u"rfarm.fdb"_s);
    // Every test works on its own copy, so its writes never reach the template shared by the run.
    if (!QFile::copy(templateDatabase(schema), m_databasePath))
        qFatal("Cannot copy the template database.");
    // The copy is made readable and writable by its owner before the data module opens it.
    QFile::setPermissions(m_databasePath, QFile::ReadOwner | QFile::WriteOwner);
    m_dm = std::make_unique<DataModule>();
    ConnectionSettings settings;
    settings.path = m_databasePath;
    if (Status s = m_dm->open(settings); !s)
        qFatal("Cannot open the test database: %s", qPrintable(s.error()));
}

TestFarm::~TestFarm()
{
    // The data module is reset explicitly so its connections close before m_dir deletes the folder
    // holding the database file.
    m_dm.reset();
}

void TestFarm::exec(const QString &sql, const QVariantList &params)
{
    // QFAIL returns from this void function, so the calling test goes on after a failure that is
    // already recorded.
    const Status s = execInTransaction(m_dm->writeConnection(), sql, params);
    if (!s)
        QFAIL(qPrintable(u"%1\n%2"_s.arg(s.error(), sql)));
}

QVariant TestFarm::value(const QString &sql, const QVariantList &params)
{
    const Result<QVariant> v = m_dm->selectValue(sql, params);
    if (!v) {
        // QFAIL cannot be used in a function that returns a value, so qFail records the failure
        // and an empty QVariant is returned.
        QTest::qFail(qPrintable(u"%1\n%2"_s.arg(v.error(), sql)), __FILE__, __LINE__);
        return {};
    }
    return *v;
}

void TestFarm::closeDatabase()
{
    m_dm->close();
}

} // namespace hutch::test
