// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "settings.h"

#include "data_module.h"
#include "ini_file.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace hutch {

// Converts between the checked optional-column indices and name/value column lines, and saves the
// settings window's options to the data module and an INI file. columnLinesForItems pairs each
// checked index's decimal text with its kOptionalColumns value. itemsOfColumnLines reverses that,
// dropping bad, out-of-range or duplicate names. saveSettingsWindowOptions rejects multi-line text
// fields, then replaces the live options while keeping clrs and statFlt. It then updates the
// visible columns, writes every value and saves the file.
ColumnLines columnLinesForItems(const QList<int> &checkedItems)
{
    ColumnLines lines;
    // Looping over kOptionalColumns rather than checkedItems drops out-of-range and duplicate
    // entries and gives ascending order: checked {3, 0, 3} yields lines "0" then "3".
    for (int item = 0; item < int(kOptionalColumns.size()); ++item) {
        if (checkedItems.contains(item))
            lines.append({QString::number(item), QString::number(kOptionalColumns[item])});
    }
    return lines;
}

QList<int> itemsOfColumnLines(const ColumnLines &lines)
{
    QList<int> items;
    for (const auto &[name, column] : lines) {
        bool ok = false;
        // Trimming lets " 2" parse as 2, while a name like "x" leaves ok false and is skipped.
        const int item = name.trimmed().toInt(&ok);
        if (ok && item >= 0 && item < int(kOptionalColumns.size()) && !items.contains(item))
            items.append(item);
    }
    // Sorting makes the result independent of the order in which the lines were stored.
    std::sort(items.begin(), items.end());
    return items;
}

void writeSettingsWindowOptions(IniFile &ini, const Options &o, const ColumnLines &columns)
{
    const QString &s = ini::options;
    ini.writeInteger(s, u"LevelInbriding"_s, o.levelInbriding);
    ini.writeInteger(s, u"WaitOkrol"_s, o.waitOkrol);
    ini.writeInteger(s, u"AgePodsosInJunior"_s, o.agePodsosInJunior);
    ini.writeBool(s, u"remAgePodsosInJunior"_s, o.remAgePodsosInJunior);
    ini.writeInteger(s, u"LactDays"_s, o.lactDays);
    ini.writeInteger(s, u"LactEnd"_s, o.lactEnd);
    ini.writeInteger(s, u"MaxDayAfterSpis"_s, o.maxDayAfterSpis);
    ini.writeBool(s, u"ZastShow"_s, o.zastShow);
    ini.writeInteger(s, u"AgeSluchD"_s, o.ageSluchD);
    ini.writeInteger(s, u"AgeSamkiD"_s, o.ageSamkiD);
    ini.writeInteger(s, u"SluchAfterOkrol"_s, o.sluchAfterOkrol);
    ini.writeBool(s, u"remSluchAfterOkrol"_s, o.remSluchAfterOkrol);
    ini.writeInteger(s, u"AgeForKill"_s, o.ageForKill);
    ini.writeBool(s, u"remAgeForKill"_s, o.remAgeForKill);
    ini.writeBool(s, u"remNextVakc"_s, o.remNextVakc);
    // Empty strings are skipped for these keys, but NamePlem below is written even when empty.
    if (!o.nameHoz.isEmpty())
        ini.writeString(s, u"NameHoz"_s, o.nameHoz);
    if (!o.resCopy.isEmpty())
        ini.writeString(s, u"ResCopy"_s, o.resCopy);
    ini.writeBool(s, u"TwoPages"_s, o.twoPages);
    ini.writeString(s, u"NamePlem"_s, o.namePlem);

    // Clearing the section first keeps columns that were unchecked from lingering in it.
    ini.removeSection(ini::cols);
    for (const auto &[name, column] : columns)
        ini.writeString(ini::cols, name, column);

    if (!o.logoFile.isEmpty())
        ini.writeString(s, u"LogoFile"_s, o.logoFile);
    if (!o.afterNumber.isEmpty())
        ini.writeString(s, u"AfterNumber"_s, o.afterNumber);
}

Status checkSingleLineOptions(const Options &o)
{
    const QList<std::pair<QString, const QString *>> texts{
        {u"Наименование хозяйства"_s, &o.nameHoz},
        {u"Заголовок свидетельства"_s, &o.namePlem},
        {u"Текст перед номером"_s, &o.afterNumber},
        {u"Логотип"_s, &o.logoFile},
        {u"Папка для резервной копии"_s, &o.resCopy},
    };
    for (const auto &[title, text] : texts) {
        // Fields are checked in list order, so only the first multi-line field is named in the
        // message.
        if (!IniFile::isSingleLine(*text))
            return Status::failure(
                u"Поле «%1» должно быть одной строкой: уберите из него перевод строки."_s.arg(title));
    }
    return {};
}

Status saveSettingsWindowOptions(DataModule &dm, const QString &iniPath, const Options &edited,
                                 const QList<int> &checkedItems)
{
    // Refused before anything changes: a line break written out would start a line of its own.
    if (Status single = checkSingleLineOptions(edited); !single)
        return single;
    Options &options = dm.options();
    // The window does not edit these two; they must survive whatever copy it held.
    const int clrs = options.clrs;
    const QString statFlt = options.statFlt;
    options = edited;
    options.clrs = clrs;
    options.statFlt = statFlt;
    const ColumnLines columns = columnLinesForItems(checkedItems);
    // The data module is updated before the file is written, so it holds the new values even if
    // the save below fails.
    dm.setVisibleColumns(columns);

    IniFile ini(iniPath);
    writeSettingsWindowOptions(ini, options, columns);
    // The file's save status becomes the function's result.
    return ini.save();
}

} // namespace hutch
