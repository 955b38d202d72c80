// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "program_process.h"

#include <QFile>
#include <QThread>

#include <csignal>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Reads the Linux /proc status of the process. SigBlk is a hex mask of blocked signals in which
// signal n is bit n-1, so the result is whether SIGTERM is blocked. An unreadable file, such as
// when the process is gone, reads as not blocked.
bool holdsSignalsBack(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigBlk:")) {
            const quint64 mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
            return (mask & (1ULL << (SIGTERM - 1))) != 0;
        }
    }
    return false;
}

} // namespace

void startProgram(QProcess &process, const QString &program, const QStringList &arguments,
                  const QString &folder, const QProcessEnvironment &extra)
{
    // Starts from the test's own environment and forces the offscreen platform, so no display is
    // needed. `extra` is laid over last, so it can override QT_QPA_PLATFORM as well.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForStarted())
        qFatal("Cannot start %s", qPrintable(program));
}

bool waitUntilSignalsHeld(const QProcess &process)
{
    // Polls every 2 ms with no time limit. It returns only once SIGTERM is blocked or the process
    // stops running.
    while (process.state() == QProcess::Running) {
        if (holdsSignalsBack(process.processId()))
            return true;
        QThread::msleep(2);
    }
    return false;
}

} // namespace hutch::test
