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
    const QString page = u":/help/topic-%1.html"_s.arg(topic);
    if (QFile::exists(page))
        return page;
    return u":/help/topic-%1.html"_s.arg(help::kContents);
}

void showHelp(QWidget *parent, int topic)
{
    QDialog dialog(parent);
    dialog.setObjectName(u"HelpWindow"_s);
    dialog.setWindowTitle(u"Справка"_s);
    dialog.resize(720, 560);
    auto *layout = new QVBoxLayout(&dialog);
    auto *browser = new QTextBrowser(&dialog);
    browser->setObjectName(u"helpBrowser"_s);
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl(u"qrc"_s + helpPage(topic)));
    layout->addWidget(browser);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

void installHelp(QWidget *window, int topic)
{
    auto *shortcut = new QShortcut(QKeySequence::HelpContents, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [window, topic] { showHelp(window, topic); });
}

} // namespace hutch
