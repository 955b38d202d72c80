// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "command_line.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Far beyond any farm, yet small enough that a typing slip cannot run for days.
constexpr int kMaxSampleAnimals = 100000;
constexpr int kMaxSampleYears = 50;

} // namespace

// Walks the arguments from index 1, past the program name, and stops at the first problem, so
// error holds only that one. The pairing checks come after the loop, so they apply whatever the
// order of the options on the line.
CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // Takes the next argument as a path and moves i past it. A missing or empty next argument
        // sets the error and leaves target unchanged, and the loop then breaks.
        auto takeValue = [&](QString &target) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                line.error = u"После %1 нужно указать путь."_s.arg(arg);
                return;
            }
            target = arguments.at(++i);
        };
        auto takeCount = [&](int &target, int limit) {
            bool ok = false;
            // A missing next argument gives 0, which fails the range check just as non-numeric
            // text does. For "--animals 2000", 2000 lies within 1..100000, so it is stored and i
            // skips it.
            const int value = i + 1 < arguments.size() ? arguments.at(i + 1).toInt(&ok) : 0;
            if (!ok || value < 1 || value > limit) {
                line.error = u"После %1 нужно указать число от 1 до %2."_s.arg(arg).arg(limit);
                return;
            }
            target = value;
            // Only a valid count is consumed; on error i stays where it is, but the break below
            // ends the loop anyway.
            ++i;
        };
        if (arg == u"--home"_s)
            takeValue(line.home);
        else if (arg == u"--create-database"_s)
            takeValue(line.createDatabase);
        else if (arg == u"--sample"_s)
            line.sample = true;
        else if (arg == u"--animals"_s)
            takeCount(line.animals, kMaxSampleAnimals);
        else if (arg == u"--years"_s)
            takeCount(line.years, kMaxSampleYears);
        else if (arg == u"--help"_s || arg == u"-h"_s)
            line.showHelp = true;
        else if (arg == u"--version"_s)
            line.showVersion = true;
        else if (arg.startsWith(u'-'))
            line.error = u"Неизвестный параметр: %1"_s.arg(arg);
        // Platform options (-platform and the like) are taken by Qt before we see them.
        if (!line.error.isEmpty())
            break;
    }
    // Because this check runs after the loop, "--sample --create-database f.fdb" is accepted just
    // like the reverse order.
    if (line.error.isEmpty() && line.sample && line.createDatabase.isEmpty())
        line.error = u"Параметр --sample используется только вместе с --create-database."_s;
    // A value above 0 means the option was given, since takeCount stores only values from 1 up.
    if (line.error.isEmpty() && (line.animals > 0 || line.years > 0) && !line.sample)
        line.error = u"Параметры --animals и --years используются только вместе с --sample."_s;
    return line;
}

QString CommandLine::helpText()
{
    return u"Использование: hutchbook [параметры]\n"
           "\n"
           "  --home ПАПКА              папка программы: файл настроек hutchbook.ini,\n"
           "                            база данных rfarm.fdb, шаблоны этикеток\n"
           "  --create-database ФАЙЛ    создать новую пустую базу данных фермы и выйти\n"
           "  --sample                  вместе с --create-database: заполнить базу\n"
           "                            примером хозяйства (около 40 кроликов за 3 года)\n"
           "  --animals N --years N     вместе с --sample: хозяйство побольше, N кроликов\n"
           "                            в стаде и N лет истории (например, 2000 и 10)\n"
           "  --version                 показать версию и выйти\n"
           "  --help                    показать эту справку\n"_s;
}

} // namespace hutch
