// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "text_rules.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The upper half of code page 1251 outside the Cyrillic alphabet А..я.
constexpr char16_t kUpperHalf[] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E,
    0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC,
    0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// ASCII passes at once, and so does the Cyrillic block А..я. Only the remaining characters are
// searched one by one in kUpperHalf.
bool inWin1251(char16_t c)
{
    if (c < 0x80)
        return true;
    if (c >= 0x0410 && c <= 0x044F)
        return true;
    for (char16_t known : kUpperHalf) {
        if (known == c)
            return true;
    }
    return false;
}

} // namespace

// Walks UTF-16 code units. A character outside the Basic Multilingual Plane, such as an emoji,
// arrives as two surrogate units. Neither unit passes inWin1251, so the text is refused.
bool fitsWin1251(const QString &text)
{
    for (QChar c : text) {
        if (!inWin1251(c.unicode()))
            return false;
    }
    return true;
}

// The character check runs before the length check, so a text with both problems reports the
// characters. A maxLength of zero or less turns the length check off. Length counts UTF-16 units:
// with maxLength 20, a 21-character text is refused and both numbers appear in the message.
Status checkText(const QString &text, int maxLength, const QString &fieldTitle)
{
    if (!fitsWin1251(text))
        return Status::failure(
            u"Поле «%1» содержит символы, которые нельзя сохранить в базе данных "
            "(например, эмодзи или знаки других алфавитов). "
            "Используйте русские и латинские буквы, цифры и обычные знаки."_s.arg(fieldTitle));
    if (maxLength > 0 && text.size() > maxLength)
        return Status::failure(
            u"Поле «%1» вмещает не больше %2 знаков, а введено %3. Сократите текст."_s
                .arg(fieldTitle)
                .arg(maxLength)
                .arg(text.size()));
    return {};
}

} // namespace hutch
