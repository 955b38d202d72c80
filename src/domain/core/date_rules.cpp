// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "date_rules.h"

#include "database/write_transaction.h"

using namespace Qt::StringLiterals;

namespace hutch {

Status checkNotFuture(const QDate &date, const QDate &today)
{
    // An invalid date is never refused; only a valid date after today fails.
    if (date.isValid() && date > today)
        return Status::failure(kFutureDateMessage);
    return {};
}

QDate pastOnlyStart(const QDate &expected, const QDate &today)
{
    // An invalid expected date starts the box on today, as does one after today.
    return expected.isValid() && expected <= today ? expected : today;
}

QString beforeBirthMessage(const QDate &born)
{
    return u"Дата не может быть раньше рождения животного (%1)!"_s.arg(
        born.toString(u"dd.MM.yyyy"_s));
}

Status checkNotBeforeBirth(WriteTransaction &tx, int animalId, const QDate &date)
{
    // An empty date passes without reading the passport.
    if (!date.isValid())
        return {};
    const Result<QVariant> born =
        tx.selectValue(u"select DR from PASPORTA where ID = ?"_s, {animalId});
    if (!born)
        return born.status();
    // A null birth date or a missing passport converts to an invalid date, which is never refused;
    // a date one day before a valid birth is.
    const QDate birth = born->toDate();
    if (birth.isValid() && date < birth)
        return Status::failure(beforeBirthMessage(birth));
    return {};
}

} // namespace hutch
