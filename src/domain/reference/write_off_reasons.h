// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QList>
#include <QString>

namespace hutch {

class DataModule;

/** Said when a write-off has no reason chosen. */
inline const QString kNoWriteOffReason = QStringLiteral("Нужно выбрать причину списания!");

/** A write-off reason of the reference book (VID_SPISANIA). */
struct WriteOffReason
{
    int id = 0;
    QString name;
};

/** The write-off reasons in the book's own order (by id), for the reason pickers. */
Result<QList<WriteOffReason>> readWriteOffReasons(const DataModule &dm);

} // namespace hutch
