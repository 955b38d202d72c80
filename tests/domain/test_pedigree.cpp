// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The kinship test and the coefficients over small pedigrees in memory.
#include "herd/pedigree.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace hutch;

namespace {

/** A pedigree written by names: each animal after its parents (unless told otherwise). */
class Family
{
public:
    int add(const QString &name, const QString &mother = {}, const QString &father = {})
    {
        const int id = int(m_entries.size()) + 1;
        m_ids.insert(name, id);
        m_entries.push_back({id, m_ids.value(mother), m_ids.value(father)});
        return id;
    }
    int id(const QString &name) const { return m_ids.value(name); }
    Pedigree pedigree() const { return Pedigree(m_entries); }

private:
    QHash<QString, int> m_ids;
    std::vector<PedigreeEntry> m_entries;
};

/**
 * Every relationship the table below names, around the doe "Дочь":
 * her parents "Мать" and "Отец", their parents, her siblings, an aunt's son,
 * her own daughter and sons (she is one of the does without recorded parents
 * through "Покупная").
 */
Family relatives()
{
    Family f;
    for (const QString &n : {u"БабкаМ"_s, u"ДедМ"_s, u"БабкаО"_s, u"ДедО"_s, u"Чужой"_s, u"Чужая"_s,
                             u"Покупная"_s, u"Производитель"_s})
        f.add(n);
    f.add(u"Мать"_s, u"БабкаМ"_s, u"ДедМ"_s);
    f.add(u"Тётя"_s, u"БабкаМ"_s, u"ДедМ"_s);
    f.add(u"Отец"_s, u"БабкаО"_s, u"ДедО"_s);
    f.add(u"Дочь"_s, u"Мать"_s, u"Отец"_s);
    f.add(u"Брат"_s, u"Мать"_s, u"Отец"_s);
    f.add(u"БратПоМатери"_s, u"Мать"_s, u"Чужой"_s);
    f.add(u"БратПоОтцу"_s, u"Чужая"_s, u"Отец"_s);
    f.add(u"Кузен"_s, u"Тётя"_s, u"Чужой"_s);
    f.add(u"Сестра"_s, u"Мать"_s, u"Отец"_s);
    f.add(u"Племянник"_s, u"Сестра"_s, u"Чужой"_s);
    // A bought-in doe: no parents recorded, her descendants are her only relatives.
    f.add(u"Сын1"_s, u"Покупная"_s, u"Производитель"_s);
    f.add(u"Сын2"_s, u"Покупная"_s, u"Производитель"_s);
    f.add(u"Дочь1"_s, u"Покупная"_s, u"Производитель"_s);
    f.add(u"ВнукОтСына"_s, u"Чужая"_s, u"Сын2"_s);
    f.add(u"ВнукОтДочери"_s, u"Дочь1"_s, u"Чужой"_s);
    f.add(u"Правнук"_s, u"Чужая"_s, u"ВнукОтСына"_s);
    return f;
}

/**
 * The rule word for word over the depth-first ancestor lists, one entry per
 * path: the reference the breadth-first walk must agree with.
 */
struct ListRule
{
    const std::vector<PedigreeEntry> &entries;
    int level;

    const PedigreeEntry *find(int id) const
    {
        for (const PedigreeEntry &e : entries)
            if (e.id == id)
                return &e;
        return nullptr;
    }
    void visit(int id, int depth, std::vector<std::pair<int, int>> &list) const
    {
        if (depth > level)
            return;
        const PedigreeEntry *e = find(id);
        if (!e)
            return;
        for (const int parent : {e->mother, e->father}) {
            if (parent > 0) {
                list.push_back({depth + 1, parent});
                visit(parent, depth + 1, list);
            }
        }
    }
    int generation(int doe, int buck) const
    {
        std::vector<std::pair<int, int>> doeList;
        std::vector<std::pair<int, int>> buckList;
        visit(doe, 0, doeList);
        visit(buck, 0, buckList);
        int k = INT_MAX;
        for (const auto &[g, id] : doeList) {
            if (id == buck)
                k = std::min(k, g);
            for (const auto &[h, other] : buckList)
                if (other == id)
                    k = std::min(k, g);
        }
        for (const auto &[h, id] : buckList)
            if (id == doe)
                k = std::min(k, h);
        return k == INT_MAX ? 0 : k;
    }
};

/** A random pedigree of several overlapping generations, with some parents unknown. */
std::vector<PedigreeEntry> randomPedigree(quint32 seed, int size)
{
    QRandomGenerator random(seed);
    std::vector<PedigreeEntry> entries;
    for (int id = 1; id <= size; ++id) {
        PedigreeEntry e{id, 0, 0};
        if (id > 12) {
            // Parents from the last forty animals: close enough to be often related.
            const int low = std::max(1, id - 40);
            if (random.bounded(10) > 0)
                e.mother = low + int(random.bounded(id - low));
            if (random.bounded(10) > 0)
                e.father = low + int(random.bounded(id - low));
        }
        entries.push_back(e);
    }
    return entries;
}

/** The relationship matrix by the tabular method, animals in id order (parents first). */
std::vector<std::vector<double>> tabular(const std::vector<PedigreeEntry> &entries)
{
    const size_t n = entries.size();
    std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
    for (size_t i = 0; i < n; ++i) {
        const int m = entries[i].mother - 1;
        const int f = entries[i].father - 1;
        for (size_t j = 0; j < i; ++j) {
            const double v = 0.5 * ((m >= 0 ? a[m][j] : 0.0) + (f >= 0 ? a[f][j] : 0.0));
            a[i][j] = a[j][i] = v;
        }
        a[i][i] = 1.0 + (m >= 0 && f >= 0 ? 0.5 * a[m][f] : 0.0);
    }
    return a;
}

} // namespace

class TestPedigree : public QObject
{
    Q_OBJECT

private slots:
    void generations_data()
    {
        QTest::addColumn<QString>("doe");
        QTest::addColumn<QString>("buck");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("generation");
        const QString d = u"Дочь"_s;
        QTest::newRow("father") << d << u"Отец"_s << 4 << 1;
        QTest::newRow("grandfather, mother's side") << d << u"ДедМ"_s << 4 << 2;
        QTest::newRow("full brother") << d << u"Брат"_s << 4 << 1;
        QTest::newRow("half brother, mother's side") << d << u"БратПоМатери"_s << 4 << 1;
        QTest::newRow("half brother, father's side") << d << u"БратПоОтцу"_s << 4 << 1;
        QTest::newRow("first cousin") << d << u"Кузен"_s << 4 << 2;
        QTest::newRow("nephew") << d << u"Племянник"_s << 4 << 1;
        QTest::newRow("unrelated") << d << u"Чужой"_s << 4 << 0;
        const QString p = u"Покупная"_s;
        QTest::newRow("son of a doe without parents") << p << u"Сын1"_s << 4 << 1;
        QTest::newRow("her second son") << p << u"Сын2"_s << 4 << 1;
        QTest::newRow("son's son") << p << u"ВнукОтСына"_s << 4 << 2;
        QTest::newRow("daughter's son") << p << u"ВнукОтДочери"_s << 4 << 2;
        QTest::newRow("great-grandson") << p << u"Правнук"_s << 4 << 3;
        QTest::newRow("great-grandson beyond a reach of 2") << p << u"Правнук"_s << 1 << 0;
        QTest::newRow("her sons' sire") << p << u"Производитель"_s << 4 << 0;
    }

    void generations()
    {
        QFETCH(QString, doe);
        QFETCH(QString, buck);
        QFETCH(int, level);
        QFETCH(int, generation);
        const Family f = relatives();
        const Pedigree pedigree = f.pedigree();
        KinshipTest test(pedigree, f.id(doe), level);
        QCOMPARE(test.generation(f.id(buck)), generation);
    }

    /**
     * A half-brother through her father who also shares a
     * great-great-great-grandmother on her mother's side is a half-brother
     * (1), not a relative of the fifth generation.
     */
    void nearerSharedAncestorWins()
    {
        Family f;
        f.add(u"Прапрапрабабка"_s);
        QString line = u"Прапрапрабабка"_s;
        for (const QString &n : {u"Прапрабабка"_s, u"Прабабка"_s, u"Бабка"_s, u"Мать"_s}) {
            f.add(n, line, {});
            line = n;
        }
        f.add(u"Отец"_s);
        f.add(u"Другая"_s, u"Прапрапрабабка"_s, {});
        f.add(u"Дочь"_s, u"Мать"_s, u"Отец"_s);
        f.add(u"Сводный"_s, u"Другая"_s, u"Отец"_s);
        f.add(u"Дальний"_s, u"Другая"_s, {});
        const Pedigree pedigree = f.pedigree();
        KinshipTest test(pedigree, f.id(u"Дочь"_s), 4);
        QCOMPARE(test.generation(f.id(u"Сводный"_s)), 1);
        // Sharing only that ancestress: the fifth generation, beyond L = 4.
        QCOMPARE(test.generation(f.id(u"Дальний"_s)), 5);
        KinshipTest shorter(pedigree, f.id(u"Дочь"_s), 3);
        QCOMPARE(shorter.generation(f.id(u"Дальний"_s)), 0);
    }

    /** Her side reaches L + 1 generations, and so does his. */
    void bothSidesReachLevelPlusOne()
    {
        Family f;
        f.add(u"Предок"_s);
        QString herLine = u"Предок"_s;
        QString hisLine = u"Предок"_s;
        for (int g = 1; g <= 5; ++g) {
            herLine = u"Она%1"_s.arg(g);
            f.add(herLine, g == 1 ? u"Предок"_s : u"Она%1"_s.arg(g - 1), {});
        }
        for (int g = 1; g <= 5; ++g) {
            hisLine = u"Он%1"_s.arg(g);
            f.add(hisLine, {}, g == 1 ? u"Предок"_s : u"Он%1"_s.arg(g - 1));
        }
        const Pedigree pedigree = f.pedigree();
        // "Она5" has the ancestor in generation 5; "Он5" in generation 5, "Он4" in 4.
        QCOMPARE(KinshipTest(pedigree, f.id(u"Она5"_s), 4).generation(f.id(u"Он5"_s)), 5);
        QCOMPARE(KinshipTest(pedigree, f.id(u"Она5"_s), 3).generation(f.id(u"Он4"_s)), 0);
        QCOMPARE(KinshipTest(pedigree, f.id(u"Она4"_s), 3).generation(f.id(u"Он4"_s)), 4);
    }

    /** The breadth-first walk gives what the rule over the path lists gives, on any pedigree. */
    void walkAgreesWithTheListRule()
    {
        for (const quint32 seed : {1u, 2u, 3u}) {
            const std::vector<PedigreeEntry> entries = randomPedigree(seed, 160);
            const Pedigree pedigree(entries);
            for (const int level : {2, 4}) {
                const ListRule rule{entries, level};
                for (const int doe : {150, 120, 90}) {
                    KinshipTest test(pedigree, doe, level);
                    for (int buck = 1; buck <= 160; ++buck) {
                        if (buck == doe)
                            continue;
                        QCOMPARE(test.generation(buck), rule.generation(doe, buck));
                    }
                }
            }
        }
    }

    /** A loop of descent (a recording error) neither hangs the walk nor the coefficients. */
    void loopOfDescent()
    {
        const std::vector<PedigreeEntry> entries{{1, 3, 0}, {2, 1, 0}, {3, 2, 0}, {4, 3, 0}};
        const Pedigree pedigree(entries);
        // 2 is her grandmother, and his own mother's mother is her mother.
        QCOMPARE(KinshipTest(pedigree, 4, 4).generation(2), 1);
        const DoeKinship k(pedigree, 4);
        QVERIFY(std::isfinite(k.kinship(2)));
        QVERIFY(std::isfinite(k.doeInbreeding()));
    }

    void coefficients_data()
    {
        QTest::addColumn<QString>("doe");
        QTest::addColumn<QString>("buck");
        QTest::addColumn<double>("kinship");
        QTest::addColumn<double>("doeInbreeding");
        QTest::newRow("full siblings") << u"Дочь"_s << u"Брат"_s << 0.25 << 0.0;
        QTest::newRow("half siblings") << u"Дочь"_s << u"БратПоОтцу"_s << 0.125 << 0.0;
        QTest::newRow("parent and offspring") << u"Дочь"_s << u"Отец"_s << 0.25 << 0.0;
        QTest::newRow("first cousins") << u"Дочь"_s << u"Кузен"_s << 0.0625 << 0.0;
        QTest::newRow("unrelated") << u"Дочь"_s << u"Чужой"_s << 0.0 << 0.0;
        QTest::newRow("aunt's line: nephew") << u"Дочь"_s << u"Племянник"_s << 0.125 << 0.0;
        // Her sire is also her dam's sire.
        QTest::newRow("parent related through another line")
            << u"Внучка"_s << u"Дед"_s << 0.375 << 0.25;
        // The offspring of full siblings, mated back to her sire.
        QTest::newRow("full-sibling offspring to a parent")
            << u"ОтСиблингов"_s << u"Брат"_s << 0.375 << 0.25;
        QTest::newRow("full-sibling offspring to a grandparent")
            << u"ОтСиблингов"_s << u"Отец"_s << 0.25 << 0.25;
    }

    void coefficients()
    {
        QFETCH(QString, doe);
        QFETCH(QString, buck);
        QFETCH(double, kinship);
        QFETCH(double, doeInbreeding);
        Family f = relatives();
        f.add(u"Дед"_s);
        f.add(u"ЕгоДочь"_s, u"Чужая"_s, u"Дед"_s);
        f.add(u"Внучка"_s, u"ЕгоДочь"_s, u"Дед"_s);
        f.add(u"ОтСиблингов"_s, u"Сестра"_s, u"Брат"_s);
        const Pedigree pedigree = f.pedigree();
        const DoeKinship k(pedigree, f.id(doe));
        QCOMPARE(k.kinship(f.id(buck)), kinship);
        QCOMPARE(k.doeInbreeding(), doeInbreeding);
    }

    /** On a deep, inbred pedigree the coefficients are those of the tabular method. */
    void coefficientsAgreeWithTheTabularMethod()
    {
        const std::vector<PedigreeEntry> entries = randomPedigree(7, 220);
        const std::vector<std::vector<double>> a = tabular(entries);
        // Out of order on purpose: the pedigree finds the order of descent itself.
        std::vector<PedigreeEntry> shuffled = entries;
        std::reverse(shuffled.begin(), shuffled.end());
        const Pedigree pedigree(shuffled);
        for (const int doe : {220, 200, 150, 60}) {
            const DoeKinship k(pedigree, doe);
            QVERIFY(qAbs(k.doeInbreeding() - (a[doe - 1][doe - 1] - 1.0)) < 1e-12);
            for (int other = 1; other <= 220; ++other) {
                if (other != doe)
                    QVERIFY2(qAbs(k.kinship(other) - 0.5 * a[doe - 1][other - 1]) < 1e-12,
                             qPrintable(u"%1 %2"_s.arg(doe).arg(other)));
            }
        }
    }

    void unknownAnimals()
    {
        const Pedigree pedigree(std::vector<PedigreeEntry>{{1, 0, 0}});
        QCOMPARE(KinshipTest(pedigree, 99, 4).generation(1), 0);
        QCOMPARE(KinshipTest(pedigree, 1, 4).generation(99), 0);
        QCOMPARE(DoeKinship(pedigree, 99).kinship(1), 0.0);
        QCOMPARE(DoeKinship(pedigree, 1).kinship(99), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestPedigree)
#include "test_pedigree.moc"
