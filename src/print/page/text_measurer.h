// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "page/page_model.h"

#include <QString>

namespace hutch::print {

/**
 * Measures text in page units.  Documents that size rows by their texts
 * ask only this, so layouts can be tested with a measurer whose numbers do
 * not depend on the fonts a machine has.
 */
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    /** The width of one line of text. */
    virtual int textWidth(const PageFont &font, const QString &text) const = 0;
    /** The height the text takes when wrapped at word boundaries into this width; 0 for an empty text. */
    virtual int wrappedHeight(const PageFont &font, int width, const QString &text) const = 0;
};

/** The measurer in use: the fonts' own metrics unless another is installed. */
const TextMeasurer &textMeasurer();

/**
 * Installs another measurer (tests); nullptr brings back the fonts'
 * metrics.  The caller keeps ownership.
 */
void setTextMeasurer(const TextMeasurer *measurer);

} // namespace hutch::print
