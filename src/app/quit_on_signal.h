// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

namespace hutch {

/**
 * Holds back Ctrl+C and termination requests from every thread.  Call it
 * first thing in main(), before any thread exists: the embedded database
 * engine starts threads of its own and catches these signals to stop
 * itself, and a signal landing in one of its threads leaves it unable to
 * close the database.
 */
void blockTerminationSignals();

/**
 * Turns the held-back signals into an orderly quit: the windows close
 * (the splash and message boxes too) and the event loop ends, so the
 * normal shutdown (purge, backup copy) runs.  Needs the application object.
 */
void quitOnTerminationSignals();

/**
 * Whether the program has been asked to end, by a signal handled in an
 * event loop or one still waiting while no loop ran (during the start-up).
 * The start-up asks before each window it would show.
 */
bool terminationRequested();

} // namespace hutch
