// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "user_prompt.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace hutch {

namespace {

// An empty title gives the program's caption; any other title is shown as given.
QString captionOr(const QString &title)
{
    return title.isEmpty() ? kProgramCaption : title;
}

class DialogPrompt final : public UserPrompt
{
public:
    void info(QWidget *parent, const QString &text, const QString &title) override
    {
        QMessageBox::information(parent, captionOr(title), text);
    }

    void warn(QWidget *parent, const QString &text, const QString &title) override
    {
        QMessageBox::warning(parent, captionOr(title), text);
    }

    void error(QWidget *parent, const QString &text, const QString &title) override
    {
        QMessageBox::critical(parent, captionOr(title), text);
    }

    bool confirm(QWidget *parent, const QString &text, const QString &title) override
    {
        // No is the default button, so Enter alone answers No; any answer but Yes gives false.
        return QMessageBox::question(parent, captionOr(title), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    }

    std::optional<QString> askText(QWidget *parent, const QString &title, const QString &label,
                                   const QString &initial) override
    {
        // ok turns false only on cancel; an accepted empty entry returns an empty string, not
        // nothing.
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, captionOr(title), label, QLineEdit::Normal, initial, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    std::optional<QString> chooseFile(QWidget *parent, const QString &title,
                                      const QString &folder, const QString &filter) override
    {
        // The title goes through unchanged here and in chooseFolder, without the captionOr
        // fallback.
        const QString file = QFileDialog::getOpenFileName(parent, title, folder, filter);
        // An empty path is how the dialog reports a cancel.
        if (file.isEmpty())
            return std::nullopt;
        return file;
    }

    std::optional<QString> chooseFolder(QWidget *parent, const QString &title,
                                        const QString &folder) override
    {
        const QString chosen = QFileDialog::getExistingDirectory(parent, title, folder);
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    }

    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override
    {
        // A cancelled dialog gives an invalid colour.
        const QColor color = QColorDialog::getColor(initial, parent);
        if (!color.isValid())
            return std::nullopt;
        return color;
    }
};

DialogPrompt &dialogPrompt()
{
    // Built on first use and kept until the program ends, so prompt() may hand out a reference to
    // it.
    static DialogPrompt instance;
    return instance;
}

// Null until a test calls setPrompt; while null, prompt() falls back to the Qt dialogs.
UserPrompt *installed = nullptr;

} // namespace

UserPrompt &prompt()
{
    return installed ? *installed : dialogPrompt();
}

void setPrompt(UserPrompt *replacement)
{
    // Only the pointer is kept; the replacement is neither copied nor deleted here.
    installed = replacement;
}

} // namespace hutch
