// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "fit_screen.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFrame>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** Grows to its content's full height whenever the screen allows it. */
class ContentScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const QSize content = widget()->sizeHint();
        const int frame = 2 * frameWidth();
        return {content.width() + frame + verticalScrollBar()->sizeHint().width(),
                content.height() + frame};
    }
    QSize minimumSizeHint() const override
    {
        // A few lines of content, the rest scrolls; as wide as the content, nothing cut sideways.
        const QSize content = widget() ? widget()->minimumSizeHint() : QSize();
        return {content.width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
                std::min(content.height(), 4 * fontMetrics().height())};
    }
};

} // namespace

void scrollAboveButtons(QDialog *dialog)
{
    auto *layout = qobject_cast<QBoxLayout *>(dialog->layout());
    if (!layout || layout->count() < 2)
        return;
    // Nothing may fix the dialog's size: a fixed size would outgrow the screen again.
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    auto *content = new QWidget;
    content->setObjectName(u"scrolledContent"_s);
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(layout->spacing());
    while (layout->count() > 1) {
        const int stretch = layout->stretch(0);
        QLayoutItem *item = layout->takeAt(0);
        if (QWidget *w = item->widget()) {
            inner->addWidget(w, stretch);
            delete item;
        } else if (QLayout *l = item->layout()) {
            l->setParent(nullptr);
            inner->addLayout(l, stretch);
        } else {
            inner->addItem(item);
        }
    }
    auto *area = new ContentScrollArea(dialog);
    area->setObjectName(u"scrollArea"_s);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    layout->insertWidget(0, area, 1);

    int tallest = QWIDGETSIZE_MAX;
    if (const QScreen *screen = dialog->screen()) {
        // The title bar and the frame come on top of the client area.
        constexpr int kFrameAndTitle = 40;
        tallest = std::max(dialog->minimumSizeHint().height(),
                           screen->availableGeometry().height() - kFrameAndTitle);
        dialog->setMaximumHeight(tallest);
    }
    dialog->resize(std::max(dialog->width(), dialog->sizeHint().width()),
                   std::min(dialog->sizeHint().height(), tallest));
}

} // namespace hutch
