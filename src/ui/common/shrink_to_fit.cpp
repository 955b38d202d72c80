// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "shrink_to_fit.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace hutch {

namespace {

/** Smaller than this a label no longer reads well, whatever the room. */
constexpr qreal kSmallestPointSize = 7.0;
// Each try lowers the font by this many points; from a 10-point window font the tries are 10, 9.5,
// 9 … 7, seven at most.
constexpr qreal kStep = 0.5;

class ShrinkToFit : public QObject
{
public:
    explicit ShrinkToFit(QWidget *bar) : QObject(bar), m_bar(bar) { bar->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // m_fitting keeps the font changes made inside fit() from starting another fit while one
        // is running.
        if (watched == m_bar && !m_fitting &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fit();
        // The event is passed on, never swallowed, so the bar still handles its own resize and
        // show.
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        m_fitting = true;
        QLayout *layout = m_bar->layout();
        // Each fit starts again from the parent's font, not the bar's current one, so the bar
        // grows back once there is room.
        const QFont base = m_bar->parentWidget() ? m_bar->parentWidget()->font() : QFont();
        QFont font = base;
        for (qreal size = base.pointSizeF(); size >= kSmallestPointSize; size -= kStep) {
            font.setPointSizeF(size);
            if (m_bar->font() != font)
                m_bar->setFont(font);
            // The layout must be invalidated before minimumSize is read, or it would still measure
            // the previous font size.
            layout->invalidate();
            if (layout->minimumSize().width() <= m_bar->width())
                break;
        }
        m_fitting = false;
    }

    QWidget *m_bar;
    bool m_fitting = false;
};

} // namespace

void shrinkToFit(QWidget *bar)
{
    // The filter's parent is the bar, so the bar owns and deletes it; nothing else keeps a pointer
    // to it.
    new ShrinkToFit(bar);
}

} // namespace hutch
