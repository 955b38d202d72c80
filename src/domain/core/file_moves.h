// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "result.h"

#include <QString>

namespace hutch {

/**
 * Gives a finished file its final name in one step: `from` is renamed to
 * `to` in the same folder and flushed to the disk first, so a crash or a
 * power cut leaves either the old state or the whole file, never part of
 * it.  Refused when `to` exists (it is never replaced).
 */
Status moveIntoPlace(const QString &from, const QString &to);

/**
 * Puts a finished file in the place of another in one step (a rename over
 * it, on the same file system), flushed to the disk first; false when the
 * rename fails, both files then being as they were.
 */
bool replaceFile(const QString &from, const QString &to);

/** The name a file is built under before moveIntoPlace(): hidden, next to `path`. */
QString buildingNameFor(const QString &path);

/** Writes a file's contents and its folder's entry to the disk; harmless on failure. */
void flushToDisk(const QString &path);

} // namespace hutch
