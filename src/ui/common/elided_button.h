// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;

namespace hutch {

/**
 * A button whose caption is as wide as its text plus `padding` when there is
 * room, and elided, with the whole text as its hint, when the window leaves
 * less.  The layout decides the room; the button takes no more than it needs.
 */
class ElidedButtonText : public QObject
{
public:
    ElidedButtonText(QAbstractButton *button, int padding);

    /** The whole caption; the button shows as much of it as fits. */
    void setText(const QString &text);
    const QString &text() const { return m_text; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QAbstractButton *m_button;
    int m_padding;
    QString m_text;
};

} // namespace hutch
