// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "todays_works.h"

#include "data_module.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** An untyped work stays in the planned list this many days after its date. */
constexpr int kUntypedGrace = 5;

// The lower date bound lets the date index skip years of journal; the grace decides.
const QString kStatement = uR"(select j.DT, vr.RABOTA, j.NOTE, j.ID_WORK
from JOURNAL j left join VID_RABOT vr on vr.ID = j.ID_WORK
where j.DT >= ? and j.DT <= ?
  and ((j.ID_WORK is not null and dateadd(day, coalesce(vr.DELAY, 0), j.DT) >= ?)
    or (j.ID_WORK is null and dateadd(day, %1, j.DT) >= ?))
  and (j.DONE is null or j.DONE <> 1)
order by j.DT desc, j.ID)"_s;

} // namespace

Result<TodaysWorks> readTodaysWorks(const DataModule &dm, const QDate &today)
{
    const Result<QVariant> longest =
        dm.selectValue(u"select max(coalesce(DELAY, 0)) from VID_RABOT"_s);
    if (!longest)
        return longest.status();
    const int grace = std::max(kUntypedGrace, longest->isNull() ? 0 : longest->toInt());
    const Result<RowSet> rows =
        dm.select(kStatement.arg(kUntypedGrace), {today.addDays(-grace), today, today, today});
    if (!rows)
        return rows.status();
    TodaysWorks works;
    for (int r = 0; r < rows->size(); ++r) {
        const bool overdue = rows->value(r, 0).toDate() < today;
        (overdue ? works.overdue : works.today) += 1;
        // Rows come newest first: today's in the plan's order, then the latest overdue one.
        if (works.first.isEmpty() || (works.firstOverdue && !overdue)) {
            const QString note = rows->value(r, 2).toString();
            works.first = rows->value(r, 3).isNull() ? note
                                                     : rows->value(r, 1).toString() + u": "_s + note;
            works.firstOverdue = overdue;
        }
    }
    return works;
}

QString worksCountText(int count)
{
    const int lastTwo = count % 100, last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return u"%1 работ"_s.arg(count);
    if (last == 1)
        return u"%1 работа"_s.arg(count);
    if (last >= 2 && last <= 4)
        return u"%1 работы"_s.arg(count);
    return u"%1 работ"_s.arg(count);
}

QString todaysWorksText(const TodaysWorks &works)
{
    if (works.today == 0 && works.overdue == 0)
        return u"На сегодня ничего не запланировано"_s;
    QString text = u"Сегодня: "_s + worksCountText(works.today);
    if (works.overdue > 0)
        text += u", просрочено: "_s + QString::number(works.overdue);
    if (!works.first.trimmed().isEmpty())
        text += u" — "_s + works.first.trimmed();
    return text;
}

} // namespace hutch
