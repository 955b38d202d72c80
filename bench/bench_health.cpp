// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
//
// How long the health and write-off windows take on a large farm: reading
// their lists, opening the windows, and saving and deleting a mass
// vaccination of every animal and group of the herd.

#include "bench_support.h"
#include "core/herd_candidates.h"
#include "database/query_tuning.h"
#include "herd/write_off.h"
#include "herd/write_off_archive.h"
#include "herd/write_off_archive_window.h"
#include "herd/write_off_window.h"
#include "young/mass_vaccination.h"
#include "young/mass_vaccination_window.h"
#include "young/weighing_vaccination.h"
#include "young/weighing_vaccination_window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::bench;

namespace {

// Returns the value of a successful result, moved out of it; an error result ends the benchmark
// through fail.
template <class T> T must(Result<T> result)
{
    if (!result)
        fail(result.error());
    return std::move(result.value());
}

// The same for calls that return only a status.
void must(const Status &status)
{
    if (!status)
        fail(status.error());
}

/** Every animal and group of the herd ticked. */
MassVaccination everything(DataModule &dm)
{
    // Reads the mass-vaccination candidates and ticks every row. A row with MLD 0 goes to the
    // animals; any other MLD goes to the groups. For example, MLD 0 with ID 12 adds 12 to animals.
    const RowSet rows = must(readHerdCandidates(dm));
    const QList<Vaccine> vaccines = must(readVaccines(dm));
    // Uses the first vaccine read, with the next vaccination due in 180 days.
    if (vaccines.isEmpty())
        fail(u"The farm has no vaccines."_s);
    MassVaccination mass{.date = QDate::currentDate(),
                         .vaccineId = vaccines.first().id,
                         .next = QDate::currentDate().addDays(180)};
    for (int i = 0; i < rows.size(); ++i) {
        QList<int> &ids = rows.value(i, u"MLD"_s).toInt() == 0 ? mass.animals : mass.groups;
        ids.append(rows.value(i, u"ID"_s).toInt());
    }
    return mass;
}

} // namespace

int main(int argc, char *argv[])
{
    // The windows are built as the program builds them, without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    // Takes the value that follows the option and removes both words from the arguments. A missing
    // option, or one with nothing after it, gives an empty string and leaves the arguments as they
    // are.
    const auto option = [&args](const QString &name) {
        const qsizetype at = args.indexOf(name);
        if (at < 0 || at + 1 >= args.size())
            return QString();
        const QString value = args.at(at + 1);
        args.remove(at, 2);
        return value;
    };
    // --farm FILE measures a copy of a farm kept before (--keep FILE keeps the generated one),
    // which spares the minute the generator takes.
    const QString keep = option(u"--keep"_s);
    const QString existing = option(u"--farm"_s);
    std::unique_ptr<GeneratedFarm> generated;
    // The temporary folder and the copied farm's module live to the end of main, so the copy stays
    // open for every step and is removed only at exit.
    QTemporaryDir copyDir;
    DataModule copied;
    DataModule *farmDm = &copied;
    if (existing.isEmpty()) {
        generated = std::make_unique<GeneratedFarm>(GeneratedFarm::paramsFromArguments(args));
        out() << generated->describe() << Qt::endl;
        farmDm = &generated->dm();
        if (!keep.isEmpty()) {
            // The farm is closed while its file is copied to the keep path, then reopened with the
            // same settings.
            farmDm->close();
            if (!QFile::copy(generated->settings().path, keep))
                fail(u"Cannot copy the farm to "_s + keep);
            must(farmDm->open(generated->settings()));
        }
    } else {
        // The given farm is copied into the temporary folder and opened there, so the original
        // file is never written to. The speed-ups are added to the copy.
        ConnectionSettings settings;
        settings.path = copyDir.filePath(u"rfarm.fdb"_s);
        if (!QFile::copy(existing, settings.path))
            fail(u"Cannot copy "_s + existing);
        must(copied.open(settings));
        must(ensureSpeedUps(copied.writeConnection()));
        out() << u"Farm: a copy of "_s << existing << Qt::endl;
    }
    DataModule &dm = *farmDm;
    // A living doe (POL 1, no write-off date) that has at least one vaccination; her lists feed
    // the per-animal reads and the weighing window.
    const int doe =
        must(dm.selectValue(
                 u"select first 1 p.ID from PASPORTA p where p.DT_SPIS is null and "
                 "p.POL = 1 and exists (select 1 from VAKCINACII v where v.ID_PASP = p.ID)"_s))
            .toInt();
    // The archive reads start this many days back, using the option maxDayAfterSpis.
    const QDate week = QDate::currentDate().addDays(-dm.options().maxDayAfterSpis);

    printHeader(u"operation"_s, {u"ms"_s});
    printRow(u"write-off candidates"_s, {measure([&] { must(readWriteOffCandidates(dm)); })});
    printRow(u"mass-vaccination candidates"_s, {measure([&] { must(readHerdCandidates(dm)); })});
    printRow(u"past mass vaccinations"_s, {measure([&] { must(readMassVaccinations(dm)); })});
    printRow(u"an animal's weighings and vaccinations"_s, {measure([&] {
                 must(readWeighings(dm, doe));
                 must(readAnimalVaccinations(dm, doe));
                 must(readSucklingState(dm, doe));
             })});
    printRow(u"write-off archive, last week"_s, {measure([&] {
                 must(readWrittenOffAdults(dm, week));
                 must(readWrittenOffYoung(dm, week));
                 must(readMovedIntoHerd(dm, week));
             })});

    // Each window row times building and destroying the window, with no event processing.
    printRow(u"open the write-off window"_s, {measure([&] { WriteOffWindow w(dm); })});
    printRow(u"open the mass-vaccination window"_s,
             {measure([&] { MassVaccinationWindow w(dm); })});
    printRow(u"open the weighing and vaccination window"_s, {measure([&] {
                 WeighingVaccinationWindow w(dm);
                 w.initForAnimal(doe, QString());
             })});
    printRow(u"open the write-off archive"_s, {measure([&] { WriteOffArchiveWindow w(dm); })});

    // Each run saves a mass vaccination of everything, replaces it, and deletes the replacement.
    MassVaccination all = everything(dm);
    out() << all.animals.size() << " animals and " << all.groups.size() << " groups ticked"
          << Qt::endl;
    QList<double> save, replace, remove;
    // Each run clears replaces, so the first save makes a new vaccination and stores its id. The
    // second save replaces that one and stores the new id, and the delete removes it. Every step
    // is timed once.
    for (int run = 0; run < 3; ++run) {
        all.replaces.reset();
        save.append(measure([&] { all.replaces = must(saveMassVaccination(dm, all, true)); }, 1));
        replace.append(
            measure([&] { all.replaces = must(saveMassVaccination(dm, all, true)); }, 1));
        remove.append(measure([&] { must(deleteMassVaccination(dm, *all.replaces)); }, 1));
    }
    // Sorts a copy and takes the middle value: with three runs this is index 1.
    const auto median = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v.at(v.size() / 2);
    };
    printRow(u"save a mass vaccination of everything"_s, {median(save)});
    printRow(u"replace it"_s, {median(replace)});
    printRow(u"delete it"_s, {median(remove)});
    return 0;
}
