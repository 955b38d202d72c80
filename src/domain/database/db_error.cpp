// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "db_error.h"

#include <QSqlError>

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

} // namespace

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
    if (text.isEmpty())
        return u"Ошибка базы данных."_s;
    return u"Ошибка базы данных: "_s + text;
}

} // namespace hutch
