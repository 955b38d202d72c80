// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "ini_file.h"

// Header-only use: this file instantiates the templates it needs.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace hutch {

// Keeps SimpleIni out of the header, which holds only a std::unique_ptr<Data>; for this reason the
// destructor and moves are defaulted below, where Data is complete.
struct IniFile::Data
{
    // CSimpleIniA compares section and key names without regard to case.
    CSimpleIniA ini{/*isUtf8=*/true, /*multiKey=*/false, /*multiLine=*/false};
};

namespace {

std::string bytes(const QString &text)
{
    // toStdString() gives UTF-8 bytes, which matches the parser's UTF-8 mode; find() decodes
    // values with fromUtf8().
    return text.toStdString();
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)), m_data(std::make_unique<Data>())
{
    // Writes "key=value" with no blanks around the equals sign.
    m_data->ini.SetSpaces(false);
    QFile file(m_path);
    // A missing file leaves m_existed false and m_readWhole true, so save() may create it.
    if (!file.exists())
        return;
    m_existed = true;
    if (!file.open(QIODevice::ReadOnly)) {
        // An existing file that cannot be opened reads as empty, and save() will refuse to
        // overwrite it.
        m_readWhole = false;
        return;
    }
    const QByteArray content = file.readAll();
    // The parser stops at a NUL; what follows it would be lost by the next save.
    m_readWhole = file.error() == QFileDevice::NoError && !content.contains('\0');
    // The content is parsed even when it was not read whole, so the entries before a NUL can still
    // be read.
    m_data->ini.LoadData(content.constData(), size_t(content.size()));
}

QString IniFile::unreadMessage() const
{
    return u"Файл настроек «%1» не удалось прочитать целиком: он повреждён или недоступен. "
           "Программа работает с теми настройками, которые удалось прочитать, и не будет "
           "записывать в этот файл, чтобы не потерять остальные."_s.arg(
               QDir::toNativeSeparators(m_path));
}

bool IniFile::isSingleLine(const QString &text)
{
    return !text.contains(u'\n') && !text.contains(u'\r') && !text.contains(QChar(0));
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile &&) noexcept = default;
IniFile &IniFile::operator=(IniFile &&) noexcept = default;

std::optional<QString> IniFile::find(const QString &section, const QString &key) const
{
    // The nullptr default tells an absent key apart from an empty value.
    const char *value = m_data->ini.GetValue(bytes(section).c_str(), bytes(key).c_str(), nullptr);
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value);
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &fallback) const
{
    return find(section, key).value_or(fallback);
}

std::optional<int> IniFile::parseInteger(const QString &text)
{
    QString t = text.trimmed();
    bool negative = false;
    // The sign is taken off before the base prefix, so "-$10" reads as -16.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(u"0x"_s, Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    // A bare prefix such as "0x" or "$" leaves nothing to parse and is rejected.
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = t.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    const qlonglong signedValue = negative ? -value : value;
    // Colours are written as unsigned 32-bit numbers by some programs.
    if (base == 16 && signedValue >= 0 && signedValue <= 0xFFFFFFFFLL)
        return int(quint32(signedValue));
    // Any other value outside int, such as "4294967296", is rejected, and readInteger() then
    // returns its fallback.
    if (signedValue < std::numeric_limits<int>::min()
        || signedValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(signedValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int fallback) const
{
    const std::optional<QString> raw = find(section, key);
    if (!raw)
        return fallback;
    return parseInteger(*raw).value_or(fallback);
}

bool IniFile::readBool(const QString &section, const QString &key, bool fallback) const
{
    // The fallback is passed on as 1 or 0, so a missing or unparsable value gives back the bool
    // fallback.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

QList<QPair<QString, QString>> IniFile::entries(const QString &section) const
{
    QList<QPair<QString, QString>> result;
    CSimpleIniA::TNamesDepend keys;
    if (!m_data->ini.GetAllKeys(bytes(section).c_str(), keys))
        return result;
    // The keys are sorted into the order in which they were loaded, which is the file order.
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto &key : keys) {
        const char *value = m_data->ini.GetValue(bytes(section).c_str(), key.pItem, "");
        result.append({QString::fromUtf8(key.pItem), QString::fromUtf8(value)});
    }
    return result;
}

bool IniFile::hasSection(const QString &section) const
{
    return m_data->ini.GetSection(bytes(section).c_str()) != nullptr;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!isSingleLine(section) || !isSingleLine(key) || !isSingleLine(value)) {
        // Only the first refused key is kept for save()'s message; simplified() collapses its line
        // breaks so the message stays on one line.
        if (m_refusedKey.isEmpty())
            m_refusedKey = key.simplified();
        return false;
    }
    m_data->ini.SetValue(bytes(section).c_str(), bytes(key).c_str(), bytes(value).c_str());
    return true;
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? u"1"_s : u"0"_s);
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    // With removeEmpty false, the section stays in the file even after its last key is removed.
    m_data->ini.Delete(bytes(section).c_str(), bytes(key).c_str(), /*removeEmpty=*/false);
}

void IniFile::removeSection(const QString &section)
{
    // A null key makes Delete() remove the whole section with all its keys.
    m_data->ini.Delete(bytes(section).c_str(), nullptr);
}

Status IniFile::save()
{
    // The two refusals come first, so a file that could not be read whole, or a value that could
    // not be stored, never replaces what is on disk.
    if (!m_readWhole)
        return Status::failure(unreadMessage());
    if (!m_refusedKey.isEmpty())
        return Status::failure(
            u"Значение «%1» содержит перевод строки; файл настроек «%2» не записан."_s.arg(
                m_refusedKey, QDir::toNativeSeparators(m_path)));
    std::string content;
    if (m_data->ini.Save(content) < 0)
        return Status::failure(u"Не удалось подготовить файл настроек к записи."_s);
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so any
    // failure below leaves the old file as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(content.data(), qint64(content.size())) != qint64(content.size())
        || !file.commit()) {
        return Status::failure(u"Не удалось записать файл настроек «%1»: %2"_s.arg(
            QDir::toNativeSeparators(m_path), file.errorString()));
    }
    m_existed = true;
    return {};
}

} // namespace hutch
