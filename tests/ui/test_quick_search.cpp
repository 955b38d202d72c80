// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/quick_search.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace hutch;

/** Types Cyrillic text, which QTest::keyClicks cannot map to keys. */
void type(QWidget *widget, const QString &text)
{
    // Each character is sent as a key click with Key_unknown and the character as the event text.
    // The receiving widget therefore has only the text to go on, which is how the search is
    // expected to read letters.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

/** A window with a list of names, its quick search attached to column 0. */
struct SearchWindow
{
    // Declared first so that it exists when view is created with it as parent; the window owns the
    // view.
    QWidget window;
    QTableView *view = new QTableView(&window);
    QStandardItemModel model;
    QuickSearch search;

    SearchWindow()
    {
        // Four names go in column 0. Rows 1 and 2 share the prefix "Васил", which lets the tests
        // check that the first match wins. Column 1 is filler.
        for (const QString &name : {u"Астра"_s, u"Василиса"_s, u"Василек"_s, u"Зорька"_s}) {
            model.appendRow({new QStandardItem(name), new QStandardItem(u"x"_s)});
        }
        view->setModel(&model);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        layout->addSpacing(40);
        window.resize(400, 300);
        // The window is shown and activated so that qWaitForWindowActive succeeds and key events
        // reach the focused widget.
        window.show();
        window.activateWindow();
        // Search is bound to column 0 of the view, so only the names are matched.
        search.attach(&window, view, 0);
        // Starting on row 3 makes it visible when a search finds nothing, because the row then
        // stays at 3.
        view->setCurrentIndex(model.index(3, 0));
        view->setFocus();
    }
    // The row currently selected in the view, which the search moves as it finds matches.
    int row() const { return view->currentIndex().row(); }
};

class TestQuickSearch : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the typed text, the row expected to be found, the full edit text, and the
    // part of it left selected. For example, "вас" finds row 1: the edit reads "Василиса" with
    // "илиса" selected, and the spelling is taken from the item.
    void typedLettersFindTheFirstMatchAndComplete_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::newRow("shared start") << u"вас"_s << 1 << u"Василиса"_s << u"илиса"_s;
        QTest::newRow("upper case") << u"ВАСИЛЕ"_s << 2 << u"Василек"_s << u"к"_s;
        // No name starts with "васю". The row stays at the last match (1), and the edit keeps the
        // matched "Вас" plus the unmatched "ю", which is selected.
        QTest::newRow("unmatched letter is selected") << u"васю"_s << 1 << u"Васю"_s << u"ю"_s;
        // When even the first letter fails, the row stays at 3 and the edit holds just that
        // letter.
        QTest::newRow("first letter unmatched") << u"ю"_s << 3 << u"ю"_s << u"ю"_s;
    }

    void typedLettersFindTheFirstMatchAndComplete()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        SearchWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // Only the first letter goes to the view, which opens the search. The remaining letters
        // are typed into the search's own line edit.
        type(w.view, typed.left(1));
        QVERIFY(w.search.isOpen());
        QLineEdit *edit = w.search.edit();
        type(edit, typed.mid(1));
        QCOMPARE(w.row(), row);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->selectedText(), selected);
    }

    void unmatchedLetterIsReplacedByTheNext()
    {
        SearchWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        type(w.view, u"в"_s);
        // After "ва", the "ю" matches nothing and stays selected, so the next typed letter
        // replaces it.
        type(w.search.edit(), u"аю"_s);
        QCOMPARE(w.search.edit()->text(), u"Ваю"_s);
        QCOMPARE(w.search.edit()->selectedText(), u"ю"_s);
        QCOMPARE(w.row(), 1);
        // The letters "силе" replace the "ю" and extend "Ва" to "Василе", which moves the match to
        // row 2.
        type(w.search.edit(), u"силе"_s);
        QCOMPARE(w.row(), 2);
        QCOMPARE(w.search.edit()->text(), u"Василек"_s);
    }

    void caretKeysMoveTheSelection()
    {
        SearchWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        type(w.view, u"в"_s);
        type(w.search.edit(), u"ас"_s);
        QLineEdit *edit = w.search.edit();
        // After "вас", Backspace removes no text but moves the start of the selection back one
        // letter, from "илиса" to "силиса".
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), u"Василиса"_s); // Backspace deletes nothing
        QCOMPARE(edit->selectedText(), u"силиса"_s);
        // Home selects the whole name and Right shrinks that selection by one. End leaves nothing
        // selected.
        QTest::keyClick(edit, Qt::Key_Home);
        QCOMPARE(edit->selectedText(), u"Василиса"_s);
        QTest::keyClick(edit, Qt::Key_Right);
        QCOMPARE(edit->selectedText(), u"асилиса"_s);
        QTest::keyClick(edit, Qt::Key_End);
        QCOMPARE(edit->selectedText(), QString());
    }

    void keysThatEndTheSearch_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Up") << int(Qt::Key_Up);
        QTest::newRow("PageDown") << int(Qt::Key_PageDown);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    // Each key closes the search. "з" has already found Зорька on row 3, the starting row, so the
    // assertion shows that the closing key does not move the row as well.
    void keysThatEndTheSearch()
    {
        QFETCH(int, key);
        SearchWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        type(w.view, u"з"_s);
        QTest::keyClick(w.search.edit(), Qt::Key(key));
        QVERIFY(!w.search.isOpen());
        QCOMPARE(w.row(), 3); // the list keeps the row found, the key moves nothing
        // QTRY_VERIFY polls, because focus is expected back on the view only after events have
        // been processed.
        QTRY_VERIFY(w.view->hasFocus());
    }

    void shortcutsAreNotSearched()
    {
        SearchWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // A Ctrl+A shortcut pressed on the view must not open the search.
        QTest::keyClick(w.view, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!w.search.isOpen());
        // start opens the search in code with "а" as the first text; that text matches Астра, so
        // the row becomes 0 and stays there after close.
        w.search.start(&w.window, w.view, u"а"_s, 0);
        QVERIFY(w.search.isOpen());
        w.search.close();
        QVERIFY(!w.search.isOpen());
        QCOMPARE(w.row(), 0);
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is declared in
// this file.
QTEST_MAIN(TestQuickSearch)
#include "test_quick_search.moc"
