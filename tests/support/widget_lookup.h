// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

namespace hutch::test {

/** The child of that object name and type; ends the test run when there is none. */
template <class T> T *child(QWidget &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("No child %s", qPrintable(name));
    return found;
}

/** Clicks the button of that object name with the mouse, as the farmer does. */
inline void clickButton(QWidget &window, const QString &name)
{
    QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton);
}

} // namespace hutch::test
