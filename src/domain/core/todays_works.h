// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QDate>
#include <QString>

namespace hutch {

class DataModule;

/**
 * The works of the plan that wait for the farmer on a day: those dated that
 * day and those dated before it whose grace has not run out (the works the
 * planned list shows up to that day), none of them done.
 */
struct TodaysWorks
{
    int today = 0;
    int overdue = 0;
    /** The first of today's works, or the newest overdue one: "work: note". */
    QString first;
    bool firstOverdue = false;
};

/** Reads the day's works from the work plan. */
Result<TodaysWorks> readTodaysWorks(const DataModule &dm, const QDate &today = QDate::currentDate());

/**
 * The reminder's text: "Сегодня: 6 работ, просрочено: 2 — Ожидается окрол:
 * Ася" (the counts, "просрочено" only when some are, then the first work
 * named), or "На сегодня ничего не запланировано".
 */
QString todaysWorksText(const TodaysWorks &works);

/** "1 работа", "3 работы", "5 работ", "21 работа"... */
QString worksCountText(int count);

} // namespace hutch
