// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/herd_list.h"
#include "core/herd_store.h"
#include "core/natural_order.h"
#include "farm_builder.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Reduces a comparison to -1, 0 or 1 so the tests check only the order, whatever size of result
// the comparers return; for example 7 gives 1 and -3 gives -1.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

class TestNaturalOrder : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives two texts and the expected sign of comparing a with b. Runs of digits compare
    // by value and the text around them compares as text. "2б" before "10а" shows that the number
    // is weighed before the suffix.
    void compares_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("running number") << u"Бакс-2"_s << u"Бакс-10"_s << -1;
        QTest::newRow("longer number later") << u"Бакс-99"_s << u"Бакс-100"_s << -1;
        QTest::newRow("same number") << u"Бакс-7"_s << u"Бакс-7"_s << 0;
        QTest::newRow("name decides first") << u"Аза-10"_s << u"Бакс-2"_s << -1;
        QTest::newRow("number then text") << u"12а"_s << u"12б"_s << -1;
        QTest::newRow("number beats suffix") << u"2б"_s << u"10а"_s << -1;
        // "007" counts as 7, so it comes before 10. When the values tie, as with 7 and 007 in the
        // next row, the run with fewer leading zeros comes first.
        QTest::newRow("leading zeros by value") << u"Бакс-007"_s << u"Бакс-10"_s << -1;
        QTest::newRow("fewer zeros first on a tie") << u"Бакс-7"_s << u"Бакс-007"_s << -1;
        QTest::newRow("digits before letters") << u"7"_s << u"А"_s << -1;
        QTest::newRow("name alone before numbered") << u"Бакс"_s << u"Бакс-1"_s << -1;
        QTest::newRow("several numbers") << u"к1-2"_s << u"к1-10"_s << -1;
        // Both numbers exceed the range of a 64-bit integer, yet the 20-digit one must still come
        // before the 21-digit one, so the order cannot depend on converting the digits to an
        // integer type.
        QTest::newRow("longer than an int") << u"99999999999999999999"_s << u"100000000000000000000"_s
                                            << -1;
    }

    // Swapping the arguments must flip the sign, and compareListValues must order every pair the
    // same way naturalCompare does.
    void compares()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(sign(naturalCompare(a, b)), order);
        QCOMPARE(sign(naturalCompare(b, a)), -order);
        // The herd list compares as the database does otherwise, and numbers the same way.
        QCOMPARE(sign(compareListValues(a, b)), order);
    }

    // naturalCompare ignores letter case, while compareListValues does not. compareListValues
    // still treats a trailing blank as nothing, so "Бакс " equals "Бакс".
    void caseAndDatabaseOrder()
    {
        QCOMPARE(naturalCompare(u"бакс-2"_s, u"Бакс-2"_s), 0);
        // The herd list keeps the database's byte order of the code page: capitals first.
        QVERIFY(compareListValues(u"Бакс"_s, u"бакс"_s) < 0);
        QVERIFY(compareListValues(u"Бакс "_s, u"Бакс"_s) == 0);
    }

    // IDs record the input position. After sorting, the order is Аза(2), Бакс-1(4), Бакс-2(1),
    // Бакс-2(3), Бакс-10(0). The two equal names keep their input order, 1 before 3, which is what
    // makes the sort stable.
    void sortsRowsStably()
    {
        RowSet rows;
        rows.setFields({u"ID"_s, u"IMYA"_s});
        const QStringList names{u"Бакс-10"_s, u"Бакс-2"_s, u"Аза"_s, u"Бакс-2"_s, u"Бакс-1"_s};
        for (int i = 0; i < names.size(); ++i)
            rows.appendRow({i, names.at(i)});
        const RowSet sorted = sortedNaturally(rows, u"IMYA"_s);
        QList<int> ids;
        for (int r = 0; r < sorted.size(); ++r)
            ids.append(sorted.value(r, u"ID"_s).toInt());
        QCOMPARE(ids, (QList<int>{2, 4, 1, 3, 0}));
    }

    // Animals are added out of order. A sort on IMYACODE with the flag false must show IMYA in
    // natural order, with Бакс-2 before Бакс-10 rather than after it as plain text order would put
    // it.
    void herdListSortsByName()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        for (const QString &name : {u"Бакс-10"_s, u"Бакс-2"_s, u"Бакс-1"_s, u"Аза-3"_s})
            b.animal({.name = name});
        HerdStore store;
        // The store must load successfully before select() and rows() have anything to work on.
        QVERIFY(store.load(farm.dm()).ok());
        HerdQuery query;
        query.setSort({{u"IMYACODE"_s, false}});
        const RowSet rows = store.rows().pick(store.select(query));
        QStringList shown;
        for (int r = 0; r < rows.size(); ++r)
            shown.append(rows.value(r, u"IMYA"_s).toString());
        QCOMPARE(shown, (QStringList{u"Аза-3"_s, u"Бакс-1"_s, u"Бакс-2"_s, u"Бакс-10"_s}));
    }
};

QTEST_GUILESS_MAIN(TestNaturalOrder)
#include "test_natural_order.moc"
