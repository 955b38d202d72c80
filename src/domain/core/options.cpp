// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "options.h"

#include "ini_file.h"

using namespace Qt::StringLiterals;

namespace hutch {

// Every key falls back to its missing-key default. LactEnd (4), AgeForKill (27) and remNextVakc
// (true) fall back to values other than the member initialisers, so a fresh Options and one loaded
// from an empty section differ.
void Options::load(const IniFile &ini)
{
    const QString &s = ini::options;
    levelInbriding = ini.readInteger(s, u"LevelInbriding"_s, 4);
    waitOkrol = ini.readInteger(s, u"WaitOkrol"_s, 30);
    agePodsosInJunior = ini.readInteger(s, u"AgePodsosInJunior"_s, 40);
    remAgePodsosInJunior = ini.readBool(s, u"remAgePodsosInJunior"_s, true);
    lactDays = ini.readInteger(s, u"LactDays"_s, 30);
    lactEnd = ini.readInteger(s, u"LactEnd"_s, 4);
    maxDayAfterSpis = ini.readInteger(s, u"MaxDayAfterSpis"_s, 7);
    zastShow = ini.readBool(s, u"ZastShow"_s, true);
    ageSluchD = ini.readInteger(s, u"AgeSluchD"_s, 120);
    ageSamkiD = ini.readInteger(s, u"AgeSamkiD"_s, 120);
    resCopy = ini.readString(s, u"ResCopy"_s);
    // The current value is the fallback, so a missing key leaves whatever the caller set, which is
    // 0xDDFFDD on a fresh Options.
    clrs = ini.readInteger(s, u"clrs"_s, clrs);
    sluchAfterOkrol = ini.readInteger(s, u"SluchAfterOkrol"_s, 27);
    remSluchAfterOkrol = ini.readBool(s, u"remSluchAfterOkrol"_s, true);
    ageForKill = ini.readInteger(s, u"AgeForKill"_s, 27);
    remAgeForKill = ini.readBool(s, u"remAgeForKill"_s, false);
    remNextVakc = ini.readBool(s, u"remNextVakc"_s, true);
    nameHoz = ini.readString(s, u"NameHoz"_s);
    twoPages = ini.readBool(s, u"TwoPages"_s, false);
    // Only this string key has a non-empty default: the heading of the pedigree certificate.
    namePlem = ini.readString(s, u"NamePlem"_s, u"Племенное свидетельство"_s);
    logoFile = ini.readString(s, u"LogoFile"_s);
    afterNumber = ini.readString(s, u"AfterNumber"_s);
    // StatFlt is read here, but save() does not write it back.
    statFlt = ini.readString(s, u"StatFlt"_s);
}

// Keys and section match load() name for name, so whatever is written here is read back into the
// same member.
void Options::save(IniFile &ini) const
{
    const QString &s = ini::options;
    ini.writeInteger(s, u"LevelInbriding"_s, levelInbriding);
    ini.writeInteger(s, u"WaitOkrol"_s, waitOkrol);
    ini.writeInteger(s, u"AgePodsosInJunior"_s, agePodsosInJunior);
    ini.writeBool(s, u"remAgePodsosInJunior"_s, remAgePodsosInJunior);
    ini.writeInteger(s, u"LactDays"_s, lactDays);
    ini.writeInteger(s, u"LactEnd"_s, lactEnd);
    ini.writeInteger(s, u"MaxDayAfterSpis"_s, maxDayAfterSpis);
    ini.writeBool(s, u"ZastShow"_s, zastShow);
    ini.writeInteger(s, u"AgeSluchD"_s, ageSluchD);
    ini.writeInteger(s, u"AgeSamkiD"_s, ageSamkiD);
    ini.writeString(s, u"ResCopy"_s, resCopy);
    // The colour is written as a plain integer, in the same byte order in which it is held.
    ini.writeInteger(s, u"clrs"_s, clrs);
    ini.writeInteger(s, u"SluchAfterOkrol"_s, sluchAfterOkrol);
    ini.writeBool(s, u"remSluchAfterOkrol"_s, remSluchAfterOkrol);
    ini.writeInteger(s, u"AgeForKill"_s, ageForKill);
    ini.writeBool(s, u"remAgeForKill"_s, remAgeForKill);
    ini.writeBool(s, u"remNextVakc"_s, remNextVakc);
    ini.writeString(s, u"NameHoz"_s, nameHoz);
    ini.writeBool(s, u"TwoPages"_s, twoPages);
    ini.writeString(s, u"NamePlem"_s, namePlem);
    ini.writeString(s, u"LogoFile"_s, logoFile);
    ini.writeString(s, u"AfterNumber"_s, afterNumber);
}

} // namespace hutch
