// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "result.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace hutch {

/**
 * A settings file with the rules of Windows profile files: section and key
 * names compare without regard to case, keys the program does not know are
 * kept, and the order of the file survives a save.  Stored as UTF-8.
 *
 * Reading and writing are separate: construct, read or change values, then
 * save().  Nothing is written until save() is called.
 */
class IniFile
{
public:
    /** Loads the file when it exists; a missing file reads as empty. */
    explicit IniFile(QString path);
    ~IniFile();
    IniFile(IniFile &&) noexcept;
    IniFile &operator=(IniFile &&) noexcept;

    const QString &path() const { return m_path; }
    /** Whether the file existed when it was loaded. */
    bool existed() const { return m_existed; }
    /**
     * False when the file exists but could not be read to its end: it could
     * not be opened or read, or holds a NUL byte, behind which the reader
     * sees nothing.  Such a file is never written back (save() refuses), so
     * what could not be read is not lost.
     */
    bool readWhole() const { return m_readWhole; }
    /** "The settings file could not be read whole" for the farmer, naming the file. */
    QString unreadMessage() const;

    /** The raw value, or nothing when the key is absent. */
    std::optional<QString> find(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key,
                       const QString &fallback = {}) const;
    /**
     * An integer as Windows programs write them (decimal, "$FF" or "0xFF"
     * hexadecimal); the fallback when the key is missing or unreadable.
     */
    int readInteger(const QString &section, const QString &key, int fallback) const;
    /** Any integer but 0 is true; the fallback when missing or unreadable. */
    bool readBool(const QString &section, const QString &key, bool fallback) const;
    /** Name=value pairs of a section in file order; empty when there is none. */
    QList<QPair<QString, QString>> entries(const QString &section) const;
    bool hasSection(const QString &section) const;

    /**
     * Sets a value.  A line break or NUL in the section, key or value could
     * end the line early and start a line of its own, so such a write is
     * refused: nothing is set, false is returned and save() fails.
     */
    bool writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void removeKey(const QString &section, const QString &key);
    /** Removes the section and every key in it. */
    void removeSection(const QString &section);

    /**
     * Writes the whole file atomically: a failed save leaves the old file
     * whole.  Refused, with nothing written, for a file not read whole and
     * after a refused write.
     */
    Status save();

    /** True when a text may be written as a value: one line, no NUL. */
    static bool isSingleLine(const QString &text);

    /** Parses an integer the way readInteger() does. */
    static std::optional<int> parseInteger(const QString &text);

private:
    struct Data;
    QString m_path;
    bool m_existed = false;
    bool m_readWhole = true;
    QString m_refusedKey;
    std::unique_ptr<Data> m_data;
};

} // namespace hutch
