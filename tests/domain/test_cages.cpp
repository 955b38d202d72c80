// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_builder.h"
#include "test_farm.h"
#include "young/cages.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Ids of the five cages buildFarm creates.
struct Farm
{
    int shared = 0; // a doe and a group of 6
    int single = 0; // one doe with an ear code
    int writtenOff = 0;
    int emptied = 0; // a group distributed down to 0
    // No animal or group is ever placed in this cage.
    int free = 0;
    // Days since kindling. It dates the kindling and is also the age the register prints for the
    // group.
    int litterAge = 45;
};

/** Five cages covering every way a cage is or is not occupied. */
Farm buildFarm(TestFarm &farm)
{
    FarmBuilder b(farm);
    Farm f;
    const int type = b.cageType(u"Маточная"_s);
    f.shared = b.cage(u"01"_s, type);
    f.single = b.cage(u"02"_s);
    f.writtenOff = b.cage(u"03"_s);
    f.emptied = b.cage(u"04"_s);
    f.free = b.cage(u"05"_s);

    // Dates are relative to today, so the age the register prints equals litterAge on any run day.
    const QDate today = QDate::currentDate();
    const int doe = b.animal({.name = u"Белка"_s, .cageId = f.shared});
    b.animal({.name = u"Ночка"_s, .cageId = f.single, .code = u"К7"_s});
    b.animal({.name = u"Ушла"_s,
              .cageId = f.writtenOff,
              .writtenOff = today.addDays(-3),
              .writeOffReason = 1});
    // Mated 75 days ago and kindled litterAge (45) days ago, with 8 kits.
    const int litter = b.mating(doe, 0, today.addDays(-75), today.addDays(-f.litterAge), 8);
    // Six young share cage 01 with the doe, so the cage holds 7 rabbits.
    b.youngGroup(litter, doe, today, 6, f.shared);
    // A group of 2 goes to cage 04. The next row, with count -2 and OWN set to this group, brings
    // it to zero, so cage 04 must read as free.
    const int gone = b.youngGroup(litter, doe, today, 2, f.emptied);
    farm.exec(u"insert into MOLODYE (ID, DT, ID_OPER, KOL, OWN, ID_KLETKI, FLAG) "
              "values (gen_id(GEN_DICT_ID, 1), ?, ?, -2, ?, ?, 3)"_s,
              {today, litter, gone, f.emptied});
    return f;
}

// Scans from `from` and returns the first row whose ID matches, or -1. In the register an occupant
// row repeats its cage's ID, so the first match from 0 is the cage's head row.
int rowOf(const RowSet &rows, int cageId, int from = 0)
{
    for (int i = from; i < rows.size(); ++i) {
        if (rows.value(i, u"ID"_s).toInt() == cageId)
            return i;
    }
    return -1;
}

// Trims the value so padded text compares equal to the plain literals.
QString text(const RowSet &rows, int row, const QString &field)
{
    return rows.value(row, field).toString().trimmed();
}

} // namespace

class TestCages : public QObject
{
    Q_OBJECT

private slots:
    // The picker has one row per cage. Cage 01 shows the count "7" (the doe plus 6 young), and
    // cage 02 shows the name with its ear code. Written-off, emptied and free cages have NULL
    // IMYA. cageAddress appends the type in parentheses only for a typed cage.
    void pickerListHasOneRowPerCageWithItsOccupants()
    {
        TestFarm farm;
        const Farm f = buildFarm(farm);
        const Result<RowSet> rows = readCagePickerList(farm.dm());
        QVERIFY2(rows.ok(), qPrintable(rows.error()));
        QCOMPARE(rows->size(), 5);
        QCOMPARE(text(*rows, rowOf(*rows, f.shared), u"IMYA"_s), u"Кроликов в клетке - 7"_s);
        QCOMPARE(text(*rows, rowOf(*rows, f.single), u"IMYA"_s), u"Ночка (К7)"_s);
        for (const int cage : {f.writtenOff, f.emptied, f.free})
            QVERIFY(rows->value(rowOf(*rows, cage), u"IMYA"_s).isNull());
        QCOMPARE(cageAddress(*rows, rowOf(*rows, f.shared)), u"01 (Маточная)"_s);
        QCOMPARE(cageAddress(*rows, rowOf(*rows, f.single)), u"02"_s);
    }

    // The register adds one row per occupant below a shared cage: 5 cage rows plus 2 gives 7.
    // Occupant rows repeat the cage ID, are not cage rows, and carry the head's ID_UN in ID_EQ.
    // Their order is not fixed, so they are sorted before comparing.
    void registerListsTheOccupantsOfASharedCage()
    {
        TestFarm farm;
        const Farm f = buildFarm(farm);
        const Result<RowSet> rows = readCageRegister(farm.dm());
        QVERIFY2(rows.ok(), qPrintable(rows.error()));
        QCOMPARE(rows->size(), 7); // five cages and two occupant rows

        const int head = rowOf(*rows, f.shared);
        QCOMPARE(text(*rows, head, u"IMYA"_s), u"Кроликов в клетке - 7"_s);
        QVERIFY(isCageRow(*rows, head));
        QStringList occupants;
        for (int i = head + 1; i <= head + 2; ++i) {
            QCOMPARE(rows->value(i, u"ID"_s).toInt(), f.shared);
            QVERIFY(!isCageRow(*rows, i));
            QCOMPARE(rows->value(i, u"ID_EQ"_s), rows->value(head, u"ID_UN"_s));
            occupants << text(*rows, i, u"IMYA"_s);
        }
        occupants.sort();
        QCOMPARE(occupants,
                 (QStringList{u"Белка"_s, u"Молодняк (6), возр. - %1"_s.arg(f.litterAge)}));

        QCOMPARE(text(*rows, rowOf(*rows, f.single), u"IMYA"_s), u"Ночка (К7)"_s);
        for (const int cage : {f.writtenOff, f.emptied, f.free})
            QVERIFY(rows->value(rowOf(*rows, cage), u"IMYA"_s).isNull());

        // The written-off occupant and the zeroed group do not make a cage busy, so only 01 and 02
        // count: 5 total, 2 busy, 3 free.
        const Result<CageCounts> counts = cageCounts(farm.dm());
        QVERIFY2(counts.ok(), qPrintable(counts.error()));
        QCOMPARE(counts->total, 5);
        QCOMPARE(counts->busy, 2);
        QCOMPARE(counts->free, 3);
        QCOMPARE(cageTotal(farm.dm()).valueOr(-1), 5);
    }

    // Occupant rows have an empty NOMER and always follow their cage. By number the order is 1,
    // its two occupants, 2, 3. By type the untyped cage 3 comes first, then "М-средний" before
    // "Я-последний".
    void occupantRowsFollowTheirCageInBothOrders_data()
    {
        QTest::addColumn<bool>("byType");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("by number") << false << QStringList{u"1"_s, u""_s, u""_s, u"2"_s, u"3"_s};
        QTest::newRow("by type") << true << QStringList{u"3"_s, u"2"_s, u"1"_s, u""_s, u""_s};
    }

    // head + 2 is the second occupant row, which must still carry the shared cage's id.
    void occupantRowsFollowTheirCageInBothOrders()
    {
        QFETCH(bool, byType);
        QFETCH(QStringList, order);
        TestFarm farm;
        FarmBuilder b(farm);
        const int shared = b.cage(u"1"_s, b.cageType(u"Я-последний"_s));
        b.cage(u"2"_s, b.cageType(u"М-средний"_s));
        b.cage(u"3"_s); // untyped cages come first
        b.animal({.name = u"Белка"_s, .cageId = shared});
        b.animal({.name = u"Стрелка"_s, .cageId = shared});
        const Result<RowSet> rows = readCageRegister(farm.dm(), byType);
        QVERIFY2(rows.ok(), qPrintable(rows.error()));
        QStringList got;
        for (int i = 0; i < rows->size(); ++i)
            got << text(*rows, i, u"NOMER"_s);
        QCOMPARE(got, order);
        const int head = order.indexOf(u"1"_s);
        QCOMPARE(text(*rows, head, u"IMYA"_s), u"Кроликов в клетке - 2"_s);
        QCOMPARE(rows->value(head + 2, u"ID"_s).toInt(), shared);
    }

    // Both NULL and empty IMYA count as free. The search starts at `from` inclusive. From 4, past
    // the last row, the result is 0.
    void freeCageSearch_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("found");
        // Rows: busy, free, busy, free
        QTest::newRow("from a free row stays") << 1 << 1;
        QTest::newRow("from the top") << 0 << 1;
        QTest::newRow("from the row after") << 2 << 3;
        QTest::newRow("past the last free goes to the top") << 4 << 0;
    }

    void freeCageSearch()
    {
        QFETCH(int, from);
        QFETCH(int, found);
        RowSet rows;
        rows.setFields({u"ID"_s, u"NOMER"_s, u"IMYA"_s});
        rows.appendRow({1, u"1"_s, u"Белка"_s});
        rows.appendRow({2, u"2"_s, QVariant()});
        rows.appendRow({3, u"3"_s, u"Кроликов в клетке - 2"_s});
        rows.appendRow({4, u"4"_s, u""_s});
        QCOMPARE(findFreeCageRow(rows, from), found);
        // An empty RowSet gives -1.
        QCOMPARE(findFreeCageRow(RowSet(), 0), -1);
    }

    // The duplicate check trims blanks and ignores the cage type. A number is limited to 10
    // characters. Messages are matched by prefix, so the rest of a refusal text can vary.
    void addRefusesBadNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("same number, other type")
            << u"01"_s << u"Клетка с таким номером в базе есть!"_s;
        QTest::newRow("same number with blanks")
            << u" 01 "_s << u"Клетка с таким номером в базе есть!"_s;
        QTest::newRow("empty") << QString() << u"Введите номер клетки."_s;
        QTest::newRow("blank") << u"   "_s << u"Введите номер клетки."_s;
        QTest::newRow("eleven characters")
            << u"12345678901"_s << u"Номер клетки не может быть длиннее 10 символов."_s;
        QTest::newRow("outside WIN1251")
            << u"1\U0001F430"_s << u"Текст содержит символы, которые нельзя сохранить"_s;
    }

    // A refused add must leave only the pre-existing cage in KLETKI.
    void addRefusesBadNumbers()
    {
        QFETCH(QString, number);
        QFETCH(QString, message);
        TestFarm farm;
        FarmBuilder b(farm);
        b.cage(u"01"_s, b.cageType(u"Ремонтная"_s));
        const Result<int> added = addCage(farm.dm(), number, b.cageType(u"Откормочная"_s));
        QVERIFY(!added.ok());
        QVERIFY2(added.error().startsWith(message), qPrintable(added.error()));
        QCOMPARE(farm.value(u"select count(*) from KLETKI"_s).toInt(), 1);
    }

    // Trimming happens before the length check: " 1234567890 " has 12 characters but is stored as
    // the 10-character number. A std::nullopt type stores NULL ID_VID. The two adds must get
    // distinct ids.
    void addStoresTheCage()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int type = b.cageType(u"Ремонтная"_s);
        const Result<int> typed = addCage(farm.dm(), u" 1234567890 "_s, type);
        QVERIFY2(typed.ok(), qPrintable(typed.error()));
        const Result<int> plain = addCage(farm.dm(), u"Б-2"_s, std::nullopt);
        QVERIFY2(plain.ok(), qPrintable(plain.error()));
        QVERIFY(*plain != *typed);
        QCOMPARE(farm.value(u"select NOMER from KLETKI where ID = ?"_s, {*typed}).toString(),
                 u"1234567890"_s);
        QCOMPARE(farm.value(u"select ID_VID from KLETKI where ID = ?"_s, {*typed}).toInt(), type);
        QVERIFY(farm.value(u"select ID_VID from KLETKI where ID = ?"_s, {*plain}).isNull());
    }

    // Keeping a cage's own number is allowed with or without a type change. Taking cage A2's
    // number is refused whatever the type, and a blank number is refused. A successful save
    // reports an empty error.
    void saveRules_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("retype");
        QTest::addColumn<QString>("message");
        QTest::newRow("unchanged") << u"A1"_s << false << QString();
        QTest::newRow("type only") << u"A1"_s << true << QString();
        QTest::newRow("new number") << u"A3"_s << false << QString();
        QTest::newRow("number of another cage")
            << u"A2"_s << false << u"Клетка с таким номером в базе есть!"_s;
        QTest::newRow("number of another cage, other type")
            << u"A2"_s << true << u"Клетка с таким номером в базе есть!"_s;
        QTest::newRow("blank") << u" "_s << false << u"Введите номер клетки."_s;
    }

    // After a refusal, both the number and the type must remain as they were.
    void saveRules()
    {
        QFETCH(QString, number);
        QFETCH(bool, retype);
        QFETCH(QString, message);
        TestFarm farm;
        FarmBuilder b(farm);
        const int oldType = b.cageType(u"Маточная"_s);
        const int newType = b.cageType(u"Откормочная"_s);
        const int cage = b.cage(u"A1"_s, oldType);
        b.cage(u"A2"_s, oldType);
        const int type = retype ? newType : oldType;

        const Status saved = saveCage(farm.dm(), cage, number, type);
        QCOMPARE(saved.error(), message);
        const QString storedNumber =
            farm.value(u"select NOMER from KLETKI where ID = ?"_s, {cage}).toString();
        const int storedType =
            farm.value(u"select ID_VID from KLETKI where ID = ?"_s, {cage}).toInt();
        QCOMPARE(storedNumber, saved.ok() ? number : u"A1"_s);
        QCOMPARE(storedType, saved.ok() ? type : oldType);
    }

    // Cages 01 and 02 have occupants and are refused. The written-off, emptied and free cages are
    // deleted, leaving 2 rows in KLETKI.
    void deleteOnlyFreeCages()
    {
        TestFarm farm;
        const Farm f = buildFarm(farm);
        for (const int busy : {f.shared, f.single}) {
            QCOMPARE(deleteCage(farm.dm(), busy).error(),
                     u"Клетка задействована. Удалять нельзя!"_s);
        }
        for (const int free : {f.free, f.writtenOff, f.emptied})
            QVERIFY(deleteCage(farm.dm(), free).ok());
        QCOMPARE(farm.value(u"select count(*) from KLETKI"_s).toInt(), 2);
    }

    // Rows cover several group sizes, with and without a target cage.
    void moveWritesCageAndHistory_data()
    {
        QTest::addColumn<int>("animals");
        QTest::addColumn<bool>("toCage");
        QTest::newRow("one") << 1 << true;
        QTest::newRow("three") << 3 << true;
        QTest::newRow("five") << 5 << true;
        QTest::newRow("one to no cage") << 1 << false;
        QTest::newRow("three to no cage") << 3 << false;
    }

    // Each moved animal gets the target cage, or NULL for no cage, and exactly one TRANS_HISTORY
    // row with the move date and the same cage. The total history count equals the number of
    // animals.
    void moveWritesCageAndHistory()
    {
        QFETCH(int, animals);
        QFETCH(bool, toCage);
        TestFarm farm;
        FarmBuilder b(farm);
        const int from = b.cage(u"1"_s);
        const int to = b.cage(u"2"_s);
        QList<int> ids;
        for (int i = 0; i < animals; ++i)
            ids << b.animal({.name = u"Кр%1"_s.arg(i), .cageId = from});
        const QDate date(2026, 3, 14);

        const std::optional<int> target = toCage ? std::optional<int>(to) : std::nullopt;
        const Status moved = moveAnimalsToCage(farm.dm(), ids, target, date);
        QVERIFY2(moved.ok(), qPrintable(moved.error()));

        for (const int id : ids) {
            const QVariant cage =
                farm.value(u"select ID_KLETKI from PASPORTA where ID = ?"_s, {id});
            QCOMPARE(cage.isNull(), !toCage);
            if (toCage)
                QCOMPARE(cage.toInt(), to);
            // "is not distinct from" matches NULL against NULL. The QMetaType(Int) QVariant passes
            // a typed NULL when there is no target cage.
            QCOMPARE(
                farm.value(u"select count(*) from TRANS_HISTORY where ID_PASP = ? and DT = ? and "
                           "ID_KLETKA is not distinct from ?"_s,
                           {id, date, toCage ? QVariant(to) : QVariant(QMetaType(QMetaType::Int))})
                    .toInt(),
                1);
        }
        QCOMPARE(farm.value(u"select count(*) from TRANS_HISTORY"_s).toInt(), animals);
    }

    void failedMoveChangesNothing()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int from = b.cage(u"1"_s);
        const int to = b.cage(u"2"_s);
        const int first = b.animal({.name = u"Первая"_s, .cageId = from});
        const int second = b.animal({.name = u"Вторая"_s, .cageId = from});
        // No passport has this id: its history row breaks the foreign key after
        // the first two animals were already moved within the transaction.
        const Status moved =
            moveAnimalsToCage(farm.dm(), {first, second, 999999}, to, QDate::currentDate());
        // Both real animals are still in the old cage and no history row exists, so the whole move
        // was undone, not just the failing row.
        QVERIFY(!moved.ok());
        QVERIFY(!moved.error().isEmpty());
        QCOMPARE(farm.value(u"select count(*) from PASPORTA where ID_KLETKI = ?"_s, {from}).toInt(),
                 2);
        QCOMPARE(farm.value(u"select count(*) from TRANS_HISTORY"_s).toInt(), 0);
    }
};

// Runs the cage slots without a GUI application; each slot builds its own farm.
QTEST_GUILESS_MAIN(TestCages)
#include "test_cages.moc"
