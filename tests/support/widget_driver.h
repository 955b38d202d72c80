// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class QComboBox;
class QDialog;
class QTableView;

namespace hutch::test {

/** A child of a window by object name; ends the test run when there is none. */
template <class T> T *child(QWidget &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("No child %s", qPrintable(name));
    return found;
}

/**
 * Runs `open` and reports the object name and title of the modal window it
 * opened, which is then closed.
 */
template <typename Open> QPair<QString, QString> openedBy(Open open)
{
    QPair<QString, QString> seen;
    QTimer::singleShot(0, [&seen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen = {modal->objectName(), modal->windowTitle()};
        static_cast<QDialog *>(modal)->reject();
    });
    open();
    return seen;
}

/** Clicks the button of that object name with the mouse, as the farmer does. */
void clickButton(QWidget &window, const QString &name);

/**
 * Runs `act` on the next modal dialog once it is open: call it before
 * whatever opens the dialog with exec().
 */
void onNextModal(std::function<void(QDialog *)> act);

/** Types text as a keyboard does, Cyrillic included, one key event per character. */
void typeText(QWidget *widget, const QString &text);

/** Makes a row of a list current. */
void selectRow(QTableView *view, int row);

/** The texts of a column of a list, top to bottom. */
QStringList columnTexts(QTableView *view, int column = 0);

/** The items of a combo box as shown. */
QStringList comboItems(QComboBox *box);

/** Chooses an item by its text as the user does: the box reports it activated. */
void chooseItem(QComboBox *box, const QString &text);

} // namespace hutch::test
