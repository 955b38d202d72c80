// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Takes the README's pictures: a sample farm in a temporary folder, the
// main window at a common laptop size with each of its lists, and a few
// dialogs, each grabbed to a PNG file.  Runs headless
// (QT_QPA_PLATFORM=offscreen).
#include "core/data_module.h"
#include "core/herd_candidates.h"
#include "core/main_window.h"
#include "core/sample_farm.h"
#include "core/settings_window.h"
#include "database/write_transaction.h"
#include "farm/cash_book.h"
#include "farm/cash_book_window.h"
#include "farm/committed.h"
#include "farm/feed.h"
#include "farm/feed_window.h"
#include "farm/mating_list_window.h"
#include "farm/sale_candidates_window.h"
#include "farm/work_plan_window.h"
#include "herd/mating_window.h"
#include "herd/passport.h"
#include "herd/passport_window.h"
#include "reference/lookups_window.h"
#include "young/cages_window.h"
#include "young/distribution_window.h"
#include "young/weighing_vaccination.h"
#include "young/weighing_vaccination_window.h"

#include <QApplication>
#include <QCheckBox>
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

/** A month of feed and money and a few sale marks, for the pictures of the farm books. */
hutch::Status addFarmBooks(hutch::DataModule &dm)
{
    using namespace hutch;
    const QDate start = QDate::currentDate().addDays(-30);
    return committed(dm, [&](WriteTransaction &tx) -> Status {
        const Result<int> hay = addFeedItem(tx, u"Сено"_s, u"кг"_s);
        const Result<int> grain = addFeedItem(tx, u"Комбикорм"_s, u"кг"_s);
        (void)addFeedItem(tx, u"Соль-лизунец"_s, u"шт"_s);
        if (!hay || !grain)
            return tx.status();
        (void)addFeedMovement(tx, {start, *hay, 400, feedop::kPurchase, 3200});
        (void)addFeedMovement(tx, {start, *grain, 250, feedop::kPurchase, 6875});
        for (int week = 0; week < 4; ++week) {
            (void)addFeedMovement(tx, {start.addDays(7 * week + 1), *hay, 80, feedop::kIssue, {}});
            (void)addFeedMovement(tx,
                                  {start.addDays(7 * week + 2), *grain, 50, feedop::kIssue, {}});
        }
        (void)addCashEntry(tx, {start.addDays(3), 1, 12'40, 4960'00});
        (void)addCashEntry(tx, {start.addDays(10), 2, 2'00, 3000'00});
        (void)addCashEntry(tx, {start.addDays(15), 3, 6'50, 312'75});
        (void)addCashEntry(tx, {start.addDays(15), 4, 148'00, 903'17});
        (void)addCashEntry(tx, {start.addDays(24), 1, 8'75, 3500'00});
        // A few of the youngest marked for sale, so that the sale candidates have rows.
        (void)tx.exec(u"update PASPORTA set FLAG = 1 where ID in (select first 4 ID from PASPORTA "
                      "where DT_SPIS is null and POL = 0 order by DR desc)"_s);
        (void)tx.exec(
            u"update PASPORTA set FLAG = 2 where ID in (select first 3 ID from PASPORTA "
            "where DT_SPIS is null and POL = 1 and FLAG is distinct from 4 order by DR)"_s);
        return tx.status();
    });
}

/** The first doe of the herd with kits and vaccinations of her sucklings; 0 when none. */
int nursingDoe(hutch::DataModule &dm)
{
    const auto herd = hutch::readHerdCandidates(dm);
    if (!herd)
        return 0;
    int withKits = 0;
    for (int row = 0; row < herd->size(); ++row) {
        const int id = herd->value(row, u"ID"_s).toInt();
        if (herd->value(row, u"MLD"_s).toInt() != 0 ||
            herd->value(row, u"STRPOL"_s) != u"Самка"_s || dm.kitsLeft(id).valueOr(0) <= 0)
            continue;
        const auto vaccinations = hutch::readAnimalVaccinations(dm, id);
        if (vaccinations && !vaccinations->rows.isEmpty()) {
            for (int i = 0; i < vaccinations->rows.size(); ++i) {
                if (hutch::isSucklingVaccination(vaccinations->rows, i))
                    return id;
            }
        }
        if (withKits == 0)
            withKits = id;
    }
    return withKits;
}

/** Gives the doe's sucklings a dose when she has none yet, as the farmer would. */
void recordSucklingVaccination(hutch::DataModule &dm, int doe)
{
    const auto vaccinations = hutch::readAnimalVaccinations(dm, doe);
    if (!vaccinations)
        return;
    for (int i = 0; i < vaccinations->rows.size(); ++i) {
        if (hutch::isSucklingVaccination(vaccinations->rows, i))
            return;
    }
    const auto vaccines = hutch::readVaccines(dm);
    if (!vaccines || vaccines->isEmpty())
        return;
    (void)hutch::addVaccination(dm,
                                {.animalId = doe,
                                 .vaccineId = vaccines->first().id,
                                 .date = QDate::currentDate().addDays(-3),
                                 .days = vaccines->first().days,
                                 .sucklings = true},
                                dm.options().remNextVakc);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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
    if (const hutch::Status books = addFarmBooks(dm); !books)
        return fail(books.error());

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
        hutch::WorkPlanWindow workPlan(dm, &window);
        shoot(workPlan, u"work-plan-window.png"_s);
        // A doe that may be mated now, with a recorded pedigree to test the bucks against.
        const auto doe = dm.selectValue(
            u"select first 1 ID from V_GLAVNY where POL = 1 and (S_O_P is null or S_O_P > '1') "
            "and DR <= ? and ID_M > 0 and ID_F > 0 order by IMYA"_s,
            {dm.doeAgeLimitDate()});
        hutch::MatingWindow mating(dm, QString(), &window);
        if (!doe || doe->isNull() || !mating.setDoe(doe->toInt()))
            code = fail(u"No doe to mate on the sample farm"_s);
        else {
            // Every breed and the close relatives too, so the picture shows the marks.
            for (const QString &box : {u"cbGeter"_s, u"cbInbr"_s})
                mating.findChild<QCheckBox *>(box)->setChecked(true);
            shoot(mating, u"mating-window.png"_s);
        }
        // A doe of the herd with the most litters: every breeding tab has rows.
        const int breeder = dm.selectValue(u"select first 1 o.id_m from oper o join v_glavny v on "
                                           "v.id = o.id_m where o.deti > 0 group by o.id_m "
                                           "order by count(*) desc, o.id_m"_s)
                                .valueOr(QVariant())
                                .toInt();
        for (const auto &[tab, file] : QList<std::pair<int, QString>>{
                 {0, u"passport-window.png"_s}, {4, u"passport-litters.png"_s}}) {
            hutch::PassportWindow passport(dm, &window);
            passport.setSex(1);
            passport.setArrival(hutch::readPassportKey(dm, breeder).valueOr({}).arrivalId);
            passport.loadPassport(breeder);
            passport.findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(tab);
            shoot(passport, file);
        }
        hutch::FeedWindow feed(dm, &window);
        shoot(feed, u"feed-window.png"_s);
        hutch::CashBookWindow cashBook(dm, &window);
        shoot(cashBook, u"cash-book-window.png"_s);
        hutch::SaleCandidatesWindow saleCandidates(dm, &window);
        shoot(saleCandidates, u"sale-candidates-window.png"_s);
        hutch::MatingListWindow matingList(dm, &window);
        shoot(matingList, u"mating-list-window.png"_s);
        // A doe with sucklings shows both her own doses and theirs.
        if (const int doe = nursingDoe(dm); doe > 0) {
            recordSucklingVaccination(dm, doe);
            hutch::WeighingVaccinationWindow vaccinations(dm, &window);
            vaccinations.initForAnimal(doe, hutch::animalNameWithCode(dm, doe).valueOr(QString()));
            shoot(vaccinations, u"weighing-vaccination-window.png"_s);
        } else {
            code = fail(u"The sample farm has no doe with sucklings."_s);
        }
        // A group of the young-stock list, as its distribution starts.
        const int group = window.currentGroupId();
        hutch::DistributionWindow distribution(dm, &window);
        if (group > 0 && distribution.initForGroup(group))
            shoot(distribution, u"distribution-window.png"_s);
        else
            code = fail(u"No young-stock group to distribute on the sample farm"_s);
        window.close();
    }
    dm.shutDown();
    return code;
}
