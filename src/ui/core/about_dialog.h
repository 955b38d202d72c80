// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QLabel>
#include <QStringList>

#include <memory>

namespace Ui {
class AboutDialog;
}

namespace hutch {

class DataModule;

/**
 * A label that is an e-mail link: blue and underlined, red under the mouse
 * with the hand cursor; a click asks the system to write to the address.
 */
class EmailLinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit EmailLinkLabel(const QString &address, QWidget *parent = nullptr);

    /** The colour the text has now. */
    QColor textColor() const;
    /** "mailto:" and the address. */
    QUrl mailUrl() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setTextColor(const QColor &color);
};

/** The about window: what the program is, its version and the database's, and a contact. */
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    /** The contact address shown and written to, fixed at build time; empty when none was given. */
    static QString contactAddress();

    explicit AboutDialog(DataModule &dm, QWidget *parent = nullptr);
    ~AboutDialog() override;

    /**
     * The seven lines of the text box: description, version, database
     * version and maker, with empty lines between.  With fewer than three
     * version lines, the first line shows whatever there is.
     */
    static QStringList memoLines(const QStringList &versionInfo, int dbVersion);

private:
    std::unique_ptr<Ui::AboutDialog> m_ui;
};

} // namespace hutch
