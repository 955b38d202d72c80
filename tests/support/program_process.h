// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace hutch::test {

/**
 * Starts the program headless in a working folder, with `extra` added to
 * its environment; fails the run when it cannot start.
 */
void startProgram(QProcess &process, const QString &program, const QStringList &arguments,
                  const QString &folder, const QProcessEnvironment &extra = {});

/**
 * Waits until the running program holds termination requests back (from
 * then on it honours them in order); false when it ended before that.
 */
bool waitUntilSignalsHeld(const QProcess &process);

} // namespace hutch::test
