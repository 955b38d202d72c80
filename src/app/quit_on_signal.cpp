// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "quit_on_signal.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace hutch {

namespace {

// SIGINT and SIGTERM, the same set for blocking and for the signal descriptor.
sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// Stays -1 until quitOnTerminationSignals opens the descriptor. g_requested stays true once set,
// because reading the descriptor consumes the signals.
int g_signalFd = -1;
bool g_requested = false;

/** Takes every waiting signal; true when there was one. */
bool takeSignals()
{
    if (g_signalFd < 0)
        return false;
    bool any = false;
    signalfd_siginfo info;
    // The descriptor is non-blocking, so the loop stops when the queue is empty instead of
    // waiting.
    while (::read(g_signalFd, &info, sizeof info) == sizeof info)
        any = true;
    return any;
}

} // namespace

bool terminationRequested()
{
    if (takeSignals())
        g_requested = true;
    return g_requested;
}

void blockTerminationSignals()
{
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void quitOnTerminationSignals()
{
    const sigset_t set = terminationSignals();
    g_signalFd = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    // If signalfd fails, the signals just stay blocked and terminationRequested() keeps returning
    // false.
    if (g_signalFd < 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalFd, QSocketNotifier::Read, qApp);
    // Fires when the descriptor is readable. The lambda reads the signals, closes every window and
    // ends the event loop.
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        if (!terminationRequested())
            return;
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
}

} // namespace hutch
