// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

namespace hutch {

/**
 * Small buttons at the right edge of a column's cells ("…" to pick a value,
 * "×" to clear it), as editable grids offer them.  A click on one emits
 * clicked() with the cell and the button's number; the cell's text keeps
 * the rest of the width.  A predicate may hide the buttons on some rows.
 */
class CellButtonsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CellButtonsDelegate(QStringList labels, QObject *parent = nullptr);

    /** Buttons are shown only on cells for which the predicate holds. */
    void setShownWhen(std::function<bool(const QModelIndex &)> shown);
    bool shownOn(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    void clicked(const QModelIndex &index, int button);

private:
    QRect buttonRect(const QRect &cell, int button) const;
    int buttonsWidth() const;

    QStringList m_labels;
    std::function<bool(const QModelIndex &)> m_shown;
};

} // namespace hutch
