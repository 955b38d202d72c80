// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/user_prompt.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace hutch::test {

/**
 * A prompt for tests: records every text it is shown and answers from a
 * script.  Installed for its lifetime.  Questions without a scripted answer
 * are answered Yes; input, file, folder and colour requests without one are
 * cancelled.
 */
class ScriptedPrompt final : public UserPrompt
{
public:
    enum class Kind
    {
        Info,
        Warn,
        Error,
        Confirm,
        AskText,
        ChooseFile,
        ChooseFolder,
        ChooseColor
    };

    struct Shown
    {
        Kind kind;
        QString text;
        QString title;
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;

    /** Answers for the next questions, in order. */
    void answerConfirm(bool yes) { m_confirms.append(yes); }
    void answerText(std::optional<QString> text) { m_texts.append(text); }
    void answerFile(std::optional<QString> path) { m_files.append(path); }
    void answerFolder(std::optional<QString> path) { m_folders.append(path); }
    void answerColor(std::optional<QColor> color) { m_colors.append(color); }

    const QList<Shown> &shown() const { return m_shown; }
    /** The texts shown, in order. */
    QStringList texts() const;
    /** The last text shown; empty when none. */
    QString lastText() const;
    void clear() { m_shown.clear(); }

    void info(QWidget *, const QString &text, const QString &title) override;
    void warn(QWidget *, const QString &text, const QString &title) override;
    void error(QWidget *, const QString &text, const QString &title) override;
    bool confirm(QWidget *, const QString &text, const QString &title) override;
    std::optional<QString> askText(QWidget *, const QString &title, const QString &label,
                                   const QString &initial) override;
    std::optional<QString> chooseFile(QWidget *, const QString &title, const QString &folder,
                                      const QString &filter) override;
    std::optional<QString> chooseFolder(QWidget *, const QString &title,
                                        const QString &folder) override;
    std::optional<QColor> chooseColor(QWidget *, const QColor &initial) override;

private:
    QList<Shown> m_shown;
    QList<bool> m_confirms;
    QList<std::optional<QString>> m_texts;
    QList<std::optional<QString>> m_files;
    QList<std::optional<QString>> m_folders;
    QList<std::optional<QColor>> m_colors;
};

} // namespace hutch::test
