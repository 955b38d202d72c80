// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

class QCoreApplication;

namespace hutch {

/**
 * Loads Qt's own Russian texts into the application, so that the standard
 * buttons and dialogs read "Да/Нет", "ОК/Отмена", "Выбор цвета".  They come
 * with Qt's translations (Debian package qt6-translations-l10n, file
 * qtbase_ru.qm).  Call before the first window is made.  Returns false when
 * they are not installed: those dialogs then stay in English.
 */
bool installRussianQtTexts(QCoreApplication &app);

} // namespace hutch
