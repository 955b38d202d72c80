// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "scripted_prompt.h"

namespace hutch::test {

// Installs this object through setPrompt. The destructor passes nullptr rather than any earlier
// prompt, so overlapping ScriptedPrompts leave no prompt installed once either one dies.
ScriptedPrompt::ScriptedPrompt()
{
    setPrompt(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    setPrompt(nullptr);
}

QStringList ScriptedPrompt::texts() const
{
    QStringList list;
    for (const Shown &s : m_shown)
        list.append(s.text);
    return list;
}

QString ScriptedPrompt::lastText() const
{
    return m_shown.isEmpty() ? QString() : m_shown.last().text;
}

void ScriptedPrompt::info(QWidget *, const QString &text, const QString &title)
{
    m_shown.append({Kind::Info, text, title});
}

void ScriptedPrompt::warn(QWidget *, const QString &text, const QString &title)
{
    m_shown.append({Kind::Warn, text, title});
}

void ScriptedPrompt::error(QWidget *, const QString &text, const QString &title)
{
    m_shown.append({Kind::Error, text, title});
}

bool ScriptedPrompt::confirm(QWidget *, const QString &text, const QString &title)
{
    m_shown.append({Kind::Confirm, text, title});
    // Each confirm takes the oldest scripted answer. With none left it answers true.
    return m_confirms.isEmpty() ? true : m_confirms.takeFirst();
}

std::optional<QString> ScriptedPrompt::askText(QWidget *, const QString &title,
                                               const QString &label, const QString &)
{
    // For text input, the label, not the title, is recorded as the text.
    m_shown.append({Kind::AskText, label, title});
    return m_texts.isEmpty() ? std::nullopt : m_texts.takeFirst();
}

std::optional<QString> ScriptedPrompt::chooseFile(QWidget *, const QString &title, const QString &,
                                                  const QString &)
{
    // File and folder requests record their title as both text and title, so texts() lists them by
    // title.
    m_shown.append({Kind::ChooseFile, title, title});
    return m_files.isEmpty() ? std::nullopt : m_files.takeFirst();
}

std::optional<QString> ScriptedPrompt::chooseFolder(QWidget *, const QString &title,
                                                    const QString &)
{
    m_shown.append({Kind::ChooseFolder, title, title});
    return m_folders.isEmpty() ? std::nullopt : m_folders.takeFirst();
}

std::optional<QColor> ScriptedPrompt::chooseColor(QWidget *, const QColor &)
{
    // A colour request has no text, so it adds an empty entry to texts().
    m_shown.append({Kind::ChooseColor, QString(), QString()});
    return m_colors.isEmpty() ? std::nullopt : m_colors.takeFirst();
}

} // namespace hutch::test
