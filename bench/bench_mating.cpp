// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
//
// How long the mating window's candidate list takes to be ready on a farm
// with a deep pedigree: 10,000 passports over ten generations, 300 live
// bucks.  The list (pedigree read once, walked in memory, coefficients of
// inbreeding included) is timed at L = 4 and L = 10, and beside it the walk
// that reads one passport per visited animal, over the same bucks with the
// same rule; both must give every buck the same generation.  Last, the
// mating window itself is opened on the yardstick farm (2,000 animals, ten
// years of history, built by the sample-farm generator).

#include "bench_support.h"
#include "database/farm_database.h"
#include "database/write_transaction.h"
#include "herd/mating.h"
#include "herd/mating_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::bench;

namespace {

// Together these fix the pedigree's shape: 10 × 1,000 passports, 300 of the last 1,000 as bucks,
// and at most 60 bucks and 250 does bred from in each generation.
constexpr int kGenerations = 10;
constexpr int kPerGeneration = 1000;
constexpr int kLiveBucks = 300;
constexpr int kBreedingBucks = 60;
constexpr int kBreedingDoes = 250;

// One passport as the generator keeps it in memory; 0 for a parent means none, as for the
// founders.
struct Animal
{
    int id = 0;
    int sex = 0;
    int mother = 0;
    int father = 0;
};

/**
 * Ten generations of 1,000: founders first, then litters of four to eight
 * from 60 bucks and 250 does of the generation before (now and then of the
 * one before that).  Only the last generation lives: 300 bucks, 700 does.
 */
void fillPedigree(DataModule &dm, int &doeId)
{
    // A fixed seed, so every run writes the same pedigree and the timings can be compared between
    // runs.
    QRandomGenerator random(20260101);
    const QDate today = QDate::currentDate();
    std::vector<std::vector<Animal>> generations;
    int nextId = 1;
    int matingId = 1;
    WriteTransaction tx(dm.writeConnection());
    for (int g = 0; g < kGenerations; ++g) {
        const bool last = g == kGenerations - 1;
        // Each generation is born 330 days after the one before, and the last one 150 days ago;
        // for g = 0 that is 150 + 330 × 9 = 3,120 days back.
        const QDate born = today.addDays(-150 - 330 * (kGenerations - 1 - g));
        std::vector<Animal> animals;
        // Draws at most count animals of one sex, shuffled, from the previous generation, or for g
        // > 1 one time in five from the one before it. Bucks and does each make their own draw, so
        // a litter's parents may come from different generations.
        auto breeders = [&](int sex, int count) {
            const std::vector<Animal> &from =
                generations[g > 1 && random.bounded(5) == 0 ? g - 2 : g - 1];
            std::vector<int> ids;
            for (const Animal &a : from)
                if (a.sex == sex)
                    ids.push_back(a.id);
            std::shuffle(ids.begin(), ids.end(), random);
            ids.resize(std::min<size_t>(ids.size(), size_t(count)));
            return ids;
        };
        std::vector<int> bucks;
        std::vector<int> does;
        if (g > 0) {
            bucks = breeders(0, kBreedingBucks);
            does = breeders(1, kBreedingDoes);
        }
        // A litter may stop part way once the generation holds 1,000, so every generation has
        // exactly kPerGeneration animals.
        while (int(animals.size()) < kPerGeneration) {
            int mother = 0;
            int father = 0;
            if (g > 0) {
                // Each litter gets one OPER row, its mating dated 31 days before the birth.
                // Parents are drawn with repetition, so a breeder can have several litters.
                mother = does[random.bounded(int(does.size()))];
                father = bucks[random.bounded(int(bucks.size()))];
                (void)tx.exec(u"insert into OPER (ID, ID_M, ID_F, DT_SLUCH, DT2, DETI, DEAD, PROP) "
                              "values (?, ?, ?, ?, ?, ?, 0, 0)"_s,
                              {matingId++, mother, father, born.addDays(-31), born, 6});
            }
            // Founders come one per pass with no mating row. Later litters hold 4 to 8 kits, since
            // bounded(5) gives 0 to 4.
            const int litter = g > 0 ? 4 + int(random.bounded(5)) : 1;
            for (int k = 0; k < litter && int(animals.size()) < kPerGeneration; ++k) {
                const int index = int(animals.size());
                // In the last generation, indices ending in 0, 1 or 2 are bucks (sex 0), so 300 of
                // the 1,000 are bucks, the count main checks. Earlier generations take their sex
                // at random.
                Animal a{nextId++, last ? (index % 10 < 3 ? 0 : 1) : int(random.bounded(2)), mother,
                         father};
                // Only the last generation keeps a null DT_SPIS; the others get one three years
                // after birth. The breed cycles through 1 to 3: for example, id 7 gives 1 + 7 % 3
                // = 2, matching the PORODY rows below.
                animals.push_back(a);
                (void)tx.exec(
                    u"insert into PASPORTA (ID, IMYA, POL, DR, ID_M, ID_F, ID_PORODA, "
                    "DT_SPIS) values (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    {a.id, u"Кролик %1"_s.arg(a.id), a.sex, born, a.mother, a.father, 1 + a.id % 3,
                     last ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(born.addYears(3))});
            }
        }
        generations.push_back(std::move(animals));
    }
    (void)tx.exec(u"insert into PORODY (ID, PORODA) values (1, 'Шиншилла')"_s);
    (void)tx.exec(u"insert into PORODY (ID, PORODA) values (2, 'Бабочка')"_s);
    (void)tx.exec(u"insert into PORODY (ID, PORODA) values (3, 'Фландр')"_s);
    if (Status done = tx.commit(); !done)
        fail(done.error());
    // The timed doe is the first live doe in the vector, which is the lowest id of her sex in the
    // last generation.
    for (const Animal &a : generations.back()) {
        if (a.sex == 1) {
            doeId = a.id;
            break;
        }
    }
}

/** The walk that reads one passport per visited animal, a new query each time. */
class PerVisitWalk
{
public:
    PerVisitWalk(QSqlDatabase db, int level) : m_db(std::move(db)), m_level(level) {}

    /** Every (generation, ancestor) of the animal, one entry per path, depth first. */
    QList<QPair<int, int>> ancestors(int id)
    {
        QList<QPair<int, int>> list;
        visit(id, 0, list);
        return list;
    }

    int queries() const { return m_queries; }

private:
    // Reads the passport of id, then, mother first, appends (depth + 1, parent) for each parent
    // above zero and recurses. Passports are read at depths 0 to level, so entries run to
    // generation level + 1. An ancestor reached by two paths is read and listed twice.
    void visit(int id, int depth, QList<QPair<int, int>> &list)
    {
        if (depth > m_level)
            return;
        int mother = 0;
        int father = 0;
        {
            QSqlQuery query(m_db);
            query.prepare(u"select * from PASPORTA where id = ?"_s);
            query.addBindValue(id);
            ++m_queries;
            if (!query.exec())
                fail(query.lastError().text());
            // With no passport row, the animal adds nothing and the walk goes back up.
            if (!query.next())
                return;
            mother = query.value(u"ID_M"_s).toInt();
            father = query.value(u"ID_F"_s).toInt();
        }
        for (const int parent : {mother, father}) {
            if (parent > 0) {
                list.append({depth + 1, parent});
                visit(parent, depth + 1, list);
            }
        }
    }

    QSqlDatabase m_db;
    int m_level;
    int m_queries = 0;
};

/** The generation by the lists: the nearest of her side, shared, or she among his. */
int listGeneration(const QList<QPair<int, int>> &doeList, int doe,
                   const QList<QPair<int, int>> &buckList, int buck)
{
    // k keeps the smallest generation found: the doe among his ancestors (at his generation), or
    // the buck or a shared ancestor among hers (at her generation). Example: the doe at 2 in his
    // list and a shared ancestor at 3 in hers give 2; no match leaves INT_MAX, which is returned
    // as 0.
    QSet<int> his;
    int k = INT_MAX;
    for (const auto &[g, id] : buckList) {
        his.insert(id);
        if (id == doe)
            k = std::min(k, g);
    }
    for (const auto &[g, id] : doeList)
        if (id == buck || his.contains(id))
            k = std::min(k, g);
    return k == INT_MAX ? 0 : k;
}

// The generation per buck id, and the number of passports read to get them.
struct PerVisitResult
{
    QHash<int, int> generations;
    int queries = 0;
};

// The doe's list is walked once and matched against each buck's own walk; the query count covers
// both.
PerVisitResult perVisit(DataModule &dm, int doe, const QList<MatingCandidate> &bucks, int level)
{
    // In one read transaction, as a long-lived reading transaction would run it: a
    // transaction of its own per statement would cost it twenty times more here.
    QSqlDatabase db = dm.readConnection();
    if (!db.transaction())
        fail(db.lastError().text());
    PerVisitWalk walk(db, level);
    PerVisitResult result;
    const QList<QPair<int, int>> doeList = walk.ancestors(doe);
    for (const MatingCandidate &b : bucks)
        result.generations.insert(b.id, listGeneration(doeList, doe, walk.ancestors(b.id), b.id));
    result.queries = walk.queries();
    db.commit();
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    // The window is measured headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    ConnectionSettings settings;
    settings.path = dir.filePath(u"rfarm.fdb"_s);
    if (const Result<FarmDatabaseReport> created = createFarmDatabase(settings); !created)
        fail(created.error());
    DataModule dm;
    if (Status opened = dm.open(settings); !opened)
        fail(opened.error());
    dm.loadOptions(QString());
    int doe = 0;
    fillPedigree(dm, doe);

    // Read once here for the in-memory passes below, which then time only the work over it.
    const Result<Pedigree> pedigree = readPedigree(dm);
    if (!pedigree)
        fail(pedigree.error());
    out() << u"Pedigree: %1 passports over %2 generations, %3 live bucks; doe %4"_s
                 .arg(pedigree->size())
                 .arg(kGenerations)
                 .arg(kLiveBucks)
                 .arg(doe)
          << Qt::endl
          << Qt::endl;

    const QList<int> levels{4, 10};
    QList<double> ready;
    QList<double> readyCpu;
    QList<double> pedigreeRead;
    QList<double> generations;
    QList<double> coefficients;
    QList<double> walked;
    QList<double> ratio;
    QStringList same;
    QStringList queries;
    for (const int level : levels) {
        dm.options().levelInbriding = level;
        MatingCandidates list;
        ready.append(measure([&] {
            if (Status loaded = list.load(dm, doe); !loaded)
                fail(loaded.error());
        }));
        // The result is ignored here, because the timed load above has already checked the same
        // call.
        readyCpu.append(measureCpu([&] { (void)list.load(dm, doe); }));
        // The pedigree has exactly 300 live bucks, so any other count means the list left some out
        // or added others.
        if (list.all().size() != kLiveBucks)
            fail(u"%1 bucks listed instead of %2"_s.arg(list.all().size()).arg(kLiveBucks));
        pedigreeRead.append(measure([&] { (void)readPedigree(dm); }));
        // A copy, so the in-memory passes write into it while list keeps the generations it
        // loaded, which are compared below.
        QList<MatingCandidate> bucks = list.all();
        generations.append(measure([&] {
            // Built inside the timed work, so the test's own set-up is counted; DoeKinship below
            // is timed the same way.
            KinshipTest test(*pedigree, doe, level);
            for (MatingCandidate &b : bucks)
                b.generation = test.generation(b.id);
        }));
        coefficients.append(measure([&] {
            const DoeKinship k(*pedigree, doe);
            for (MatingCandidate &b : bucks)
                b.kinship = k.kinship(b.id);
        }));

        PerVisitResult visited;
        // One run only; visited keeps that run's generations and query count for the comparison.
        walked.append(measure([&] { visited = perVisit(dm, doe, list.all(), level); }, 1));
        // The full load's median set against the single walk: 300 ms against 15 ms gives 20.
        ratio.append(walked.last() / ready.last());
        bool equal = true;
        int related = 0;
        for (const MatingCandidate &b : list.all()) {
            // A buck missing from the walk reads as -1, which no generation equals, so it counts
            // as a difference.
            equal = equal && visited.generations.value(b.id, -1) == b.generation;
            // Generation 0 means no kinship found within L, so related counts the others.
            related += b.generation > 0 ? 1 : 0;
        }
        same.append(u"%1 (%2 related)"_s.arg(equal ? u"yes"_s : u"NO"_s).arg(related));
        queries.append(QString::number(visited.queries));
        if (!equal)
            fail(u"The two walks differ at L = %1"_s.arg(level));
    }

    printHeader(u"operation, ms"_s, {u"L = 4"_s, u"L = 10"_s});
    printRow(u"candidate list ready (all of the below)"_s, ready);
    printRow(u"  the same, processor time"_s, readyCpu);
    printRow(u"  reading the pedigree"_s, pedigreeRead);
    printRow(u"  generation test of every buck, in memory"_s, generations);
    printRow(u"  coefficients of inbreeding, in memory"_s, coefficients);
    printRow(u"walk reading a passport per visit"_s, walked);
    printRow(u"ratio per-visit walk / candidate list"_s, ratio);
    // Uses the same widths as printHeader and printRow (48 left-aligned, then 14 right-aligned),
    // so these text rows line up under the figures.
    out() << u"%1 %2 %3"_s.arg(u"passports read by the per-visit walk"_s, -48)
                 .arg(queries.at(0), 14)
                 .arg(queries.at(1), 14)
          << Qt::endl;
    out() << u"%1 %2 %3"_s.arg(u"same generation for every buck"_s, -48)
                 .arg(same.at(0), 14)
                 .arg(same.at(1), 14)
          << Qt::endl;

    dm.close();
    GeneratedFarm yardstick(GeneratedFarm::paramsFromArguments({}));
    out() << Qt::endl << yardstick.describe() << Qt::endl;
    // The doe must pass these filters and be born on or before doeAgeLimitDate; the first by IMYA
    // is taken.
    const Result<QVariant> mateable = yardstick.dm().selectValue(
        u"select first 1 ID from V_GLAVNY where POL = 1 and (S_O_P is null or S_O_P > '1') "
        "and DR <= ? and ID_M > 0 order by IMYA"_s,
        {yardstick.dm().doeAgeLimitDate()});
    if (!mateable || mateable->isNull())
        fail(u"No doe to mate on the yardstick farm"_s);
    int listed = 0;
    const double opened = measure([&] {
        MatingWindow window(yardstick.dm());
        if (!window.setDoe(mateable->toInt()))
            fail(u"The mating window did not open"_s);
        // The window is shown and events are processed, so work it leaves for the event loop falls
        // inside the timing.
        window.show();
        QApplication::processEvents();
        // listed keeps the grid's row count from the last run, which is printed in the row title.
        listed = window.findChild<QAbstractItemView *>(u"DBGridEh1"_s)->model()->rowCount();
    });
    printRow(u"mating window open, yardstick farm (%1 bucks listed)"_s.arg(listed), {opened});
    return 0;
}
