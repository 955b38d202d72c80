// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "database_file.h"

#include <ibase.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Builds a Firebird database parameter block: a version byte, then entries of tag, length byte and
// value.
class ParameterBlock
{
public:
    ParameterBlock() { m_bytes.append(char(isc_dpb_version1)); }

    // The length is a single byte.
    void addString(char tag, const QByteArray &value)
    {
        m_bytes.append(tag);
        m_bytes.append(char(value.size()));
        m_bytes.append(value);
    }

    // Integers are four bytes, lowest first: 8192 is written as 00 20 00 00.
    void addInt(char tag, qint32 value)
    {
        m_bytes.append(tag);
        m_bytes.append(char(4));
        for (int i = 0; i < 4; ++i)
            m_bytes.append(char((value >> (8 * i)) & 0xff));
    }

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

QString statusText(const ISC_STATUS *status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS *cursor = status;
    // fb_interpret turns one message of the status vector into text and advances the cursor; the
    // messages are joined with " - ".
    while (fb_interpret(buffer, sizeof buffer, &cursor)) {
        if (!text.isEmpty())
            text += u" - "_s;
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

} // namespace

Status createEmptyDatabaseFile(const ConnectionSettings &settings)
{
    // Only the trimmed copy is tested for emptiness; the path itself is used as given.
    const QString path = settings.path;
    const QString shown = QDir::toNativeSeparators(path);
    if (path.trimmed().isEmpty())
        return Status::failure(u"Не указан файл для новой базы данных."_s);
    // A server path is refused, since this function creates a new database only in a local file.
    if (isServerPath(path))
        return Status::failure(
            u"Новую базу данных можно создать только в локальном файле, а не на сервере: «%1»."_s
                .arg(shown));
    const QFileInfo info(path);
    // An existing file is refused, so it is never opened or overwritten.
    if (info.exists())
        return Status::failure(
            u"Файл «%1» уже существует. Выберите другое имя: существующий файл не изменяется."_s
                .arg(shown));
    if (!info.absoluteDir().exists())
        return Status::failure(
            u"Папка «%1» не существует."_s.arg(QDir::toNativeSeparators(info.absolutePath())));

    ParameterBlock dpb;
    // The password is added only when one is given.
    dpb.addString(isc_dpb_user_name, settings.user.toUtf8());
    if (!settings.password.isEmpty())
        dpb.addString(isc_dpb_password, settings.password.toUtf8());
    // Texts are stored in WIN1251 while this attachment talks UTF-8; the database uses dialect 3
    // and 8192-byte pages.
    dpb.addString(isc_dpb_set_db_charset, "WIN1251");
    dpb.addString(isc_dpb_lc_ctype, "UTF8");
    dpb.addInt(isc_dpb_sql_dialect, 3);
    dpb.addInt(isc_dpb_page_size, 8192);

    // The path travels as an argument of the call, never inside SQL text.
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    // The status vector starts zeroed so statusText reads only what the engine writes into it.
    ISC_STATUS_ARRAY status = {};
    isc_db_handle handle = 0;
    // A nonzero return means failure, with the reason left in status.
    if (isc_create_database(status, short(file.size()), file.constData(), &handle,
                            short(dpb.bytes().size()), dpb.bytes().constData(), 0)) {
        return Status::failure(
            u"Не удалось создать базу данных «%1»: %2"_s.arg(shown, statusText(status)));
    }
    // Only the file is wanted here, so the new database is detached at once; the detach result is
    // not checked.
    isc_detach_database(status, &handle);
    return {};
}

} // namespace hutch
