// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QTableView>

class QStandardItemModel;

namespace hutch {

/**
 * The footer of a list: one row of totals under it, a cell under each of
 * the list's columns, kept as wide as they are and scrolled sideways with
 * them.  Cells are empty until given a text.
 */
class SummaryRow : public QTableView
{
    Q_OBJECT

public:
    explicit SummaryRow(QTableView *list, QWidget *parent = nullptr);

    void setText(int column, const QString &text,
                 Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
    /** The text under a column; empty when it has none. */
    QString text(int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void followColumns();
    void followMargin();

    QTableView *m_list;
    QStandardItemModel *m_cells;
};

} // namespace hutch
