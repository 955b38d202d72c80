// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>

#include <vector>

namespace hutch {

/** One passport's place in the pedigree: its id and its parents' ids (0 or less: not recorded). */
struct PedigreeEntry
{
    int id = 0;
    int mother = 0;
    int father = 0;
};

/**
 * The farm's recorded descent, held in memory: every passport with its
 * mother and father.  A parent id that has no passport of its own still
 * stands for an animal (one whose parents are unknown), since passports
 * name it as a parent.
 *
 * Animals are addressed by a dense index.  Besides the parents as recorded,
 * the pedigree keeps an order in which every parent comes before its
 * offspring; a parent link that would make an animal its own ancestor (a
 * recording error) is left out of that order and of the coefficients built
 * on it, while the generation walk, bounded by its depth, still follows it.
 */
class Pedigree
{
public:
    Pedigree() = default;
    /** A later entry for an id already given replaces the earlier one. */
    explicit Pedigree(const std::vector<PedigreeEntry> &entries);

    int size() const { return int(m_ids.size()); }
    /** Index of an animal; -1 when the pedigree does not know the id. */
    int indexOf(int id) const { return m_index.value(id, -1); }
    int idAt(int index) const { return m_ids[index]; }
    /** Index of the mother as recorded; -1 when none. */
    int mother(int index) const { return m_mother[index]; }
    int father(int index) const { return m_father[index]; }

    /** Indices with every parent before its offspring. */
    const std::vector<int> &descentOrder() const { return m_order; }
    /** Position of an animal in descentOrder(). */
    int rank(int index) const { return m_rank[index]; }
    /** The mother within descentOrder(): -1 when none or when the link closes a loop. */
    int orderedMother(int index) const { return m_orderedMother[index]; }
    int orderedFather(int index) const { return m_orderedFather[index]; }

private:
    int addAnimal(int id);
    void orderByDescent();

    QHash<int, int> m_index;
    std::vector<int> m_ids;
    std::vector<int> m_mother;
    std::vector<int> m_father;
    std::vector<int> m_order;
    std::vector<int> m_rank;
    std::vector<int> m_orderedMother;
    std::vector<int> m_orderedFather;
};

/**
 * The kinship test of one doe: the generation at which a buck is related
 * to her, looking `level` + 1 generations back on either side.
 *
 * The generation is the smallest of: the nearest generation at which the
 * buck is one of her ancestors; the nearest generation, counted on her
 * side, of an ancestor the two share; the generation at which she is one of
 * his ancestors (son 1, grandson 2, ...).  0 means no relationship was found
 * within the reach.
 */
class KinshipTest
{
public:
    KinshipTest(const Pedigree &pedigree, int doeId, int level);

    int generation(int buckId);
    /** How far back the ancestors are followed: level + 1 generations. */
    int reach() const { return m_reach; }

private:
    const Pedigree &m_pedigree;
    int m_doe = -1;
    int m_reach = 0;
    /** Nearest generation of each of the doe's ancestors; 0 for animals that are none. */
    std::vector<int> m_doeGeneration;
    // Scratch of the buck's walk, kept between calls so that each costs only what it visits.
    std::vector<int> m_seen;
    std::vector<int> m_queue;
    int m_walk = 0;
};

/**
 * Wright's coefficients around one doe, over the whole recorded pedigree
 * with every ancestor's own inbreeding counted: her coefficient of
 * inbreeding, and her coefficient of kinship with any animal, which is the
 * inbreeding a litter of the two would have.
 *
 * The inbreeding of her ancestors is computed by the method of Meuwissen
 * and Luo; her row of the relationship matrix then follows from two sweeps
 * over the pedigree (Colleau's indirect method), so that the coefficient of
 * every buck costs nothing more.
 */
class DoeKinship
{
public:
    DoeKinship(const Pedigree &pedigree, int doeId);

    /** As a fraction: 0.25 for the offspring of full siblings. */
    double doeInbreeding() const { return m_doeInbreeding; }
    /** As a fraction; 0 for an id the pedigree does not know. */
    double kinship(int animalId) const;

private:
    const Pedigree &m_pedigree;
    double m_doeInbreeding = 0;
    /** The doe's row of the relationship matrix, by index. */
    std::vector<double> m_relationship;
};

} // namespace hutch
