// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "age_format.h"

using namespace Qt::StringLiterals;

namespace hutch {

QString formatAge(const QString &code)
{
    if (code.isEmpty() || code == u"0"_s || code.contains(u"дн"_s))
        return {};
    if (code.contains(u'-'))
        return kAgeError;
    // Anything shorter than the fixed layout cannot be read as a code.
    if (code.size() < 5)
        return kAgeError;

    QString text;
    const QStringView months = QStringView(code).mid(0, 2);
    const QChar tens = months.at(0);
    if (tens >= u'A' && tens <= u'Z')
        // From 100 months on the tens are a letter: "A0" is 100, "B3" is 113.
        text += QString::number((tens.unicode() - u'A' + 10) * 10 + months.at(1).digitValue())
                + u" м. "_s;
    else if (months != u"00")
        text += (tens == u'0' ? months.mid(1) : months) + u" м. "_s;
    const QStringView days = QStringView(code).mid(2, 2);
    if (days != u"00")
        text += (days.at(0) == u'0' ? days.mid(1) : days) + u" д."_s;

    QStringView total;
    if (code.at(4) != u'0')
        total = QStringView(code).mid(4);
    else if (code.size() > 5 && code.at(5) == u'0')
        total = QStringView(code).mid(6);
    else
        total = QStringView(code).mid(5);
    text += u" ("_s + total + u" дн)"_s;
    return text;
}

} // namespace hutch
