// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace hutch::test {

/** The window's child of that object name; ends the test run when there is none. */
template <class T> T *child(QWidget &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("No child %s", qPrintable(name));
    return found;
}

/** Runs `open` and reports the object name and title of the modal window it opened (then closed).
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

} // namespace hutch::test
