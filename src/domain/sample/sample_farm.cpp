// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "sample_farm.h"

#include "core/data_module.h"
#include "core/options.h"
#include "database/write_transaction.h"
#include "farm/cash_book.h"
#include "farm/feed.h"
#include "farm/work_plan.h"
#include "herd/arrivals.h"
#include "herd/breeding_record.h"
#include "herd/kindling.h"
#include "herd/mating.h"
#include "herd/passport.h"
#include "herd/write_off.h"
#include "young/cages.h"
#include "young/distribution.h"
#include "young/fostering.h"
#include "young/mass_vaccination.h"
#include "young/weaning.h"
#include "young/weighing_vaccination.h"
#include "young/young_group_moves.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Every row goes through the windows' own write functions, in the order of
// the days they happen on, so each one passes the same checks a farmer's
// entry would; the simulation only decides what happens and when.

struct Animal
{
    // Passport ID returned by savePassport in buy or by distributeGroup in sortGroups; passportOf
    // maps the parent indices to these IDs.
    int id = 0;
    QString name;
    // Sex 0 is handled as a buck and 1 as a doe throughout: cageKind, the status names and the
    // mating loop all pair sex 0 with sex 1.
    int sex = 1;
    QDate born;
    int mother = -1; // indices into the animal list; -1 unknown
    int father = -1;
    int breed = 0;
    // Status ID from the lookups via status(); it is 0 when the name and sex pair is not in the
    // statuses table.
    int status = 0;
    Position position = Position::Kept;
    // Cage ID from takeCage. It is 0 when the cage write failed, and freeCage ignores 0 so such a
    // cage never enters a pool.
    int cage = 0;
    QString code;
    int arrival = 0;
    Grading grading;
    QString notes;
    // Cleared only by writeOffAdults, in the same step that removes the index from m_live.
    bool live = true;
    // what the simulation keeps about the animal
    QDate readyFrom;     // a doe may be mated again from here on
    QDate lastEvent;     // nothing of it may be dated before this
    QDate lastMating;
    QDate nextWeighing;
    QDate nextVaccination;
    QDate leaves;        // a culled animal leaves on this day (once without kits)
    // Counts kindlings with live kits; leaving treats nine of them as old age for a doe.
    int litters = 0;
    int kits = 0;        // kits with her now (her own and fostered in)
    bool pending = false; // mated, result still open
    // Set on the first mating; mate then switches the status to a breeding one and rewrites the
    // passport once.
    bool mated = false;
    // Set by leaving or finishPassports; a culled animal is never mated again and leaves on its
    // leaves day.
    bool culled = false;
    bool family = false; // the bought-in doe, her sons and grandson: never leave
};

// One mating and its outcome, kept at an index of m_litters that m_pending, m_nursing, groups and
// m_litterOfMating refer to.
struct Litter
{
    // Mating ID returned by recordMating; doe and buck are indices into m_animals.
    int mating = 0;
    int doe = 0;
    int buck = 0;
    // Day on which results() decides the outcome: barren or kindling.
    QDate due;
    // Set on the due day for barren results too; such litters keep alive at 0, which
    // everyBreedingState reads as the barren state.
    QDate kindled;
    // An invalid date means the kits get no vaccination while suckling.
    QDate vaccinate;
    QDate weanDue;
    // Kits born minus kits dead at kindling; fostered kits are counted separately.
    int alive = 0;
    // Own kits given to nurse litters; own kits left are alive minus this.
    int fosteredOut = 0;
    QList<QPair<int, int>> fosteredIn; // giving litter, kits
    bool weaned = false;
    bool family = false;
};

// A weaned group of kits in the young stock, with the ID weanKits returned.
struct Group
{
    int id = 0;
    int litter = 0; // the litter the kits were born in
    int cage = 0;
    // Lowered by each distribution; endGroups removes a group once it reaches 0.
    int size = 0;
    // Day sortGroups picks keepers from the group; endDue is the day endGroups writes off the
    // rest.
    QDate keepDue;
    QDate endDue;
    // Makes sortGroups handle each group once.
    bool sorted = false;
};

// Reference-book IDs and names, read once by readLookups before the simulation starts.
struct Lookups
{
    QList<int> breeds;
    QHash<int, double> breedWeight; // adult weight in kg
    QHash<QString, int> statuses;   // "name/sex"
    QHash<QString, int> cageTypes;
    QList<Vaccine> vaccines;
    QHash<QString, int> reasons;
    QList<WorkType> workTypes;
    QList<int> origins;
    QHash<QString, int> cashItems;
    QList<QPair<int, QString>> names[2]; // names book entries by sex: id, base name
    // Next running number of each names-book entry, at least 1; buy raises it when it adds a new
    // name.
    QHash<int, int> bookNumbers;
};

// Base names for bought stock, taken in turn by (m_documents + i) modulo the list size.
const QStringList kFounderBuckNames{u"Граф"_s, u"Бакс"_s, u"Тимоша"_s, u"Уголёк"_s, u"Лорд"_s};
const QStringList kFounderDoeNames{u"Маруся"_s, u"Дымка"_s, u"Пушинка"_s, u"Соня"_s,
                                   u"Ночка"_s,  u"Вишня"_s, u"Мальва"_s,  u"Звёздочка"_s};

// Adult weights of the breeds the seed book names; any other breed weighs 4.5 kg.
const QList<QPair<QString, double>> kBreedWeights{
    {u"Советская шиншилла"_s, 5.0}, {u"Белый великан"_s, 6.0},       {u"Серый великан"_s, 6.2},
    {u"Фландр"_s, 7.0},             {u"Калифорнийская"_s, 4.5},      {u"Новозеландская белая"_s, 4.8},
    {u"Новозеландская красная"_s, 4.6}, {u"Бабочка"_s, 4.2},         {u"Рекс"_s, 3.8},
    {u"Полтавское серебро"_s, 5.5}};

// Does per buck: it sets the sex of kept kits, the bucks bought by founders and settleHerdSize,
// and when leaving sends a buck for meat.
constexpr int kDoesPerBuck = 4;

// Runs the farm day by day from m_start to m_today, writing every event through the transaction,
// then adds finishing touches; the first failed write stops all further work.
class Farm
{
public:
    // The generator is seeded from the parameters, so the same seed gives the same sequence of
    // draws; the span is years × 365 days back from today.
    Farm(WriteTransaction &tx, const SampleFarmParams &p, const Options &options, Lookups lookups)
        : m_tx(tx), m_p(p), m_o(options), m_l(std::move(lookups)), m_rng(p.seed),
          m_today(p.today), m_start(p.today.addDays(-qint64(p.years) * 365))
    {
    }

    Status run();
    int cageCount() const { return m_cageCount; }

private:
    // Inclusive at both ends, since bounded(n) gives 0..n-1: between(4, 11) is 4 plus a draw from
    // 0..7. high must not be below low.
    int between(int low, int high) { return low + int(m_rng.bounded(high - low + 1)); }
    // True with probability p, since generateDouble draws from [0, 1).
    bool chance(double p) { return m_rng.generateDouble() < p; }
    // Uniform pick; every caller first checks that the list is not empty.
    template <class T> const T &pick(const QList<T> &list)
    {
        return list.at(int(m_rng.bounded(int(list.size()))));
    }
    // Keeps dates computed forward from a late event from falling after today.
    QDate upToToday(const QDate &d) const { return std::min(d, m_today); }

    /** Keeps the first failure, naming what was being written. */
    template <class R> bool ok(const R &result, const QString &what)
    {
        if (!result.ok() && m_failure.ok())
            m_failure = Status::failure(what + u": "_s + result.error());
        return result.ok() && m_failure.ok();
    }
    bool failed() const { return !m_failure.ok(); }

    // Key as built by readLookups, "name/sex"; a missing key gives 0 through QHash::value.
    int status(const QString &name, int sex) const
    {
        return m_l.statuses.value(name + u'/' + QString::number(sex));
    }
    // An unknown name falls back to the first reason in hash iteration order, not a chosen one;
    // nullopt comes only with an empty table, which readLookups rejects.
    std::optional<int> reason(const QString &name) const
    {
        if (const auto it = m_l.reasons.constFind(name); it != m_l.reasons.constEnd())
            return *it;
        return m_l.reasons.isEmpty() ? std::nullopt : std::optional<int>(*m_l.reasons.begin());
    }
    int target(const QDate &day) const;
    int liveCount() const { return int(m_live.size()); }
    // Linear count over m_live, done again on each call.
    int liveOfSex(int sex) const;

    int takeCage(const QString &kind);
    void freeCage(const QString &kind, int cage);
    static QString cageKind(int sex) { return sex == 0 ? u"для самца"_s : u"маточная"_s; }

    int grams(const Animal &a, const QDate &day) const;
    PassportInput passportOf(const Animal &a) const;
    bool updatePassport(Animal &a, const QDate &day);

    void founders();
    void buy(const QDate &day, int bucks, int does, bool family = false);
    void day(const QDate &d);
    void results(const QDate &d);
    void foster(int giving, const QDate &d, bool milkLost);
    void vaccinateSucklings(const QDate &d);
    void weanings(const QDate &d);
    void sortGroups(const QDate &d);
    void endGroups(const QDate &d);
    void leaving(const QDate &d);
    void matings(const QDate &d);
    bool mate(int doe, int buck, const QDate &d);
    void care(const QDate &d);
    void writeOffAdults(const QList<int> &animals, const QDate &d, const QString &why);
    bool related(int a, int b) const;

    void everyBreedingState();
    void settleHerdSize();
    void finishPassports();
    void massVaccination();
    void moveAGroup();
    void workPlan();
    void feedBook();
    void cashBook();

    WriteTransaction &m_tx;
    const SampleFarmParams &m_p;
    const Options &m_o;
    Lookups m_l;
    QRandomGenerator m_rng;
    QDate m_today;
    QDate m_start;
    Status m_failure;

    QList<Animal> m_animals;
    QList<int> m_live;
    QList<Litter> m_litters;
    QHash<int, int> m_litterOfMating;
    QList<int> m_pending;  // litters waiting for their result
    QList<int> m_nursing;  // kindled litters not yet weaned
    QList<Group> m_groups; // groups with animals
    QHash<QString, QList<int>> m_freeCages;
    int m_cageCount = 0;
    NameNumbers m_names;
    QDate m_nextPurchase;
    int m_familyDoe = -1;
    int m_familySons = 0;
    int m_familyLitter = -1;
    bool m_grandsonKept = false;
    int m_documents = 0;
    QList<QPair<QDate, int>> m_slaughtered; // day, animals: the meat sold
    QList<QPair<QDate, int>> m_breedingSales;
};

// Herd goal rising linearly from first to p.adults over the first 60% of the span, then flat. With
// adults 100 and 3 years: total 1095, first clamp(20, 5, 60) = 20; on day 328 share = 328/657 ≈
// 0.499, giving 20 + int(80 × 0.499) = 59; from day 657 on it is 100.
int Farm::target(const QDate &day) const
{
    const double total = double(m_start.daysTo(m_today));
    const double share = std::min(1.0, double(m_start.daysTo(day)) / (0.6 * total));
    const int first = std::clamp(m_p.adults / 5, 5, 60);
    return first + int((m_p.adults - first) * share);
}

int Farm::liveOfSex(int sex) const
{
    return int(std::count_if(m_live.begin(), m_live.end(),
                             [&](int i) { return m_animals.at(i).sex == sex; }));
}

// Reuses the most recently freed cage of the kind (LIFO); otherwise it creates a new one numbered
// row-place with 40 places a row: n 0 → "1-01", 39 → "1-40", 40 → "2-01". It returns 0 on failure.
int Farm::takeCage(const QString &kind)
{
    QList<int> &free = m_freeCages[kind];
    if (!free.isEmpty())
        return free.takeLast();
    // m_cageCount counts created cages only; createSampleFarm continues the same numbering from
    // it.
    const int n = m_cageCount++;
    // Every tenth cage has no type, as on a farm where not every cage is described.
    const std::optional<int> type =
        (n + 1) % 10 == 0 || !m_l.cageTypes.contains(kind) ? std::nullopt
                                                           : std::optional<int>(m_l.cageTypes.value(kind));
    const Result<int> cage =
        addCage(m_tx, u"%1-%2"_s.arg(n / 40 + 1).arg(n % 40 + 1, 2, 10, QLatin1Char('0')), type);
    return ok(cage, u"Клетка"_s) ? *cage : 0;
}

// Pools are per kind, so a freed buck cage is reused only for another buck.
void Farm::freeCage(const QString &kind, int cage)
{
    if (cage > 0)
        m_freeCages[kind].append(cage);
}

int Farm::grams(const Animal &a, const QDate &day) const
{
    // Grown at about eight months; bucks of the meat breeds stay a little lighter than does.
    const double adult = m_l.breedWeight.value(a.breed, 4.5) * (a.sex == 0 ? 0.95 : 1.0);
    const double age = double(std::max<qint64>(30, a.born.daysTo(day)));
    const double kg = adult * (1.0 - std::exp(-age / 95.0)) + 0.06;
    // A fixed wobble per animal and day keeps the farm deterministic without drawing numbers.
    const int wobble = int((a.id * 7919 + day.toJulianDay()) % 301) - 150;
    return std::clamp(int(kg * 1000) + wobble, kMinWeight, kMaxWeight);
}

// Parents with index −1 are passed as ID 0.
PassportInput Farm::passportOf(const Animal &a) const
{
    PassportInput in;
    in.id = a.id;
    in.name = a.name;
    in.sex = a.sex;
    in.born = a.born;
    in.fatherId = a.father >= 0 ? m_animals.at(a.father).id : 0;
    in.motherId = a.mother >= 0 ? m_animals.at(a.mother).id : 0;
    in.breedId = a.breed;
    in.statusId = a.status;
    in.grading = a.grading;
    in.notes = a.notes;
    in.arrivalId = a.arrival;
    in.cageId = a.cage;
    in.position = a.position;
    in.code = a.code;
    return in;
}

// Saves the animal's current fields as of day, with issuesName cleared; buy's first save leaves
// PassportInput's default.
bool Farm::updatePassport(Animal &a, const QDate &day)
{
    PassportInput in = passportOf(a);
    in.moveDate = day;
    in.issuesName = false;
    return ok(savePassport(m_tx, in), u"Паспорт «%1»"_s.arg(a.name));
}

// Counts as related only a parent and child in either direction or a shared known mother or
// father; grandparents and cousins do not count. Index −1 never matches, thanks to the >= 0 checks
// and to a and b being real indices.
bool Farm::related(int a, int b) const
{
    const Animal &x = m_animals.at(a);
    const Animal &y = m_animals.at(b);
    auto parentOf = [&](const Animal &child, int parent) {
        return child.mother == parent || child.father == parent;
    };
    return parentOf(x, b) || parentOf(y, a) || (x.mother >= 0 && x.mother == y.mother)
           || (x.father >= 0 && x.father == y.father);
}

// One arrival document a call; the origin cycles through origins and the document number grows by
// 7 a document, e.g. the third in 2024 is "ТН-121/2024". A failed write ends the purchase.
void Farm::buy(const QDate &day, int bucks, int does, bool family)
{
    const int origin = m_l.origins.at(m_documents % int(m_l.origins.size()));
    ++m_documents;
    const Result<int> arrival = addArrival(
        m_tx, {day, origin, u"ТН-%1/%2"_s.arg(100 + m_documents * 7).arg(day.year())});
    if (!ok(arrival, u"Привоз"_s))
        return;
    // Bought-in breeding stock comes in threes of a breed, so at least three breeds live on.
    const int firstBreed = between(0, int(m_l.breeds.size()) - 1);
    for (int i = 0; i < bucks + does && !failed(); ++i) {
        Animal a;
        a.sex = i < bucks ? 0 : 1;
        // Bought animals are 130 to 240 days old on arrival.
        a.born = day.addDays(-between(130, 240));
        a.breed = m_l.breeds.at((firstBreed + i / 3) % m_l.breeds.size());
        a.arrival = *arrival;
        const QStringList &bases = a.sex == 0 ? kFounderBuckNames : kFounderDoeNames;
        const QString base = family ? u"Мальва"_s : bases.at((m_documents + i) % bases.size());
        // Names-book entry for the base name and sex, or 0 when the book lacks it.
        const int entry = [&] {
            for (const auto &[id, name] : std::as_const(m_l.names[a.sex])) {
                if (name == base)
                    return id;
            }
            return 0;
        }();
        // A name the book does not know joins it with this passport.
        a.name = entry ? m_names.issue(entry, base, m_l.bookNumbers.value(entry, 1)) : base;
        a.status = status(a.sex == 0 ? u"Ремонтный"_s : u"Ремонтная"_s, a.sex);
        a.cage = takeCage(cageKind(a.sex));
        // Code from the running position in m_animals, so it follows purchase and birth order.
        a.code = u"П%1"_s.arg(int(m_animals.size()) + 1);
        a.notes = family ? u"Куплена без родословной"_s : QString();
        // Ready 5–20 days after arrival, but never before the doe age ageSamkiD.
        a.readyFrom = std::max(day.addDays(between(5, 20)), a.born.addDays(m_o.ageSamkiD));
        a.lastEvent = day;
        // Due at once: care weighs it on the arrival day, or the next day for founders bought on
        // m_start, which the loop skips.
        a.nextWeighing = day;
        a.nextVaccination = day.addDays(between(3, 14));
        a.family = family;
        PassportInput in = passportOf(a);
        in.moveDate = day;
        const Result<int> id = savePassport(m_tx, in);
        if (!ok(id, u"Паспорт купленного животного"_s))
            return;
        a.id = *id;
        // A new name is read back so later kits can draw it, with the next running number one
        // above the book's current one; the first matching row is used.
        if (!entry) {
            const Result<RowSet> added =
                m_tx.select(u"select ID, TEK_IND from IMENA where IMYA = ?"_s, {a.name});
            if (ok(added, u"Имена"_s) && !added->isEmpty()) {
                m_l.names[a.sex].append({added->value(0, 0).toInt(), a.name});
                m_l.bookNumbers.insert(added->value(0, 0).toInt(), added->value(0, 1).toInt() + 1);
            }
        }
        m_animals.append(a);
        m_live.append(int(m_animals.size()) - 1);
        // Remembers the family doe's index for sortGroups and matings.
        if (family)
            m_familyDoe = int(m_animals.size()) - 1;
    }
}

// For adults 100: count clamp(25, 6, 80) = 25 and bucks max(2, 25/5) = 5. The first purchase
// brings 3 bucks and 10 does, the second, 20 days later, 2 bucks and 10 does.
void Farm::founders()
{
    const int count = std::clamp(m_p.adults / 4, 6, 80);
    const int bucks = std::max(2, count / (kDoesPerBuck + 1));
    buy(m_start, bucks - bucks / 2, (count - bucks) / 2);
    buy(m_start.addDays(20), bucks / 2, count - bucks - (count - bucks) / 2);
    // First new blood arrives 500–800 days into the span.
    m_nextPurchase = m_start.addDays(between(500, 800));
}

// Each finishing step reads the herd as the previous one left it; for example everyBreedingState
// picks idle does only after settleHerdSize's sales. Any failure skips the remaining steps and is
// returned.
Status Farm::run()
{
    founders();
    // The bought-in doe whose two sons and grandson live on: late enough to be young still.
    const QDate familyDay = std::max(m_start.addDays(40), m_today.addDays(-760));
    for (QDate d = m_start.addDays(1); d <= m_today && !failed(); d = d.addDays(1)) {
        if (d == familyDay)
            buy(d, 0, 1, true);
        if (d == m_nextPurchase) {
            // New blood: a buck or two from another farm every other year.
            buy(d, between(1, 2), 0);
            m_nextPurchase = d.addDays(between(600, 800));
        }
        day(d);
    }
    if (!failed())
        settleHerdSize();
    if (!failed())
        everyBreedingState();
    if (!failed())
        finishPassports();
    if (!failed())
        massVaccination();
    if (!failed())
        moveAGroup();
    if (!failed())
        workPlan();
    if (!failed())
        feedBook();
    if (!failed())
        cashBook();
    return m_failure;
}

// Within a day, outcomes come first so that new litters can be fostered and vaccinated; weaning
// precedes sorting; leaving comes before matings so that animals culled or gone today are not
// mated; care comes last.
void Farm::day(const QDate &d)
{
    results(d);
    vaccinateSucklings(d);
    weanings(d);
    sortGroups(d);
    endGroups(d);
    leaving(d);
    matings(d);
    care(d);
}

// Records the mating and queues its litter. The due day is waitOkrol plus −1..2 days; each
// partner's first mating changes its status and rewrites its passport.
bool Farm::mate(int doe, int buck, const QDate &d)
{
    Animal &mother = m_animals[doe];
    const Result<int> id =
        recordMating(m_tx, {mother.id, m_animals.at(buck).id, d}, m_o.waitOkrol);
    if (!ok(id, u"Вязка"_s))
        return false;
    Litter l;
    l.mating = *id;
    l.doe = doe;
    l.buck = buck;
    l.due = d.addDays(m_o.waitOkrol + between(-1, 2));
    l.family = mother.family || m_animals.at(buck).family;
    m_litters.append(l);
    // Lets a mating ID find its litter index.
    m_litterOfMating.insert(*id, int(m_litters.size()) - 1);
    m_pending.append(int(m_litters.size()) - 1);
    mother.pending = true;
    mother.lastMating = d;
    for (const int who : {doe, buck}) {
        Animal &a = m_animals[who];
        a.lastEvent = std::max(a.lastEvent, d);
        if (!a.mated) {
            a.mated = true;
            a.status = status(a.sex == 0 ? u"Производитель"_s : u"Основная"_s, a.sex);
            if (!updatePassport(a, d))
                return false;
        }
    }
    return true;
}

// Walks m_pending backwards so that takeAt leaves the unvisited indices in place. A litter of a
// doe already gone is dropped without any write.
void Farm::results(const QDate &d)
{
    for (int i = int(m_pending.size()) - 1; i >= 0 && !failed(); --i) {
        Litter &l = m_litters[m_pending.at(i)];
        if (l.due != d)
            continue;
        const int index = m_pending.takeAt(i);
        Animal &doe = m_animals[l.doe];
        doe.pending = false;
        if (!doe.live)
            continue;
        doe.lastEvent = d;
        l.kindled = d;
        // 12% of non-family matings are barren; the doe may be mated again 7–21 days later.
        if (!l.family && chance(0.12)) {
            if (!ok(recordBarren(m_tx, l.mating, d), u"Прохолост"_s))
                return;
            doe.readyFrom = d.addDays(between(7, 21));
            continue;
        }
        const int born = l.family ? between(6, 9) : between(4, 11);
        // Up to two dead, but at least one always lives: born 4 with a draw of 2 gives min(3, 2) =
        // 2 dead and 2 alive.
        const int dead = std::min(born - 1, chance(0.4) ? between(1, 2) : 0);
        if (!ok(recordKindling(m_tx, {l.mating, d, born, dead, 0}, m_o), u"Окрол"_s))
            return;
        l.alive = born - dead;
        // Weaning 0–5 days past the suckling age, so the kits are always old enough.
        l.weanDue = d.addDays(m_o.agePodsosInJunior + between(0, 5));
        // 45% of litters get a suckling vaccination 25–32 days after kindling.
        l.vaccinate = chance(0.45) ? d.addDays(between(25, 32)) : QDate();
        doe.kits += l.alive;
        ++doe.litters;
        // Mated again about a month after kindling, or she rests until after the weaning.
        doe.readyFrom = d.addDays(chance(0.5) ? m_o.sluchAfterOkrol + between(0, 7)
                                              : m_o.agePodsosInJunior + between(10, 30));
        m_nursing.append(index);
        // A culled doe's litter gets the not-to-mate mark a few days after kindling, capped at
        // today, and is never fostered.
        if (doe.culled) {
            // Her last litter: the farmer marks her not to be mated again.
            if (!ok(setLitterMark(m_tx, l.mating, LitterMark::NotToMate,
                                  upToToday(d.addDays(between(1, 5))), m_o.lactEnd),
                    u"Отметка «не куковать»"_s))
                return;
        } else if (!l.family && d < m_today) {
            // 3% lose the milk, and all their own kits move the next day; otherwise litters of ten
            // or more alive give their surplus half the time.
            if (chance(0.03))
                foster(index, d.addDays(1), true);
            else if (l.alive >= 10 && chance(0.5))
                foster(index, d, false);
        }
    }
}

// The nurse is the first litter in m_nursing of another live doe, kindled at most 6 days before d,
// with at most 7 alive and nothing fostered in yet. With no such litter nothing happens. Without
// milk loss the count is own − 7, capped at 3: own 10 → 3, own 9 → 2, own 7 or fewer → none.
void Farm::foster(int giving, const QDate &d, bool milkLost)
{
    Litter &from = m_litters[giving];
    // A nurse: another doe that kindled in the last days with a small litter.
    for (const int n : std::as_const(m_nursing)) {
        Litter &nurse = m_litters[n];
        if (n == giving || nurse.doe == from.doe || !m_animals.at(nurse.doe).live
            || nurse.kindled.daysTo(d) > 6 || nurse.alive > 7 || !nurse.fosteredIn.isEmpty())
            continue;
        const int own = from.alive - from.fosteredOut;
        const int count = milkLost ? own : std::min(own - 7, 3);
        if (count < 1)
            return;
        if (milkLost
            && !ok(setLitterMark(m_tx, from.mating, LitterMark::LactationLost, d, m_o.lactEnd),
                   u"Отметка «потеря лактации»"_s))
            return;
        if (!ok(fosterKits(m_tx, m_animals.at(from.doe).id, nurse.mating, count, d),
                u"Подсадка крольчат"_s))
            return;
        from.fosteredOut += count;
        nurse.fosteredIn.append({giving, count});
        // The fostered kits are the younger ones: they too must be old enough on weaning day.
        nurse.weanDue = std::max(nurse.weanDue, from.kindled.addDays(m_o.agePodsosInJunior + 1));
        m_animals[from.doe].kits -= count;
        m_animals[nurse.doe].kits += count;
        m_animals[from.doe].lastEvent = d;
        m_animals[nurse.doe].lastEvent = d;
        return;
    }
}

// Two doses use the first two vaccines, or the only one twice; a doe with no kits left, or gone,
// is skipped.
void Farm::vaccinateSucklings(const QDate &d)
{
    if (m_l.vaccines.isEmpty())
        return;
    for (const int i : std::as_const(m_nursing)) {
        const Litter &l = m_litters.at(i);
        Animal &doe = m_animals[l.doe];
        if (l.vaccinate != d || doe.kits <= 0 || !doe.live)
            continue;
        // Now and then two vaccines on one day: the group keeps both after weaning.
        const int doses = chance(0.2) ? 2 : 1;
        for (int v = 0; v < doses && !failed(); ++v) {
            const Vaccine &vaccine = m_l.vaccines.at(v % m_l.vaccines.size());
            (void)ok(addVaccination(m_tx, {doe.id, vaccine.id, d, vaccine.days, true}, true),
                     u"Прививка подсосных"_s);
        }
        doe.lastEvent = d;
    }
}

// A litter leaves m_nursing on its due day even when nothing is weaned. Each batch, the own kits
// and every fostered batch, goes to its own fattening cage as one pick; groups returned by
// weanKits are matched to picks by index.
void Farm::weanings(const QDate &d)
{
    for (int k = int(m_nursing.size()) - 1; k >= 0 && !failed(); --k) {
        const int i = m_nursing.at(k);
        Litter &l = m_litters[i];
        if (l.weanDue != d)
            continue;
        m_nursing.removeAt(k);
        l.weaned = true;
        Animal &doe = m_animals[l.doe];
        if (!doe.live || doe.kits <= 0)
            continue;
        QList<WeaningPick> picks;
        QList<int> bornIn;
        if (const int own = l.alive - l.fosteredOut; own > 0) {
            picks.append({l.mating, own, takeCage(u"откормочная"_s)});
            bornIn.append(i);
        }
        for (const auto &[giving, count] : std::as_const(l.fosteredIn)) {
            picks.append({m_litters.at(giving).mating, count, takeCage(u"откормочная"_s)});
            bornIn.append(giving);
        }
        const Result<QList<int>> groups =
            weanKits(m_tx, doe.id, d, picks, m_o.agePodsosInJunior);
        if (!ok(groups, u"Отсадка крольчат"_s))
            return;
        for (int g = 0; g < groups->size(); ++g) {
            const QDate born = m_litters.at(bornIn.at(g)).kindled;
            // Keepers are chosen 85–100 days after birth and the rest leave 105–130 days after it,
            // counted from the litter the kits were born in.
            m_groups.append({groups->at(g), bornIn.at(g), picks.at(g).cageId, picks.at(g).count,
                             born.addDays(between(85, 100)), born.addDays(between(105, 130)),
                             false});
        }
        // Weaning takes all kits, fostered ones included, off the doe.
        doe.kits = 0;
        doe.lastEvent = d;
    }
}

// On a group's keep day it decides the keepers: 2 bucks from the family doe's litter while no son
// is kept, 1 buck from a litter sired by her son until a grandson is kept, otherwise up to the
// herd's shortfall.
void Farm::sortGroups(const QDate &d)
{
    for (Group &g : m_groups) {
        if (g.sorted || g.keepDue != d || g.size <= 0 || failed())
            continue;
        g.sorted = true;
        const Litter &l = m_litters.at(g.litter);
        const Animal &mother = m_animals.at(l.doe);
        const Animal &father = m_animals.at(l.buck);
        const bool familyLitter = l.family && m_familySons == 0 && l.doe == m_familyDoe;
        const bool grandsonLitter =
            l.family && !m_grandsonKept && father.family && l.buck != -1 && father.mother == m_familyDoe;
        int keep = 0;
        if (familyLitter)
            keep = 2;
        else if (grandsonLitter)
            keep = 1;
        else if (const int short_ = target(d) - liveCount(); short_ > 0)
            keep = std::min({g.size, short_, between(1, 4)});
        // Now and then a kit dies in the group, or a few go as breeding stock.
        const bool death = !familyLitter && !grandsonLitter && g.size > keep && chance(0.1);
        const int sold = !death && g.size - keep > 2 && chance(0.25) ? between(1, 2) : 0;
        if (keep == 0 && !death && sold == 0)
            continue;

        DistributionRequest request;
        request.groupId = g.id;
        request.date = d;
        request.remindNextVaccination = true;
        QList<int> kept;
        for (int k = 0; k < keep && !failed(); ++k) {
            DistributionRow row;
            const int does = liveOfSex(1), bucks = liveOfSex(0);
            // A buck when bucks × 5 < does: 3 bucks and 16 does give 15 < 16, so a buck.
            row.sex = familyLitter || grandsonLitter ? 0 : (bucks * (kDoesPerBuck + 1) < does ? 0 : 1);
            row.breedId = mother.breed == father.breed ? mother.breed
                                                       : (chance(0.5) ? mother.breed : father.breed);
            // With no names of that sex in the book, a generated name from the animal count is
            // used.
            if (m_l.names[row.sex].isEmpty()) {
                row.name = u"Крол-%1"_s.arg(m_animals.size() + 1);
            } else {
                const auto &entry = pick(m_l.names[row.sex]);
                row.nameId = entry.first;
                row.name = m_names.issue(entry.first, entry.second,
                                         m_l.bookNumbers.value(entry.first, 1), &row.nameNumber);
            }
            row.statusId = status(row.sex == 0 ? u"Ремонтный"_s : u"Ремонтная"_s, row.sex);
            row.position = Position::Kept;
            // Cage passed by ID only; the cage text stays empty.
            row.cage = QString();
            row.cageId = takeCage(cageKind(row.sex));
            request.rows.append(row);
        }
        // Write-off rows carry only the flag; the reason is set once for all of them.
        const int leaving = death ? 1 : sold;
        for (int k = 0; k < leaving; ++k) {
            DistributionRow row;
            row.writeOff = true;
            request.rows.append(row);
        }
        if (leaving > 0)
            request.writeOffReason = reason(death ? u"Падёж"_s : u"Племенная продажа"_s);
        // The names list's running numbers are written once, with the last distribution:
        // rewriting the same few rows thousands of times in one transaction slows the engine.
        const Result<DistributionOutcome> done = distributeGroup(m_tx, request);
        if (!ok(done, u"Распределение молодняка"_s))
            return;
        if (sold > 0)
            m_breedingSales.append({d, sold});
        // Kept rows are appended before write-off rows, so passport k lines up with request.rows
        // k.
        g.size -= keep + leaving;
        for (int k = 0; k < done->passportIds.size(); ++k) {
            const DistributionRow &row = request.rows.at(k);
            Animal a;
            a.id = done->passportIds.at(k);
            a.name = row.name;
            a.sex = row.sex;
            a.born = m_litters.at(g.litter).kindled;
            a.mother = l.doe;
            a.father = l.buck;
            a.breed = row.breedId;
            a.status = row.statusId;
            a.cage = row.cageId;
            a.code = chance(0.5) ? u"%1%2"_s.arg(a.sex == 0 ? u"М"_s : u"Ж"_s).arg(a.id) : QString();
            // Kept kits are ready at max(ageSamkiD, 120) days plus 20–60 more.
            a.readyFrom = a.born.addDays(std::max(m_o.ageSamkiD, 120) + between(20, 60));
            a.lastEvent = d;
            a.nextWeighing = d.addDays(between(20, 60));
            a.nextVaccination = d.addDays(between(10, 40));
            a.family = familyLitter || grandsonLitter;
            m_animals.append(a);
            m_live.append(int(m_animals.size()) - 1);
        }
        // A non-zero count ends the family-litter case and starts the search for the son in
        // matings.
        if (familyLitter)
            m_familySons = int(done->passportIds.size());
        if (grandsonLitter)
            m_grandsonKept = true;
        // The cage returns to the pool only when the whole group is gone.
        if (g.size == 0)
            freeCage(u"откормочная"_s, g.cage);
    }
}

// Walks backwards so removeAt keeps unvisited indices valid; empty groups are dropped too. Groups
// ending today are written off with one document per reason, 75% slaughter, whose head counts
// cashBook later sells as meat.
void Farm::endGroups(const QDate &d)
{
    QHash<QString, QList<int>> byReason;
    for (int i = int(m_groups.size()) - 1; i >= 0; --i) {
        Group &g = m_groups[i];
        if (g.size <= 0) {
            m_groups.removeAt(i);
            continue;
        }
        if (g.endDue != d)
            continue;
        const QString why = chance(0.75) ? u"Убой"_s : u"Продажа"_s;
        byReason[why].append(g.id);
        if (why == u"Убой"_s)
            m_slaughtered.append({d, g.size});
        freeCage(u"откормочная"_s, g.cage);
        m_groups.removeAt(i);
    }
    for (auto it = byReason.cbegin(); it != byReason.cend() && !failed(); ++it)
        (void)ok(writeOff(m_tx, {d, reason(it.key()), {}, it.value()}), u"Списание молодняка"_s);
}

// One write-off document for all the animals; local state changes only after it succeeds, and each
// cage returns to the pool of its sex.
void Farm::writeOffAdults(const QList<int> &animals, const QDate &d, const QString &why)
{
    if (animals.isEmpty() || failed())
        return;
    WriteOff w{d, reason(why), {}, {}};
    for (const int i : animals)
        w.animals.append(m_animals.at(i).id);
    if (!ok(writeOff(m_tx, w), u"Списание"_s))
        return;
    for (const int i : animals) {
        Animal &a = m_animals[i];
        a.live = false;
        m_live.removeOne(i);
        freeCage(cageKind(a.sex), a.cage);
    }
}

// Excess is live minus target minus a margin of max(2, target/20): target 100 and 110 live give
// margin 5 and excess 5. Family, nursing and pending animals, and any with an event after d, never
// leave here.
void Farm::leaving(const QDate &d)
{
    QHash<QString, QList<int>> out;
    int excess = liveCount() - target(d) - std::max(2, target(d) / 20);
    for (const int i : std::as_const(m_live)) {
        Animal &a = m_animals[i];
        if (a.family || a.kits > 0 || a.pending || a.lastEvent > d)
            continue;
        const qint64 age = a.born.daysTo(d);
        if (a.culled) {
            if (a.leaves <= d)
                out[chance(0.5) ? u"Выбраковка"_s : (a.position == Position::Slaughter ? u"Убой"_s : u"Продажа"_s)]
                    .append(i);
            continue;
        }
        if (chance(0.00012)) {
            out[u"Падёж"_s].append(i);
            continue;
        }
        // Does are old past 3 years or 9 litters, bucks past 4 years.
        const bool old = a.sex == 1 ? (age > 3 * 365 || a.litters >= 9) : age > 4 * 365;
        if (old) {
            // Culled: no more matings, marked for sale or slaughter, gone in a few weeks.
            a.culled = true;
            a.status = status(u"Выбраковка"_s, a.sex);
            a.position = chance(0.6) ? Position::Slaughter : Position::BreedingSale;
            a.leaves = d.addDays(between(14, 60));
            if (!updatePassport(a, d))
                return;
            continue;
        }
        // Surplus is sold only from unmated animals over 200 days, at 20% a day each.
        if (excess > 0 && age > 200 && !a.mated && chance(0.2)) {
            out[u"Продажа"_s].append(i);
            --excess;
        }
    }
    // Bucks beyond one for four or five does go for meat, the oldest first.
    if (liveOfSex(0) * kDoesPerBuck > liveOfSex(1) + kDoesPerBuck) {
        for (const int i : std::as_const(m_live)) {
            const Animal &a = m_animals.at(i);
            if (a.sex == 0 && !a.family && a.lastEvent <= d && a.born.daysTo(d) > 150) {
                out[u"Убой"_s].append(i);
                break;
            }
        }
    }
    // QHash order decides which reason's document is written first.
    for (auto it = out.cbegin(); it != out.cend() && !failed(); ++it)
        writeOffAdults(it.value(), d, it.key());
}

// Eligible bucks are live, not culled and of mating age. A doe must be live, not culled, not
// pending, ready and old enough.
void Farm::matings(const QDate &d)
{
    QList<int> bucks;
    for (const int i : std::as_const(m_live)) {
        const Animal &b = m_animals.at(i);
        if (b.sex == 0 && !b.culled && b.born.daysTo(d) >= m_o.ageSluchD)
            bucks.append(i);
    }
    if (bucks.isEmpty())
        return;
    // The family's son is tried with an unrelated doe as soon as he is old enough.
    int son = -1;
    // The last unmated son of the family doe in bucks order, while no grandson is kept.
    if (m_familySons > 0 && !m_grandsonKept) {
        for (const int b : std::as_const(bucks)) {
            if (m_animals.at(b).mother == m_familyDoe && !m_animals.at(b).mated)
                son = b;
        }
    }
    const QList<int> live = m_live;
    for (const int i : live) {
        if (failed())
            return;
        Animal &doe = m_animals[i];
        if (doe.sex != 1 || doe.culled || doe.pending || !doe.live || doe.readyFrom > d
            || doe.born.daysTo(d) < m_o.ageSamkiD)
            continue;
        // The son is mated once a day, with the first unrelated non-family doe in order.
        if (son >= 0 && !related(i, son) && !doe.family) {
            mate(i, son, d);
            son = -1;
            continue;
        }
        // Each other ready doe is mated with a 20% chance a day; a same-breed buck is chosen 85%
        // of the time when one exists.
        if (!chance(0.2))
            continue;
        QList<int> unrelated, sameBreed;
        for (const int b : std::as_const(bucks)) {
            if (related(i, b))
                continue;
            unrelated.append(b);
            if (m_animals.at(b).breed == doe.breed)
                sameBreed.append(b);
        }
        if (!sameBreed.isEmpty() && chance(0.85))
            mate(i, pick(sameBreed), d);
        else if (!unrelated.isEmpty())
            mate(i, pick(unrelated), d);
    }
}

// Weighs every 120–240 days. Vaccinates with vaccine (id + month) mod min(2, count), so with one
// vaccine always the first, and then repeats after its days (180 when unset) plus 0–10.
void Farm::care(const QDate &d)
{
    for (const int i : std::as_const(m_live)) {
        if (failed())
            return;
        Animal &a = m_animals[i];
        if (a.nextWeighing <= d) {
            if (!ok(addWeighing(m_tx, a.id, d, grams(a, d)), u"Взвешивание"_s))
                return;
            a.nextWeighing = d.addDays(between(120, 240));
            a.lastEvent = std::max(a.lastEvent, d);
        }
        if (a.nextVaccination <= d && !m_l.vaccines.isEmpty()) {
            const Vaccine &vaccine = m_l.vaccines.at(int(a.id + d.month()) % std::min<int>(2, int(m_l.vaccines.size())));
            const int days = vaccine.days.value_or(180);
            if (!ok(addVaccination(m_tx, {a.id, vaccine.id, d, days, false}, true),
                    u"Прививка"_s))
                return;
            a.nextVaccination = d.addDays(days + between(0, 10));
            a.lastEvent = std::max(a.lastEvent, d);
        }
    }
}

// Herd state of a doe from her latest litter in m_litters: 0 never mated, 1 awaiting result, 2
// kindled with kits, 3 barren. States 1 and 3 are staged on idle does when absent, and recent
// litters are topped up to three.
void Farm::everyBreedingState()
{
    // The latest mating of each live doe decides the state the herd list shows.
    QHash<int, int> latest;
    for (int i = 0; i < m_litters.size(); ++i)
        latest[m_litters.at(i).doe] = i;
    QSet<int> seen;
    QList<int> idle;
    for (const int i : std::as_const(m_live)) {
        const Animal &a = m_animals.at(i);
        if (a.sex != 1)
            continue;
        if (!latest.contains(i)) {
            seen.insert(0);
            continue;
        }
        const Litter &l = m_litters.at(latest.value(i));
        if (!l.kindled.isValid())
            seen.insert(1);
        else if (l.alive == 0)
            seen.insert(3);
        else
            seen.insert(2);
        // Idle means not culled, not family, not pending, no kits, last mated over 55 days ago and
        // older than 200 days.
        if (!a.culled && !a.family && !a.pending && a.kits == 0
            && a.lastMating < m_today.addDays(-55) && a.born.daysTo(m_today) > 200)
            idle.append(i);
    }
    // The first live buck over 200 days; with none, nothing is staged.
    const int buck = [&] {
        for (const int i : std::as_const(m_live)) {
            if (m_animals.at(i).sex == 0 && m_animals.at(i).born.daysTo(m_today) > 200)
                return i;
        }
        return -1;
    }();
    // Takes idle does from the end of the list and dates an event today.
    auto next = [&]() {
        if (idle.isEmpty())
            return -1;
        const int doe = idle.takeLast();
        m_animals[doe].lastEvent = m_today;
        return doe;
    };
    // Backdates the mating so kindling falls daysAgo days ago, with 7 born and 1 dead; with
    // daysAgo 12 and waitOkrol 30, the mating is 42 days ago. The litter leaves m_pending because
    // no day will reach its due date.
    auto kindleRecently = [&](int doe, int daysAgo) -> int {
        if (!mate(doe, buck, m_today.addDays(-daysAgo - m_o.waitOkrol)))
            return -1;
        Litter &l = m_litters.last();
        m_pending.removeOne(int(m_litters.size()) - 1);
        l.kindled = m_today.addDays(-daysAgo);
        l.alive = 6;
        m_animals[doe].pending = false;
        m_animals[doe].kits = 6;
        if (!ok(recordKindling(m_tx, {l.mating, l.kindled, 7, 1, 0}, m_o), u"Окрол"_s))
            return -1;
        return l.mating;
    };
    if (buck < 0)
        return;
    // State 1: mated 10 days ago and left pending.
    if (!seen.contains(1)) {
        if (const int doe = next(); doe >= 0)
            mate(doe, buck, m_today.addDays(-10));
    }
    // State 3: mated 45 days ago, barren 14 days ago.
    if (!seen.contains(3)) {
        if (const int doe = next(); doe >= 0 && mate(doe, buck, m_today.addDays(-45))) {
            m_pending.removeOne(int(m_litters.size()) - 1);
            m_animals[doe].pending = false;
            (void)ok(recordBarren(m_tx, m_litters.last().mating, m_today.addDays(-14)),
                     u"Прохолост"_s);
        }
    }
    // Three does with a recent litter: one keeps showing her kits, one is marked not to be
    // mated again, one as having lost her milk.
    QList<int> recent;
    // Recent means kits alive, kindled before today and under lactEnd − 5 days ago.
    for (const int i : std::as_const(m_live)) {
        const auto it = latest.constFind(i);
        if (it == latest.constEnd() || m_animals.at(i).culled)
            continue;
        const Litter &l = m_litters.at(*it);
        if (l.alive > 0 && l.kindled.isValid() && l.kindled < m_today
            && l.kindled.daysTo(m_today) < m_o.lactEnd - 5)
            recent.append(*it);
    }
    // Staged litters get daysAgo 12, 13 and 14 in turn.
    while (recent.size() < 3 && !failed()) {
        const int doe = next();
        if (doe < 0 || kindleRecently(doe, 12 + int(recent.size())) < 0)
            break;
        recent.append(int(m_litters.size()) - 1);
    }
    const QList<LitterMark> marks{LitterMark::NotToMate, LitterMark::LactationLost};
    // Marks go to all but the last recent litter, which keeps showing its kits; with two recent
    // litters only the first is marked.
    for (int k = 0; k < marks.size() && k + 1 < recent.size() && !failed(); ++k) {
        const Litter &l = m_litters.at(recent.at(k));
        (void)ok(setLitterMark(m_tx, l.mating, marks.at(k), upToToday(l.kindled.addDays(3)),
                               m_o.lactEnd),
                 u"Отметка окрола"_s);
    }
}

// Sales are dated `lately`, max(1, maxDayAfterSpis − 2) days back; with 10 that is 8 days ago.
// Unmated animals are taken first, then mated ones.
void Farm::settleHerdSize()
{
    // A few recent sales that the write-off archive may still take back: young stock
    // first, then anyone idle.
    QList<int> sold;
    const QDate lately = m_today.addDays(-std::max(1, m_o.maxDayAfterSpis - 2));
    for (const bool mated : {false, true}) {
        for (int k = int(m_live.size()) - 1; k >= 0; --k) {
            const int i = m_live.at(k);
            const Animal &a = m_animals.at(i);
            if (a.family || a.kits > 0 || a.pending || a.lastEvent > lately || a.mated != mated
                || sold.contains(i))
                continue;
            // Sells while the count would stay above adults, or until three are sold: adults 50
            // with 53 live and many eligible gives exactly 3 sold and 50 left.
            if (liveCount() - int(sold.size()) > m_p.adults || sold.size() < 3)
                sold.append(i);
        }
    }
    writeOffAdults(sold, lately, u"Продажа"_s);
    // Still too many: the oldest idle ones go too.
    QList<int> more;
    // Further trimming, in m_live order, until the count is down to adults.
    for (const int i : std::as_const(m_live)) {
        const Animal &a = m_animals.at(i);
        if (liveCount() - int(more.size()) <= m_p.adults)
            break;
        if (!a.family && a.kits == 0 && !a.pending && a.lastEvent <= lately)
            more.append(i);
    }
    writeOffAdults(more, lately, u"Убой"_s);
    // Too few: a recent purchase makes up the number.
    if (const int missing = m_p.adults - liveCount(); missing > 0 && !failed())
    {
        // Bucks make up the shortfall to adults/5 bucks, capped at the number missing; the rest
        // are does.
        const int bucks = std::clamp(m_p.adults / (kDoesPerBuck + 1) - liveOfSex(0), 0, missing);
        buy(m_today.addDays(-20), bucks, missing - bucks);
    }
}

// Makes sure at least one culled animal waits for slaughter and one for sale, adds grades, notes
// and sale marks at random, and rewrites each changed passport once.
void Farm::finishPassports()
{
    // Culled animals waiting for the buyer and for the slaughter at the end, at least one each.
    bool forSlaughter = false, forSale = false;
    for (const int i : std::as_const(m_live)) {
        forSlaughter |= m_animals.at(i).culled && m_animals.at(i).position == Position::Slaughter;
        forSale |= m_animals.at(i).culled && m_animals.at(i).position == Position::BreedingSale;
    }
    for (const int i : std::as_const(m_live)) {
        if (failed())
            return;
        Animal &a = m_animals[i];
        bool changed = false;
        if ((!forSlaughter || !forSale) && !a.culled && !a.family && a.mated && !a.pending
            && a.kits == 0) {
            a.culled = true;
            a.status = status(u"Выбраковка"_s, a.sex);
            a.position = forSlaughter ? Position::BreedingSale : Position::Slaughter;
            (a.position == Position::Slaughter ? forSlaughter : forSale) = true;
            changed = true;
        }
        // Fills every grade of a still-default grading with item 1–4 of kGradeItems.
        if (a.born.daysTo(m_today) > 120 && a.grading == Grading() && chance(0.4)) {
            for (QString &grade : a.grading.grades)
                grade = Grading::kGradeItems.at(between(1, 4));
            changed = true;
        }
        if (a.notes.isEmpty() && chance(0.05)) {
            a.notes = a.sex == 0 ? u"Спокойный, хорошо кроет"_s : u"Молочная, заботливая мать"_s;
            changed = true;
        }
        if (!a.mated && !a.culled && a.born.daysTo(m_today) > 200 && chance(0.15)) {
            a.position = Position::BreedingSale;
            changed = true;
        }
        if (changed)
            (void)updatePassport(a, m_today);
    }
}

// Needs three vaccines and uses index min(3, count − 1): the third of three, else the fourth. It
// covers bucks without an event after the date and groups at least 50 days old then.
void Farm::massVaccination()
{
    if (m_l.vaccines.size() < 3)
        return;
    MassVaccination mass;
    mass.date = m_today.addDays(-6);
    const Vaccine &vaccine = m_l.vaccines.at(std::min<int>(3, int(m_l.vaccines.size()) - 1));
    mass.vaccineId = vaccine.id;
    mass.next = mass.date.addDays(vaccine.days.value_or(30));
    for (const int i : std::as_const(m_live)) {
        if (m_animals.at(i).sex == 0 && m_animals.at(i).lastEvent <= mass.date)
            mass.animals.append(m_animals.at(i).id);
    }
    for (const Group &g : std::as_const(m_groups)) {
        if (g.size > 0 && m_litters.at(g.litter).kindled.daysTo(mass.date) >= 50)
            mass.groups.append(g.id);
    }
    if (!mass.animals.isEmpty() || !mass.groups.isEmpty())
        (void)ok(saveMassVaccination(m_tx, mass, true), u"Массовая вакцинация"_s);
}

void Farm::moveAGroup()
{
    // A listed group that has already given up a few animals shows its later rows.
    bool later = false;
    for (Group &g : m_groups) {
        if (later || failed())
            break;
        if (g.size < 3)
            continue;
        // The last distributeGroup call of the run, so it is the one handed m_names.numbers(). One
        // write-off suffices: the loop ends after the first success.
        DistributionRequest request{g.id, m_today.addDays(-1), {}, reason(u"Племенная продажа"_s),
                                    m_names.numbers(), true};
        DistributionRow row;
        row.writeOff = true;
        request.rows.append(row);
        if (ok(distributeGroup(m_tx, request), u"Распределение молодняка"_s)) {
            g.size -= 1;
            later = true;
        }
    }

    // Only the first group older than 60 days moves, two days back, to another fattening cage; the
    // old cage returns to the pool only if the move succeeds.
    for (Group &g : m_groups) {
        if (g.size > 0 && m_litters.at(g.litter).kindled.daysTo(m_today) > 60) {
            const int cage = takeCage(u"откормочная"_s);
            if (ok(moveGroup(m_tx, g.id, cage, m_today.addDays(-2)), u"Пересадка группы"_s)) {
                freeCage(u"откормочная"_s, g.cage);
                g.cage = cage;
            }
            return;
        }
    }
}

// For each work type: one done 10–40 days ago, one overdue 1–4 days past its delay, one ahead;
// every third type, counting from the first, gets the upcoming one today.
void Farm::workPlan()
{
    // Every work type of the book: one done, one overdue, one ahead.
    int n = 0;
    for (const WorkType &type : std::as_const(m_l.workTypes)) {
        const int grace = type.delay.value_or(0);
        const QList<PlannedWork> works{
            {m_today.addDays(-between(10, 40)), type.id, u"Весь шед"_s, true},
            {m_today.addDays(-grace - between(1, 4)), type.id, u"Маточник"_s, false},
            // The reminder shows a work's note after its name: today's must say where.
            {m_today.addDays(n % 3 == 0 ? 0 : between(1, 20)), type.id, u"Второй ряд клеток"_s,
             false}};
        for (const PlannedWork &w : works) {
            if (!ok(planWorks(m_tx, w, {}), u"План работ"_s))
                return;
        }
        ++n;
    }
    (void)ok(planWorks(m_tx, {m_today.addDays(-1), std::nullopt, u"Позвонить ветеринару"_s, false}, {}),
             u"План работ"_s);
    (void)ok(planWorks(m_tx, {m_today.addDays(2), std::nullopt, u"Отвезти тушки на рынок"_s, false}, {}),
             u"План работ"_s);
}

// Weekly feed for the last 53 weeks: weekly need is perWeek scaled by adults/100, at least 1.
// Stock is bought when below one week's need, and each week's need is issued the next day, capped
// at today.
void Farm::feedBook()
{
    struct Item
    {
        QString name;
        QString unit;
        int perWeek; // per 100 adults
        int price;   // roubles per unit
        int id = 0;
        qint64 stock = 0;
    };
    QList<Item> items{{u"Сено"_s, u"кг"_s, 120, 8},
                      {u"Комбикорм"_s, u"кг"_s, 90, 28},
                      {u"Овёс"_s, u"кг"_s, 40, 15},
                      {u"Соль-лизунец"_s, u"шт"_s, 2, 60}};
    for (Item &item : items) {
        const Result<int> id = addFeedItem(m_tx, item.name, item.unit);
        if (!ok(id, u"Корм"_s))
            return;
        item.id = *id;
    }
    // With 250 adults the scale is 2.5 and hay needs 300 a week; with under 100 adults it stays 1.
    const double scale = std::max(1.0, m_p.adults / 100.0);
    const QDate from = m_today.addDays(-364);
    for (QDate d = from; d <= m_today && !failed(); d = d.addDays(7)) {
        for (Item &item : items) {
            const qint64 need = std::max<qint64>(1, qint64(item.perWeek * scale));
            if (item.stock < need) {
                // A month's supply at a time.
                const qint64 bought = need * 4 + between(0, int(need));
                if (!ok(addFeedMovement(m_tx, {d, item.id, bought, feedop::kPurchase,
                                               bought * item.price}),
                        u"Покупка корма"_s))
                    return;
                item.stock += bought;
            }
            const QDate issued = upToToday(d.addDays(1));
            // Issues carry no value; the statement prices them later.
            if (!ok(addFeedMovement(m_tx, {issued, item.id, need, feedop::kIssue, {}}),
                    u"Раздача корма"_s))
                return;
            item.stock -= need;
        }
    }
}

// Writes the last year's cash entries; any item missing from the cash book's items is skipped
// silently.
void Farm::cashBook()
{
    const QDate from = m_today.addDays(-364);
    auto add = [&](const QString &item, const QDate &d, Hundredths quantity, Hundredths amount) {
        if (!m_l.cashItems.contains(item) || failed())
            return;
        (void)ok(addCashEntry(m_tx, {d, m_l.cashItems.value(item), quantity, amount}),
                 u"Доходы и расходы"_s);
    };
    // Opening balance in hundredths, 150000.00.
    add(u"Остаток денежных средств"_s, from, {}, 150000'00);
    for (QDate d = from; d <= m_today; d = d.addMonths(1)) {
        add(u"Расход воды"_s, d.addDays(2) > m_today ? m_today : d.addDays(2),
            between(200, 900) * std::max(1, m_p.adults / 40), between(90, 150) * 100'00);
        add(u"Расход э/энергии"_s, d.addDays(3) > m_today ? m_today : d.addDays(3),
            between(300, 900) * 100, between(60, 180) * 100'00);
    }
    for (const auto &[d, animals] : std::as_const(m_slaughtered)) {
        if (d < from)
            continue;
        // Five slaughtered animals with a draw of 250 give 1250 hundredths (12.50) and an amount
        // of 562500 hundredths, 5625.00.
        const Hundredths kg = Hundredths(animals) * between(220, 270);
        add(u"Продажа мяса"_s, d, kg, kg * 450);
    }
    for (const auto &[d, animals] : std::as_const(m_breedingSales)) {
        // Quantity is whole animals in hundredths, 2500.00 each.
        if (d >= from)
            add(u"Племенная продажа"_s, d, Hundredths(animals) * 100, Hundredths(animals) * 2500'00);
    }
}

// Reads every reference book the simulation draws from, in ID order.
Result<Lookups> readLookups(WriteTransaction &tx)
{
    Lookups l;
    const Result<RowSet> breeds = tx.select(u"select ID, PORODA from PORODY order by ID"_s);
    if (!breeds)
        return breeds.status();
    // Only the first five breeds by ID take part; breeds without a listed weight weigh 4.5 kg in
    // grams().
    for (int i = 0; i < breeds->size() && i < 5; ++i) {
        const int id = breeds->value(i, 0).toInt();
        l.breeds.append(id);
        for (const auto &[name, kg] : kBreedWeights) {
            if (breeds->value(i, 1).toString().trimmed() == name)
                l.breedWeight.insert(id, kg);
        }
    }
    const Result<RowSet> statuses = tx.select(u"select ID, STATUS, POL from STATUSY order by ID"_s);
    if (!statuses)
        return statuses.status();
    for (int i = 0; i < statuses->size(); ++i) {
        const QString key =
            statuses->value(i, 1).toString().trimmed() + u'/' + statuses->value(i, 2).toString();
        // For duplicate name and sex the lowest ID wins; duplicate cage types and reasons below
        // keep the last.
        if (!l.statuses.contains(key))
            l.statuses.insert(key, statuses->value(i, 0).toInt());
    }
    const Result<RowSet> types = tx.select(u"select ID, VID from VID_KLETOK order by ID"_s);
    if (!types)
        return types.status();
    for (int i = 0; i < types->size(); ++i)
        l.cageTypes.insert(types->value(i, 1).toString().trimmed(), types->value(i, 0).toInt());
    const Result<RowSet> vaccines =
        tx.select(u"select ID, VAKCINA, DNEY from VAKCINY order by ID"_s);
    if (!vaccines)
        return vaccines.status();
    for (int i = 0; i < vaccines->size(); ++i) {
        const QVariant days = vaccines->value(i, 2);
        l.vaccines.append({vaccines->value(i, 0).toInt(), vaccines->value(i, 1).toString().trimmed(),
                           days.isNull() ? std::nullopt : std::optional<int>(days.toInt())});
    }
    const Result<RowSet> reasons = tx.select(u"select ID, VID from VID_SPISANIA order by ID"_s);
    if (!reasons)
        return reasons.status();
    for (int i = 0; i < reasons->size(); ++i)
        l.reasons.insert(reasons->value(i, 1).toString().trimmed(), reasons->value(i, 0).toInt());
    // The program's own reminders come from the breeding and health writes themselves.
    const Result<RowSet> works = tx.select(
        u"select ID, RABOTA, DELAY from VID_RABOT where ID not in (?, ?, ?) order by ID"_s,
        {319, 321, 330});
    if (!works)
        return works.status();
    for (int i = 0; i < works->size(); ++i) {
        const QVariant delay = works->value(i, 2);
        l.workTypes.append({works->value(i, 0).toInt(), works->value(i, 1).toString(),
                            delay.isNull() ? std::nullopt : std::optional<int>(delay.toInt())});
    }
    const Result<RowSet> origins = tx.select(u"select ID from ZONY order by ID"_s);
    if (!origins)
        return origins.status();
    for (int i = 0; i < origins->size(); ++i)
        l.origins.append(origins->value(i, 0).toInt());
    const Result<RowSet> items = tx.select(u"select ID, KIND from PRIHODRASHOD order by ID"_s);
    if (!items)
        return items.status();
    for (int i = 0; i < items->size(); ++i)
        l.cashItems.insert(items->value(i, 1).toString().trimmed(), items->value(i, 0).toInt());
    const Result<RowSet> names =
        tx.select(u"select ID, IMYA, POL, TEK_IND from IMENA where POL in (?, ?) order by ID"_s, {0, 1});
    if (!names)
        return names.status();
    for (int i = 0; i < names->size(); ++i) {
        const int id = names->value(i, 0).toInt();
        // POL is restricted to 0 and 1 in the query, so it indexes names safely.
        l.names[names->value(i, 2).toInt()].append({id, names->value(i, 1).toString().trimmed()});
        l.bookNumbers.insert(id, std::max(1, names->value(i, 3).toInt()));
    }
    // buy needs breeds and origins, and reason() needs at least one reason.
    if (l.breeds.isEmpty() || l.origins.isEmpty() || l.reasons.isEmpty())
        return Status::failure(u"В справочниках базы нет пород, мест привоза или причин списания: "
                               "пример хозяйства создать не из чего."_s);
    return l;
}

Result<int> countOf(WriteTransaction &tx, const QString &sql)
{
    const Result<QVariant> n = tx.selectValue(sql);
    if (!n)
        return n.status();
    return n->toInt();
}

} // namespace

// Validates the parameters, refuses a base that already has passports, runs the farm, tops up
// empty cages, purges old works, counts the results and commits, all in one write transaction; any
// failure returns before commit.
Result<SampleFarmReport> createSampleFarm(DataModule &dm, const SampleFarmParams &params)
{
    // today may not lie in the future.
    if (params.adults < 1 || params.years < 1 || params.cages < 0 || !params.today.isValid()
        || params.today > QDate::currentDate())
        return Status::failure(u"Неверные параметры примера хозяйства."_s);
    WriteTransaction tx(dm.writeConnection());
    const Result<QVariant> existing = tx.selectValue(u"select count(*) from PASPORTA"_s);
    if (!existing)
        return existing.status();
    if (existing->toInt() > 0)
        return Status::failure(
            u"В базе данных уже есть животные: пример хозяйства создаётся только в новой базе."_s);
    Result<Lookups> lookups = readLookups(tx);
    if (!lookups)
        return lookups.status();

    Farm farm(tx, params, dm.options(), std::move(lookups.value()));
    if (Status made = farm.run(); !made)
        return made;
    // Empty cages on top, as many as asked for or a few for the next litters.
    int cages = farm.cageCount();
    // With cages 0, adults 100 and 70 cages made, 80 are wanted; a request below the cages made
    // adds none.
    const int wanted = params.cages > 0 ? params.cages : cages + std::max(3, params.adults / 10);
    for (; cages < wanted; ++cages) {
        // Continues the row-place numbering of takeCage, with no cage type.
        const Result<int> cage = addCage(
            tx, u"%1-%2"_s.arg(cages / 40 + 1).arg(cages % 40 + 1, 2, 10, QLatin1Char('0')),
            std::nullopt);
        if (!cage)
            return cage.status();
    }

    // A farm kept with the program for years holds only the last months of its work plan:
    // every exit clears older works.
    if (Status purged = purgeOldWorks(tx, params.today); !purged)
        return purged;

    SampleFarmReport report;
    const QList<QPair<int *, QString>> counts{
        {&report.liveAnimals, u"select count(*) from PASPORTA where DT_SPIS is null"_s},
        {&report.writtenOff, u"select count(*) from PASPORTA where DT_SPIS is not null"_s},
        {&report.matings, u"select count(*) from OPER"_s},
        {&report.kindlings, u"select count(*) from OPER where DETI > 0"_s},
        {&report.fosterings, u"select count(*) from PODKID"_s},
        {&report.youngRows, u"select count(*) from MOLODYE"_s},
        {&report.liveGroups, u"select count(*) from (select OWN from MOLODYE group by OWN "
                             "having sum(KOL) > 0)"_s},
        {&report.weighings, u"select count(*) from VESA"_s},
        {&report.vaccinations, u"select count(*) from VAKCINACII"_s},
        {&report.works, u"select count(*) from JOURNAL"_s},
        {&report.cages, u"select count(*) from KLETKI"_s},
        {&report.arrivals, u"select count(*) from PRIVOZ"_s},
        {&report.feedMovements, u"select count(*) from UCHET_KORMOV"_s},
        {&report.cashEntries, u"select count(*) from SALES"_s}};
    for (const auto &[field, sql] : counts) {
        const Result<int> n = countOf(tx, sql);
        if (!n)
            return n.status();
        *field = *n;
    }
    // Counts run before commit, on the same transaction, so they see all the rows written.
    if (Status committed = tx.commit(); !committed)
        return committed;
    // Set only after a successful commit.
    dm.setHerdChanged(true);
    return report;
}

} // namespace hutch
