// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "hint_duration.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

namespace hutch {

namespace {

class HintDuration : public QObject
{
public:
    explicit HintDuration(QObject *owner) : QObject(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // A list shows the hint of the title or cell under the mouse without a duration of its
        // own, so it is shown here instead.  A title row is a list itself: it goes first.
        if (auto *header = qobject_cast<QHeaderView *>(widget->parentWidget());
            header && header->viewport() == widget && header->model()) {
            auto *help = static_cast<QHelpEvent *>(event);
            const int section = header->logicalIndexAt(help->pos());
            const QString text =
                section < 0 ? QString()
                            : header->model()
                                  ->headerData(section, header->orientation(), Qt::ToolTipRole)
                                  .toString();
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, widget, QRect(), kHintDuration);
            return true;
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(widget->parentWidget());
            view && view->viewport() == widget) {
            auto *help = static_cast<QHelpEvent *>(event);
            const QModelIndex index = view->indexAt(help->pos());
            const QString text = index.data(Qt::ToolTipRole).toString();
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, widget, view->visualRect(index),
                                   kHintDuration);
            return true;
        }
        if (widget->toolTipDuration() < 0)
            widget->setToolTipDuration(kHintDuration);
        return false;
    }
};

} // namespace

void keepHintsLonger(QObject *owner)
{
    new HintDuration(owner);
}

} // namespace hutch
