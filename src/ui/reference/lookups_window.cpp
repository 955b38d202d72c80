// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "lookups_window.h"

#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Maps a requested kind onto one the window handles: 2, 3 and 4 pass through unchanged, and any
// other value, for example 1, 7 or -1, falls back to the origins.
int knownKind(int kind)
{
    switch (kind) {
    case lookup::kCageTypes:
    case lookup::kWriteOffReasons:
    case lookup::kWorkTypes:
        return kind;
    default:
        return lookup::kOrigins;
    }
}

} // namespace

// m_kind goes through knownKind, so the size and hint checks below only ever see one of the four
// handled kinds.
LookupsWindow::LookupsWindow(DataModule &dm, int kind, QWidget *parent)
    : ReferenceGridWindow(dm, lookupBook(kind), u"Вызов справки клавишей F1"_s, parent),
      m_kind(knownKind(kind))
{
    setObjectName(u"Zona"_s);
    if (m_kind == lookup::kCageTypes)
        grid()->setColumnWidth(0, 186);
    // Work types get a wider window and first column, and the hint box gains lines explaining the
    // "Дней" column after a blank separator line.
    if (m_kind == lookup::kWorkTypes) {
        resize(width() + 68, height());
        grid()->setColumnWidth(0, 300);
        setHintLines(referenceHintLines() +
                     QStringList{QString(), u" В колонке \"Дней\" - количество"_s,
                                 u" дней просрочки, в течение которых"_s,
                                 u" работа еще будет показываться"_s, u" в плане работ"_s});
    }
}

} // namespace hutch
