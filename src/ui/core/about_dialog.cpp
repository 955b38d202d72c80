// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "about_dialog.h"

#include "ui_about_dialog.h"

#include "common/program_icon.h"
#include "core/data_module.h"
#include "core/version_info.h"
#include "core/splash_screen.h"

#include <algorithm>

#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace hutch {

EmailLinkLabel::EmailLinkLabel(const QString &address, QWidget *parent) : QLabel(address, parent)
{
    setObjectName(u"lblEmail"_s);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setTextColor(Qt::blue);
    adjustSize();
    // At least the 13 pixels of the original label, more when the font needs it.
    setFixedHeight(std::max(13, fontMetrics().height()));
}

QColor EmailLinkLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

QUrl EmailLinkLabel::mailUrl() const
{
    return QUrl(u"mailto:"_s + text());
}

void EmailLinkLabel::setTextColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void EmailLinkLabel::enterEvent(QEnterEvent *event)
{
    setTextColor(Qt::red);
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void EmailLinkLabel::leaveEvent(QEvent *event)
{
    setTextColor(Qt::blue);
    unsetCursor();
    QLabel::leaveEvent(event);
}

void EmailLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QDesktopServices::openUrl(mailUrl());
    QLabel::mouseReleaseEvent(event);
}

AboutDialog::AboutDialog(DataModule &dm, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_ui(std::make_unique<Ui::AboutDialog>())
{
    m_ui->setupUi(this);
    m_ui->Image1->setPixmap(programIcon().pixmap(QSize(48, 48)));

    // The link sits 10 pixels right of "e-mail", on its line; a build without an address
    // shows no line rather than one nobody reads.
    if (const QString address = contactAddress(); !address.isEmpty()) {
        m_ui->layEmail->addWidget(new EmailLinkLabel(address, this));
        m_ui->layEmail->addStretch();
    } else {
        m_ui->Label5->hide();
    }

    // The text box takes the window's colour so it reads as part of the window.
    QPalette memoPalette = m_ui->Memo1->palette();
    memoPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_ui->Memo1->setPalette(memoPalette);
    m_ui->Memo1->setPlainText(memoLines(dm.versionInfo(), dm.dbVersion()).join(u'\n'));
    QTextCursor all(m_ui->Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    // The box is exactly as large as its lines in the font at hand, and the
    // window fits around it, so no line is cut whatever the system font.
    m_ui->Memo1->document()->setDocumentMargin(2);
    m_ui->Memo1->setFixedSize(m_ui->Memo1->document()->size().toSize() + QSize(4, 4));

    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

AboutDialog::~AboutDialog() = default;

QString AboutDialog::contactAddress()
{
    return contactEmail();
}

QStringList AboutDialog::memoLines(const QStringList &versionInfo, int dbVersion)
{
    const bool full = versionInfo.size() >= 3;
    const QString description = full ? versionInfo.at(1) : versionInfo.join(u' ');
    const QString version = full ? versionInfo.at(2) : QString();
    const QString company = full ? versionInfo.at(0) : QString();
    return {description,
            QString(),
            u"Версия: "_s + version,
            QString(),
            u"Версия базы данных: "_s + QString::number(dbVersion),
            QString(),
            u"Разработана: "_s + company};
}

} // namespace hutch
