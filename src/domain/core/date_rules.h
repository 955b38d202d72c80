// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QDate>
#include <QString>

namespace hutch {

class WriteTransaction;

/** Said of a date that only the past allows (a kindling, a weaning, a weighing, a write-off...). */
inline const QString kFutureDateMessage = QStringLiteral("Дата не может быть позже сегодняшней!");

/** Refused with kFutureDateMessage when `date` comes after `today`. */
Status checkNotFuture(const QDate &date, const QDate &today = QDate::currentDate());

/**
 * The day a past-only date box starts on: the expected day, or today while
 * the expected day has not come (a kindling expected next week is entered
 * today, not next week).
 */
QDate pastOnlyStart(const QDate &expected, const QDate &today = QDate::currentDate());

/** The message for something dated before the animal was born on `born`. */
QString beforeBirthMessage(const QDate &born);

/**
 * Refused with beforeBirthMessage() when `date` comes before the birth of
 * the passport `animalId`, read inside `tx`; an animal without a birth date
 * (or none at all) is not refused here.
 */
Status checkNotBeforeBirth(WriteTransaction &tx, int animalId, const QDate &date);

} // namespace hutch
