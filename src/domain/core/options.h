// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace hutch {

class IniFile;

/** Section and key names of the settings file. */
namespace ini {
inline const QString base = QStringLiteral("Base");
inline const QString options = QStringLiteral("Options");
inline const QString cols = QStringLiteral("cols");
inline const QString mainWnd = QStringLiteral("MainWnd");
} // namespace ini

/**
 * The farmer's options, one member per key of section "Options".
 *
 * A default-constructed Options holds the values the program uses when
 * there is no settings file at all; load() applies the (sometimes
 * different) defaults for keys missing from an existing file.
 */
struct Options
{
    int levelInbriding = 4;
    int waitOkrol = 30;
    int agePodsosInJunior = 40;
    bool remAgePodsosInJunior = true;
    int lactDays = 30;
    int lactEnd = 35;
    int maxDayAfterSpis = 7;
    bool zastShow = true;
    int ageSluchD = 120;
    int ageSamkiD = 120;
    QString resCopy;
    /** Background of does' rows, a Windows colour value (bytes blue, green, red). */
    int clrs = 0xDDFFDD;
    int sluchAfterOkrol = 27;
    bool remSluchAfterOkrol = true;
    int ageForKill = 75;
    bool remAgeForKill = false;
    bool remNextVakc = false;
    QString nameHoz;
    bool twoPages = false;
    QString namePlem;
    QString logoFile;
    QString afterNumber;
    /** Comma-separated status ids of bucks admitted to mating. */
    QString statFlt;

    /**
     * Reads section "Options".  A key that is missing, or whose value cannot
     * be read, takes its missing-key default; "clrs" keeps the value held.
     */
    void load(const IniFile &ini);

    /** Writes every key of section "Options" except "StatFlt", which the mating window owns. */
    void save(IniFile &ini) const;
};

} // namespace hutch
