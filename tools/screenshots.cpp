// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Takes the README's pictures: a sample farm in a temporary folder, the
// main window at a common laptop size with each of its lists, and a few
// dialogs, each grabbed to a PNG file.  Runs headless
// (QT_QPA_PLATFORM=offscreen).
#include "common/translations.h"
#include "core/data_module.h"
#include "core/main_window.h"
#include "core/sample_farm.h"
#include "core/settings_window.h"
#include "reference/lookups_window.h"
#include "young/cages_window.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

int fail(const QString &text)
{
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    hutch::installRussianQtTexts(app);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2)
        return fail(u"Usage: hutch_screenshots OUTPUT_FOLDER"_s);
    const QDir out(args.at(1));
    if (!out.exists() && !QDir().mkpath(out.path()))
        return fail(u"Cannot create "_s + out.path());

    QTemporaryDir home;
    hutch::DataModule dm;
    const hutch::StartupReport started = dm.startUp(hutch::ProgramHome(home.path()));
    if (!started.opened)
        return fail(started.opened.error());
    if (const auto farm = hutch::createSampleFarm(dm); !farm)
        return fail(farm.error());

    int code = 0;
    {
        hutch::MainWindow window(dm, home.filePath(u"hutchbook.ini"_s));
        window.resize(1366, 768);
        window.show();
        auto *pages = window.findChild<QTabWidget *>(u"PCMain"_s);
        const QList<std::pair<int, QString>> shots{{0, u"main-window-herd.png"_s},
                                                   {3, u"main-window-young-stock.png"_s}};
        for (const auto &[page, file] : shots) {
            pages->setCurrentIndex(page);
            QApplication::processEvents();
            if (!window.grab().save(out.filePath(file)))
                code = fail(u"Cannot write "_s + out.filePath(file));
        }
        // The dialogs most windows of the program take after.
        const auto shoot = [&](QWidget &dialog, const QString &file) {
            dialog.show();
            QApplication::processEvents();
            if (!dialog.grab().save(out.filePath(file)))
                code = fail(u"Cannot write "_s + out.filePath(file));
            dialog.close();
        };
        hutch::SettingsWindow settings(dm, &window);
        shoot(settings, u"settings-window.png"_s);
        hutch::CagesWindow cages(dm, &window);
        shoot(cages, u"cages-window.png"_s);
        hutch::LookupsWindow workTypes(dm, 4, &window);
        shoot(workTypes, u"work-types-window.png"_s);
        window.close();
    }
    dm.shutDown();
    return code;
}
