// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
//
// The herd list on a large farm, the old way and the new way side by side,
// timed in one run on the same machine at the same moment.
//
// The old way is what the main window did before the list was kept in
// memory: every sort, filter and refresh read V_GLAVNY again with the
// database ordering and filtering, the status bar asked two queries of its
// own, the young-stock page was read each time it showed and the animal
// picker read V_GLAVNY; it is replayed here with the same statements into
// the same kind of list.  The new way is the real MainWindow (offscreen) and
// the real AnimalPickerDialog.  Old and new runs alternate, and each line
// shows the medians and their ratio.

#include "bench_support.h"
#include "common/row_set_model.h"
#include "core/ini_file.h"
#include "core/main_window.h"
#include "core/options.h"
#include "database/support_indexes.h"
#include "herd/animal_picker_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::bench;

namespace {

/** The old main window's way: a statement read whole into a list that shows it. */
class OldList
{
public:
    OldList()
    {
        m_model.setColumns({{u"IMYACODE"_s, u"Имя (код)"_s},
                            {u"M"_s, u"Мать"_s},
                            {u"O"_s, u"Отец"_s},
                            {u"STRPOL"_s, u"Пол"_s},
                            {u"PORODA"_s, u"Порода"_s},
                            {u"STATUS"_s, u"Статус"_s},
                            {u"DR"_s, u"Дата рожд."_s},
                            {u"VOZRAST"_s, u"Возраст"_s},
                            {u"KLETKA"_s, u"Адрес"_s},
                            {u"SLUCH_OKROL"_s, u"Состояние"_s},
                            {u"CNTPODSOS"_s, u"Подсос"_s}});
        m_view.setModel(&m_model);
        m_view.resize(1200, 600);
        m_view.show();
    }

    /** Reads the statement into the list and, unless told not to, paints it. */
    void read(DataModule &dm, const QString &sql, bool paint = true)
    {
        Result<RowSet> rows = dm.select(sql);
        if (!rows)
            fail(rows.error());
        m_model.setRows(std::move(*rows));
        m_view.setCurrentIndex(m_model.index(0, 0));
        if (paint)
            QApplication::processEvents();
    }
    void repaint() { m_view.viewport()->repaint(); }

private:
    RowSetModel m_model;
    QTableView m_view;
};

/** Medians of one way: wall-clock and processor milliseconds. */
struct Times
{
    double wall = 0;
    double cpu = 0;
};

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/**
 * Old and new run in turns so both see the same machine.  The processor
 * time (of every thread, the embedded engine's included) stays meaningful
 * when other work shares the machine; the wall clock is what the farmer
 * waits on a quiet one.
 */
std::pair<Times, Times> race(const std::function<void()> &oldWay,
                             const std::function<void()> &newWay, int runs)
{
    QList<double> wall[2];
    QList<double> cpu[2];
    auto time = [&](const std::function<void()> &work, int way) {
        QElapsedTimer timer;
        const double cpuStart = processCpuMs();
        timer.start();
        work();
        wall[way].append(double(timer.nsecsElapsed()) / 1e6);
        cpu[way].append(processCpuMs() - cpuStart);
    };
    for (int i = 0; i < runs; ++i) {
        time(oldWay, 0);
        time(newWay, 1);
    }
    auto median = [runs](QList<double> &times) {
        std::sort(times.begin(), times.end());
        return times.at(runs / 2);
    };
    return {{median(wall[0]), median(cpu[0])}, {median(wall[1]), median(cpu[1])}};
}

void printLine(const QString &operation, const std::pair<Times, Times> &times,
               const QString &target)
{
    const auto &[oldWay, newWay] = times;
    auto ms = [](double value) { return QString::number(value, 'f', 1); };
    out() << u"%1 %2 %3 %4 %5 %6 %7"_s.arg(operation, -40)
                 .arg(ms(oldWay.wall), 9)
                 .arg(ms(newWay.wall), 9)
                 .arg(QString::number(oldWay.wall / newWay.wall, 'f', 1) + u"×"_s, 8)
                 .arg(ms(oldWay.cpu), 9)
                 .arg(ms(newWay.cpu), 9)
                 .arg(target, 9)
          << Qt::endl;
}

/** A write the lists must notice, outside the timed part. */
void touch(DataModule &dm)
{
    if (Status s = dm.execWrite(u"update VER set VER = VER"_s); !s)
        fail(s.error());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    // The old way without the support indexes takes hours on a big farm, so it is asked for.
    const bool compare = args.removeAll(u"--compare"_s) > 0;
    const std::unique_ptr<GeneratedFarm> made = GeneratedFarm::fromArguments(args);
    GeneratedFarm &farm = *made;
    out() << farm.describe() << Qt::endl;
    DataModule &dm = farm.dm();
    const int runs = 5;

    if (compare) {
        // Indexes change only on a fresh attachment with no statements on the tables.
        const ConnectionSettings settings = farm.settings();
        dm.close();
        if (Status s = dm.open(settings); !s)
            fail(s.error());
        if (Status s = dropSupportIndexes(dm.writeConnection()); !s)
            fail(s.error());
        QElapsedTimer timer;
        timer.start();
        OldList().read(dm, u"select * from v_glavny\nORDER BY IMYACODE"_s);
        out() << u"Old herd list without the support indexes: %1 ms"_s.arg(timer.elapsed())
              << Qt::endl;
        dm.close();
        if (Status s = dm.open(settings); !s)
            fail(s.error());
        if (Status s = ensureSupportIndexes(dm.writeConnection()); !s)
            fail(s.error());
    }

    // Start-up: the program's folder names the farm; the old way is the data
    // module's start and the reads the old window made before its first frame
    // (its window and painting are left out, so the old figure is too low).
    QTemporaryDir home;
    {
        IniFile ini(QDir(home.path()).filePath(u"hutchbook.ini"_s));
        ini.writeString(ini::base, u"path"_s, farm.settings().path);
        ini.writeBool(ini::options, u"ZastShow"_s, false);
        if (Status s = ini.save(); !s)
            fail(s.error());
    }
    const ProgramHome programHome(home.path());
    const auto tStart = race(
        [&] {
            DataModule started;
            if (const StartupReport r = started.startUp(programHome); !r.opened)
                fail(r.opened.error());
            OldList().read(started, u"select * from v_glavny\nORDER BY IMYACODE"_s);
            OldList().read(started, u"select * from v_molodye order by DT desc"_s);
            (void)started.select(
                u"select count(id)   + coalesce((select sum(kol) from molodye), 0) "
                "cnt, coalesce((select sum(kol) from molodye), 0) cntmol from "
                "v_glavny"_s);
            (void)started.select(u"select sum((select ostatok from sp_deti_ostatok(v_glavny.id))) "
                                 "cnt from v_glavny where pol=1"_s);
            (void)started.currentWorkText();
        },
        [&] {
            DataModule started;
            if (const StartupReport r = started.startUp(programHome); !r.opened)
                fail(r.opened.error());
            MainWindow window(started, QDir(home.path()).filePath(u"hutchbook.ini"_s));
            window.show();
            (void)window.grab();
        },
        3);

    // The columns a new farm shows: the settings file has no list of its own.
    dm.loadOptions(QDir(home.path()).filePath(u"hutchbook.ini"_s));
    MainWindow window(dm);
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    auto *grid = window.findChild<QTableView *>(u"GridP"_s);
    auto *does = window.findChild<QAbstractButton *>(u"RB2"_s);
    auto *pages = window.findChild<QTabWidget *>(u"PCMain"_s);
    OldList old;
    const int animal = window.currentAnimalId();
    int grams = 3000;

    const auto tOpen = race([&] { old.read(dm, u"select * from v_glavny\nORDER BY IMYACODE"_s); },
                            [&] {
                                touch(dm);
                                window.refreshHerd();
                                QApplication::processEvents();
                            },
                            runs);
    // Sorting and filtering up to the list being in its new order; painting it follows.
    const auto tSort =
        race([&] { old.read(dm, u"select * from v_glavny\nORDER BY DR DESC"_s, false); },
             [&] { emit grid->horizontalHeader()->sectionClicked(7); }, runs);
    const auto tFilter = race(
        [&] { old.read(dm, u"select * from v_glavny where pol = 1\nORDER BY IMYACODE"_s, false); },
        [&] { does->click(); }, runs);
    const auto tPaint = race([&] { old.repaint(); }, [&] { grid->viewport()->repaint(); }, runs);
    auto weigh = [&] {
        if (Status s =
                dm.execWrite(u"insert into VESA (ID_PASP, DT, VES) values (?, current_date, ?)"_s,
                             {animal, ++grams});
            !s)
            fail(s.error());
    };
    const auto tChange = race(
        [&] {
            weigh();
            old.read(dm, u"select * from v_glavny\nORDER BY IMYACODE"_s);
        },
        [&] {
            weigh();
            window.refreshAnimals({animal}, animal);
            QApplication::processEvents();
        },
        runs);
    const auto tCounts = race(
        [&] {
            (void)dm.select(u"select count(id)   + coalesce((select sum(kol) from molodye), 0) "
                            "cnt, coalesce((select sum(kol) from molodye), 0) cntmol from "
                            "v_glavny"_s);
            (void)dm.select(u"select sum((select ostatok from sp_deti_ostatok(v_glavny.id))) cnt "
                            "from v_glavny where pol=1"_s);
        },
        [&] { window.refreshStatusPanels(); }, runs);
    const auto tUnchanged =
        race([&] { old.read(dm, u"select * from v_glavny\nORDER BY IMYACODE"_s); },
             [&] { window.refreshHerd(window.currentAnimalId()); }, runs);
    const auto tYoung = race([&] { old.read(dm, u"select * from v_molodye order by DT desc"_s); },
                             [&] {
                                 pages->setCurrentIndex(3);
                                 QApplication::processEvents();
                                 pages->setCurrentIndex(0);
                             },
                             runs);
    const auto tPicker = race([&] { old.read(dm, u"select * from V_GLAVNY order by imya"_s); },
                              [&] {
                                  AnimalPickerDialog picker(dm);
                                  picker.show();
                                  QApplication::processEvents();
                              },
                              runs);

    out() << Qt::endl
          << u"%1 %2 %3 %4 %5 %6 %7"_s.arg(u"median ms"_s, -40)
                 .arg(u"old"_s, 9)
                 .arg(u"new"_s, 9)
                 .arg(u"old/new"_s, 8)
                 .arg(u"old cpu"_s, 9)
                 .arg(u"new cpu"_s, 9)
                 .arg(u"target"_s, 9)
          << Qt::endl;
    printLine(u"herd list opens (full read)"_s, tOpen, u"< 100"_s);
    printLine(u"re-sort by a title click"_s, tSort, u"< 5"_s);
    printLine(u"filter \"Самки\""_s, tFilter, u"< 5"_s);
    printLine(u"painting the list once (either way)"_s, tPaint, QString());
    printLine(u"refresh after a change to one animal"_s, tChange, u"< 20"_s);
    printLine(u"status-bar counts"_s, tCounts, u"no query"_s);
    printLine(u"refresh when nothing was written"_s, tUnchanged, QString());
    printLine(u"young-stock page shown again"_s, tYoung, QString());
    printLine(u"animal picker opens"_s, tPicker, u"< 100"_s);
    printLine(u"start-up to the first frame"_s, tStart, u"< 300"_s);
    out() << u"(sorting and filtering end with the list in its new order, before it is painted; "
             "the old start-up leaves out its window and painting; the change to one animal "
             "includes its write)"_s
          << Qt::endl;
    return 0;
}
