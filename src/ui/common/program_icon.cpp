// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "program_icon.h"

using namespace Qt::StringLiterals;

namespace hutch {

QIcon programIcon()
{
    // Bundled rather than looked up in the desktop's icon theme, so that a
    // build tree, which installs nothing, shows the same icon.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(u":/icons/hicolor/%1x%1/apps/hutchbook.png"_s.arg(size), QSize(size, size));
    return icon;
}

} // namespace hutch
