// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "sample_farm.h"

#include "data_module.h"
#include "database/sql_script.h"
#include "database/write_transaction.h"

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The simulation numbers its rows from 1 per kind; the real ids are a block
// reserved from each generator when the rows are written.

struct Animal
{
    // Animals are numbered from 1 in the order they are added; animal(id) relies on id being the
    // list position plus one.
    int id = 0;
    QString name;
    // 0 is a buck and 1 is a doe, as the name lists and the mating checks use them.
    int sex = 1;
    QDate born;
    int mother = 0;
    int father = 0;
    std::optional<int> breed;
    int arrival = 0; // local arrival number, 0 = born on the farm
    QString code;
    QString grading;
    QString notes;
    // Write-off date, invalid while the animal lives. During the run it may lie ahead of the day
    // being simulated, and settleHerdSize() clears any that fall after today.
    QDate off;
    std::optional<int> offReason;
    std::optional<int> status;
    std::optional<int> flag;
    // Index into Simulation::cages, set by placeInCages().
    std::optional<int> cage;
    // simulation state
    QDate busyUntil;
    QDate lastWeighed;
    QDate nextVaccination;
    // Ten litters send a doe into retirement in culling().
    int litters = 0;
    bool retiring = false;
    bool skipsVaccinations = false;
};

struct Mating
{
    // Numbered from 1 like the animals. A buck of 0 is written as artificial insemination.
    int id = 0;
    int doe = 0;
    int buck = 0;
    QDate date;
    // Kindling date. It stays invalid while the result is pending or the doe left before it.
    QDate result;
    int born = 0;
    int dead = 0;
    // Kits that lost their milk and found no nurse.
    int lost = 0;
    QDate notkuk;
    QDate losslact;
    // simulation state
    QDate resultDue;
    // Cleared when the milk is lost, so the kits are never opened as a group of this mating.
    QDate weaningDue;
    bool weaned = false;
};

struct Foster
{
    int from = 0; // mating ids
    int to = 0;
    int count = 0;
    QDate date;
};

// A row of young stock. An opening row has own equal to its id and a positive count. A row taking
// animals out points its own at the opening row and has a negative count, so the counts summed by
// own give the head count left.
struct YoungRow
{
    int id = 0;
    QDate date;
    int mating = 0;
    int count = 0;
    int own = 0;
    // 1 for the doe's own kits, 0 for fostered ones.
    std::optional<int> self;
    // Id of the doe nursing the group.
    int nurse = 0;
    // 1 opens a group, 2 moves one animal onto a passport, 3 slaughters or sells the rest.
    int flag = 1;
    // Animal id of the passport a flag-2 row created.
    int passport = 0;
    std::optional<int> reason;
    std::optional<int> breed;
    std::optional<int> sex;
    QString code;
    std::optional<int> cage;
    // simulation state of an opening row
    QDate keepDue;
    QDate slaughterDue;
    // Head count still in an opening row while the simulation runs.
    int left = 0;
};

struct Weighing
{
    int animal = 0;
    QDate date;
    int grams = 0;
};

struct Vaccination
{
    int id = 0;
    int animal = 0; // 0 for a group
    int mating = 0;
    int vaccine = 0;
    QDate date;
    QDate next;
    int group = 0; // local young-row id of the opening row
};

struct Work
{
    QDate date;
    std::optional<int> type;
    int animal = 0;
    int group = 0;
    QString note;
    bool done = false;
    // At most one of the two sources is set; they decide the JOURNAL columns ID_OPER and F.
    int sourceMating = 0;
    int sourceVaccination = 0;
};

struct Lookups
{
    QList<int> breeds;
    QHash<int, QString> breedNames;
    QHash<QString, int> statuses; // "name/sex"
    QList<int> cageTypes;
    QHash<QString, int> cageTypeByName;
    QList<QPair<int, int>> vaccines; // id, days to the next dose
    QHash<QString, int> reasons;
    QHash<QString, int> workTypes;
    QList<int> zones;
};

const QStringList kBuckNames{u"Барон"_s, u"Гром"_s, u"Буян"_s, u"Тимоша"_s, u"Уголёк"_s,
                             u"Граф"_s, u"Бакс"_s, u"Снежок"_s, u"Лорд"_s, u"Пират"_s};
const QStringList kDoeNames{u"Белка"_s, u"Зорька"_s, u"Ласка"_s, u"Маруся"_s, u"Дымка"_s,
                            u"Пушинка"_s, u"Соня"_s, u"Ночка"_s, u"Люся"_s, u"Вишня"_s,
                            u"Звёздочка"_s, u"Мальва"_s};

// Simulates a farm week by week from m_start to m_today, filling the public lists with local ids.
// createSampleFarm() turns these ids into database keys.
class Simulation
{
public:
    // The start lies 365 days per year back from today, with at least one year.
    Simulation(const SampleFarmParams &p, const Lookups &l)
        : m_p(p), m_l(l), m_rng(p.seed), m_today(p.today),
          m_start(p.today.addDays(-qint64(std::max(1, p.years)) * 365))
    {
    }

    void run();

    QList<Animal> animals;
    QList<Mating> matings;
    QList<Foster> fosters;
    QList<YoungRow> young;
    QList<Weighing> weighings;
    QList<Vaccination> vaccinations;
    QList<Work> works;
    QList<QDate> arrivals;
    QList<QPair<QString, std::optional<int>>> cages; // number, type
    struct Placement
    {
        QDate date;
        int cage = 0; // index into cages, from 0
        int animal = 0;
        int group = 0;
    };
    QList<Placement> placements;

private:
    // Both ends are included: between(4, 11) gives 4 to 11, since bounded(n) returns 0 to n - 1.
    int between(int low, int high) { return low + int(m_rng.bounded(high - low + 1)); }
    bool chance(double p) { return m_rng.generateDouble() < p; }
    // The list must not be empty.
    template <class T> const T &pick(const QList<T> &list) { return list.at(int(m_rng.bounded(int(list.size())))); }

    Animal &animal(int id) { return animals[id - 1]; }
    // A write-off dated after `day` has not happened yet on that day.
    bool live(const Animal &a, const QDate &day) const { return !a.off.isValid() || a.off > day; }
    int target(const QDate &day) const;
    std::optional<int> statusId(const QString &name, int sex) const;
    std::optional<int> reason(const QString &name) const;

    int addAnimal(int sex, const QDate &born, int mother, int father, std::optional<int> breed,
                  int arrival);
    void writeOff(Animal &a, const QDate &day, const QString &why);
    void founders();
    void results(const QDate &day);
    void weanings(const QDate &day);
    void distributions(const QDate &day);
    void newMatings(const QDate &day);
    void care(const QDate &day);
    void culling(const QDate &day);
    void vaccinate(Animal &a, const QDate &day);
    void weigh(Animal &a, const QDate &day);
    int mate(int doe, int buck, const QDate &day);
    std::optional<int> buckFor(const Animal &doe, const QList<int> &ready);
    void settleHerdSize();
    void showEveryState();
    void planWorks();
    void placeInCages();
    void finishPassports();

    const SampleFarmParams &m_p;
    const Lookups &m_l;
    QRandomGenerator m_rng;
    QDate m_today;
    QDate m_start;
    QHash<QString, int> m_nameCounters;
};

// The herd target grows linearly over the first 60 % of the period and then stays at adults. With
// adults 50 over 365 days: first is 10, and on day 110 share is 110 / 219 = 0.50, giving 10 +
// int(40 * 0.50) = 30.
int Simulation::target(const QDate &day) const
{
    const double total = double(m_start.daysTo(m_today));
    const double share = std::min(1.0, double(m_start.daysTo(day)) / (0.6 * total));
    const int first = std::clamp(m_p.adults / 5, 2, 60);
    return first + int((m_p.adults - first) * share);
}

// The key has the "name/sex" form that readLookups() builds from STATUSY.
std::optional<int> Simulation::statusId(const QString &name, int sex) const
{
    const auto it = m_l.statuses.constFind(name + u'/' + QString::number(sex));
    if (it != m_l.statuses.constEnd())
        return *it;
    return std::nullopt;
}

// An unknown reason falls back to whichever entry the hash yields first. The result is empty only
// when VID_SPISANIA has no rows.
std::optional<int> Simulation::reason(const QString &name) const
{
    if (const auto it = m_l.reasons.constFind(name); it != m_l.reasons.constEnd())
        return *it;
    if (!m_l.reasons.isEmpty())
        return m_l.reasons.begin().value();
    return std::nullopt;
}

int Simulation::addAnimal(int sex, const QDate &born, int mother, int father,
                          std::optional<int> breed, int arrival)
{
    Animal a;
    a.id = int(animals.size()) + 1;
    const QString base = sex == 0 ? pick(kBuckNames) : pick(kDoeNames);
    // Each base name counts on its own: the second "Барон" becomes "Барон-2".
    a.name = base + u'-' + QString::number(++m_nameCounters[base]);
    a.sex = sex;
    a.born = born;
    a.mother = mother;
    a.father = father;
    a.breed = breed;
    a.arrival = arrival;
    if (chance(0.6))
        a.code = u"К"_s + QString::number(1000 + a.id);
    // Holds a young doe back from mating until 120 to 150 days of age.
    a.busyUntil = born.addDays(between(120, 150));
    a.lastWeighed = born;
    a.nextVaccination = born.addDays(45);
    a.skipsVaccinations = chance(0.05);
    animals.append(a);
    return a.id;
}

void Simulation::writeOff(Animal &a, const QDate &day, const QString &why)
{
    // The first write-off stands; later calls keep its date and reason.
    if (a.off.isValid())
        return;
    a.off = day;
    a.offReason = reason(why);
}

// Founders number clamp(adults / 5, 4, 60), with every fourth a buck. They were born 150 to 300
// days before the start, and arrival 1 is the purchase appended here. The breed changes every four
// animals and cycles through the breeds read.
void Simulation::founders()
{
    arrivals.append(m_start);
    const int count = std::clamp(m_p.adults / 5, 4, 60);
    for (int i = 0; i < count; ++i) {
        const std::optional<int> breed =
            m_l.breeds.isEmpty() ? std::nullopt
                                 : std::optional<int>(m_l.breeds.at((i / 4) % m_l.breeds.size()));
        const int id = addAnimal(i % 4 == 0 ? 0 : 1, m_start.addDays(-between(150, 300)), 0, 0,
                                 breed, 1);
        // Founders are ready to mate within the first weeks.
        animal(id).busyUntil = m_start.addDays(between(3, 20));
        weigh(animal(id), m_start);
    }
}

int Simulation::mate(int doe, int buck, const QDate &day)
{
    Mating m;
    m.id = int(matings.size()) + 1;
    m.doe = doe;
    m.buck = buck;
    m.date = day;
    // The result is due 29 to 32 days on. The 60-day hold keeps the doe out of newMatings() until
    // results() sets her real free date.
    m.resultDue = day.addDays(between(29, 32));
    matings.append(m);
    animal(doe).busyUntil = m.resultDue.addDays(60); // settled by the result
    return m.id;
}

// Fathers, sons and half-siblings through either parent are skipped. A buck of her breed is taken
// 85 % of the time when there is one; nothing is returned when every ready buck is related.
std::optional<int> Simulation::buckFor(const Animal &doe, const QList<int> &ready)
{
    QList<int> bucks;
    QList<int> sameBreed;
    for (const int id : ready) {
        const Animal &b = animals.at(id - 1);
        const bool related = b.id == doe.father || b.father == doe.id || b.mother == doe.id
                             || (b.mother != 0 && b.mother == doe.mother)
                             || (b.father != 0 && b.father == doe.father);
        if (related)
            continue;
        bucks.append(b.id);
        if (b.breed == doe.breed)
            sameBreed.append(b.id);
    }
    if (!sameBreed.isEmpty() && chance(0.85))
        return pick(sameBreed);
    if (!bucks.isEmpty())
        return pick(bucks);
    return std::nullopt;
}

void Simulation::results(const QDate &day)
{
    for (Mating &m : matings) {
        // Already kindled, not yet due, or due after today: no kindling is dated in the future.
        if (m.result.isValid() || m.resultDue > day || m.resultDue > m_today)
            continue;
        Animal &doe = animal(m.doe);
        if (doe.off.isValid() && doe.off <= m.resultDue) {
            // Written off while waiting: the mating stays without a result.
            m.resultDue = QDate(9999, 1, 1);
            continue;
        }
        m.result = m.resultDue;
        // 12 % of matings miss. The doe is free again 7 to 21 days later.
        if (chance(0.12)) {
            m.born = 0;
            doe.busyUntil = m.result.addDays(between(7, 21));
            continue;
        }
        m.born = between(4, 11);
        // One or two die at birth in 40 % of litters, never more than were born.
        m.dead = chance(0.4) ? between(1, 2) : 0;
        m.dead = std::min(m.dead, m.born);
        ++doe.litters;
        m.weaningDue = m.result.addDays(between(40, 45));
        doe.busyUntil = m.result.addDays(between(28, 45));
        // A retiring doe gets no further mating. Her write-off waits until 14 to 45 days after
        // weaning, unless an earlier one is already set.
        if (doe.retiring) {
            m.notkuk = std::min(m.result.addDays(between(1, 10)), m_today);
            doe.busyUntil = QDate(9999, 1, 1);
            if (!doe.off.isValid())
                doe.off = m.weaningDue.addDays(between(14, 45)); // culled after weaning
            doe.offReason = reason(u"Выбраковка"_s);
        } else if (chance(0.04)) {
            // Milk lost: the kits go to a doe that kindled in the last days, or are lost.
            m.losslact = std::min(m.result.addDays(between(3, 10)), m_today);
            const int alive = m.born - m.dead;
            Mating *nurse = nullptr;
            // Searches back from the newest mating and stops at those made more than 60 days
            // earlier. A nurse kindled 0 to 6 days before this doe, still has milk, is not weaned,
            // and has at most 8 live kits.
            for (int j = int(matings.size()) - 1; j >= 0; --j) {
                Mating &other = matings[j];
                if (other.date < m.date.addDays(-60))
                    break;
                if (other.id != m.id && other.born > 0 && other.result.isValid()
                    && other.losslact.isNull() && !other.weaned
                    && other.result.daysTo(m.result) >= 0 && other.result.daysTo(m.result) <= 6
                    && other.born - other.dead <= 8) {
                    nurse = &other;
                    break;
                }
            }
            // With no nurse found, or no live kits, every live kit counts as lost.
            if (nurse && alive > 0)
                fosters.append({m.id, nurse->id, alive, m.losslact});
            else
                m.lost = alive;
            m.weaningDue = QDate();
            doe.busyUntil = m.losslact.addDays(between(10, 20));
        }
    }
}

void Simulation::weanings(const QDate &day)
{
    for (Mating &m : matings) {
        if (m.weaned || !m.weaningDue.isValid() || m.weaningDue > day || m.weaningDue > m_today)
            continue;
        m.weaned = true;
        // Born 9, dead 1, lost 0 and 3 fostered out leaves 5 own kits to open.
        int own = m.born - m.dead - m.lost;
        for (const Foster &f : fosters) {
            if (f.from == m.id)
                own -= f.count;
        }
        const Animal &doe = animal(m.doe);
        // The group has a breed only when the buck's breed matches the doe's. Artificial
        // insemination (buck 0) gives none.
        const std::optional<int> breed =
            m.buck != 0 && animal(m.buck).breed == doe.breed ? doe.breed : std::nullopt;
        // Opens a group dated at this weaning. It is kept from 85 to 100 days of age and
        // slaughtered at 110 to 130. 70 % of groups get a group vaccination with the first
        // vaccine, whose next dose is set only when that vaccine has a day count.
        auto open = [&](int mating, int count, int self, std::optional<int> sex) {
            YoungRow g;
            g.id = int(young.size()) + 1;
            g.own = g.id;
            g.date = m.weaningDue;
            g.mating = mating;
            g.count = count;
            g.left = count;
            g.self = self;
            g.nurse = m.doe;
            g.flag = 1;
            g.breed = breed;
            g.sex = sex;
            if (chance(0.3))
                g.code = u"М"_s + QString::number(g.id);
            // The birth date comes from the mating the kits came from, which for fostered kits is
            // the mother's, not the nurse's.
            const QDate born = matings.at(mating - 1).result;
            g.keepDue = born.addDays(between(85, 100));
            g.slaughterDue = born.addDays(between(110, 130));
            young.append(g);
            if (chance(0.7) && !m_l.vaccines.isEmpty()) {
                const auto &[vaccine, days] = m_l.vaccines.at(0);
                vaccinations.append({int(vaccinations.size()) + 1, 0, mating, vaccine, g.date,
                                     days > 0 ? g.date.addDays(days) : QDate(), g.id});
            }
        };
        if (own > 0) {
            // Six or more kits are split by sex half the time: 7 gives 3 bucks and 4 does.
            if (own >= 6 && chance(0.5)) {
                open(m.id, own / 2, 1, 0);
                open(m.id, own - own / 2, 1, 1);
            } else {
                open(m.id, own, 1, chance(0.6) ? std::nullopt : std::optional<int>(between(0, 1)));
            }
        }
        // Fostered kits open at the nurse's weaning, under the mating they came from, with self 0.
        for (const Foster &f : fosters) {
            if (f.to == m.id)
                open(f.from, f.count, 0, std::nullopt);
        }
    }
}

void Simulation::distributions(const QDate &day)
{
    int alive = 0, bucks = 0, does = 0;
    for (const Animal &a : std::as_const(animals)) {
        if (a.born <= day && live(a, day)) {
            ++alive;
            (a.sex == 0 ? bucks : does) += 1;
        }
    }
    const int wanted = target(day);
    // Rows appended in this pass lie beyond `groups` and are not revisited.
    const int groups = int(young.size());
    for (int i = 0; i < groups; ++i) {
        if (young[i].flag != 1 || young[i].left <= 0)
            continue;
        // keepDue fires once and is cleared, so a group offers animals for keeping only once.
        if (young[i].keepDue.isValid() && young[i].keepDue <= day && young[i].keepDue <= m_today) {
            const QDate when = young[i].keepDue;
            young[i].keepDue = QDate();
            const int need = wanted - alive;
            // Wanted 30 with 27 alive and 5 left keeps 3. With 32 alive the need is -2, and none
            // is kept.
            const int keep = std::clamp(need, 0, std::min(young[i].left, 3));
            const Mating &m = matings.at(young[i].mating - 1);
            for (int k = 0; k < keep; ++k) {
                int sex = young[i].sex.value_or(-1);
                // An unsexed group gives a buck only while there is less than one buck per five
                // does.
                if (sex < 0)
                    sex = bucks * 5 < does ? 0 : 1;
                ++alive;
                (sex == 0 ? bucks : does) += 1;
                const std::optional<int> breed =
                    young[i].breed ? young[i].breed : animal(m.doe).breed;
                // The kept animal is born on the kindling date to the mating's parents, with
                // arrival 0 as farm-born.
                const int id = addAnimal(sex, m.result, m.doe, m.buck, breed, 0);
                weigh(animal(id), when);
                YoungRow out;
                out.id = int(young.size()) + 1;
                out.own = young[i].own;
                out.date = when;
                out.mating = young[i].mating;
                // One animal leaves the group on a flag-2 row that names its new passport.
                out.count = -1;
                out.flag = 2;
                out.passport = id;
                out.nurse = young[i].nurse;
                young.append(out);
                --young[i].left;
            }
        }
        // Whatever is left leaves in one row: 70 % as slaughter, the rest as sale.
        if (young[i].slaughterDue.isValid() && young[i].slaughterDue <= day
            && young[i].slaughterDue <= m_today && young[i].left > 0) {
            YoungRow out;
            out.id = int(young.size()) + 1;
            out.own = young[i].own;
            out.date = young[i].slaughterDue;
            out.mating = young[i].mating;
            out.count = -young[i].left;
            out.flag = 3;
            out.reason = reason(chance(0.7) ? u"Убой"_s : u"Продажа"_s);
            out.nurse = young[i].nurse;
            young.append(out);
            young[i].left = 0;
        }
    }
}

void Simulation::newMatings(const QDate &day)
{
    QList<int> ready;
    for (const Animal &b : std::as_const(animals)) {
        // A buck is ready at 120 days, live and not retiring.
        if (b.sex == 0 && live(b, day) && b.born <= day.addDays(-120) && !b.retiring)
            ready.append(b.id);
    }
    const int count = int(animals.size());
    for (int i = 0; i < count; ++i) {
        const Animal &doe = animals.at(i);
        // Each free, live doe of 120 days or more is mated with a 60 % chance per week.
        if (doe.sex != 1 || !live(doe, day) || doe.retiring || doe.busyUntil > day
            || doe.born.daysTo(day) < 120 || !chance(0.6))
            continue;
        // The mating falls within the simulated week, but never after today.
        const QDate when = std::min(day.addDays(between(0, 6)), m_today);
        if (const std::optional<int> buck = buckFor(doe, ready))
            mate(doe.id, *buck, when);
    }
}

void Simulation::weigh(Animal &a, const QDate &day)
{
    // At least 30 days of age is assumed. Weight gains 25 g a day from 600 g, capped at 5500, plus
    // or minus 300: 100 days gives 3100 ± 300.
    const int age = std::max<qint64>(30, a.born.daysTo(day));
    const int grams = std::min(5500, 600 + age * 25) + between(-300, 300);
    weighings.append({a.id, day, grams});
    a.lastWeighed = day;
}

void Simulation::vaccinate(Animal &a, const QDate &day)
{
    if (m_l.vaccines.isEmpty())
        return;
    // The vaccine alternates between the first two by the number of vaccinations so far. A vaccine
    // without a day count repeats after 180 days.
    const auto &[vaccine, days] = m_l.vaccines.at(int(vaccinations.size()) % std::min<int>(2, int(m_l.vaccines.size())));
    const int interval = days > 0 ? days : 180;
    vaccinations.append({int(vaccinations.size()) + 1, a.id, 0, vaccine, day, day.addDays(interval), 0});
    a.nextVaccination = day.addDays(interval);
}

void Simulation::care(const QDate &day)
{
    for (Animal &a : animals) {
        if (!live(a, day) || a.born > day)
            continue;
        // An animal unweighed for 170 days is weighed with a 30 % chance per week.
        if (a.lastWeighed.daysTo(day) >= 170 && chance(0.3))
            weigh(a, day);
        if (!a.skipsVaccinations && a.nextVaccination <= day)
            vaccinate(a, day.addDays(-between(0, 3)) < a.born ? day : day.addDays(-between(0, 3)));
    }
}

void Simulation::culling(const QDate &day)
{
    int alive = 0;
    for (Animal &a : animals) {
        if (!live(a, day) || a.born > day)
            continue;
        ++alive;
        const qint64 age = a.born.daysTo(day);
        // A death with a 0.1 % chance per animal per week.
        if (chance(0.001)) {
            writeOff(a, day, u"Падёж"_s);
            continue;
        }
        // A doe over three years or with ten litters retires; a buck over four years is culled at
        // once.
        if (a.sex == 1 && !a.retiring && (age > 3 * 365 || a.litters >= 10)) {
            a.retiring = true;
            // Without a litter on the way she goes now; otherwise after weaning.
            if (a.busyUntil <= day)
                writeOff(a, day.addDays(between(0, 6)), u"Выбраковка"_s);
        } else if (a.sex == 0 && age > 4 * 365) {
            writeOff(a, day, u"Выбраковка"_s);
        }
    }
    // A herd above its size sells its oldest idle animals.
    int excess = alive - target(day) - std::max(2, target(day) / 20);
    for (Animal &a : animals) {
        if (excess <= 0)
            break;
        // Animals are taken in list order, the earliest added first, among those idle and over 200
        // days old.
        if (live(a, day) && a.born <= day && a.busyUntil <= day && a.born.daysTo(day) > 200) {
            writeOff(a, day, u"Продажа"_s);
            --excess;
        }
    }
}

void Simulation::settleHerdSize()
{
    // Recounted after each write-off; both sale loops test it at every step.
    auto liveNow = [&] {
        QList<int> ids;
        for (const Animal &a : animals) {
            if (!a.off.isValid() || a.off > m_today)
                ids.append(a.id);
        }
        return ids;
    };
    // Write-offs planned after today have not happened yet.
    for (Animal &a : animals) {
        if (a.off.isValid() && a.off > m_today) {
            a.off = QDate();
            a.offReason.reset();
        }
    }
    QList<int> ids = liveNow();
    // Too many: sell idle animals, newest passports last so pedigrees stay deep.
    for (int i = 0; i < ids.size() && int(liveNow().size()) > m_p.adults; ++i) {
        Animal &a = animal(ids.at(i));
        const bool busy = a.sex == 1 && a.busyUntil > m_today;
        if (!busy && a.litters == 0 && a.born.daysTo(m_today) > 60)
            writeOff(a, m_today.addDays(-between(1, 20)), u"Продажа"_s);
    }
    // If still too many, the second pass sells in list order, without exceptions.
    for (int i = 0; i < ids.size() && int(liveNow().size()) > m_p.adults; ++i)
        writeOff(animal(ids.at(i)), m_today.addDays(-between(1, 20)), u"Продажа"_s);
    // Too few: a recent purchase makes up the number.
    int missing = m_p.adults - int(liveNow().size());
    if (missing > 0) {
        arrivals.append(m_today.addDays(-20));
        for (int i = 0; i < missing; ++i) {
            const std::optional<int> breed =
                m_l.breeds.isEmpty() ? std::nullopt : std::optional<int>(pick(m_l.breeds));
            const int id = addAnimal(i % 4 == 0 ? 0 : 1, m_today.addDays(-between(130, 300)), 0,
                                     0, breed, int(arrivals.size()));
            animal(id).busyUntil = m_today.addDays(5);
            weigh(animal(id), m_today.addDays(-20));
        }
    }
}

// Adds matings, marks or a doe so that every state from 0 to 5 appears among the live does. It
// runs after settleHerdSize(), so any off date means written off.
void Simulation::showEveryState()
{
    // The state each live doe shows, from her latest mating.
    QHash<int, int> latest; // doe -> mating index
    for (int i = 0; i < matings.size(); ++i) {
        const Mating &m = matings.at(i);
        if (m.date > m_today)
            continue;
        const auto it = latest.constFind(m.doe);
        // On equal dates the later mating in the list wins.
        if (it == latest.constEnd() || matings.at(*it).date <= m.date)
            latest[m.doe] = i;
    }
    // 0 is never mated, 1 awaits a result, 5 lost milk, 4 has a notkuk date, 3 kindled none, 2
    // kindled kits.
    auto stateOf = [&](int doe) -> int {
        const auto it = latest.constFind(doe);
        if (it == latest.constEnd())
            return 0;
        const Mating &m = matings.at(*it);
        if (!m.result.isValid())
            return 1;
        if (m.losslact.isValid())
            return 5;
        if (m.notkuk.isValid())
            return 4;
        return m.born == 0 ? 3 : 2;
    };
    QList<int> does;
    QHash<int, int> seen;
    for (const Animal &a : animals) {
        if (a.sex == 1 && !a.off.isValid()) {
            does.append(a.id);
            seen[stateOf(a.id)] += 1;
        }
    }
    // An idle doe: her kits are weaned (or she has none) and nothing is pending.
    auto idle = [&](int doe) {
        const auto it = latest.constFind(doe);
        // An unmated doe is idle from 150 days of age. Otherwise her latest mating must be
        // finished, its kits weaned or none born, and its kindling more than 50 days ago.
        if (it == latest.constEnd())
            return animal(doe).born.daysTo(m_today) >= 150;
        const Mating &m = matings.at(*it);
        return m.result.isValid() && m.losslact.isNull() && m.notkuk.isNull()
               && (m.born == 0 || m.weaned) && m.result.daysTo(m_today) > 50;
    };
    QList<int> candidates;
    for (const int doe : std::as_const(does)) {
        if (idle(doe))
            candidates.append(doe);
    }
    // Ends as the last qualifying buck in the list.
    std::optional<int> anyBuck;
    for (const Animal &a : animals) {
        if (a.sex == 0 && !a.off.isValid() && a.born.daysTo(m_today) >= 120)
            anyBuck = a.id;
    }
    auto takeCandidate = [&]() -> std::optional<int> {
        if (candidates.isEmpty())
            return std::nullopt;
        return candidates.takeLast();
    };
    // The added matings are not passed to results() or weanings() again. The state-1 doe keeps
    // waiting, and the state-2 litter is neither weaned nor opened as a group.
    if (!seen.value(1) && anyBuck) {
        if (const auto doe = takeCandidate())
            mate(*doe, *anyBuck, m_today.addDays(-10));
    }
    if (!seen.value(3) && anyBuck) {
        if (const auto doe = takeCandidate()) {
            Mating &m = matings[mate(*doe, *anyBuck, m_today.addDays(-45)) - 1];
            // Mated 45 days ago and kindled none 14 days ago: state 3.
            m.result = m_today.addDays(-14);
        }
    }
    if (!seen.value(2) && anyBuck) {
        if (const auto doe = takeCandidate()) {
            Mating &m = matings[mate(*doe, *anyBuck, m_today.addDays(-50)) - 1];
            m.result = m_today.addDays(-20);
            m.born = 7;
            m.dead = 1;
            ++animal(*doe).litters;
        }
    }
    // Marks the latest mating of the newest candidate that has one: notkuk 5 days ago, or lost
    // milk 3 days ago. That candidate is then used up.
    auto markLatest = [&](bool milkLost) {
        for (int i = int(candidates.size()) - 1; i >= 0; --i) {
            const auto it = latest.constFind(candidates.at(i));
            if (it == latest.constEnd())
                continue;
            Mating &m = matings[*it];
            (milkLost ? m.losslact : m.notkuk) = m_today.addDays(milkLost ? -3 : -5);
            candidates.removeAt(i);
            return;
        }
    };
    if (!seen.value(4))
        markLatest(false);
    if (!seen.value(5))
        markLatest(true);
    // A never-mated doe is added at 100 days of age, daughter of the first live doe.
    if (!seen.value(0) && !does.isEmpty()) {
        const Animal &mother = animal(does.first());
        addAnimal(1, m_today.addDays(-100), mother.id, anyBuck.value_or(0), mother.breed, 0);
        // She takes the place of a buck sold a few days ago, so the herd keeps its size.
        for (int i = int(animals.size()) - 2; i >= 0; --i) {
            Animal &a = animals[i];
            if (a.sex == 0 && !a.off.isValid() && a.id != anyBuck.value_or(0)) {
                writeOff(a, m_today.addDays(-3), u"Продажа"_s);
                break;
            }
        }
    }
}

// Reminders fall from 120 days back to 30 days ahead. Kindling, weaning and vaccination reminders
// use fixed type values, not ids read from VID_RABOT.
void Simulation::planWorks()
{
    // The work plan keeps about four months; older rows are purged at exit anyway.
    const QDate from = m_today.addDays(-120);
    const int waitOkrol = 30;
    const int weaningAge = 40;
    const int kindlingDue = 319, nextVaccination = 321, weaningDue = 330;
    for (const Mating &m : std::as_const(matings)) {
        const QDate due = m.date.addDays(waitOkrol);
        if (due >= from && due <= m_today.addDays(30))
            works.append({due, kindlingDue, m.doe, 0, {}, m.result.isValid(), m.id, 0});
        if (m.born > 0 && m.result.isValid()) {
            const QDate wean = m.result.addDays(weaningAge);
            if (wean >= from && wean <= m_today.addDays(30))
                works.append({wean, weaningDue, m.doe, 0, {}, m.weaned, m.id, 0});
        }
    }
    QHash<int, QDate> lastByAnimal;
    // Latest vaccination date of each animal.
    for (const Vaccination &v : std::as_const(vaccinations)) {
        if (v.animal)
            lastByAnimal[v.animal] = std::max(lastByAnimal.value(v.animal), v.date);
    }
    for (const Vaccination &v : std::as_const(vaccinations)) {
        if (!v.next.isValid() || v.next < from || v.next > m_today.addDays(30))
            continue;
        if (v.animal && animal(v.animal).off.isValid())
            continue;
        // An animal's reminder is done once the animal was vaccinated again later; a group's is
        // done once its date has passed.
        const bool done = v.animal ? lastByAnimal.value(v.animal) > v.date : v.next < m_today;
        works.append({v.next, nextVaccination, v.animal, v.animal ? 0 : v.group, {}, done, 0, v.id});
    }
    // Make sure the reminder has something for today and something overdue.
    Vaccination *dueToday = nullptr;
    for (Vaccination &v : vaccinations) {
        if (v.animal && !animal(v.animal).off.isValid() && v.next.isValid()
            && lastByAnimal.value(v.animal) == v.date)
            dueToday = &v;
    }
    if (dueToday) {
        dueToday->next = m_today;
        works.append({m_today, nextVaccination, dueToday->animal, 0, {}, false, 0, dueToday->id});
    }
    // A missing work type gives a reminder with no type, like the phone call below.
    auto type = [&](const QString &name) -> std::optional<int> {
        if (const auto it = m_l.workTypes.constFind(name); it != m_l.workTypes.constEnd())
            return *it;
        return std::nullopt;
    };
    works.append({m_today, type(u"Чистка клеток"_s), 0, 0, u"Все клетки шеда"_s, false, 0, 0});
    works.append({m_today.addDays(-2), type(u"Дезинфекция"_s), 0, 0, u"Маточник"_s, false, 0, 0});
    works.append({m_today.addDays(-20), type(u"Бонитировка"_s), 0, 0, u"Ремонтный молодняк"_s, true, 0, 0});
    works.append({m_today.addDays(3), type(u"Закупка корма"_s), 0, 0, u"Комбикорм, 10 мешков"_s, false, 0, 0});
    works.append({m_today.addDays(-1), std::nullopt, 0, 0, u"Позвонить ветеринару"_s, false, 0, 0});
}

void Simulation::placeInCages()
{
    QList<int> liveAnimals;
    for (const Animal &a : std::as_const(animals)) {
        if (!a.off.isValid())
            liveAnimals.append(a.id);
    }
    QList<int> liveGroups;
    QHash<int, int> sums;
    // A group is live while the counts of its rows, summed by own, stay above zero.
    for (const YoungRow &r : std::as_const(young))
        sums[r.own] += r.count;
    for (const YoungRow &r : std::as_const(young)) {
        if (r.flag == 1 && sums.value(r.own) > 0)
            liveGroups.append(r.id);
    }
    const int wanted = m_p.cages > 0
                           ? m_p.cages
                           : int(liveAnimals.size() + liveGroups.size()) + std::max(3, m_p.adults / 10);
    auto typeNamed = [&](const QString &name) -> std::optional<int> {
        if (const auto it = m_l.cageTypeByName.constFind(name); it != m_l.cageTypeByName.constEnd())
            return *it;
        return m_l.cageTypes.isEmpty() ? std::nullopt : std::optional<int>(m_l.cageTypes.first());
    };
    int next = 0;
    auto newCage = [&](const QString &kind) {
        // Twenty places per row: cage 0 is "1-01", cage 20 is "2-01", cage 25 is "2-06".
        const int row = next / 20 + 1;
        const int place = next % 20 + 1;
        ++next;
        // Every tenth cage has no type, as on a farm where not every cage is described.
        const std::optional<int> type = next % 10 == 0 ? std::nullopt : typeNamed(kind);
        cages.append({u"%1-%2"_s.arg(row).arg(place, 2, 10, QLatin1Char('0')), type});
        return int(cages.size()) - 1;
    };
    for (const int id : std::as_const(liveAnimals)) {
        if (next >= wanted)
            break;
        Animal &a = animal(id);
        const int cage = newCage(a.sex == 0 ? u"для самца"_s : u"маточная"_s);
        a.cage = cage;
        // A bought animal moves in on its arrival date. A farm-born one moves in at 90 days of
        // age, not before the start and not after today.
        const QDate kept = a.arrival ? arrivals.at(a.arrival - 1) : std::max(a.born.addDays(90), m_start);
        placements.append({std::min(kept, m_today), cage, id, 0});
    }
    for (const int id : std::as_const(liveGroups)) {
        if (next >= wanted)
            break;
        const int cage = newCage(u"откормочная"_s);
        // Young-row ids equal list position plus one.
        young[id - 1].cage = cage;
        placements.append({young[id - 1].date, cage, 0, id});
    }
    while (next < wanted)
        newCage(u"ремонтная"_s);
}

// A status goes by sex and by whether the animal appears in any mating; 15 % lose it again. Mated
// animals get FLAG 4 and 20 % of the rest get 1 or 2. 60 % of those over 120 days get four grading
// marks of 3 to 5.
void Simulation::finishPassports()
{
    QHash<int, bool> hasMated;
    for (const Mating &m : std::as_const(matings)) {
        hasMated[m.doe] = true;
        hasMated[m.buck] = true;
    }
    for (Animal &a : animals) {
        const bool breeding = hasMated.value(a.id);
        if (a.sex == 0)
            a.status = statusId(breeding ? u"Производитель"_s : u"Ремонтный"_s, 0);
        else
            a.status = statusId(a.retiring ? u"Выбраковка"_s
                                           : (breeding ? u"Основная"_s : u"Ремонтная"_s), 1);
        if (chance(0.15))
            a.status.reset();
        if (breeding)
            a.flag = 4;
        else if (chance(0.2))
            a.flag = chance(0.5) ? 1 : 2;
        if (a.born.daysTo(m_today) > 120 && chance(0.6))
            a.grading = u"%1,%2,%3,%4"_s.arg(between(3, 5)).arg(between(3, 5)).arg(between(3, 5)).arg(between(3, 5));
        if (chance(0.1))
            a.notes = a.sex == 0 ? u"Спокойный, хорошо кроет"_s : u"Молочная, заботливая мать"_s;
    }
}

void Simulation::run()
{
    founders();
    // The last weekly step may fall before today, so the calls after the loop cover the remaining
    // days. The order of the calls within a week is kept: results feed weanings, and weanings feed
    // distributions.
    for (QDate day = m_start; day <= m_today; day = day.addDays(7)) {
        results(day);
        weanings(day);
        distributions(day);
        culling(day);
        newMatings(day);
        care(day);
    }
    // The last days up to today.
    results(m_today);
    weanings(m_today);
    distributions(m_today);
    settleHerdSize();
    showEveryState();
    finishPassports();
    planWorks();
    placeInCages();
}

Result<Lookups> readLookups(WriteTransaction &tx)
{
    Lookups l;
    auto rows = [&](const QString &sql) { return tx.select(sql); };
    const Result<RowSet> breeds = rows(u"select ID, PORODA from PORODY order by ID"_s);
    if (!breeds)
        return breeds.status();
    // Only the first five breeds are used.
    for (int i = 0; i < breeds->size() && i < 5; ++i)
        l.breeds.append(breeds->value(i, 0).toInt());
    const Result<RowSet> statuses = rows(u"select ID, STATUS, POL from STATUSY order by ID"_s);
    if (!statuses)
        return statuses.status();
    for (int i = 0; i < statuses->size(); ++i) {
        const QString key = statuses->value(i, 1).toString() + u'/' + statuses->value(i, 2).toString();
        // For statuses with the same name and sex, the lowest id wins. For cage types, reasons and
        // work types, the last row read wins.
        if (!l.statuses.contains(key))
            l.statuses.insert(key, statuses->value(i, 0).toInt());
    }
    const Result<RowSet> types = rows(u"select ID, VID from VID_KLETOK order by ID"_s);
    if (!types)
        return types.status();
    for (int i = 0; i < types->size(); ++i) {
        l.cageTypes.append(types->value(i, 0).toInt());
        l.cageTypeByName.insert(types->value(i, 1).toString(), types->value(i, 0).toInt());
    }
    const Result<RowSet> vaccines = rows(u"select ID, DNEY from VAKCINY order by ID"_s);
    if (!vaccines)
        return vaccines.status();
    for (int i = 0; i < vaccines->size(); ++i)
        l.vaccines.append({vaccines->value(i, 0).toInt(), vaccines->value(i, 1).toInt()});
    const Result<RowSet> reasons = rows(u"select ID, VID from VID_SPISANIA order by ID"_s);
    if (!reasons)
        return reasons.status();
    for (int i = 0; i < reasons->size(); ++i)
        l.reasons.insert(reasons->value(i, 1).toString(), reasons->value(i, 0).toInt());
    const Result<RowSet> works = rows(u"select ID, RABOTA from VID_RABOT order by ID"_s);
    if (!works)
        return works.status();
    for (int i = 0; i < works->size(); ++i)
        l.workTypes.insert(works->value(i, 1).toString(), works->value(i, 0).toInt());
    const Result<RowSet> zones = rows(u"select ID from ZONY order by ID"_s);
    if (!zones)
        return zones.status();
    for (int i = 0; i < zones->size(); ++i)
        l.zones.append(zones->value(i, 0).toInt());
    return l;
}

/** Reserves `count` values of a generator; returns the value before the first. */
Result<int> reserve(WriteTransaction &tx, const QString &generator, int count)
{
    // No reservation is made for zero rows, and the generator is not touched.
    if (count <= 0)
        return 0;
    // The generator name is spliced into the SQL text, so it is checked as an identifier first.
    if (Status named = checkSqlIdentifiers({generator}); !named)
        return named;
    // GEN_ID adds count and returns the new value: a generator at 100 with count 5 returns 105,
    // giving base 100 and ids 101 to 105.
    const Result<QVariant> last = tx.selectValue(
        u"select GEN_ID(%1, cast(? as bigint)) from RDB$DATABASE"_s.arg(generator), {count});
    if (!last)
        return last.status();
    return int(last->toLongLong()) - count;
}

QVariant orNull(int id, int base)
{
    // Local ids start at 1, so 0 means none and becomes NULL.
    return id > 0 ? QVariant(base + id) : QVariant();
}

QVariant orNull(const std::optional<int> &v)
{
    return v ? QVariant(*v) : QVariant();
}

QVariant orNull(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant orNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

Result<SampleFarmReport> createSampleFarm(DataModule &dm, const SampleFarmParams &params)
{
    if (params.adults < 1 || params.years < 1 || params.cages < 0 || !params.today.isValid())
        return Status::failure(u"Неверные параметры примера хозяйства."_s);
    WriteTransaction tx(dm.writeConnection());
    const Result<QVariant> existing = tx.selectValue(u"select count(*) from PASPORTA"_s);
    if (!existing)
        return existing.status();
    // Only a database without passports is filled.
    if (existing->toInt() > 0)
        return Status::failure(
            u"В базе данных уже есть животные: пример хозяйства создаётся только в новой базе."_s);
    const Result<Lookups> lookups = readLookups(tx);
    if (!lookups)
        return lookups.status();

    // The whole farm is simulated in memory before the first insert.
    Simulation sim(params, *lookups);
    sim.run();

    const Result<int> passportBase = reserve(tx, u"GEN_PASPORTA_ID"_s, int(sim.animals.size()));
    const Result<int> matingBase = reserve(tx, u"GEN_OPER_ID"_s, int(sim.matings.size()));
    const Result<int> dictBase =
        reserve(tx, u"GEN_DICT_ID"_s, int(sim.young.size() + sim.arrivals.size()));
    const Result<int> vaccinationBase =
        reserve(tx, u"GEN_VAKCINACII_ID"_s, int(sim.vaccinations.size()));
    // If any reservation fails, the function returns before any insert and without committing.
    for (const Result<int> *reserved : {&passportBase, &matingBase, &dictBase, &vaccinationBase}) {
        if (!*reserved)
            return reserved->status();
    }
    const int pb = *passportBase, mb = *matingBase, yb = *dictBase, vb = *vaccinationBase;
    // One generator covers the young-stock rows and then the arrivals, so arrival n gets ab + n.
    const int ab = yb + int(sim.young.size()); // arrivals after the young-stock rows

    // Zones are assigned in turn, and each document number reads "n/year". Single insert results
    // are not checked; only the commit is.
    for (int i = 0; i < sim.arrivals.size(); ++i) {
        (void)tx.exec(u"insert into PRIVOZ (ID, DT, ID_ZONA, NOMER_DOK) values (?, ?, ?, ?)"_s,
                      {ab + i + 1, sim.arrivals.at(i),
                       lookups->zones.isEmpty() ? QVariant() : QVariant(lookups->zones.at(i % lookups->zones.size())),
                       u"%1/%2"_s.arg(i + 1).arg(sim.arrivals.at(i).year())});
    }
    // Cage ids come from the generator the table's own trigger uses.
    const Result<int> cageBase = reserve(tx, u"GEN_KLETKI_ID"_s, int(sim.cages.size()));
    if (!cageBase)
        return cageBase.status();
    QList<int> cageIds;
    for (const auto &[number, type] : std::as_const(sim.cages)) {
        // Cage k of the list gets the id cageBase + k + 1, the id the placements look up by index.
        cageIds.append(*cageBase + int(cageIds.size()) + 1);
        (void)tx.exec(u"insert into KLETKI (ID, NOMER, ID_VID) values (?, ?, ?)"_s,
                      {cageIds.last(), number, orNull(type)});
    }
    auto cageOf = [&](const std::optional<int> &index) {
        return index ? QVariant(cageIds.at(*index)) : QVariant();
    };
    // A farm-born animal stores arrival 0, not NULL.
    for (const Animal &a : std::as_const(sim.animals)) {
        (void)tx.exec(u"insert into PASPORTA (ID, IMYA, POL, DR, ID_F, ID_M, ID_PORODA, ID_STATUS, "
                      "BONITIROVKA, ZAMETKI, ID_PRIVOZ, ID_KLETKI, FLAG, CODE, DT_SPIS, ID_PR_SPIS) "
                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                      {pb + a.id, a.name, a.sex, a.born, orNull(a.father, pb), orNull(a.mother, pb),
                       orNull(a.breed), orNull(a.status), orNull(a.grading), orNull(a.notes),
                       a.arrival ? QVariant(ab + a.arrival) : QVariant(0), cageOf(a.cage),
                       orNull(a.flag), orNull(a.code), orNull(a.off), orNull(a.offReason)});
    }
    // Artificial insemination is buck 0, never NULL.
    for (const Mating &m : std::as_const(sim.matings)) {
        // The litter counts stay NULL until there is a result.
        const bool result = m.result.isValid();
        (void)tx.exec(u"insert into OPER (ID, ID_M, ID_F, DT_SLUCH, DT2, DETI, DEAD, PROP, NOTKUK, LOSSLACT) "
                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                      {mb + m.id, pb + m.doe, m.buck ? pb + m.buck : 0, m.date, orNull(m.result),
                       result ? QVariant(m.born) : QVariant(), result ? QVariant(m.dead) : QVariant(),
                       result ? QVariant(m.lost) : QVariant(), orNull(m.notkuk), orNull(m.losslact)});
    }
    for (const Foster &f : std::as_const(sim.fosters)) {
        (void)tx.exec(u"insert into PODKID (ID_OPER_OT, ID_OPER_K, KOL, DT) values (?, ?, ?, ?)"_s,
                      {mb + f.from, mb + f.to, f.count, f.date});
    }
    for (const YoungRow &r : std::as_const(sim.young)) {
        (void)tx.exec(u"insert into MOLODYE (ID, DT, ID_OPER, KOL, OWN, ID_KLETKI, SELF, ID_PASP_OT, "
                      "FLAG, ID_PASP, ID_PR_SPIS, ID_PORODA, POL, CODE) "
                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                      {yb + r.id, r.date, mb + r.mating, r.count, yb + r.own, cageOf(r.cage),
                       orNull(r.self), orNull(r.nurse, pb), r.flag, orNull(r.passport, pb),
                       orNull(r.reason), orNull(r.breed), orNull(r.sex), orNull(r.code)});
    }
    for (const Weighing &w : std::as_const(sim.weighings)) {
        (void)tx.exec(u"insert into VESA (ID_PASP, DT, VES) values (?, ?, ?)"_s,
                      {pb + w.animal, w.date, w.grams});
    }
    for (const Vaccination &v : std::as_const(sim.vaccinations)) {
        (void)tx.exec(u"insert into VAKCINACII (ID, ID_PASP, ID_OPER, ID_VAKCINA, DT, DTNEXT) "
                      "values (?, ?, ?, ?, ?, ?)"_s,
                      {vb + v.id, orNull(v.animal, pb), orNull(v.mating, mb), v.vaccine, v.date,
                       orNull(v.next)});
        if (v.group)
            (void)tx.exec(u"insert into TBL_LINK (ID_VAKC, ID_MOLOD) values (?, ?)"_s,
                          {vb + v.id, yb + v.group});
    }
    for (const Work &w : std::as_const(sim.works)) {
        const QVariant address = w.animal ? QVariant(pb + w.animal)
                                 : w.group ? QVariant(10000000 + yb + w.group)
                                           : QVariant();
        const QVariant source = w.sourceMating        ? QVariant(mb + w.sourceMating)
                                : w.sourceVaccination ? QVariant(vb + w.sourceVaccination)
                                                      : QVariant();
        // F is 0 for a reminder raised by a mating, 1 for one raised by a vaccination, and NULL
        // otherwise.
        const QVariant kind = w.sourceMating ? QVariant(0) : w.sourceVaccination ? QVariant(1) : QVariant();
        (void)tx.exec(u"insert into JOURNAL (DT, ID_WORK, ID_PASP, NOTE, DONE, ID_OPER, F) "
                      "values (?, ?, ?, ?, ?, ?, ?)"_s,
                      {w.date, orNull(w.type), address, orNull(w.note), w.done ? 1 : 0, source, kind});
    }
    for (const auto &p : std::as_const(sim.placements)) {
        (void)tx.exec(u"insert into TRANS_HISTORY (DT, ID_KLETKA, ID_PASP, ID_MOLOD) values (?, ?, ?, ?)"_s,
                      {p.date, cageIds.at(p.cage), orNull(p.animal, pb), orNull(p.group, yb)});
    }
    // Nothing is kept unless the commit succeeds.
    if (Status committed = tx.commit(); !committed)
        return committed;

    SampleFarmReport report;
    for (const Animal &a : std::as_const(sim.animals))
        (a.off.isValid() ? report.writtenOff : report.liveAnimals) += 1;
    report.matings = int(sim.matings.size());
    report.kindlings = int(std::count_if(sim.matings.begin(), sim.matings.end(),
                                         [](const Mating &m) { return m.result.isValid(); }));
    report.fosterings = int(sim.fosters.size());
    report.youngRows = int(sim.young.size());
    QHash<int, int> sums;
    for (const YoungRow &r : std::as_const(sim.young))
        sums[r.own] += r.count;
    // A group counts as live by the same test placeInCages() uses.
    for (const YoungRow &r : std::as_const(sim.young))
        report.liveGroups += r.flag == 1 && sums.value(r.own) > 0;
    report.weighings = int(sim.weighings.size());
    report.vaccinations = int(sim.vaccinations.size());
    report.works = int(sim.works.size());
    report.cages = int(sim.cages.size());
    return report;
}

} // namespace hutch
