// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "elided_button.h"

#include <QAbstractButton>
#include <QEvent>

#include <algorithm>

namespace hutch {

namespace {

/** The narrowest the button gets: room for a letter or two and the ellipsis. */
constexpr int kMinimumWidth = 48;

} // namespace

ElidedButtonText::ElidedButtonText(QAbstractButton *button, int padding)
    : QObject(button), m_button(button), m_padding(padding)
{
    // Expanding, so that the layout hands the room back once the window grows again, the
    // elided caption's own size no longer being a measure of what the button needs.
    QSizePolicy policy = button->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    button->setSizePolicy(policy);
    button->setMinimumWidth(kMinimumWidth);
    button->installEventFilter(this);
}

void ElidedButtonText::setText(const QString &text)
{
    m_text = text;
    const int full = m_button->fontMetrics().horizontalAdvance(text) + m_padding;
    // The width the text asks for, or all the layout can give when that is less.
    const int width = std::max(full, kMinimumWidth);
    m_button->setMaximumWidth(width);
    m_button->resize(width, m_button->height());
    fit();
}

bool ElidedButtonText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        fit();
    return QObject::eventFilter(watched, event);
}

void ElidedButtonText::fit()
{
    const QFontMetrics metrics = m_button->fontMetrics();
    const int room = m_button->width() - m_padding;
    // Measured as the width was set: elidedText's own rounding may cut a text that just fits.
    const QString shown = metrics.horizontalAdvance(m_text) <= room
                              ? m_text
                              : metrics.elidedText(m_text, Qt::ElideRight, room);
    if (m_button->text() != shown)
        m_button->setText(shown);
    m_button->setToolTip(shown == m_text ? QString() : m_text);
}

} // namespace hutch
