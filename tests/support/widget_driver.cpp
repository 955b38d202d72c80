// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "widget_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace hutch::test {

void clickButton(QWidget &window, const QString &name)
{
    QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton);
}

// The action runs from a zero-delay timer, so call this just before the code that opens the
// dialog. The timer then fires inside the dialog's event loop, where the active modal widget is
// that dialog. If no modal dialog is open at that moment, the run aborts.
void onNextModal(std::function<void(QDialog *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("No modal dialog opened");
        act(dialog);
    });
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Each character is sent as a press and a release with key code 0 and the character as
        // text. Widgets therefore receive typed text but no key code.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void selectRow(QTableView *view, int row)
{
    // Makes the cell in column 0 of the row current. Whether the row is also selected depends on
    // the view's selection settings.
    view->setCurrentIndex(view->model()->index(row, 0));
}

QStringList columnTexts(QTableView *view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

QStringList comboItems(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// A missing item aborts the run. activated is emitted by hand because setCurrentIndex alone emits
// only currentIndexChanged, while a user's choice also emits activated.
void chooseItem(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    if (index < 0)
        qFatal("No item %s", qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace hutch::test
