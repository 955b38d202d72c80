// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QSpinBox>

#include <limits>
#include <optional>

class QLineEdit;

namespace hutch {

/**
 * A whole-number box that reads what the farmer types by the program's one
 * number rule.  No keystroke is refused and a text that is no number of the
 * box's range is never quietly put back to the old value: it stays on
 * screen until checkTypedNumbers() names it when the window saves.
 */
class NumberSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit NumberSpinBox(QWidget *parent = nullptr);

    /** Empty while the text is a number of the box's range; otherwise why it is not. */
    QString typingError() const;

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    int valueFromText(const QString &text) const override;
    void fixup(QString &text) const override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

/**
 * Before a window saves: the first enabled number box of `boxes` (every
 * one under `window` when none are given) whose text is no number is named
 * to the farmer (through the message seam) and given the focus.  False
 * when one was found.
 */
bool checkTypedNumbers(QWidget *window, const QList<NumberSpinBox *> &boxes = {});

/**
 * Reads a number typed in a plain edit box by the one number rule, scaled
 * by 10^decimals.  An empty box gives an empty optional when `required` is
 * false; otherwise, and for a text that is no number of the range, the
 * farmer is told why, the box gets the focus, and the result is false.
 */
bool readNumberField(QWidget *window, QLineEdit *edit, std::optional<qint64> &value,
                     int decimals = 0, bool required = true,
                     qint64 minimum = std::numeric_limits<qint64>::min(),
                     qint64 maximum = std::numeric_limits<qint64>::max());

} // namespace hutch
