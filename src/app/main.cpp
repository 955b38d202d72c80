// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "command_line.h"
#include "quit_on_signal.h"

#include "common/program_icon.h"
#include "common/translations.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/main_window.h"
#include "sample/sample_farm.h"
#include "core/splash_screen.h"
#include "core/home_choice.h"
#include "core/version_info.h"
#include "database/farm_database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace hutch;

namespace {

// Writes through a text stream bound to the C stream and adds a final newline when the text lacks
// one, so callers may pass text either way.
void print(FILE *stream, const QString &text)
{
    QTextStream out(stream);
    out << text;
    if (!text.endsWith(u'\n'))
        out << u'\n';
}

// Only a normal program run needs a QApplication. Errors, help, version and database creation make
// do with a QCoreApplication.
bool needsWindows(const CommandLine &line)
{
    return line.error.isEmpty() && !line.showHelp && !line.showVersion
           && line.createDatabase.isEmpty();
}

// Resolves the path against the working folder and passes createFarmDatabase a callback that fills
// the sample while the database is being built. Returns 2 on failure and 0 otherwise.
int createDatabase(const CommandLine &line)
{
    ConnectionSettings settings;
    settings.path = QDir::current().absoluteFilePath(line.createDatabase);
    // The sample farm goes in before the file gets its name: a run stopped half-way leaves no file.
    std::optional<SampleFarmReport> sample;
    // Stays default-constructed unless --sample was given.
    FinishNewDatabase fillSample;
    if (line.sample) {
        SampleFarmParams params;
        if (line.animals > 0)
            params.adults = line.animals;
        if (line.years > 0)
            params.years = line.years;
        // Captures sample by reference to carry the report out and params by value. An animals or
        // years of 0 keeps the SampleFarmParams defaults. The callback opens its own DataModule on
        // the settings it is handed.
        fillSample = [&sample, params](const ConnectionSettings &building) -> Status {
            DataModule dm;
            if (Status opened = dm.open(building); !opened)
                return opened;
            const Result<SampleFarmReport> filled = createSampleFarm(dm, params);
            if (!filled)
                return Status::failure(u"Не удалось заполнить базу примером хозяйства: "_s
                                       + filled.error());
            sample = *filled;
            return {};
        };
    }
    const Result<FarmDatabaseReport> created = createFarmDatabase(settings, fillSample);
    if (!created) {
        print(stderr, created.error());
        return 2;
    }
    print(stdout, u"Создана база данных фермы: %1\n"
                  "Версия схемы: %2 (выполнено шагов обновления: %3)\n"
                  "Таблиц: %4, представлений: %5, процедур: %6, триггеров: %7, генераторов: %8"_s
                      .arg(QDir::toNativeSeparators(settings.path))
                      .arg(created->version)
                      .arg(created->stepsRun)
                      .arg(created->tables)
                      .arg(created->views)
                      .arg(created->procedures)
                      .arg(created->triggers)
                      .arg(created->generators));
    // sample is set only by a successful callback, so without --sample just the database summary
    // is printed.
    if (!sample)
        return 0;
    print(stdout, u"Пример хозяйства: кроликов в стаде %1, списано %2, клеток %3\n"
                  "Вязок %4 (окролов %5), подсадок %6, записей молодняка %7 (групп в списке %8)\n"
                  "Взвешиваний %9, вакцинаций %10, работ в плане %11"_s
                      .arg(sample->liveAnimals)
                      .arg(sample->writtenOff)
                      .arg(sample->cages)
                      .arg(sample->matings)
                      .arg(sample->kindlings)
                      .arg(sample->fosterings)
                      .arg(sample->youngRows)
                      .arg(sample->liveGroups)
                      .arg(sample->weighings)
                      .arg(sample->vaccinations)
                      .arg(sample->works));
    return 0;
}

/**
 * Shows a problem: always on the error output, and in a message box unless
 * the program has been asked to end (a box would then hold up the shutdown).
 */
void report(const Status &status)
{
    if (status)
        return;
    print(stderr, status.error());
    if (!terminationRequested())
        prompt().error(nullptr, status.error());
}

int runProgram(const CommandLine &line)
{
    // Takes the folder from --home or from the built-in default. A failure exits with 1 before
    // signals are watched or the database is opened.
    const Result<ProgramHome> chosen = chooseProgramHome(line.home, builtInDefaultHome());
    if (!chosen) {
        report(chosen.status());
        return 1;
    }
    const ProgramHome &home = *chosen;

    // Watching for signals starts only now that the application object exists. Signals sent
    // earlier stay blocked and pending, and terminationRequested() picks them up.
    quitOnTerminationSignals();
    DataModule dm;
    const StartupReport started = dm.startUp(home);
    // Only a failed open ends the start-up. Problems with settings, upgrade or breeds are shown,
    // yet the program carries on. Problems with derived objects go to the error output only, with
    // no message box.
    report(started.settingsRead);
    if (!started.opened) {
        report(started.opened);
        return 1;
    }
    report(started.upgraded);
    report(started.breedsLoaded);
    if (!started.derivedObjects)
        print(stderr, started.derivedObjects.error());

    // The splash is skipped if an end was requested during start-up.
    if (dm.options().zastShow && !terminationRequested()) {
        SplashScreen splash(dm.versionInfo());
        splash.exec();
    }

    int exitCode = 0;
    // A termination request skips the main window, but the shutdown below still runs.
    if (!terminationRequested()) {
        MainWindow window(dm);
        window.showPlaced();
        exitCode = QApplication::exec();
    }

    // The shutdown runs whether or not the window was shown; only its purge status is reported
    // here.
    report(dm.shutDown().purged);
    return exitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    // Comes before anything else, so every thread created later inherits the blocked signal mask.
    blockTerminationSignals();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line = CommandLine::parse(arguments);

    std::unique_ptr<QCoreApplication> app;
    // The arguments are parsed before any application object exists, and the parse decides whether
    // a GUI or a console application is made.
    if (needsWindows(line)) {
        app = std::make_unique<QApplication>(argc, argv);
        // Without Qt's translations the standard buttons speak English; the program still runs.
        (void)installRussianQtTexts(*app);
        QGuiApplication::setApplicationDisplayName(u"Hutchbook"_s);
        // Lets the desktop match the windows to the launcher, and so to its icon.
        QGuiApplication::setDesktopFileName(u"hutchbook"_s);
        QApplication::setWindowIcon(programIcon());
    } else
        app = std::make_unique<QCoreApplication>(argc, argv);
    // The user's data folder is named after it: ~/.local/share/hutchbook.
    QCoreApplication::setApplicationName(u"hutchbook"_s);
    QCoreApplication::setApplicationVersion(programVersion());

    // The error is followed by the help text, and the exit code is 2, the same as a failed
    // database creation.
    if (!line.error.isEmpty()) {
        print(stderr, line.error + u"\n\n"_s + CommandLine::helpText());
        return 2;
    }
    if (line.showHelp) {
        print(stdout, CommandLine::helpText());
        return 0;
    }
    if (line.showVersion) {
        print(stdout, u"Hutchbook "_s + programVersion());
        return 0;
    }
    if (!line.createDatabase.isEmpty())
        return createDatabase(line);
    return runProgram(line);
}
