// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "pedigree.h"

#include <algorithm>
#include <climits>
#include <queue>

namespace hutch {

// --- the pedigree --------------------------------------------------------------------

Pedigree::Pedigree(const std::vector<PedigreeEntry> &entries)
{
    m_index.reserve(qsizetype(entries.size()));
    // Every passport first, so that a parent named before its own passport is read
    // still finds its own place and parents.
    for (const PedigreeEntry &e : entries)
        addAnimal(e.id);
    for (const PedigreeEntry &e : entries) {
        const int child = indexOf(e.id);
        const int mother = e.mother > 0 ? addAnimal(e.mother) : -1;
        const int father = e.father > 0 ? addAnimal(e.father) : -1;
        m_mother[child] = mother;
        m_father[child] = father;
    }
    orderByDescent();
}

int Pedigree::addAnimal(int id)
{
    const auto found = m_index.constFind(id);
    if (found != m_index.constEnd())
        return *found;
    const int index = int(m_ids.size());
    m_index.insert(id, index);
    m_ids.push_back(id);
    m_mother.push_back(-1);
    m_father.push_back(-1);
    return index;
}

void Pedigree::orderByDescent()
{
    const int n = size();
    m_orderedMother = m_mother;
    m_orderedFather = m_father;
    m_order.clear();
    m_order.reserve(size_t(n));
    enum : char
    {
        Unseen,
        Open,
        Placed
    };
    std::vector<char> state(size_t(n), Unseen);
    struct Step
    {
        int animal;
        int parent; // 0 the mother next, 1 the father next, 2 both done
    };
    std::vector<Step> stack;
    // Depth first, placing an animal once both its parents are placed; without
    // recursion, since a long line of descent must not exhaust the stack.
    for (int root = 0; root < n; ++root) {
        if (state[root] != Unseen)
            continue;
        state[root] = Open;
        stack.push_back({root, 0});
        while (!stack.empty()) {
            const int animal = stack.back().animal;
            const int which = stack.back().parent++;
            if (which < 2) {
                int &parent = which == 0 ? m_orderedMother[animal] : m_orderedFather[animal];
                if (parent < 0)
                    continue;
                if (state[parent] == Open) {
                    parent = -1; // the animal would be its own ancestor
                } else if (state[parent] == Unseen) {
                    state[parent] = Open;
                    stack.push_back({parent, 0});
                }
                continue;
            }
            state[animal] = Placed;
            m_order.push_back(animal);
            stack.pop_back();
        }
    }
    m_rank.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        m_rank[m_order[i]] = i;
}

// --- the generation of kinship -------------------------------------------------------

KinshipTest::KinshipTest(const Pedigree &pedigree, int doeId, int level)
    : m_pedigree(pedigree), m_doe(pedigree.indexOf(doeId)), m_reach(level + 1),
      m_doeGeneration(size_t(pedigree.size()), 0), m_seen(size_t(pedigree.size()), 0)
{
    if (m_doe < 0)
        return;
    // Breadth first: the first time an ancestor is reached is its nearest generation.
    std::vector<int> generation{m_doe};
    for (int g = 1; g <= m_reach && !generation.empty(); ++g) {
        std::vector<int> next;
        for (const int animal : generation) {
            for (const int parent : {pedigree.mother(animal), pedigree.father(animal)}) {
                if (parent >= 0 && m_doeGeneration[parent] == 0) {
                    m_doeGeneration[parent] = g;
                    next.push_back(parent);
                }
            }
        }
        generation = std::move(next);
    }
}

int KinshipTest::generation(int buckId)
{
    const int buck = m_pedigree.indexOf(buckId);
    if (m_doe < 0 || buck < 0 || buck == m_doe)
        return 0;
    int nearest = m_doeGeneration[buck] > 0 ? m_doeGeneration[buck] : INT_MAX;
    ++m_walk;
    m_seen[buck] = m_walk;
    m_queue.assign(1, buck);
    size_t head = 0;
    for (int depth = 1; depth <= m_reach && nearest > 1 && head < m_queue.size(); ++depth) {
        const size_t end = m_queue.size();
        for (; head < end && nearest > 1; ++head) {
            const int animal = m_queue[head];
            for (const int parent : {m_pedigree.mother(animal), m_pedigree.father(animal)}) {
                if (parent < 0 || m_seen[parent] == m_walk)
                    continue;
                m_seen[parent] = m_walk;
                if (parent == m_doe)
                    nearest = std::min(nearest, depth);
                // A shared ancestor counts at her generation: his side plays no part.
                if (m_doeGeneration[parent] > 0)
                    nearest = std::min(nearest, m_doeGeneration[parent]);
                m_queue.push_back(parent);
            }
        }
    }
    return nearest == INT_MAX ? 0 : nearest;
}

// --- the coefficients ----------------------------------------------------------------

namespace {

/** Inbreeding of the doe's ancestors and the within-family variances that go with it. */
class AncestorInbreeding
{
public:
    explicit AncestorInbreeding(const Pedigree &p)
        : m_p(p), m_inbreeding(size_t(p.size()), 0.0), m_variance(size_t(p.size()), 1.0),
          m_path(size_t(p.size()), 0.0)
    {
    }

    /** Computes both for the animals given in descent order. */
    void compute(const std::vector<int> &animals)
    {
        for (const int animal : animals) {
            const int mother = m_p.orderedMother(animal);
            const int father = m_p.orderedFather(animal);
            if (mother >= 0 && father >= 0) {
                m_inbreeding[animal] = offspringInbreeding(mother, father);
                m_variance[animal] = 0.5 - 0.25 * (m_inbreeding[mother] + m_inbreeding[father]);
            } else if (mother >= 0 || father >= 0) {
                m_variance[animal] = 0.75 - 0.25 * m_inbreeding[std::max(mother, father)];
            }
        }
    }

    double inbreeding(int animal) const { return m_inbreeding[animal]; }
    double variance(int animal) const { return m_variance[animal]; }

private:
    /**
     * Meuwissen and Luo: the offspring's diagonal of the relationship matrix
     * is the sum over its ancestors of (path weight)^2 x variance, taken from
     * the youngest ancestor back so each one's weight is whole when it is read.
     */
    double offspringInbreeding(int mother, int father)
    {
        const quint64 key =
            (quint64(quint32(std::min(mother, father))) << 32) | quint32(std::max(mother, father));
        if (const auto known = m_byParents.constFind(key); known != m_byParents.constEnd())
            return *known; // full siblings
        std::priority_queue<int> ranks;
        std::vector<int> touched;
        const auto add = [&](int animal, double weight) {
            if (m_path[animal] == 0.0) {
                ranks.push(m_p.rank(animal));
                touched.push_back(animal);
            }
            m_path[animal] += weight;
        };
        add(mother, 0.5);
        add(father, 0.5);
        double diagonal = 0.5 - 0.25 * (m_inbreeding[mother] + m_inbreeding[father]);
        while (!ranks.empty()) {
            const int animal = m_p.descentOrder()[ranks.top()];
            ranks.pop();
            const double weight = m_path[animal];
            diagonal += weight * weight * m_variance[animal];
            if (const int m = m_p.orderedMother(animal); m >= 0)
                add(m, 0.5 * weight);
            if (const int f = m_p.orderedFather(animal); f >= 0)
                add(f, 0.5 * weight);
        }
        for (const int animal : touched)
            m_path[animal] = 0.0;
        const double result = diagonal - 1.0;
        m_byParents.insert(key, result);
        return result;
    }

    const Pedigree &m_p;
    std::vector<double> m_inbreeding;
    std::vector<double> m_variance;
    std::vector<double> m_path;
    QHash<quint64, double> m_byParents;
};

} // namespace

DoeKinship::DoeKinship(const Pedigree &pedigree, int doeId)
    : m_pedigree(pedigree), m_relationship(size_t(pedigree.size()), 0.0)
{
    const int doe = pedigree.indexOf(doeId);
    if (doe < 0)
        return;

    // Her ancestors with herself: only their inbreeding enters her row.
    std::vector<int> line{doe};
    std::vector<char> inLine(size_t(pedigree.size()), 0);
    inLine[doe] = 1;
    for (size_t i = 0; i < line.size(); ++i) {
        for (const int parent :
             {pedigree.orderedMother(line[i]), pedigree.orderedFather(line[i])}) {
            if (parent >= 0 && !inLine[parent]) {
                inLine[parent] = 1;
                line.push_back(parent);
            }
        }
    }
    std::sort(line.begin(), line.end(),
              [&](int a, int b) { return pedigree.rank(a) < pedigree.rank(b); });
    AncestorInbreeding ancestors(pedigree);
    ancestors.compute(line);
    m_doeInbreeding = ancestors.inbreeding(doe);

    // Her row is A e = T D T' e: spread her unit back to her ancestors (T'),
    // weigh by the variances (D), and bring it down to every animal (T).
    std::vector<double> &row = m_relationship;
    row[doe] = 1.0;
    for (auto it = line.rbegin(); it != line.rend(); ++it) {
        const double share = 0.5 * row[*it];
        if (const int m = pedigree.orderedMother(*it); m >= 0)
            row[m] += share;
        if (const int f = pedigree.orderedFather(*it); f >= 0)
            row[f] += share;
    }
    for (const int animal : line)
        row[animal] *= ancestors.variance(animal);
    for (const int animal : pedigree.descentOrder()) {
        const int m = pedigree.orderedMother(animal);
        const int f = pedigree.orderedFather(animal);
        row[animal] += 0.5 * ((m >= 0 ? row[m] : 0.0) + (f >= 0 ? row[f] : 0.0));
    }
}

double DoeKinship::kinship(int animalId) const
{
    const int animal = m_pedigree.indexOf(animalId);
    return animal < 0 ? 0.0 : 0.5 * m_relationship[animal];
}

} // namespace hutch
