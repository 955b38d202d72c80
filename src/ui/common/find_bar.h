// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QPointer>

#include <QTableView>

class QLabel;
class QLineEdit;

namespace hutch {

/**
 * The find bar of a list: Ctrl+F on the list opens it along the list's
 * bottom edge; Enter (or F3, or "Далее") moves to the next cell whose text
 * contains what was typed, without regard to case, wrapping round at the
 * end; Shift+Enter searches backwards; Escape closes it and gives the list
 * back the focus.
 */
class FindBar : public QFrame
{
    Q_OBJECT

public:
    /** Creates the bar for the view (owned by it) and its Ctrl+F shortcut. */
    static FindBar *install(QTableView *view);
    /** The bar installed on a view; nullptr when there is none. */
    static FindBar *of(const QTableView *view);

    /** Shows the bar and puts the focus in its edit, all text selected. */
    void open();
    /** Hides the bar; the list gets the focus. */
    void closeBar();
    QLineEdit *edit() const { return m_edit; }

    /**
     * Moves the view to the next (or previous) cell after the current one
     * that contains the text; false, and the view stays, when none does.
     */
    bool findNext(bool backwards = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FindBar(QTableView *view);
    void place();

    QPointer<QTableView> m_view;
    QLineEdit *m_edit = nullptr;
    QLabel *m_state = nullptr;
};

} // namespace hutch
