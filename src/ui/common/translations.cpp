// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** Qt's Russian texts keep the Latin "OK" on the standard button; this gives it the Russian "ОК".
 */
class RussianOk : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(source, "OK") == 0)
            return u"ОК"_s;
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool installRussianQtTexts(QCoreApplication &app)
{
    // The translators live as long as the application that reads from them.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Russian), u"qtbase"_s, u"_"_s,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // The one installed last is asked first.
    return QCoreApplication::installTranslator(translator) &&
           QCoreApplication::installTranslator(new RussianOk(&app));
}

} // namespace hutch
