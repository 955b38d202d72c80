// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "quick_search.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Reads a cell as plain text for both matching and completing. Models that give no edit value
// return an invalid variant for Qt::EditRole, so the shown text is used instead. Trailing spaces
// are cut so a padded value completes without blanks left selected at its end.
QString cellText(const QAbstractItemModel *model, int row, int column)
{
    // The raw value, not the shown text: the name column may carry row numbers in front.
    QVariant value = model->index(row, column).data(Qt::EditRole);
    if (!value.isValid())
        value = model->index(row, column).data(Qt::DisplayRole);
    QString text = value.toString();
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

QuickSearch::QuickSearch(QObject *parent) : QObject(parent) {}

QuickSearch::~QuickSearch()
{
    // The edit's parent is the searched window, not this object, so it would outlive the search
    // otherwise. data() is null when no search is open or the window already deleted the edit.
    delete m_edit.data();
}

// Scans from the top and returns the first prefix match. Empty text returns -1 rather than row 0,
// because every string begins with the empty one.
int QuickSearch::findRow(const QTableView *view, int column, const QString &text)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model || text.isEmpty())
        return -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (cellText(model, row, column).startsWith(text, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

void QuickSearch::start(QWidget *window, QTableView *view, const QString &firstChar, int column)
{
    // Only one edit exists at a time: a running search is dismissed before m_edit is replaced.
    close();
    if (!window || !view)
        return;
    m_window = window;
    m_view = view;
    m_column = column;

    // Parented to the window rather than the view, so the edit can sit below the view's lower
    // edge.
    auto *edit = new QLineEdit(window);
    edit->setObjectName(u"QuickSearchEdit"_s);
    m_edit = edit;
    // Just under the list, below the searched column's cell.
    const int left = view->verticalHeader()->isVisible() ? view->verticalHeader()->width() : 0;
    // x is the frame, plus the row header when shown, plus the column's position in the scrolled
    // viewport; y is the view's bottom edge.
    const QPoint corner = view->mapTo(window, QPoint(view->frameWidth() + left
                                                         + view->columnViewportPosition(column),
                                                     view->height()));
    const int width = qMax(view->columnWidth(column), 80);
    // Pulled up so the edit stays inside the window when the list reaches the window's bottom.
    edit->setGeometry(corner.x(), qMin(corner.y(), window->height() - edit->sizeHint().height()),
                      width, edit->sizeHint().height());
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, &QuickSearch::onTextEdited);
    edit->show();
    edit->raise();
    edit->setFocus(Qt::OtherFocusReason);
    // Set after the connection, so the first character already triggers a search.
    edit->setText(firstChar);
}

void QuickSearch::close()
{
    // m_edit is cleared and the filter removed before hiding, because hiding the focused edit
    // sends a focus-out that would otherwise re-enter close(). deleteLater is used because close()
    // may run inside the edit's own event.
    if (m_edit) {
        QLineEdit *edit = m_edit.data();
        m_edit = nullptr;
        edit->removeEventFilter(this);
        edit->hide();
        edit->deleteLater();
    }
}

void QuickSearch::finish()
{
    // close() runs before the view takes focus, so the edit's focus-out is no longer filtered.
    QPointer<QTableView> view = m_view;
    close();
    if (view)
        view->setFocus(Qt::OtherFocusReason);
}

void QuickSearch::onTextEdited()
{
    QLineEdit *edit = m_edit.data();
    if (!edit || edit->text().isEmpty())
        return;
    // p is the end of what was typed, since the completed tail is selected and gets replaced. A
    // caret at the start counts as one character in.
    int p = edit->cursorPosition();
    if (p == 0)
        p = 1;
    const int row = findRow(m_view, m_column, edit->text());
    if (row >= 0) {
        const QModelIndex index = m_view->model()->index(row, m_column);
        m_view->setCurrentIndex(index);
        m_view->scrollTo(index);
        const QSignalBlocker blocker(edit);
        // Signals are blocked so writing the completion does not call this slot again.
        edit->setText(cellText(m_view->model(), row, m_column));
    } else {
        // No match: the last typed character is selected too, so the next keystroke replaces it.
        // For example, "bx" with no match leaves "x" selected.
        p = p - 1;
    }
    p = qBound(0, p, int(edit->text().size()));
    // A negative length selects backwards from the end to p and leaves the caret at p. For
    // example, "be" completed to "Bella" selects "lla".
    edit->setSelection(int(edit->text().size()), p - int(edit->text().size()));
}

bool QuickSearch::handleEditKey(int key)
{
    QLineEdit *edit = m_edit.data();
    const int length = int(edit->text().size());
    // The caret is the end of the typed prefix, which is where the selected tail starts.
    int caret = edit->selectionStart() >= 0 ? edit->selectionStart() : edit->cursorPosition();
    switch (key) {
    case Qt::Key_Backspace:
    // Backspace deletes nothing: it shortens the prefix. With "Bella" and the caret at 2, the
    // caret moves to 1 and "ella" becomes selected.
    case Qt::Key_Left: caret = qMax(0, caret - 1); break;
    case Qt::Key_Right: caret = qMin(length, caret + 1); break;
    case Qt::Key_Home: caret = 0; break;
    case Qt::Key_End: caret = length; break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // The key is swallowed and the list keeps the found row.
    case Qt::Key_Escape: finish(); return true;
    default: return false;
    }
    edit->setSelection(length, caret - length);
    return true;
}

// One object can serve several views. Entries whose view is gone stay in the list but are skipped
// by the check in eventFilter.
void QuickSearch::attach(QWidget *window, QTableView *view, int column)
{
    m_attached.append({window, view, column});
    view->installEventFilter(this);
}

bool QuickSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_edit && watched == m_edit.data())
            return handleEditKey(key->key());
        for (const Attached &a : std::as_const(m_attached)) {
            if (a.view && watched == a.view.data()) {
                const QString text = key->text();
                // Only printable characters count (space or above, not DEL). Ctrl and Alt chords
                // still reach the view as shortcuts.
                const bool typed = !text.isEmpty() && text.at(0) >= u' ' && text.at(0) != QChar(0x7f)
                                   && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
                // Other keys go on to the view for its usual navigation.
                if (!typed)
                    return false;
                start(a.window, a.view, text, a.column);
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && m_edit && watched == m_edit.data()) {
        // Leaving the edit for any other widget ends the search without consuming the event.
        close();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hutch
