// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "options.h"
#include "result.h"

#include <QList>
#include <QPair>
#include <QString>

#include <array>

namespace hutch {

class DataModule;
class IniFile;

/** Name=value lines of section "cols": item number, herd-list column. */
using ColumnLines = QList<QPair<QString, QString>>;

/** The herd-list column each item of the settings window's column list stands for, in list order. */
inline constexpr std::array<int, 7> kOptionalColumns{6, 9, 13, 14, 15, 16, 17};

/** The "cols" lines for the checked items (numbers from 0), in list order. */
ColumnLines columnLinesForItems(const QList<int> &checkedItems);

/** The items the lines check: every line whose name is an item number; others are ignored. */
QList<int> itemsOfColumnLines(const ColumnLines &lines);

/**
 * Writes what the settings window edits into a settings file, in the order
 * the farmer's file has always had them.  The farm name, backup folder,
 * logo and text-before-number are written only when not empty, so an
 * emptied field leaves the file's old value in place.  Section "cols" is
 * erased and refilled with the lines.  The does' colour and the mating
 * window's status list are left alone.  Nothing reaches the disk until
 * the caller saves the file.
 */
void writeSettingsWindowOptions(IniFile &ini, const Options &options, const ColumnLines &columns);

/** Refuses a text option with a line break, naming its field; the settings file holds one line per value. */
Status checkSingleLineOptions(const Options &options);

/**
 * "Сохранить" of the settings window: the options and the column lines
 * take the edited values at once (the age limits and the columns still
 * wait for the next start), then the settings file is written.  A text
 * option with a line break is refused before anything changes.
 */
Status saveSettingsWindowOptions(DataModule &dm, const QString &iniPath, const Options &edited,
                                 const QList<int> &checkedItems);

} // namespace hutch
