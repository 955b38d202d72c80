// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// The lists that show an animal's name with its ear code, and its parents,
// must hold the longest texts the tables allow, in new and in old files.
#include "core/herd_list.h"
#include "database/derived_objects.h"
#include "farm_builder.h"
#include "herd/animal_picker.h"
#include "herd/passport.h"
#include "young/cages.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

// Thirty characters each for name and code make kNameWithCode 30 + 2 + 30 + 1 = 63 characters, the
// text the lists must show whole.
const QString kName = QString(30, u'Щ');
const QString kCode = QString(30, u'7');
const QString kNameWithCode = kName + u" ("_s + kCode + u")"_s;

// Reads a view column's declared character length from rdb$relation_fields, joined to rdb$fields
// on its field source. View and column names are passed in capitals, as the catalog holds unquoted
// names.
int widthOf(TestFarm &farm, const QString &view, const QString &column)
{
    return farm
        .value(u"select f.rdb$character_length from rdb$relation_fields rf join rdb$fields f "
               "on f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = ? "
               "and rf.rdb$field_name = ?"_s,
               {view, column})
        .toInt();
}

// A failed read is logged and returns false, so the check fails with its reason in the output.
// Otherwise it is true when any row's field equals text exactly.
bool listHas(const Result<RowSet> &rows, const QString &field, const QString &text)
{
    if (!rows) {
        qWarning("%s", qPrintable(rows.error()));
        return false;
    }
    for (int r = 0; r < rows->size(); ++r) {
        if (rows->value(r, field).toString() == text)
            return true;
    }
    return false;
}

} // namespace

class TestDisplayWidths : public QObject
{
    Q_OBJECT

private slots:
    void longestTextsShowInEveryList_data()
    {
        QTest::addColumn<bool>("oldFile");
        QTest::newRow("new farm") << false;
        QTest::newRow("file upgraded from the oldest schema") << true;
    }

    // Runs once on a new file and once on a file built from the base schema and then upgraded, so
    // the widths are checked in both.
    void longestTextsShowInEveryList()
    {
        QFETCH(bool, oldFile);
        TestFarm farm(oldFile ? Schema::Base : Schema::Current);
        if (oldFile) {
            // After the upgrade alone, IMYACODE still has the old width of 53.
            QVERIFY(farm.dm().upgradeDatabase().status.ok());
            // The herd view was made before the ear code was widened.
            QCOMPARE(widthOf(farm, u"V_GLAVNY"_s, u"IMYACODE"_s), 53);
            // ensureDerivedObjects must then widen the view to the full length checked below.
            QVERIFY(ensureDerivedObjects(farm.dm().writeConnection()).ok());
        }
        // Both kinds of file must end with the same IMYACODE width.
        QCOMPARE(widthOf(farm, u"V_GLAVNY"_s, u"IMYACODE"_s), kNameWithCodeLength);

        FarmBuilder b(farm);
        const int cage = b.cage(u"1"_s);
        const int breed = b.breed(u"Порода"_s);
        // The breed abbreviation is set to 10 characters, and the father gets a 30-character name.
        farm.exec(u"update porody set socr = ? where id = ?"_s, {QString(10, u'С'), breed});
        const int father = b.animal({.name = QString(30, u'Ф'), .sex = 0, .breedId = breed});
        const int animal = b.animal({.name = kName, .breedId = breed, .cageId = cage,
                                     .fatherId = father, .code = kCode});
        // A 40-character origin zone is linked to the animal through a privoz row.
        const QString origin(40, u'О');
        farm.exec(u"insert into zony (id, zona) values (9001, ?)"_s, {origin});
        farm.exec(u"insert into privoz (id, dt, id_zona) values (9002, current_date, 9001)"_s);
        farm.exec(u"update pasporta set id_privoz = 9002 where id = ?"_s, {animal});
        // The O column must hold the father's name, the breed abbreviation in parentheses and,
        // after a slash, the origin zone.
        const QString fatherText = QString(30, u'Ф') + u" ("_s + QString(10, u'С') + u")/"_s + origin;

        // Every list is read through its own function, and each must hold the full text with
        // nothing cut off.
        HerdQuery herd;
        const Result<RowSet> herdRows = readHerd(farm.dm(), herd);
        QVERIFY(listHas(herdRows, u"IMYACODE"_s, kNameWithCode));
        QVERIFY(listHas(herdRows, u"O"_s, fatherText));
        QVERIFY(listHas(readPickerAnimals(farm.dm(), AnimalShow::All), u"IMYACODE"_s, kNameWithCode));
        QVERIFY(listHas(readCageRegister(farm.dm()), u"IMYA"_s, kNameWithCode));
        QVERIFY(listHas(readCagePickerList(farm.dm()), u"IMYA"_s, kNameWithCode));
        const Result<ParentChoices> parents = readParentChoices(farm.dm(), 0, false);
        QVERIFY2(parents, qPrintable(parents.error()));
        QVERIFY(listHas(parents->mothers, u"IMYACODE"_s, kNameWithCode));

        // A second animal in the cage makes the register list each occupant under a head row.
        b.animal({.name = u"Сосед"_s, .cageId = cage});
        // In the register, the occupant keeps its full name with code under the head row that
        // counts the cage.
        QVERIFY(listHas(readCageRegister(farm.dm()), u"IMYA"_s, kNameWithCode));
        QVERIFY(listHas(readCageRegister(farm.dm()), u"IMYA"_s, u"Кроликов в клетке - 2"_s));
    }

    // An old file is upgraded and mended once. Then a trigger raises an exception on any DDL
    // statement.
    void mendingAnOldFileIsDoneOnce()
    {
        TestFarm farm(Schema::Base);
        QVERIFY(farm.dm().upgradeDatabase().status.ok());
        QVERIFY(ensureDerivedObjects(farm.dm().writeConnection()).ok());
        // From now on any change to the schema fails.
        farm.exec(u"create exception HB_NO_DDL 'schema is read-only'"_s);
        farm.exec(u"create trigger HB_NO_DDL before any ddl statement as begin exception HB_NO_DDL; end"_s);
        // The second call passes only if it finds the derived objects already right and changes
        // nothing in the schema.
        const Status again = ensureDerivedObjects(farm.dm().writeConnection());
        QVERIFY2(again.ok(), qPrintable(again.error()));
    }

    void everyOccupantOfACageCounts_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::newRow("two animals of one name without codes") << false;
        QTest::newRow("two equal groups of one litter") << true;
    }

    // Two occupants that would give the same row, either two same-name animals without codes or
    // two groups of 3 from one litter, must both count.
    void everyOccupantOfACageCounts()
    {
        QFETCH(bool, groups);
        TestFarm farm;
        FarmBuilder b(farm);
        const QDate today = QDate::currentDate();
        const int cage = b.cage(u"7"_s);
        const int other = b.cage(u"8"_s);
        if (groups) {
            const int doe = b.animal({.name = u"Мать"_s, .cageId = other});
            const int litter = b.mating(doe, 0, today.addDays(-80), today.addDays(-50), 8);
            b.youngGroup(litter, doe, today.addDays(-5), 3, cage);
            b.youngGroup(litter, doe, today.addDays(-5), 3, cage);
        } else {
            b.animal({.name = u"Пушок"_s, .cageId = cage});
            b.animal({.name = u"Пушок"_s, .cageId = cage});
        }
        const QString head = groups ? u"Кроликов в клетке - 6"_s : u"Кроликов в клетке - 2"_s;
        // sp_kletka_buzy gives both occupants as two rows, not one.
        QCOMPARE(farm.value(u"select count(*) from sp_kletka_buzy(?)"_s, {cage}).toInt(), 2);
        // The head row then counts 2 animals, or 3 + 3 = 6 kits for the groups.
        QVERIFY(listHas(readCageRegister(farm.dm()), u"IMYA"_s, head));
        QVERIFY(listHas(readCagePickerList(farm.dm()), u"IMYA"_s, head));
    }
};

} // namespace hutch::test

QTEST_GUILESS_MAIN(hutch::test::TestDisplayWidths)
#include "test_display_widths.moc"
