// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "help.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace hutch {

QString helpPage(int topic)
{
    // Example: topic 999 with no page in the resources gives the contents page,
    // ":/help/topic-10.html".
    const QString page = u":/help/topic-%1.html"_s.arg(topic);
    if (QFile::exists(page))
        return page;
    return u":/help/topic-%1.html"_s.arg(help::kContents);
}

void showHelp(QWidget *parent, int topic, const QString &section)
{
    QDialog dialog(parent);
    dialog.setObjectName(u"HelpWindow"_s);
    dialog.setWindowTitle(u"Справка"_s);
    dialog.resize(720, 560);
    auto *layout = new QVBoxLayout(&dialog);
    auto *browser = new QTextBrowser(&dialog);
    browser->setObjectName(u"helpBrowser"_s);
    // Links that leave the help open in the system's browser instead of inside this window.
    browser->setOpenExternalLinks(true);
    // Putting "qrc" before the ":/help/…" path gives a qrc URL, which the browser loads from the
    // program's resources.
    QUrl page(u"qrc"_s + helpPage(topic));
    // The section becomes the URL fragment, so the browser scrolls to that anchor on the page.
    if (!section.isEmpty())
        page.setFragment(section);
    browser->setSource(page);
    layout->addWidget(browser);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog is modal and lives on the stack; the layout, browser and buttons are its children
    // and go with it.
    dialog.exec();
}

void installHelp(QWidget *window, int topic, const QString &section)
{
    // The shortcut is owned by the window. The WindowShortcut context makes the key work from any
    // widget in that window, and the lambda captures topic and section by value.
    auto *shortcut = new QShortcut(QKeySequence::HelpContents, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [window, topic, section] { showHelp(window, topic, section); });
}

} // namespace hutch
