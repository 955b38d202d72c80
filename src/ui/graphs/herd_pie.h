// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "graphs/herd_graphs.h"

#include <QColor>
#include <QList>
#include <QWidget>

namespace hutch {

/**
 * A flat pie with a title, each slice in a colour of its own and labelled
 * with its name, its value and its share.
 */
class HerdPie : public QWidget
{
    Q_OBJECT

public:
    explicit HerdPie(QWidget *parent = nullptr);

    void setSlices(const QList<PieSlice> &slices);
    const QList<PieSlice> &slices() const { return m_slices; }
    /** The label drawn beside a slice: "Самки: 12 (35,29%)". */
    QString sliceText(int index) const;
    /** The colour of the slice at an index. */
    static QColor sliceColor(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<PieSlice> m_slices;
    qint64 m_total = 0;
};

} // namespace hutch
