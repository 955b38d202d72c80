// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "number_input.h"

#include "common/user_prompt.h"
#include "core/typed_number.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace hutch {

namespace {

/** What the box's text says by the number rule; a blank special text stands for the minimum. */
Result<qint64> readBox(const QSpinBox &box, QString text)
{
    if (!box.specialValueText().isEmpty() &&
        (text == box.specialValueText() ||
         (box.specialValueText().trimmed().isEmpty() && text.trimmed().isEmpty())))
        return qint64(box.minimum());
    if (!box.prefix().isEmpty() && text.startsWith(box.prefix()))
        text.remove(0, box.prefix().size());
    if (!box.suffix().isEmpty() && text.endsWith(box.suffix()))
        text.chop(box.suffix().size());
    return readWholeNumber(text, box.minimum(), box.maximum());
}

} // namespace

NumberSpinBox::NumberSpinBox(QWidget *parent) : QSpinBox(parent) {}

QString NumberSpinBox::typingError() const
{
    const Result<qint64> value = readBox(*this, text());
    return value ? QString() : value.error();
}

QValidator::State NumberSpinBox::validate(QString &text, int &) const
{
    // Intermediate keeps the keystroke: "1.5" is shown as typed, never turned into 15.
    return readBox(*this, text) ? QValidator::Acceptable
               : QValidator::Intermediate;
}

int NumberSpinBox::valueFromText(const QString &text) const
{
    const Result<qint64> value = readBox(*this, text);
    return value ? int(*value) : this->value();
}

void NumberSpinBox::fixup(QString &) const
{
    // The spin box's own fixup drops what it takes for group separators: "1,5" would become 15.
}

void NumberSpinBox::focusOutEvent(QFocusEvent *event)
{
    if (hasAcceptableInput()) {
        QSpinBox::focusOutEvent(event);
        return;
    }
    // The spin box would put the last good value back without a word; the text stays for the
    // check on saving to name it.
    if (QLineEdit *edit = lineEdit())
        QCoreApplication::sendEvent(edit, event);
    QWidget::focusOutEvent(event);
}

void NumberSpinBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !hasAcceptableInput()) {
        // Left to the window's default button, whose check names the text.
        event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

bool checkTypedNumbers(QWidget *window, const QList<NumberSpinBox *> &boxes)
{
    const QList<NumberSpinBox *> checked =
        boxes.isEmpty() ? window->findChildren<NumberSpinBox *>() : boxes;
    for (NumberSpinBox *box : checked) {
        if (!box->isEnabled())
            continue;
        const QString error = box->typingError();
        if (error.isEmpty())
            continue;
        prompt().warn(window, error);
        box->setFocus();
        box->selectAll();
        return false;
    }
    return true;
}

bool readNumberField(QWidget *window, QLineEdit *edit, std::optional<qint64> &value,
                     int decimals, bool required, qint64 minimum, qint64 maximum)
{
    value.reset();
    const QString text = edit->text();
    if (text.trimmed().isEmpty() && !required)
        return true;
    const Result<qint64> read = readTypedNumber(text, decimals, minimum, maximum);
    if (read) {
        value = *read;
        return true;
    }
    prompt().warn(window, read.error());
    edit->setFocus();
    edit->selectAll();
    return false;
}

} // namespace hutch
