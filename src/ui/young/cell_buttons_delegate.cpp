// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "cell_buttons_delegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace hutch {

namespace {

constexpr int kButtonWidth = 20;

} // namespace

CellButtonsDelegate::CellButtonsDelegate(QStringList labels, QObject *parent)
    : QStyledItemDelegate(parent), m_labels(std::move(labels))
{
}

void CellButtonsDelegate::setShownWhen(std::function<bool(const QModelIndex &)> shown)
{
    m_shown = std::move(shown);
}

bool CellButtonsDelegate::shownOn(const QModelIndex &index) const
{
    // With no predicate set, every cell shows the buttons.
    return !m_shown || m_shown(index);
}

int CellButtonsDelegate::buttonsWidth() const
{
    // Each button is 20 pixels wide: two labels take 40.
    return kButtonWidth * int(m_labels.size());
}

QRect CellButtonsDelegate::buttonRect(const QRect &cell, int button) const
{
    // Buttons are packed against the right edge; right() is inclusive, hence the +1. For a cell
    // spanning x 0 to 99 with two buttons, button 0 starts at 100 - 40 + 0 = 60 and button 1 at
    // 80, ending at 99.
    const int left = cell.right() + 1 - buttonsWidth() + button * kButtonWidth;
    return QRect(left, cell.top(), kButtonWidth, cell.height());
}

void CellButtonsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    // Without buttons the cell is painted normally across its full width.
    if (!shownOn(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem text = option;
    // The text is painted in a narrowed rectangle, so it does not run under the buttons.
    text.rect.setRight(option.rect.right() - buttonsWidth());
    QStyledItemDelegate::paint(painter, text, index);
    // The background of the buttons' strip follows the cell's own.
    QStyleOptionViewItem strip = option;
    strip.rect =
        QRect(text.rect.right() + 1, option.rect.top(), buttonsWidth(), option.rect.height());
    // initStyleOption takes the cell's background and selection state from the index; text and
    // icon are cleared so only that background is drawn in the strip.
    initStyleOption(&strip, index);
    strip.text.clear();
    strip.icon = {};
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &strip, painter, option.widget);
    for (int i = 0; i < m_labels.size(); ++i) {
        QStyleOptionButton button;
        // The one-pixel inset leaves a gap between neighbouring buttons and the cell border.
        button.rect = buttonRect(option.rect, i).adjusted(1, 1, -1, -1);
        button.text = m_labels.at(i);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.fontMetrics = option.fontMetrics;
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }
}

QSize CellButtonsDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The strip's width is added even for cells where the buttons are hidden, so content-based
    // column sizing leaves room for them.
    size.rwidth() += buttonsWidth();
    return size;
}

bool CellButtonsDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Only releases and double clicks inside a button are handled: a release emits clicked(); a
    // double click is swallowed without emitting, so it does not reach the default handling.
    if (shownOn(index) && (event->type() == QEvent::MouseButtonRelease ||
                           event->type() == QEvent::MouseButtonDblClick)) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        for (int i = 0; i < m_labels.size(); ++i) {
            if (buttonRect(option.rect, i).contains(at)) {
                if (event->type() == QEvent::MouseButtonRelease)
                    emit clicked(index, i);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void CellButtonsDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    QStyleOptionViewItem text = option;
    if (shownOn(index))
        text.rect.setRight(option.rect.right() - buttonsWidth());
    // The editor is narrowed like the text, so the buttons stay visible and clickable while
    // editing.
    QStyledItemDelegate::updateEditorGeometry(editor, text, index);
}

} // namespace hutch
