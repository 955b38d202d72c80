// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_builder.h"
#include "reference/reference_table.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Edits one cell through the model interface, as a view would. QVERIFY inside this helper only
// returns from the helper, so a rejected edit marks the slot failed while the caller goes on.
void setText(ReferenceTable &table, int row, int column, const QString &text)
{
    QVERIFY(table.setData(table.index(row, column), text));
}

// Appends a row at the end of the table. Callers read its id with idAt before any save, so the row
// already holds an id while it is unsaved.
int addRow(ReferenceTable &table)
{
    const Result<int> row = table.addRow(table.rowCount());
    if (!row)
        qFatal("%s", qPrintable(row.error()));
    return *row;
}

// Maps the book column of a data row to a book: the two named books, otherwise the text is read as
// a lookup number, so "0", "2", "3" and "4" select lookup books. Any other text becomes lookup 0
// through toInt.
ReferenceBook bookByName(const QString &name)
{
    if (name == u"breeds")
        return breedsBook();
    if (name == u"vaccines")
        return vaccinesBook();
    return lookupBook(name.toInt());
}

} // namespace

class TestReferenceTable : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a book and the kind of record that will refer to a freshly saved entry. An
    // empty reference leaves the entry unreferenced, so deleting it must be allowed.
    void deleteGuard_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("inUse");
        QTest::newRow("breed of a passport") << u"breeds"_s << u"passport breed"_s << true;
        QTest::newRow("breed of a young group") << u"breeds"_s << u"group breed"_s << true;
        QTest::newRow("breed unused") << u"breeds"_s << QString() << false;
        QTest::newRow("origin of an arrival") << u"0"_s << u"arrival"_s << true;
        QTest::newRow("cage type of a cage") << u"2"_s << u"cage"_s << true;
        QTest::newRow("reason of a passport") << u"3"_s << u"passport reason"_s << true;
        QTest::newRow("reason of young stock") << u"3"_s << u"group reason"_s << true;
        QTest::newRow("reason unused") << u"3"_s << QString() << false;
        QTest::newRow("work type of a work") << u"4"_s << u"work"_s << true;
        QTest::newRow("vaccine of a vaccination") << u"vaccines"_s << u"vaccination"_s << true;
        QTest::newRow("vaccine unused") << u"vaccines"_s << QString() << false;
    }

    void deleteGuard()
    {
        QFETCH(QString, book);
        QFETCH(QString, reference);
        QFETCH(bool, inUse);
        TestFarm farm;
        FarmBuilder b(farm);
        ReferenceTable table(farm.dm(), bookByName(book));
        // The new entry is saved first so it has a stored id that other records can point at.
        const int row = addRow(table);
        setText(table, row, 0, u"Запись"_s);
        QVERIFY(table.save());
        const int id = table.idAt(row);

        // A doe, a mating and a young group are built in every case, so the unused rows also show
        // that unrelated records do not block deletion.
        const int doe = b.animal({.name = u"Мать"_s});
        const int litter = b.mating(doe, 0, QDate(2026, 1, 1), QDate(2026, 2, 1), 6);
        const int group = b.youngGroup(litter, doe, QDate(2026, 3, 15), 6);
        if (reference == u"passport breed")
            b.animal({.name = u"Бурый"_s, .sex = 0, .breedId = id});
        else if (reference == u"group breed")
            farm.exec(u"update MOLODYE set ID_PORODA = ? where ID = ?"_s, {id, group});
        else if (reference == u"arrival")
            farm.exec(u"insert into PRIVOZ (ID, DT, ID_ZONA) values (1, current_date, ?)"_s, {id});
        else if (reference == u"cage")
            b.cage(u"7"_s, id);
        else if (reference == u"passport reason")
            b.animal(
                {.name = u"Проданный"_s, .writtenOff = QDate(2026, 4, 1), .writeOffReason = id});
        else if (reference == u"group reason")
            farm.exec(u"insert into MOLODYE (ID, DT, ID_OPER, KOL, OWN, FLAG, ID_PR_SPIS) "
                      "values (?, current_date, ?, -1, ?, 3, ?)"_s,
                      {*farm.dm().nextId(u"GEN_DICT_ID"_s), litter, group, id});
        else if (reference == u"work")
            b.work(id, QDate::currentDate(), 0);
        else if (reference == u"vaccination")
            b.vaccination(id, QDate(2026, 4, 1), {}, doe);

        // checkDelete only answers whether deletion is allowed; a refusal for an entry in use
        // always carries the same message.
        const Status guard = table.checkDelete(row);
        QCOMPARE(guard.ok(), !inUse);
        if (inUse)
            QCOMPARE(guard.error(), u"Используется"_s);
    }

    void editsReachTheDatabaseOnlyTogetherAtSave()
    {
        // A change, a removal and an insert are held in the table until save, and none of them may
        // reach the database before it.
        TestFarm farm;
        FarmBuilder b(farm);
        const int keep = b.vaccine(u"Пастереллёз"_s, 90);
        const int drop = b.vaccine(u"Старая"_s);
        ReferenceTable table(farm.dm(), vaccinesBook());
        QVERIFY(table.load());

        setText(table, table.rowOfId(keep), 1, u"120"_s);
        QVERIFY(table.removeRow(table.rowOfId(drop)));
        const int added = addRow(table);
        setText(table, added, 0, u"Кокцидиоз"_s);
        const int newId = table.idAt(added);
        QVERIFY(table.hasChanges());

        const QString count = u"select count(*) from VAKCINY where ID in (?, ?)"_s;
        // Before save the count is 1 (the dropped vaccine still exists, the new id is not inserted
        // yet). After save it is 1 again (the dropped one is gone, the new one exists), so only
        // the pair of checks shows both writes.
        QCOMPARE(farm.value(count, {drop, newId}).toInt(), 1);
        QCOMPARE(farm.value(u"select DNEY from VAKCINY where ID = ?"_s, {keep}).toInt(), 90);

        QVERIFY(table.save());
        QVERIFY(!table.hasChanges());
        QCOMPARE(farm.value(count, {drop, newId}).toInt(), 1);
        QCOMPARE(farm.value(u"select VAKCINA from VAKCINY where ID = ?"_s, {newId}).toString(),
                 u"Кокцидиоз"_s);
        // The day column was never typed on the new row, so it is stored as null.
        QVERIFY(farm.value(u"select DNEY from VAKCINY where ID = ?"_s, {newId}).isNull());
        QCOMPARE(farm.value(u"select DNEY from VAKCINY where ID = ?"_s, {keep}).toInt(), 120);
    }

    void failedSaveWritesNothingAndKeepsTheEdits()
    {
        TestFarm farm;
        // The trigger refuses one name, so the save fails at the insert after the update and the
        // delete have been attempted.
        farm.exec(u"create exception E_TEST 'refused'"_s);
        farm.exec(u"create trigger T_TEST for PORODY before insert as begin "
                  "if (new.PORODA = 'Сбой') then exception E_TEST; end"_s);
        ReferenceTable table(farm.dm(), breedsBook());
        QVERIFY(table.load());
        const int first = table.idAt(0);
        setText(table, 0, 2, u"чёрный"_s);
        QVERIFY(table.removeRow(1));
        const int bad = addRow(table);
        setText(table, bad, 0, u"Сбой"_s);
        // One row removed and one added leave the row count equal to the stored count. Equal
        // database counts after the failed save mean that neither the delete nor the insert
        // stayed.
        const int rows = table.rowCount();

        const Status saved = table.save();
        QVERIFY(!saved);
        QVERIFY(!saved.error().isEmpty());
        QVERIFY(farm.value(u"select CVET from PORODY where ID = ?"_s, {first}).toString() !=
                u"чёрный");
        QCOMPARE(farm.value(u"select count(*) from PORODY"_s).toInt(), rows);
        QCOMPARE(table.rowCount(), rows);
        // The failed save keeps each row's pending state, so the user can correct the text and
        // save again without retyping.
        QCOMPARE(table.stateAt(0), ReferenceTable::RowState::Changed);
        QCOMPARE(table.stateAt(bad), ReferenceTable::RowState::New);

        // Renaming the refused row lets the same pending edits go through. The count equals rows
        // again because exactly one row was removed and one added.
        setText(table, bad, 0, u"Ангора"_s);
        QVERIFY(table.save());
        QCOMPARE(farm.value(u"select CVET from PORODY where ID = ?"_s, {first}).toString(),
                 u"чёрный"_s);
        QCOMPARE(farm.value(u"select count(*) from PORODY"_s).toInt(), rows);
    }

    void closeRules_data()
    {
        QTest::addColumn<QString>("book");
        // refusedRow counts among the added rows only; closeRules adds the loaded row count before
        // comparing.
        QTest::addColumn<QStringList>("cells"); // one text per new row, in the name column
        QTest::addColumn<int>("refusedRow");    // among the new rows; -1: saved
        QTest::addColumn<QString>("message");
        const QString empty = u"Пустая строка не допускается"_s;
        // The second added row is left null, so the refusal points at added row 1, not at the
        // valid first one.
        QTest::newRow("lookup empty name")
            << u"0"_s << QStringList{u"Рынок 2"_s, QString()} << 1 << empty;
        // In this lookup, three spaces count as a name and are not refused as empty.
        QTest::newRow("lookup blanks are a name")
            << u"3"_s << QStringList{u"   "_s} << -1 << QString();
        // Vaccines refuse an empty name with a message of their own, while breeds accept one.
        QTest::newRow("work type empty name") << u"4"_s << QStringList{QString()} << 0 << empty;
        QTest::newRow("vaccine without name") << u"vaccines"_s << QStringList{QString()} << 0
                                              << u"Наименование не может быть пустым"_s;
        QTest::newRow("breed may stay empty")
            << u"breeds"_s << QStringList{QString()} << -1 << QString();
        // 41 characters against a 40-character field in lookup 2; the message reports both
        // numbers.
        QTest::newRow("too long")
            << u"2"_s << QStringList{u"к"_s.repeated(41)} << 0
            << u"Поле «Назначение» вмещает не больше 40 знаков, а введено 41. Сократите текст."_s;
        // 30 characters in the vaccine name is expected to save without refusal.
        QTest::newRow("longest that fits")
            << u"vaccines"_s << QStringList{u"в"_s.repeated(30)} << -1 << QString();
        QTest::newRow("emoji")
            << u"breeds"_s << QStringList{u"Рекс 🐇"_s} << 0
            << u"Поле «Порода» содержит символы, которые нельзя сохранить в базе данных "
               "(например, эмодзи или знаки других алфавитов). "
               "Используйте русские и латинские буквы, цифры и обычные знаки."_s;
    }

    void closeRules()
    {
        // A null text in cells leaves the cell untouched, which differs from typing an empty
        // string into it.
        QFETCH(QString, book);
        QFETCH(QStringList, cells);
        QFETCH(int, refusedRow);
        QFETCH(QString, message);
        TestFarm farm;
        ReferenceTable table(farm.dm(), bookByName(book));
        QVERIFY(table.load());
        const int before = table.rowCount();
        QList<int> ids;
        for (const QString &text : cells) {
            const int row = addRow(table);
            ids.append(table.idAt(row));
            if (!text.isNull())
                setText(table, row, 0, text);
        }
        // checkBeforeSave returns nothing when all rows pass. Otherwise it returns the first
        // refusal with its table row and message, which lets a caller stop before any write.
        const auto refusal = table.checkBeforeSave();
        if (refusedRow < 0) {
            QVERIFY2(!refusal, qPrintable(refusal ? refusal->message : QString()));
            QVERIFY(table.save());
            // Each added row must exist once under its own id in the book's table, whose name
            // comes from the book itself.
            for (int i = 0; i < cells.size(); ++i)
                QCOMPARE(
                    farm.value(u"select count(*) from "_s + table.book().table + u" where ID = ?"_s,
                               {ids.at(i)})
                        .toInt(),
                    1);
            return;
        }
        QVERIFY(refusal);
        QCOMPARE(refusal->row, before + refusedRow);
        QCOMPARE(refusal->message, message);
    }

    void textsAreStoredExactly()
    {
        // Leading and trailing spaces, apostrophes and the letters ё, Ё and № must be stored byte
        // for byte in columns 0 to 2, with no trimming or quote changes.
        TestFarm farm;
        ReferenceTable table(farm.dm(), breedsBook());
        QVERIFY(table.load());
        const int row = addRow(table);
        const QStringList texts{u"  Д'Артаньян Rex  "_s, u"O'Hara"_s, u" ёЁ№ "_s};
        for (int c = 0; c < texts.size(); ++c)
            setText(table, row, c, texts.at(c));
        QVERIFY(!table.checkBeforeSave());
        QVERIFY(table.save());
        const int id = table.idAt(row);
        QCOMPARE(farm.value(u"select PORODA from PORODY where ID = ?"_s, {id}).toString(),
                 texts.at(0));
        QCOMPARE(farm.value(u"select SOCR from PORODY where ID = ?"_s, {id}).toString(),
                 texts.at(1));
        QCOMPARE(farm.value(u"select CVET from PORODY where ID = ?"_s, {id}).toString(),
                 texts.at(2));
    }

    void workTypesKeepTheReservedOnesOut()
    {
        TestFarm farm;
        ReferenceTable table(farm.dm(), lookupBook(lookup::kWorkTypes));
        // The loaded book must hold work types but none of the reserved ids.
        QVERIFY(table.load());
        QVERIFY(table.rowCount() > 0);
        for (int id : kReservedWorkTypes)
            QCOMPARE(table.rowOfId(id), -1);

        // Older farm files may hand out ids below the reserved ones.
        farm.exec(u"set generator GEN_DICT_ID to 318"_s);
        // With the generator at 318, the next plain value would be 319. The expected 320 shows the
        // table skips an id it must not hand out, and row 319 keeps its stored text.
        const int row = addRow(table);
        QCOMPARE(table.idAt(row), 320);
        setText(table, row, 0, u"Стрижка когтей"_s);
        QVERIFY(!table.checkBeforeSave());
        QVERIFY(table.save());
        // A new work type gets DELAY 1 both in the model and in the stored row.
        QCOMPARE(table.value(row, u"DELAY"_s).toInt(), 1);
        QCOMPARE(farm.value(u"select DELAY from VID_RABOT where ID = 320"_s).toInt(), 1);
        QCOMPARE(farm.value(u"select RABOTA from VID_RABOT where ID = 319"_s).toString(),
                 u"Ожидается окрол"_s);
    }

    void cageTypesCountTheirCages()
    {
        // The new type is expected at row 0. Its cage count column is computed, so it is neither
        // editable nor settable, while the name column still saves.
        TestFarm farm;
        FarmBuilder b(farm);
        const int type = b.cageType(u"аа маточная"_s);
        b.cage(u"1"_s, type);
        b.cage(u"2"_s, type);
        ReferenceTable table(farm.dm(), lookupBook(lookup::kCageTypes));
        QVERIFY(table.load());
        const int row = table.rowOfId(type);
        QCOMPARE(row, 0);
        QCOMPARE(table.value(row, u"CNT"_s).toInt(), 2);
        QVERIFY(!(table.flags(table.index(row, 1)) & Qt::ItemIsEditable));
        QVERIFY(!table.setData(table.index(row, 1), u"5"_s));
        setText(table, row, 0, u"маточная"_s);
        QVERIFY(table.save());
        QCOMPARE(farm.value(u"select VID from VID_KLETOK where ID = ?"_s, {type}).toString(),
                 u"маточная"_s);
    }

    void bookWithAnUncheckedNameWritesNothing()
    {
        // The book is first loaded unaltered to show it works. Then its table name is replaced
        // with text carrying SQL, and save must refuse it before writing, leaving the ZONY count
        // unchanged.
        TestFarm farm;
        ReferenceBook book = lookupBook(lookup::kOrigins);
        QVERIFY(ReferenceTable(farm.dm(), book).load());
        const int before = farm.value(u"select count(*) from ZONY"_s).toInt();
        book.table = u"ZONY (ID, ZONA) values (1, 'x'); --"_s;
        ReferenceTable table(farm.dm(), book);
        const Result<int> row = table.addRow(0);
        QVERIFY(row);
        QVERIFY(table.setData(table.index(*row, 0), u"Новое"_s));
        const Status saved = table.save();
        QVERIFY(!saved.ok());
        QVERIFY2(saved.error().startsWith(u"Недопустимое имя объекта базы данных"_s), qPrintable(saved.error()));
        QCOMPARE(farm.value(u"select count(*) from ZONY"_s).toInt(), before);
    }

    void integerCells_data()
    {
        // " 14 " is accepted as 14 with the spaces dropped. An empty text stores null. Non-numeric
        // text is rejected and the stored 30 stays.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("number") << u" 14 "_s << true << QVariant(14);
        QTest::newRow("emptied") << QString() << true << QVariant();
        QTest::newRow("not a number") << u"две недели"_s << false << QVariant(30);
    }

    void integerCells()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QVariant, stored);
        TestFarm farm;
        const int id = FarmBuilder(farm).vaccine(u"Вакцина"_s, 30);
        ReferenceTable table(farm.dm(), vaccinesBook());
        QVERIFY(table.load());
        const int row = table.rowOfId(id);
        QCOMPARE(table.setData(table.index(row, 1), typed), accepted);
        QCOMPARE(table.value(row, u"DNEY"_s), stored);
    }
};

QTEST_GUILESS_MAIN(TestReferenceTable)
#include "test_reference_table.moc"
