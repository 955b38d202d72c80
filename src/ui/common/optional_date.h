// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>

class QDateEdit;

namespace hutch {

/**
 * Lets a date box be empty: its lowest date stands for "no date" and shows
 * as a blank, and the Delete key empties the box.  Boxes shown dd.MM.yyyy
 * with a calendar.
 */
void makeOptionalDate(QDateEdit *edit);

/** The box's date; invalid when it is empty. */
QDate optionalDate(const QDateEdit *edit);

/** Shows a date, or empties the box for an invalid one. */
void setOptionalDate(QDateEdit *edit, const QDate &date);

} // namespace hutch
