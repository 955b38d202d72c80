// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "graph_printing.h"

#include "common/print_preview_window.h"
#include "documents/graph_page.h"

#include <QImage>
#include <QWidget>

namespace hutch {

namespace {

// A screen's pixels stretched over a sheet print blurred; drawn at this
// many pixels per design pixel, lines and labels stay sharp on paper.
constexpr qreal kPrintSharpness = 3;

QImage sharpPicture(QWidget &widget)
{
    QImage image(widget.size() * kPrintSharpness, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kPrintSharpness);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

} // namespace

void previewGraph(QWidget &window, QWidget &picture)
{
    PrintPreviewWindow::preview(
        &window, print::buildGraphPage(window.windowTitle().trimmed(), sharpPicture(picture)));
}

} // namespace hutch
