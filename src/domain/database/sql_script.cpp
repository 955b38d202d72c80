// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "sql_script.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace hutch {

QStringList splitSqlScript(const QString &script)
{
    QStringList statements;
    QString terminator = u";"_s;
    QString current;

    const QStringList lines = script.split(u'\n');
    for (const QString &line : lines) {
        const QString trimmedLine = line.trimmed();
        // Blank lines, comments and SET TERM are recognised only between statements; inside a
        // statement they stay part of its text.
        if (current.isEmpty()) {
            if (trimmedLine.isEmpty() || trimmedLine.startsWith(u"--"_s))
                continue;
            // "SET TERM ^ ;" is itself ended by the terminator it replaces.
            if (trimmedLine.startsWith(u"SET TERM"_s, Qt::CaseInsensitive)) {
                // mid(8) skips "SET TERM". With ";" current, "SET TERM ^ ;" leaves "^" as the new
                // terminator. A bare "SET TERM" leaves nothing, so it falls through as an ordinary
                // statement line.
                QString rest = trimmedLine.mid(8).trimmed();
                if (rest.endsWith(terminator))
                    rest.chop(terminator.size());
                rest = rest.trimmed();
                if (!rest.isEmpty()) {
                    terminator = rest;
                    continue;
                }
            }
        }
        current += line + u'\n';
        const QString statement = current.trimmed();
        // Only the end of the gathered text is tested, so a terminator inside a line does not
        // split: "a; b;" on one line gives the single statement "a; b".
        if (statement.endsWith(terminator)) {
            const QString body = statement.left(statement.size() - terminator.size()).trimmed();
            if (!body.isEmpty() && body.compare(u"COMMIT"_s, Qt::CaseInsensitive) != 0)
                statements.append(body);
            current.clear();
        }
    }
    // Text after the last terminator still becomes a final statement, without a terminator to
    // strip.
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

QString sqlResource(const QString &name)
{
    QFile file(u":/sql/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Only comment lines starting at column 0 with "--" are dropped here; indented ones stay.
    while (!lines.isEmpty() &&
           (lines.first().startsWith(u"--"_s) || lines.first().trimmed().isEmpty()))
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

bool isSqlIdentifier(const QString &name)
{
    // One letter plus at most 62 more characters caps a name at 63. Quoted names, spaces and any
    // other character fail.
    static const QRegularExpression identifier(u"^[A-Za-z][A-Za-z0-9_$]{0,62}$"_s);
    return identifier.match(name).hasMatch();
}

Status checkSqlIdentifiers(const QStringList &names)
{
    for (const QString &name : names) {
        // Each part is trimmed and checked on its own, so "ID_M, DT_SLUCH" passes, while an empty
        // part, as in "A,,B", fails.
        for (const QString &part : name.split(u',')) {
            if (!isSqlIdentifier(part.trimmed()))
                return Status::failure(
                    u"Недопустимое имя объекта базы данных: «%1»."_s.arg(part.trimmed()));
        }
    }
    return {};
}

} // namespace hutch
