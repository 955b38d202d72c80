// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace hutch {

/**
 * Every message box, question and input box of the program goes through
 * here.  The real one shows Qt dialogs; tests install a scripted one that
 * records each text and answers as told, so a test can check the exact
 * words the farmer would read.
 */
class UserPrompt
{
public:
    virtual ~UserPrompt() = default;

    /** A plain message box with an OK button. */
    virtual void info(QWidget *parent, const QString &text, const QString &title = {}) = 0;
    /** A warning about bad input or a refused operation. */
    virtual void warn(QWidget *parent, const QString &text, const QString &title = {}) = 0;
    /** An error that ended an operation. */
    virtual void error(QWidget *parent, const QString &text, const QString &title = {}) = 0;
    /** A Yes/No question; true for Yes. */
    virtual bool confirm(QWidget *parent, const QString &text, const QString &title = {}) = 0;
    /** An input box; nothing when cancelled. */
    virtual std::optional<QString> askText(QWidget *parent, const QString &title,
                                           const QString &label, const QString &initial = {}) = 0;
    /** The picture-open dialog; nothing when cancelled. */
    virtual std::optional<QString> chooseFile(QWidget *parent, const QString &title,
                                              const QString &folder, const QString &filter) = 0;
    /** The folder picker; nothing when cancelled. */
    virtual std::optional<QString> chooseFolder(QWidget *parent, const QString &title,
                                                const QString &folder) = 0;
    /** The colour dialog; nothing when cancelled. */
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
};

/** The prompt in use: the Qt dialogs unless a test installed another. */
UserPrompt &prompt();

/**
 * Installs another prompt (tests); nullptr brings back the Qt dialogs.
 * The caller keeps ownership and must outlive its use.
 */
void setPrompt(UserPrompt *replacement);

/** The default caption of the program's message boxes. */
inline const QString kProgramCaption = QStringLiteral("Hutchbook");

} // namespace hutch
