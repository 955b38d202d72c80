// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "db_error.h"

#include <QMutex>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

QString nativeText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text;
}

struct DamagedDatabases
{
    QMutex mutex;
    QSet<QString> names;
};

DamagedDatabases &damaged()
{
    static DamagedDatabases registry;
    return registry;
}

} // namespace

bool isDamageError(const QSqlError &error)
{
    static const QStringList marks{
        u"I/O error"_s,
        u"File size is less than expected"_s,
        u"database file appears corrupt"_s,
        u"wrong page type"_s,
        u"consistency check"_s,
        u"checksum error"_s,
        u"page in use during flush"_s,
        u"Unexpected end of file"_s,
    };
    const QString text = nativeText(error);
    for (const QString &mark : marks) {
        if (text.contains(mark, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void noteDatabaseError(const QString &database, const QSqlError &error)
{
    if (database.isEmpty() || !isDamageError(error))
        return;
    DamagedDatabases &registry = damaged();
    const QMutexLocker lock(&registry.mutex);
    registry.names.insert(database);
}

Status databaseFailure(const QSqlDatabase &db, const QSqlError &error)
{
    noteDatabaseError(db.databaseName(), error);
    return Status::failure(describeSqlError(error));
}

bool damageReported(const QString &database)
{
    DamagedDatabases &registry = damaged();
    const QMutexLocker lock(&registry.mutex);
    return registry.names.contains(database);
}

bool isTransliterationError(const QSqlError &error)
{
    return nativeText(error).contains(u"Cannot transliterate"_s, Qt::CaseInsensitive);
}

QString describeSqlError(const QSqlError &error)
{
    const QString text = nativeText(error);
    if (isTransliterationError(error))
        return u"Текст содержит символы, которые нельзя сохранить в базе данных "
               "(например, эмодзи или знаки других алфавитов). "
               "Используйте русские и латинские буквы, цифры и обычные знаки."_s;
    if (text.contains(u"string right truncation"_s, Qt::CaseInsensitive))
        return u"Введённый текст длиннее, чем допускает поле. Сократите его и повторите."_s;
    if (text.contains(u"numeric overflow"_s, Qt::CaseInsensitive) ||
        text.contains(u"numeric value is out of range"_s, Qt::CaseInsensitive))
        return u"Число слишком велико для этого поля."_s;
    if (text.contains(u"lock conflict"_s, Qt::CaseInsensitive) ||
        text.contains(u"deadlock"_s, Qt::CaseInsensitive) ||
        text.contains(u"update conflicts"_s, Qt::CaseInsensitive))
        return u"Запись сейчас изменяется в другом окне. Закройте его и повторите."_s;
    if (text.contains(u"FOREIGN KEY"_s, Qt::CaseInsensitive))
        return u"Запись связана с другими данными и не может быть изменена или удалена."_s;
    if (isDamageError(error))
        return u"Файл базы данных повреждён: данные не удаётся прочитать или записать (%1)"_s.arg(text);
    if (text.contains(u"no permission for"_s, Qt::CaseInsensitive))
        return u"У пользователя базы данных нет прав на эту операцию с таблицами (%1)"_s.arg(text);
    if (text.isEmpty())
        return u"Ошибка базы данных."_s;
    return u"Ошибка базы данных: "_s + text;
}

} // namespace hutch
