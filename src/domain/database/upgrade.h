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
    /** The last step an interrupted earlier run had committed (0 when it had none). */
    int resumedAfterStep = 0;
    bool versionTableCreated = false;
    bool versionWritten = false;
    /** The stored version is above the program's: nothing was changed. */
    bool newerSchema = false;
    /** The record of the steps of this or an earlier, stopped run was removed. */
    bool progressCleared = false;
    /** Success, or the error of the first statement that failed. */
    Status status;

    /** Whether the upgrade changed the database at all. */
    bool changedAnything() const
    {
        return versionTableCreated || versionWritten || progressCleared || !stepsRun.isEmpty();
    }
};

/**
 * Brings the database to the current schema.
 *
 * Each step whose version is above the stored one runs in a transaction of
 * its own, in table order, and commits together with its number, so a run
 * that stops at any moment (an error, a crash, a power cut) resumes at the
 * next start with the first step that did not commit: no step runs twice.
 * The new version is written once, after every step succeeded (a version
 * table left without its row gets one).  A database already at the current
 * version runs nothing and writes nothing; one above it is refused
 * untouched (UpgradeReport::newerSchema).
 *
 * @param writeDb the connection that writes; @param readDb the connection
 * that reads (they see each other's work only once it is committed).
 */
UpgradeReport upgradeDatabase(QSqlDatabase writeDb, QSqlDatabase readDb,
                              const QList<UpgradeStep> &steps = upgradeSteps(),
                              int targetVersion = kSchemaVersion);

/**
 * Whether upgradeDatabase() has steps to run: no version table, a version
 * below the target, or the record of an upgrade that was stopped.
 */
Result<bool> upgradePending(QSqlDatabase readDb, int targetVersion = kSchemaVersion);

/** "База данных создана более новой версией программы (версия N). Обновите программу." */
QString newerSchemaMessage(int version);

} // namespace hutch
