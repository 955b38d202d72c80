// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "find_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace hutch {

// Calling it again for the same view returns the bar already there, with no second shortcut.
FindBar *FindBar::install(QTableView *view)
{
    if (FindBar *bar = of(view))
        return bar;
    auto *bar = new FindBar(view);
    auto *shortcut = new QShortcut(QKeySequence::Find, view);
    // The shortcut fires only while the focus is in the view or one of its children, so each
    // list's Ctrl+F opens its own bar.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, bar, &FindBar::open);
    return bar;
}

FindBar *FindBar::of(const QTableView *view)
{
    // The bar is found by the object name the constructor sets, among the view's direct children
    // only.
    return view ? view->findChild<FindBar *>(u"FindBar"_s, Qt::FindDirectChildrenOnly) : nullptr;
}

FindBar::FindBar(QTableView *view) : QFrame(view), m_view(view)
{
    setObjectName(u"FindBar"_s);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(u"Найти:"_s, this));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(u"edFind"_s);
    m_edit->setClearButtonEnabled(true);
    layout->addWidget(m_edit, 1);
    auto *back = new QToolButton(this);
    back->setObjectName(u"btFindPrev"_s);
    back->setText(u"Назад"_s);
    layout->addWidget(back);
    auto *next = new QToolButton(this);
    next->setObjectName(u"btFindNext"_s);
    next->setText(u"Далее"_s);
    layout->addWidget(next);
    m_state = new QLabel(this);
    m_state->setObjectName(u"lblFindState"_s);
    layout->addWidget(m_state);
    auto *close = new QToolButton(this);
    close->setObjectName(u"btFindClose"_s);
    close->setText(u"✕"_s);
    close->setToolTip(u"Закрыть (Esc)"_s);
    layout->addWidget(close);

    // "Далее" searches forwards and "Назад" backwards, both from the view's current cell.
    connect(next, &QToolButton::clicked, this, [this] { findNext(false); });
    connect(back, &QToolButton::clicked, this, [this] { findNext(true); });
    connect(close, &QToolButton::clicked, this, &FindBar::closeBar);
    // Any edit of the text clears a "Не найдено" shown for the text before.
    connect(m_edit, &QLineEdit::textEdited, m_state, &QLabel::clear);
    // The edit is filtered for Enter, F3 and Escape, the view for its resizes.
    m_edit->installEventFilter(this);
    view->installEventFilter(this);
    // Hidden until open(), so a newly installed bar takes no room over the list.
    hide();
}

void FindBar::place()
{
    if (!m_view)
        return;
    // The bar sits 2 pixels in from the view's bottom-left corner; its width is the view's width
    // less 4, at most 520 and at least 200, so a view 150 wide gets a 200-wide bar.
    const int h = sizeHint().height();
    const int w = qMin(m_view->width() - 4, 520);
    setGeometry(2, m_view->height() - h - 2, qMax(w, 200), h);
}

void FindBar::open()
{
    place();
    show();
    raise();
    m_edit->setFocus(Qt::ShortcutFocusReason);
    m_edit->selectAll();
}

void FindBar::closeBar()
{
    hide();
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
}

bool FindBar::findNext(bool backwards)
{
    m_state->clear();
    const QString text = m_edit->text();
    const QAbstractItemModel *model = m_view ? m_view->model() : nullptr;
    if (!model || text.isEmpty())
        return false;
    // Only visible columns are searched, in the model's column order.
    QList<int> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!m_view->isColumnHidden(c))
            columns.append(c);
    }
    const int rows = model->rowCount();
    // Cells are numbered row by row over the visible columns: cell = row × visible count +
    // position of the column among them.
    const int cells = rows * int(columns.size());
    if (cells == 0) {
        m_state->setText(u"Не найдено"_s);
        return false;
    }
    const QModelIndex current = m_view->currentIndex();
    int start = -1;
    // With no current cell start is −1, so a forward search begins at cell 0; a current column
    // that is hidden counts as the row's first visible one.
    if (current.isValid())
        start = current.row() * int(columns.size()) + qMax(0, int(columns.indexOf(current.column())));
    // At most every cell once, the current one last: with 3 rows × 2 columns and start 3, forwards
    // visits 4, 5, 0, 1, 2, 3.
    for (int step = 1; step <= cells; ++step) {
        int at = backwards ? start - step : start + step;
        // The double modulo keeps the wrap positive when going backwards: −1 becomes cells − 1.
        at = ((at % cells) + cells) % cells;
        const int row = at / int(columns.size());
        const int column = columns.at(at % columns.size());
        const QModelIndex index = model->index(row, column);
        if (index.data(Qt::DisplayRole).toString().contains(text, Qt::CaseInsensitive)) {
            m_view->setCurrentIndex(index);
            m_view->scrollTo(index);
            return true;
        }
    }
    m_state->setText(u"Не найдено"_s);
    return false;
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // While the bar is shown it follows the view's new size and bottom edge.
    if (watched == m_view && event->type() == QEvent::Resize && isVisible())
        place();
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        // Shift turns the search backwards; returning true keeps the key from the edit.
        case Qt::Key_Enter: findNext(key->modifiers() & Qt::ShiftModifier); return true;
        case Qt::Key_F3: findNext(key->modifiers() & Qt::ShiftModifier); return true;
        case Qt::Key_Escape: closeBar(); return true;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace hutch
