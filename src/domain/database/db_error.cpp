// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "db_error.h"

#include <QMutex>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Prefers the engine's own text and falls back to the driver's when that is blank after trimming,
// so every check in this file reads one string whichever side worded the error.
QString nativeText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text;
}

// Names of databases that reported damage, kept for the whole process; every read and write of the
// set happens under the mutex.
struct DamagedDatabases
{
    QMutex mutex;
    QSet<QString> names;
};

// A function-local static, built on first use; C++ makes that first construction thread-safe, so
// the mutex exists before any caller locks it.
DamagedDatabases &damaged()
{
    static DamagedDatabases registry;
    return registry;
}

} // namespace

bool isDamageError(const QSqlError &error)
{
    // Each mark is searched as a substring, ignoring case, and one match is enough.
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
    // An empty name would file every unnamed connection under one entry, so it is skipped along
    // with any error that is not damage.
    if (database.isEmpty() || !isDamageError(error))
        return;
    DamagedDatabases &registry = damaged();
    const QMutexLocker lock(&registry.mutex);
    // Inserting a name twice changes nothing, and no code here removes a name, so a database stays
    // reported until the process ends.
    registry.names.insert(database);
}

Status databaseFailure(const QSqlDatabase &db, const QSqlError &error)
{
    // The key is db.databaseName(), so damageReported() must be asked with that same name.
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
    // True when any one of the given marks occurs in the native text, ignoring case.
    const auto has = [&text](std::initializer_list<const char16_t *> marks) {
        for (const char16_t *mark : marks) {
            if (text.contains(QStringView(mark), Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    // The engine's own words stay at the end, for whoever helps the farmer.
    const auto withDetails = [&text](const QString &said) {
        // Adds the engine's text after a blank line and a "details" lead-in; when there is no such
        // text, the Russian sentence stands alone.
        return text.isEmpty() ? said : said + u"\n\nПодробности: "_s + text;
    };
    // The first check that matches wins. A text holding both "lock conflict" and "I/O error" gets
    // the busy-record message, because locks are tested before damage. The first three messages
    // never carry details.
    if (isTransliterationError(error))
        return u"Текст содержит символы, которые нельзя сохранить в базе данных "
               "(например, эмодзи или знаки других алфавитов). "
               "Используйте русские и латинские буквы, цифры и обычные знаки."_s;
    if (has({u"string right truncation"}))
        return u"Введённый текст длиннее, чем допускает поле. Сократите его и повторите."_s;
    if (has({u"numeric overflow", u"numeric value is out of range", u"arithmetic exception"}))
        return u"Число слишком велико для этого поля. Введите меньшее число и повторите."_s;
    if (has({u"lock conflict", u"deadlock", u"update conflicts", u"lock time-out"}))
        return withDetails(u"Запись сейчас изменяется в другом окне или на другом рабочем месте. "
                           "Закройте его (или дождитесь, пока там закончат) и повторите."_s);
    if (has({u"No space left", u"disk full", u"Insufficient disk space", u"insufficient space",
             u"not enough space on the disk"}))
        return withDetails(u"На диске не хватает места для базы данных. Освободите место на "
                           "диске и повторите."_s);
    if (has({u"connection lost", u"connection shutdown", u"Error writing data to the connection",
             u"Error reading data from the connection", u"Unable to complete network request",
             u"network error", u"connection rejected", u"Connection refused"}))
        return withDetails(u"Связь с базой данных потеряна. Закройте программу и откройте её "
                           "снова; если база на другом компьютере, проверьте сеть и сервер "
                           "Firebird."_s);
    if (has({u"read-only database", u"read only database", u"database is read-only",
             u"attempt to write", u"Permission denied"}))
        return withDetails(u"Файл базы данных открыт только для чтения. Проверьте права на файл "
                           "и его папку и повторите."_s);
    // Damage is tested only after the connection, disk-space and read-only cases, so an error that
    // also names one of those gets that message instead.
    if (isDamageError(error))
        return withDetails(u"Файл базы данных повреждён: данные не удаётся прочитать или "
                           "записать. Закройте программу и восстановите базу из резервной "
                           "копии."_s);
    if (has({u"no permission for"}))
        return withDetails(u"У пользователя базы данных нет прав на эту операцию. Обратитесь к "
                           "тому, кто настраивал сервер базы данных."_s);
    if (has({u"FOREIGN KEY"}))
        return withDetails(u"Запись связана с другими данными и не может быть изменена или "
                           "удалена. Сначала измените или удалите связанные записи."_s);
    if (has({u"PRIMARY or UNIQUE KEY"}))
        return withDetails(u"Такая запись уже есть в базе данных. Измените введённое и "
                           "повторите."_s);
    if (has({u"CHECK constraint"}))
        return withDetails(u"Введённое не допускается правилами базы данных. Исправьте его и "
                           "повторите."_s);
    if (has({u"*** null ***"}))
        return withDetails(u"Не заполнено обязательное поле. Заполните его и повторите."_s);
    // The generic fallback; with no native text there is nothing to append, so it is returned
    // without details.
    if (text.isEmpty())
        return u"Ошибка базы данных. Повторите операцию; если ошибка повторится, закройте "
               "программу и откройте её снова."_s;
    return withDetails(u"Ошибка базы данных. Повторите операцию; если ошибка повторится, "
                       "закройте программу и откройте её снова."_s);
}

} // namespace hutch
