// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "connection.h"

#include "db_error.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>

using namespace Qt::StringLiterals;

namespace hutch {

// At least two characters without slash, backslash or colon, an optional /port, then a colon.
// "srv:/data/f.fdb" and "srv/3050:f.fdb" match; "C:\f.fdb" and "/home/f.fdb" do not.
bool isServerPath(const QString &path)
{
    // "C:\..." would look like a host name of one letter; keep it a file.
    static const QRegularExpression server(u"^[^/\\\\:]{2,}(/\\d+)?:"_s);
    return server.match(path).hasMatch();
}

QString openFailureReason(const QString &engineText)
{
    // Each mark is matched as a case-insensitive substring of the engine's text.
    const auto has = [&engineText](const QString &mark) {
        return engineText.contains(mark, Qt::CaseInsensitive);
    };
    QString reason;
    // The tests run in order and the first match wins, so a text holding both "Permission denied"
    // and "lock" is reported as missing rights.
    if (has(u"Permission denied"_s) || has(u"Access is denied"_s))
        reason = u"нет прав на чтение и запись файла или его папки."_s;
    else if (has(u"No such file"_s) || has(u"cannot find the file"_s))
        reason = u"файл не найден."_s;
    else if (has(u"user name and password are not defined"_s) || has(u"login"_s))
        reason = u"неверное имя пользователя или пароль (ключи «user» и «password» раздела "
                 "«Base» файла настроек)."_s;
    else if (has(u"Unable to complete network request"_s) || has(u"Failed to establish"_s)
             || has(u"Connection refused"_s) || has(u"Failed to locate host"_s))
        reason = u"сервер базы данных недоступен: проверьте имя компьютера и что на нём "
                 "запущен сервер Firebird."_s;
    else if (has(u"no permission for"_s))
        reason = u"у пользователя нет прав на эту базу данных или её таблицы."_s;
    else if (has(u"lock"_s) || has(u"in use"_s) || has(u"Resource temporarily unavailable"_s))
        reason = u"база данных занята другой программой (возможно, уже открыта в другом окне)."_s;
    else if (has(u"unsupported on-disk structure"_s))
        reason = u"файл создан несовместимой версией Firebird."_s;
    else if (has(u"not a valid database"_s) || has(u"File size is less than expected"_s)
             || has(u"is not defined"_s) || has(u"I/O error"_s) || has(u"corrupt"_s)
             || has(u"wrong page type"_s) || has(u"consistency check"_s))
        // A character set that is "not defined" at attach means unreadable system tables.
        reason = u"файл повреждён или не является базой данных Firebird."_s;
    // Without a recognised reason, the engine's own text is shown as is, or a generic message when
    // that is empty too.
    if (reason.isEmpty())
        return engineText.isEmpty() ? u"ошибка базы данных."_s : engineText;
    if (engineText.isEmpty())
        return reason;
    // For example: "файл не найден. (I/O error ... No such file ...)".
    return reason + u" ("_s + engineText + u")"_s;
}

namespace {

QString engineTextOf(const QSqlError &error)
{
    // The database's own text is preferred, with the driver's text as the fallback. simplified()
    // folds line breaks and runs of blanks into one line.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text.simplified();
}

} // namespace

Result<QSqlDatabase> openConnection(const QString &connectionName,
                                    const ConnectionSettings &settings)
{
    const QString path = settings.path.trimmed();
    if (path.isEmpty())
        return Status::failure(
            u"Не указан путь к базе данных (раздел «Base», ключ «path» файла настроек)."_s);

    // A server path names a file on another computer, so it cannot be checked here.
    if (!isServerPath(path)) {
        const QFileInfo info(path);
        if (!info.exists())
            return Status::failure(u"Не удаётся открыть базу данных «%1»: файл не найден."_s.arg(
                QDir::toNativeSeparators(path)));
        if (!info.isFile())
            return Status::failure(u"Не удаётся открыть базу данных «%1»: это не файл."_s.arg(
                QDir::toNativeSeparators(path)));
    }

    // Checked before addDatabase, so a missing driver leaves no named connection behind.
    if (!QSqlDatabase::isDriverAvailable(u"QIBASE"_s))
        return Status::failure(u"Не найден драйвер Firebird для Qt (QIBASE). "
                               "Установите пакет libqt6sql6-ibase."_s);

    QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, connectionName);
    db.setDatabaseName(path);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    // The client character set is UTF-8, so the engine converts the stored texts on the way in and
    // out.
    db.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
    if (!db.open()) {
        // The error is recorded while the handle still holds it.
        noteDatabaseError(path, db.lastError());
        const QString reason = openFailureReason(engineTextOf(db.lastError()));
        // The handle is dropped before removeDatabase, so no copy of the connection is still alive
        // when its name is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return Status::failure(u"Не удаётся открыть базу данных «%1»: %2"_s.arg(
            QDir::toNativeSeparators(path), reason));
    }
    return db;
}

void closeConnection(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // The inner scope destroys this handle before removeDatabase. Passing false fetches it
        // without opening it.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace hutch
