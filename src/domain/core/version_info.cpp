// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "version_info.h"

#include "build_info.h"

using namespace Qt::StringLiterals;

namespace hutch {

QStringList versionValueNames()
{
    // Lists the names in the same order as the values read by readVersionInfo.
    return {u"CompanyName"_s,    u"FileDescription"_s,  u"FileVersion"_s,
            u"InternalName"_s,   u"LegalCopyright"_s,   u"LegalTradeMarks"_s,
            u"OriginalFileName"_s, u"ProductName"_s,    u"ProductVersion"_s,
            u"Comments"_s};
}

QStringList readVersionInfo()
{
    // The build_info values are UTF-8 byte strings fixed when the program is built.
    const QString values[] = {
        QString::fromUtf8(build_info::companyName),
        QString::fromUtf8(build_info::fileDescription),
        QString::fromUtf8(build_info::fileVersion),
        QString::fromUtf8(build_info::internalName),
        QString::fromUtf8(build_info::legalCopyright),
        QString::fromUtf8(build_info::legalTrademarks),
        QString::fromUtf8(build_info::originalFileName),
        QString::fromUtf8(build_info::productName),
        QString::fromUtf8(build_info::productVersion),
        QString::fromUtf8(build_info::comments),
    };
    QStringList lines;
    for (const QString &value : values) {
        if (!value.isEmpty())
            lines.append(value);
    }
    // Returns a fallback line when every value is empty, so the caller always gets at least one
    // line.
    if (lines.isEmpty())
        lines.append(u"No version information found"_s);
    return lines;
}

QString contactEmail()
{
    // Trimming makes an address of blanks only count as none.
    return QString::fromUtf8(build_info::contactEmail).trimmed();
}

QString programVersion()
{
    // Unlike contactEmail, the version is returned untrimmed.
    return QString::fromUtf8(build_info::fileVersion);
}

} // namespace hutch
