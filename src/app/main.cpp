// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "command_line.h"
#include "quit_on_signal.h"

#include "common/translations.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/main_window.h"
#include "core/sample_farm.h"
#include "core/splash_screen.h"
#include "core/version_info.h"
#include "database/farm_database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using namespace hutch;

namespace {

void print(FILE *stream, const QString &text)
{
    QTextStream out(stream);
    out << text;
    if (!text.endsWith(u'\n'))
        out << u'\n';
}

bool needsWindows(const CommandLine &line)
{
    return line.error.isEmpty() && !line.showHelp && !line.showVersion
           && line.createDatabase.isEmpty();
}

int createDatabase(const CommandLine &line)
{
    ConnectionSettings settings;
    settings.path = QDir::current().absoluteFilePath(line.createDatabase);
    const Result<FarmDatabaseReport> created = createFarmDatabase(settings);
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
    if (!line.sample)
        return 0;

    Result<SampleFarmReport> sample = Status();
    {
        DataModule dm;
        const Status opened = dm.open(settings);
        SampleFarmParams params;
        if (line.animals > 0)
            params.adults = line.animals;
        if (line.years > 0)
            params.years = line.years;
        sample = opened ? createSampleFarm(dm, params) : Result<SampleFarmReport>(opened);
    }
    if (!sample) {
        // The farmer asked for a sample farm; an empty database would only mislead.
        QFile::remove(settings.path);
        print(stderr, u"Не удалось заполнить базу примером хозяйства: "_s + sample.error());
        return 2;
    }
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

int runProgram(const CommandLine &line)
{
    const QString exeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const ProgramHome home =
        line.home.isEmpty() ? ProgramHome::ofExecutable() : ProgramHome(line.home, exeName);
    if (!QDir(home.folder()).exists()) {
        prompt().error(nullptr, u"Папка программы «%1» не существует."_s.arg(
                                    QDir::toNativeSeparators(home.folder())));
        return 1;
    }

    quitOnTerminationSignals();
    DataModule dm;
    const StartupReport started = dm.startUp(home);
    if (!started.opened) {
        prompt().error(nullptr, started.opened.error());
        return 1;
    }
    if (!started.upgraded)
        prompt().error(nullptr, started.upgraded.error());
    if (!started.breedsLoaded)
        prompt().error(nullptr, started.breedsLoaded.error());

    if (dm.options().zastShow) {
        SplashScreen splash(dm.versionInfo());
        splash.exec();
    }

    int exitCode = 0;
    {
        MainWindow window(dm);
        window.showPlaced();
        exitCode = QApplication::exec();
    }

    const ShutdownReport stopped = dm.shutDown();
    if (!stopped.purged)
        prompt().error(nullptr, stopped.purged.error());
    return exitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    blockTerminationSignals();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line = CommandLine::parse(arguments);

    std::unique_ptr<QCoreApplication> app;
    if (needsWindows(line)) {
        app = std::make_unique<QApplication>(argc, argv);
        // Without Qt's translations the standard buttons speak English; the program still runs.
        (void)installRussianQtTexts(*app);
    } else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(u"Hutchbook"_s);
    QCoreApplication::setApplicationVersion(programVersion());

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
