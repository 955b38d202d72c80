// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QLineEdit>
#include <QTableView>

namespace hutch {

/**
 * Type-ahead search in a list: the first typed character opens a one-line
 * edit just under the list, below the searched column; every further
 * character moves the list to the first row whose text in that column
 * begins with what was typed (without regard to case) and completes the
 * rest, selected, so the next character replaces it.  Up, Down, Page Up,
 * Page Down, Enter and Escape end the search; the list keeps the row found.
 *
 * One object serves a window and may be handed to the windows it opens.
 */
class QuickSearch : public QObject
{
    Q_OBJECT

public:
    explicit QuickSearch(QObject *parent = nullptr);
    ~QuickSearch() override;

    /** Opens a search on a column of the view, starting with the typed text. */
    void start(QWidget *window, QTableView *view, const QString &firstChar, int column);
    /** Ends an open search; nothing happens when none is open. */
    void close();
    bool isOpen() const { return !m_edit.isNull(); }
    /** The edit of the open search; nullptr when none is open. */
    QLineEdit *edit() const { return m_edit.data(); }

    /** The first row whose text in the column begins with the text; -1 when none does. */
    static int findRow(const QTableView *view, int column, const QString &text);

    /**
     * Routes typing on the view to a search: every character from the space
     * upwards typed without Ctrl or Alt opens one on the column.
     */
    void attach(QWidget *window, QTableView *view, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTextEdited();
    bool handleEditKey(int key);
    void finish();

    QPointer<QWidget> m_window;
    QPointer<QTableView> m_view;
    QPointer<QLineEdit> m_edit;
    int m_column = 0;
    struct Attached
    {
        QPointer<QWidget> window;
        QPointer<QTableView> view;
        int column = 0;
    };
    QList<Attached> m_attached;
};

} // namespace hutch
