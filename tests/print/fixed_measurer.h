// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "page/text_measurer.h"

#include <QStringList>

namespace hutch::test {

/**
 * Text measured without fonts: every character is 2 units wide per point,
 * a line 4 units high per point, lines broken greedily at blanks.  Installed
 * for its lifetime.
 */
class FixedMeasurer final : public print::TextMeasurer
{
public:
    FixedMeasurer() { print::setTextMeasurer(this); }
    ~FixedMeasurer() override { print::setTextMeasurer(nullptr); }

    static int charWidth(const print::PageFont &font) { return int(font.pointSize * 2); }
    static int lineHeight(const print::PageFont &font) { return int(font.pointSize * 4); }

    int textWidth(const print::PageFont &font, const QString &text) const override
    {
        return int(text.size()) * charWidth(font);
    }

    int wrappedHeight(const print::PageFont &font, int width, const QString &text) const override
    {
        if (text.isEmpty())
            return 0;
        const int perLine = std::max(1, width / charWidth(font));
        int lines = 0;
        for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
            int used = 0;
            ++lines;
            for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const int need = used == 0 ? int(word.size()) : used + 1 + int(word.size());
                if (used > 0 && need > perLine) {
                    ++lines;
                    used = int(word.size());
                } else {
                    used = need;
                }
                while (used > perLine) {
                    ++lines;
                    used -= perLine;
                }
            }
        }
        return lines * lineHeight(font);
    }
};

} // namespace hutch::test
