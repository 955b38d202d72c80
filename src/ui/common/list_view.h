// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSet>

#include <functional>

class QTableView;

namespace hutch {

class RowSetModel;

/** The widest a list's column is made to fit its texts; wider texts are elided, with a tooltip. */
constexpr int kMaxFittedColumnWidth = 320;

/**
 * Sizes the columns of a list over a RowSetModel to their titles and their
 * longest texts, up to kMaxFittedColumnWidth, and keeps every width the
 * farmer sets by dragging a column's edge for as long as the list lives.
 *
 * Two thousand rows are not measured one by one: the rows whose values are
 * longest, and a spread of others for texts the list makes up itself (ages,
 * marks), stand for the rest, so fitting costs about the same for any list.
 */
class ColumnFitter : public QObject
{
public:
    ColumnFitter(QTableView *view, RowSetModel *model);

    /** Every column not sized by hand takes the width of its title and texts. */
    void fit();
    /** The same, but no column gets narrower (after a few rows changed). */
    void widen();
    /** Columns the farmer sized by hand, by model column. */
    const QSet<int> &sizedByHand() const { return m_byHand; }

private:
    void apply(bool growOnly);
    int contentWidth(int column) const;

    QTableView *m_view;
    RowSetModel *m_model;
    QSet<int> m_byHand;
    bool m_sizing = false;
};

/** Makes a row current and scrolls to it; a row out of range leaves the list as it is. */
void selectRow(QTableView &view, int row);

/**
 * Widens every column whose title would be cut to the title's width, and
 * leaves wider columns alone: for lists whose texts are known to fit (or
 * whose model is not a RowSetModel), where ColumnFitter is not needed.
 */
void fitColumnsToTitles(QTableView *view);

/**
 * Widens every column that would cut its title or its texts (as far as
 * kMaxFittedColumnWidth) and leaves wider columns alone: for lists over any
 * model, called once their rows are in.  Only the rows in sight and a
 * sample below them are measured, so a long list costs no more.
 */
void fitColumnsToTexts(QTableView *view);

/**
 * Runs `handler` when Enter or Return is pressed in the list, instead of
 * the key's usual effect (in a dialog, the default button).  The pickers
 * pick the current row this way.
 */
void onEnterKey(QTableView *view, std::function<void()> handler);

/**
 * A list to read and pick from: whole rows, one at a time, no editing, no
 * row numbers, one line per row, the last column filling the width.
 */
void setUpRowList(QTableView *view);

} // namespace hutch
