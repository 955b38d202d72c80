// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace hutch {

/** The schema version this program works with. */
constexpr int kSchemaVersion = 32;

/** One statement of the schema history and the version it belongs to. */
struct UpgradeStep
{
    int version = 0;
    QString statement;
};

/** Every step from the oldest schema to the current one, in the order they run. */
const QList<UpgradeStep> &upgradeSteps();

/** What an upgrade did. */
struct UpgradeReport
{
    /** The version stored in the database before the upgrade (0 without table VER). */
    int storedVersion = 0;
    /** The version the database is at afterwards. */
    int version = 0;
    /** Numbers (from 1) of the steps that ran and were committed, in order. */
    QList<int> stepsRun;
    bool versionTableCreated = false;
    bool versionWritten = false;
    /** Success, or the error of the first statement that failed. */
    Status status;
};

/**
 * Brings the database to the current schema.
 *
 * Each step whose version is above the stored one runs in a transaction of
 * its own, in table order; the first failure is rolled back and ends the
 * upgrade with the stored version unchanged, so the next start tries again.
 * The new version is written once, after every step succeeded.  A database
 * already at the current version runs nothing and writes nothing.
 *
 * @param writeDb the connection that writes; @param readDb the connection
 * that reads (they see each other's work only once it is committed).
 */
UpgradeReport upgradeDatabase(QSqlDatabase writeDb, QSqlDatabase readDb,
                              const QList<UpgradeStep> &steps = upgradeSteps(),
                              int targetVersion = kSchemaVersion);

} // namespace hutch
