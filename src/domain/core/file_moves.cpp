// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "file_moves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

void syncPath(const QByteArray &path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

void flushToDisk(const QString &path)
{
    const QFileInfo info(path);
    syncPath(QFile::encodeName(info.absoluteFilePath()), O_RDONLY);
    syncPath(QFile::encodeName(info.absolutePath()), O_RDONLY | O_DIRECTORY);
}

bool replaceFile(const QString &from, const QString &to)
{
    syncPath(QFile::encodeName(from), O_RDONLY);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    flushToDisk(to);
    return true;
}

QString buildingNameFor(const QString &path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(u"."_s + info.fileName() + u".building"_s);
}

Status moveIntoPlace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    syncPath(source, O_RDONLY);
    // A hard link never replaces an existing name; the building name goes afterwards.
    int result = ::link(source.constData(), target.constData());
    if (result != 0 && errno != EEXIST) {
        // File systems without hard links: the check and the rename are two steps,
        // which only another program writing the same name at that instant could split.
        if (QFileInfo::exists(to))
            errno = EEXIST;
        else
            result = std::rename(source.constData(), target.constData());
    }
    if (result != 0) {
        const QString reason = errno == EEXIST ? u"файл с таким именем уже существует"_s
                                               : QString::fromLocal8Bit(std::strerror(errno));
        return Status::failure(u"Не удалось переименовать «%1» в «%2»: %3."_s.arg(
            QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), reason));
    }
    QFile::remove(from);
    flushToDisk(to);
    return {};
}

} // namespace hutch
