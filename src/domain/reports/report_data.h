// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "farm/hundredths.h"
#include "farm/period.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace hutch {

class DataModule;

/** One feed item of the feed statement: quantities in the item's unit, values in kopecks. */
struct FeedStatementRow
{
    /** "name, unit". */
    QString name;
    qint64 openingQuantity = 0;
    Hundredths openingValue = 0;
    qint64 boughtQuantity = 0;
    Hundredths boughtValue = 0;
    qint64 issuedQuantity = 0;
    /** Nothing when the average price is undefined (nothing bought or in stock to price it by). */
    std::optional<Hundredths> issuedValue;
    qint64 closingQuantity = 0;
    Hundredths closingValue = 0;
};

/** The feed statement of a period; the totals are the sums of the printed values. */
struct FeedStatement
{
    Period period;
    QList<FeedStatementRow> rows;
    /** Opening, purchases, issues, closing. */
    std::array<Hundredths, 4> totals{};
};

/**
 * Every feed item with its stock before the period, its purchases and
 * issues in it, and its stock after it.  The opening stock counts only when
 * something was bought before the period; issues are valued at the average
 * price of the opening stock and the period's purchases, rounded to the
 * kopeck (a half to the even neighbour).
 */
Result<FeedStatement> readFeedStatement(const DataModule &dm, const Period &period);

/** One movement of the cash statement. */
struct CashMovement
{
    QDate date;
    QString item;
    double quantity = 0;
    Hundredths amount = 0;
    bool income = false;
};

/** The cash turnover statement of a period. */
struct CashStatement
{
    Period period;
    /** Income before the period minus feed purchases and expenses before it. */
    Hundredths opening = 0;
    /** Feed purchases and the book's entries of the period, by date; equal rows all kept. */
    QList<CashMovement> rows;
    Hundredths income = 0;
    Hundredths expense = 0;

    Hundredths closing() const { return opening + income - expense; }
};

Result<CashStatement> readCashStatement(const DataModule &dm, const Period &period);

/** A row of the cage list: a cage, or one occupant of a shared cage. */
struct CageListRow
{
    QString number;
    QString purpose;
    QString occupant;
};

struct CageList
{
    int busy = 0;
    int free = 0;
    QList<CageListRow> rows;
};

/** The cage register as printed, with its counts computed whatever the number of cages. */
Result<CageList> readCageList(const DataModule &dm);

/** A doe of the suckling list. */
struct SucklingRow
{
    QString doe;
    QString buck;
    QString cage;
    /** Age in days of her own latest litter. */
    int age = 0;
    /** Kits with her now, or her own kits when fostered kits of another age follow. */
    int count = 0;
    /** Fostered kits of another age than her own: their age and how many are with her. */
    std::optional<std::pair<int, int>> fostered;
};

/**
 * Every doe in the herd with kits now, by name: her litter is the one the
 * kits-left count is taken from (her latest kindling with kits); weaned
 * kits are no longer with her.
 */
Result<QList<SucklingRow>> readSucklingList(const DataModule &dm, const QDate &today = QDate::currentDate());

} // namespace hutch
