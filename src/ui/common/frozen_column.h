// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QTableView;

namespace hutch {

class ListHeader;

/**
 * Keeps a list's first column in place while the list scrolls sideways, so
 * the farmer always sees whose row he reads.  A second view over the same
 * model and selection shows only that column on top of the list, scrolls up
 * and down with it, and takes its width, row heights, delegate and header.
 * Clicks on it select rows of the list; its title sorts the list as the
 * list's own title does (the list's header must be a ListHeader).
 */
class FrozenColumn : public QObject
{
    Q_OBJECT

public:
    /** Freezes column 0 of the view; the view owns the result. */
    static FrozenColumn *install(QTableView *view);

    /** The view that shows the frozen column. */
    QTableView *frozenView() const { return m_frozen; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FrozenColumn(QTableView *view);
    void showOnlyFirstColumn();
    void place();

    QTableView *m_view;
    QTableView *m_frozen;
    ListHeader *m_header;
};

} // namespace hutch
