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

bool isServerPath(const QString &path)
{
    // "C:\..." would look like a host name of one letter; keep it a file.
    static const QRegularExpression server(u"^[^/\\\\:]{2,}(/\\d+)?:"_s);
    return server.match(path).hasMatch();
}

namespace {

QString openFailureReason(const QSqlError &error)
{
    const QString text = error.databaseText();
    if (text.contains(u"not a valid database"_s, Qt::CaseInsensitive) ||
        text.contains(u"File size is less than expected"_s, Qt::CaseInsensitive) ||
        text.contains(u"unsupported on-disk structure"_s, Qt::CaseInsensitive))
        return u"файл не является базой данных Firebird или создан несовместимой версией."_s;
    if (text.contains(u"No such file"_s, Qt::CaseInsensitive))
        return u"файл не найден."_s;
    if (text.contains(u"Permission denied"_s, Qt::CaseInsensitive))
        return u"нет прав на чтение и запись файла."_s;
    if (text.contains(u"lock"_s, Qt::CaseInsensitive) ||
        text.contains(u"in use"_s, Qt::CaseInsensitive) ||
        text.contains(u"Resource temporarily unavailable"_s, Qt::CaseInsensitive))
        return u"база данных занята другой программой (возможно, уже открыта в другом окне)."_s;
    return describeSqlError(error);
}

} // namespace

Result<QSqlDatabase> openConnection(const QString &connectionName,
                                    const ConnectionSettings &settings)
{
    const QString path = settings.path.trimmed();
    if (path.isEmpty())
        return Status::failure(
            u"Не указан путь к базе данных (раздел «Base», ключ «path» файла настроек)."_s);

    if (!isServerPath(path)) {
        const QFileInfo info(path);
        if (!info.exists())
            return Status::failure(u"Не удаётся открыть базу данных «%1»: файл не найден."_s.arg(
                QDir::toNativeSeparators(path)));
        if (!info.isFile())
            return Status::failure(u"Не удаётся открыть базу данных «%1»: это не файл."_s.arg(
                QDir::toNativeSeparators(path)));
    }

    if (!QSqlDatabase::isDriverAvailable(u"QIBASE"_s))
        return Status::failure(u"Не найден драйвер Firebird для Qt (QIBASE). "
                               "Установите пакет libqt6sql6-ibase."_s);

    QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, connectionName);
    db.setDatabaseName(path);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
    if (!db.open()) {
        const QString reason = openFailureReason(db.lastError());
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
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace hutch
