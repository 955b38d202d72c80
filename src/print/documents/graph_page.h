// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "page/page_model.h"

#include <QImage>
#include <QString>

namespace hutch::print {

/**
 * One landscape page: the title on top and the picture under it, as large
 * as the page allows without distorting it, centred across the page.
 */
Document buildGraphPage(const QString &title, const QImage &picture);

} // namespace hutch::print
