// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/data_module.h"
#include "database/write_transaction.h"
#include "farm_builder.h"
#include "herd/passport.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Ids of the rows that every passport-saving test needs: one breed and two cages, so a test can
// move an animal from the first cage to the second.
struct Basics
{
    int breed = 0;
    int cage = 0;
    int otherCage = 0;
};

// Creates the breed and the cages addressed "1" and "2" through FarmBuilder. The cage addressed
// "1" is the one readPassport later reports as cageAddress.
Basics basics(TestFarm &farm)
{
    FarmBuilder b(farm);
    return {b.breed(u"Рекс"_s), b.cage(u"1"_s), b.cage(u"2"_s)};
}

// Builds an input that passes every check savePassport makes in these tests: sex 1, a birth date,
// the breed and first cage from basics, and a move date of 2026-01-10, which becomes the date of
// the cage-history row. Each test then changes only the fields its case needs.
PassportInput newDoe(const Basics &b, const QString &name)
{
    PassportInput in;
    in.name = name;
    in.sex = 1;
    in.born = QDate(2025, 5, 1);
    in.breedId = b.breed;
    in.cageId = b.cage;
    in.moveDate = QDate(2026, 1, 10);
    return in;
}

int count(TestFarm &farm, const QString &table)
{
    // The table name is joined into the SQL text, so only fixed table names from these tests are
    // passed.
    return farm.value(u"select count(*) from "_s + table).toInt();
}

int runningNumber(TestFarm &farm, const QString &name)
{
    // Looks the base name up in IMENA as given, so callers pass "Белка", not "Белка-1". A missing
    // row gives a null value, which toInt turns into 0.
    return farm.value(u"select TEK_IND from IMENA where IMYA = ?"_s, {name}).toInt();
}

// Collects IMYACODE row by row in the order the RowSet holds them, so comparisons of these lists
// also check the order of the choices.
QStringList ids(const RowSet &rows)
{
    QStringList out;
    for (int i = 0; i < rows.size(); ++i)
        out << rows.value(i, u"IMYACODE"_s).toString();
    return out;
}

} // namespace

class TestPassport : public QObject
{
    Q_OBJECT

private slots:
    // An edit with issuesName set to false must store the new status but leave the base name's
    // running number and the IMENA row count as they were after the first save.
    void editThatKeepsTheNameLeavesTheNamesListAlone()
    {
        TestFarm farm;
        const Basics b = basics(farm);
        PassportInput in = newDoe(b, u"Белка-1"_s);
        const Result<int> id = savePassport(farm.dm(), in);
        QVERIFY2(id.ok(), qPrintable(id.error()));
        const int issued = runningNumber(farm, u"Белка"_s);
        const int names = count(farm, u"IMENA"_s);
        // With the id set, the second save works on the row the first save created, which is where
        // the status is read back from.
        in.id = *id;
        in.statusId = FarmBuilder(farm).status(u"Основная"_s, 1);
        in.issuesName = false;
        QVERIFY(savePassport(farm.dm(), in).ok());
        QCOMPARE(runningNumber(farm, u"Белка"_s), issued);
        QCOMPARE(count(farm, u"IMENA"_s), names);
        QCOMPARE(farm.value(u"select ID_STATUS from PASPORTA where ID = ?"_s, {*id}).toInt(),
                 in.statusId);
    }

    // Saves a passport with every optional field set and reads it back field by field. The IMENA
    // row for "Белка" is looked up before any save, so the fixture farm must already list that
    // base name.
    void newAnimalIsStoredAndReadBack()
    {
        TestFarm farm;
        FarmBuilder fb(farm);
        const Basics b = basics(farm);
        const int arrival = fb.arrival(QDate(2026, 1, 2), fb.anyOrigin(), u"7"_s);
        const int mother =
            fb.animal({.name = u"Мать"_s, .born = QDate(2024, 5, 1), .breedId = b.breed});
        const int father = fb.animal({.name = u"Отец"_s, .sex = 0, .born = QDate(2024, 5, 1)});
        const int status = fb.status(u"Ремонтная"_s, 1);
        const int base = farm.value(u"select ID from IMENA where IMYA = 'Белка'"_s).toInt();
        // Starting the counter at 5 shows that a save raises it by one, to 6, rather than setting
        // it from the typed suffix.
        farm.exec(u"update IMENA set TEK_IND = 5 where ID = ?"_s, {base});

        PassportInput in = newDoe(b, u"Белка-5"_s);
        in.nameId = base;
        in.motherId = mother;
        in.fatherId = father;
        in.statusId = status;
        in.arrivalId = arrival;
        // The grading is parsed here and compared as text after reading back, so parse and text
        // must round-trip all four entries.
        in.grading = Grading::parse(u"Нет,I,Нет,Э"_s);
        in.position = Position::BreedingSale;
        in.notes = u"Спокойная"_s;
        const Result<int> id = savePassport(farm.dm(), in);
        QVERIFY2(id.ok(), qPrintable(id.error()));
        // herdChanged is expected to turn true after a successful save. refusedInputWritesNothing
        // checks that it stays false when the save is refused.
        QVERIFY(farm.dm().herdChanged());
        QCOMPARE(runningNumber(farm, u"Белка"_s), 6);
        QCOMPARE(farm.value(u"select ID_PRIVOZ from PASPORTA where ID = ?"_s, {*id}).toInt(),
                 arrival);
        // No ear code was given, so CODE must be NULL rather than an empty string.
        QVERIFY(farm.value(u"select CODE from PASPORTA where ID = ?"_s, {*id}).isNull());
        // Position::BreedingSale is expected to be stored as FLAG 2.
        QCOMPARE(farm.value(u"select FLAG from PASPORTA where ID = ?"_s, {*id}).toInt(), 2);
        // A new animal gets a cage-history row for its cage, dated with moveDate rather than the
        // birth date.
        QCOMPARE(farm.value(u"select DT from TRANS_HISTORY where ID_PASP = ? and ID_KLETKA = ?"_s,
                            {*id, b.cage})
                     .toDate(),
                 QDate(2026, 1, 10));

        const Result<PassportRecord> p = readPassport(farm.dm(), *id);
        QVERIFY2(p.ok(), qPrintable(p.error()));
        QCOMPARE(p->name, u"Белка-5"_s);
        QCOMPARE(p->sex, 1);
        QCOMPARE(p->born, QDate(2025, 5, 1));
        QCOMPARE(p->motherId, mother);
        QCOMPARE(p->fatherId, father);
        QCOMPARE(p->motherBreedId, b.breed);
        QCOMPARE(p->statusId, status);
        QCOMPARE(p->cageId, b.cage);
        QCOMPARE(p->cageAddress, u"1"_s);
        QCOMPARE(p->grading.text(), u"Нет,I,Нет,Э"_s);
        QCOMPARE(p->position, Position::BreedingSale);
        QCOMPARE(p->arrivalId, arrival);
        QCOMPARE(p->notes, u"Спокойная"_s);
        QVERIFY(!p->fromYoungGroup);
    }

    // Each row gives the typed name, the ear code, the IMENA name expected afterwards, its running
    // number after the first save, and how many IMENA rows that save adds. For example, "зорька-9"
    // matches the listed "Зорька" despite the case, so no row is added and the counter reads 2.
    // "Ночка" is new, so one row is added with counter 1.
    void nameCounter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("listed"); // the names-list row expected afterwards
        QTest::addColumn<int>("counter");    // its running number
        QTest::addColumn<int>("namesAdded");
        QTest::newRow("base name in the list, any case")
            << u"зорька-9"_s << QString() << u"Зорька"_s << 2 << 0;
        QTest::newRow("new name joins the list") << u"Ночка"_s << QString() << u"Ночка"_s << 1 << 1;
        QTest::newRow("code without a name") << QString() << u"К-15"_s << u"Зорька"_s << 1 << 0;
    }

    void nameCounter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, listed);
        QFETCH(int, counter);
        QFETCH(int, namesAdded);
        TestFarm farm;
        const Basics b = basics(farm);
        const int names = count(farm, u"IMENA"_s);
        PassportInput in = newDoe(b, typed);
        in.code = code;
        const Result<int> id = savePassport(farm.dm(), in);
        QVERIFY2(id.ok(), qPrintable(id.error()));
        QCOMPARE(count(farm, u"IMENA"_s), names + namesAdded);
        QCOMPARE(runningNumber(farm, listed), counter);
        // A newly listed name is expected to have POL 1, the same value newDoe puts in sex.
        if (namesAdded)
            QCOMPARE(farm.value(u"select POL from IMENA where IMYA = ?"_s, {listed}).toInt(), 1);
        // Every save counts the name again, also when it was not changed.
        in.id = *id;
        QVERIFY(savePassport(farm.dm(), in).ok());
        // With only a code, the counter of "Зорька" stays at 1 across both saves. With a typed
        // name, the resave raises it once more, for example from 2 to 3.
        QCOMPARE(runningNumber(farm, listed), typed.isEmpty() ? counter : counter + 1);
    }

    // Quotes, apostrophes, guillemets and Cyrillic in the name, code and notes must come back
    // unchanged, so the texts must reach the database intact and uncut.
    void textsRoundTripExactly()
    {
        TestFarm farm;
        const Basics b = basics(farm);
        PassportInput in = newDoe(b, u"О'Нил \"Ёж\""_s);
        in.code = u"К'1 \"б\""_s;
        // The prefix is 23 characters, so the notes come to 493 characters in all, just under the
        // 501 that refusedInputWritesNothing shows is refused.
        in.notes = u"Мать — «Ласка», 'тихая'"_s + QString(470, u'ж');
        const Result<int> id = savePassport(farm.dm(), in);
        QVERIFY2(id.ok(), qPrintable(id.error()));
        const Result<PassportRecord> p = readPassport(farm.dm(), *id);
        QVERIFY(p.ok());
        QCOMPARE(p->name, in.name);
        QCOMPARE(p->code, in.code);
        QCOMPARE(p->notes, in.notes);
    }

    // Each row names one field to spoil, its value, and a fragment the error must contain. A name
    // or code of 31 characters and notes of 501 are refused. A new name of 26 characters is
    // refused with the IMENA limit of 25. A missing breed, a missing cage, or neither name nor
    // code all give kPassportIncomplete.
    void refusedInputWritesNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString tooLong = u"вмещает не больше"_s;
        const QString foreign = u"содержит символы"_s;
        QTest::newRow("name too long") << u"name"_s << QString(31, u'я') << u"«Имя» "_s + tooLong;
        QTest::newRow("new name longer than the names list holds")
            << u"name"_s << QString(26, u'я') << u"«Имя» вмещает не больше 25"_s;
        QTest::newRow("ear code too long")
            << u"code"_s << QString(31, u'7') << u"«Ушной код» "_s + tooLong;
        QTest::newRow("notes too long")
            << u"notes"_s << QString(501, u'ж') << u"«Заметки» "_s + tooLong;
        QTest::newRow("emoji in the notes") << u"notes"_s << u"ок 🐇"_s << u"«Заметки» "_s + foreign;
        QTest::newRow("no breed") << u"breed"_s << QString() << kPassportIncomplete;
        QTest::newRow("no cage") << u"cage"_s << QString() << kPassportIncomplete;
        QTest::newRow("neither name nor code") << u"name"_s << QString() << kPassportIncomplete;
        QTest::newRow("no birth date") << u"born"_s << QString() << u"Укажите дату рождения!"_s;
    }

    void refusedInputWritesNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TestFarm farm;
        const Basics b = basics(farm);
        PassportInput in = newDoe(b, u"Ночка"_s);
        // The "name" branch also serves the "neither name nor code" row, because newDoe leaves
        // code empty. Any other field, here "born", falls through to clearing the birth date.
        if (field == u"name")
            in.name = value;
        else if (field == u"code")
            in.code = value;
        else if (field == u"notes")
            in.notes = value;
        else if (field == u"breed")
            in.breedId = 0;
        else if (field == u"cage")
            in.cageId = 0;
        else
            in.born = {};
        // Counted after basics and before the save, so only rows the refused save might add are
        // compared.
        const int names = count(farm, u"IMENA"_s);
        const Result<int> id = savePassport(farm.dm(), in);
        QVERIFY(!id.ok());
        QVERIFY2(id.error().contains(message), qPrintable(id.error()));
        // A refused save must leave no passport, no new IMENA row and no cage-history row.
        QCOMPARE(count(farm, u"PASPORTA"_s), 0);
        QCOMPARE(count(farm, u"IMENA"_s), names);
        QCOMPARE(count(farm, u"TRANS_HISTORY"_s), 0);
        QVERIFY(!farm.dm().herdChanged());
    }

    void failingStatementRollsBackTheWholeSave()
    {
        TestFarm farm;
        const Basics b = basics(farm);
        const Result<int> id = savePassport(farm.dm(), newDoe(b, u"Ночка"_s));
        QVERIFY(id.ok());
        // The database refuses the last statement of the save, the cage-history row.
        farm.exec(
            u"alter table TRANS_HISTORY add constraint HB_TEST_DT check (DT > '2000-01-01')"_s);
        // The resave changes the cage, notes and move date. Its earlier statements succeed on
        // their own, and only the history insert dated 1999 breaks the added check.
        PassportInput changed = newDoe(b, u"Ночка"_s);
        changed.id = *id;
        changed.cageId = b.otherCage;
        changed.notes = u"новое"_s;
        changed.moveDate = QDate(1999, 1, 1);
        const Result<int> again = savePassport(farm.dm(), changed);
        QVERIFY(!again.ok());
        QVERIFY(!again.error().isEmpty());
        // Cage, notes and running number still match the first save, so the PASPORTA update and
        // the counter raise were undone together with the failed insert. A committed resave would
        // have made the counter 2.
        QCOMPARE(farm.value(u"select ID_KLETKI from PASPORTA"_s).toInt(), b.cage);
        QCOMPARE(farm.value(u"select ZAMETKI from PASPORTA"_s).toString(), QString());
        QCOMPARE(runningNumber(farm, u"Ночка"_s), 1);
    }

    // Saving again in the same cage adds no history row. Only a new cageId adds one, dated with
    // the new moveDate.
    void cageHistoryOnlyWhenTheCageChanges()
    {
        TestFarm farm;
        const Basics b = basics(farm);
        PassportInput in = newDoe(b, u"Ночка"_s);
        // valueOr(0) gives 0 if the save fails instead of reading an empty result, and the count
        // check that follows then fails.
        in.id = savePassport(farm.dm(), in).valueOr(0);
        QCOMPARE(count(farm, u"TRANS_HISTORY"_s), 1);
        QVERIFY(savePassport(farm.dm(), in).ok());
        QCOMPARE(count(farm, u"TRANS_HISTORY"_s), 1);
        in.cageId = b.otherCage;
        in.moveDate = QDate(2026, 2, 3);
        QVERIFY(savePassport(farm.dm(), in).ok());
        QCOMPARE(farm.value(u"select DT from TRANS_HISTORY where ID_KLETKA = ?"_s, {b.otherCage})
                     .toDate(),
                 QDate(2026, 2, 3));
    }

    // Once a mating links a doe and a buck, changing either one's sex is refused with kSexLocked
    // and the stored value stays. An animal with no mating may still change sex. checkSexChange
    // gives the same answer without saving.
    void sexOfABreedingAnimalStays()
    {
        TestFarm farm;
        FarmBuilder fb(farm);
        const Basics b = basics(farm);
        PassportInput doe = newDoe(b, u"Ночка"_s);
        doe.id = savePassport(farm.dm(), doe).valueOr(0);
        PassportInput buck = newDoe(b, u"Буян"_s);
        buck.sex = 0;
        buck.id = savePassport(farm.dm(), buck).valueOr(0);
        PassportInput young = newDoe(b, u"Пушок"_s);
        young.sex = 2;
        young.id = savePassport(farm.dm(), young).valueOr(0);
        fb.mating(doe.id, buck.id, QDate(2026, 1, 1));

        // Both partners are tried through pointers, so each input keeps the id its first save
        // returned.
        for (PassportInput *in : {&doe, &buck}) {
            in->sex = 2;
            const Result<int> saved = savePassport(farm.dm(), *in);
            QCOMPARE(saved.error(), kSexLocked);
        }
        QCOMPARE(farm.value(u"select POL from PASPORTA where ID = ?"_s, {doe.id}).toInt(), 1);
        QCOMPARE(checkSexChange(farm.dm(), buck.id).error(), kSexLocked);
        QVERIFY(checkSexChange(farm.dm(), young.id).ok());
        young.sex = 1;
        QVERIFY(savePassport(farm.dm(), young).ok());
        QCOMPARE(farm.value(u"select POL from PASPORTA where ID = ?"_s, {young.id}).toInt(), 1);
    }

    // For "Корень" the choices must leave out her, her son, her written-off daughter and the
    // granddaughters through either of them, while unrelated animals stay.
    void parentChoicesLeaveOutTheAnimalAndItsDescendants()
    {
        TestFarm farm;
        FarmBuilder fb(farm);
        const int arrival = fb.arrival(QDate(2025, 1, 1), fb.anyOrigin());
        const int root = fb.animal({.name = u"Корень"_s});
        const int son = fb.animal({.name = u"Сын"_s, .sex = 0, .motherId = root});
        const int gone = fb.animal({.name = u"Дочь списана"_s,
                                    .motherId = root,
                                    .writtenOff = QDate(2025, 6, 1),
                                    .writeOffReason = 1});
        fb.animal({.name = u"Внучка через сына"_s, .fatherId = son});
        fb.animal({.name = u"Внучка через списанную"_s, .motherId = gone});
        fb.animal({.name = u"Чужая"_s});
        const int bought = fb.animal({.name = u"Привозная"_s});
        farm.exec(u"update PASPORTA set ID_PRIVOZ = ? where ID = ?"_s, {arrival, bought});
        fb.animal({.name = u"Самец"_s, .sex = 0});
        // A loop already in the data must not hang the walk.
        farm.exec(u"update PASPORTA set ID_F = ? where ID = ?"_s, {son, root});

        // The third argument set to true narrows the mothers to "Привозная", the only animal given
        // an arrival through ID_PRIVOZ.
        const Result<ParentChoices> choices = readParentChoices(farm.dm(), root, false);
        QVERIFY2(choices.ok(), qPrintable(choices.error()));
        QCOMPARE(ids(choices->mothers), (QStringList{u"Привозная"_s, u"Чужая"_s}));
        QCOMPARE(ids(choices->fathers), (QStringList{u"Самец"_s}));
        QCOMPARE(ids(readParentChoices(farm.dm(), root, true)->mothers),
                 (QStringList{u"Привозная"_s}));
        // With id 0 no animal is left out as a descendant. Five mothers remain: the written-off
        // daughter and the animals with sex 0 are not among them.
        QCOMPARE(readParentChoices(farm.dm(), 0, false)->mothers.size(), 5);
    }

    void parentChoicesShowRecordedParentsAndNoYoungerAnimals()
    {
        TestFarm farm;
        FarmBuilder fb(farm);
        const QDate born(2025, 5, 1);
        const int mother = fb.animal({.name = u"Мать ушла"_s,
                                      .born = QDate(2023, 1, 1),
                                      .writtenOff = QDate(2025, 9, 1),
                                      .writeOffReason = 1});
        const int father = fb.animal({.name = u"Отец"_s, .sex = 0, .born = QDate(2024, 1, 1)});
        fb.animal({.name = u"Ровесница"_s, .born = born});
        fb.animal({.name = u"Моложе-10"_s, .born = born.addDays(1)});
        fb.animal({.name = u"Моложе-9"_s, .born = born.addDays(1)});
        fb.animal({.name = u"Старше"_s, .born = QDate(2024, 3, 1)});
        const int child = fb.animal({.name = u"Дочь"_s, .born = born, .motherId = mother,
                                     .fatherId = father});

        // The recorded parents are passed so the written-off mother is still offered. The call
        // without them at the end yields four mothers.
        const Result<ParentChoices> all =
            readParentChoices(farm.dm(), child, false, {mother, father});
        QVERIFY2(all.ok(), qPrintable(all.error()));
        // The mother left the herd but stays her daughter's mother; running numbers in order.
        QCOMPARE(ids(all->mothers), (QStringList{u"Мать ушла"_s, u"Моложе-9"_s, u"Моложе-10"_s,
                                                 u"Ровесница"_s, u"Старше"_s}));
        // Animals born after the given date are dropped and those born the same day are kept, so
        // both "Моложе" animals go and "Ровесница" stays.
        const ParentChoices shown = parentsBornBy(*all, born, {mother, father});
        QCOMPARE(ids(shown.mothers), (QStringList{u"Мать ушла"_s, u"Ровесница"_s, u"Старше"_s}));
        QCOMPARE(ids(shown.fathers), (QStringList{u"Отец"_s}));
        // A recorded parent is kept whatever the dates say; without a birth date nobody is left out.
        QCOMPARE(ids(parentsBornBy(*all, QDate(2022, 1, 1), {mother}).mothers),
                 (QStringList{u"Мать ушла"_s}));
        QCOMPARE(parentsBornBy(*all, QDate(), {}).mothers.size(), 5);
        // Left-herd animals other than the recorded parents are not offered.
        QCOMPARE(readParentChoices(farm.dm(), child, false)->mothers.size(), 4);
    }

    // A breed created without a short name must still let parentNameAndBreed return the parent's
    // name and that breed's id.
    void parentNameKeepsTheNameWhateverTheBreed()
    {
        TestFarm farm;
        FarmBuilder fb(farm);
        const int plain = fb.breed(u"Без сокращения"_s); // a breed added without a short name
        const int parent = fb.animal({.name = u"Соседка"_s, .breedId = plain});
        const Result<ParentNameBreed> p = farm.dm().parentNameAndBreed(parent);
        QVERIFY(p.ok());
        QCOMPARE(p->name, u"Соседка"_s);
        QCOMPARE(p->breedId, std::optional<int>(plain));
    }

    // startCageHistory returns 0 when it writes the first row. It returns 1 when the animal
    // already has history, and then adds nothing.
    void cageHistoryStartsOnce()
    {
        TestFarm farm;
        FarmBuilder fb(farm);
        const int animal = fb.animal({.name = u"Ночка"_s});
        // Cage 0 is accepted and stored as 0 in ID_KLETKA.
        QCOMPARE(startCageHistory(farm.dm(), animal, 0, QDate(2026, 3, 1)).valueOr(-1), 0);
        QCOMPARE(farm.value(u"select ID_KLETKA from TRANS_HISTORY where ID_PASP = ?"_s, {animal})
                     .toInt(),
                 0);
        QCOMPARE(startCageHistory(farm.dm(), animal, 0, QDate(2026, 3, 2)).valueOr(-1), 1);
        QCOMPARE(count(farm, u"TRANS_HISTORY"_s), 1);
    }

    // Two equal parent breeds suggest that breed with no alternatives, and two zeros suggest
    // nothing. Two different breeds suggest nothing and allow both, plus the third breed created
    // here.
    void breedSuggestion()
    {
        TestFarm farm;
        FarmBuilder fb(farm);
        const int a = fb.breed(u"Альфа"_s);
        const int z = fb.breed(u"Зета"_s);
        const int hybrid = fb.breed(u"Гибрид мясной"_s);
        const RowSet breeds = *readBreedChoices(farm.dm());
        QCOMPARE(suggestBreed(breeds, a, a).breedId, std::optional<int>(a));
        QVERIFY(suggestBreed(breeds, a, a).allowed.isEmpty());
        QVERIFY(!suggestBreed(breeds, 0, 0).breedId);
        const BreedSuggestion differ = suggestBreed(breeds, a, z);
        QVERIFY(!differ.breedId);
        QCOMPARE(QSet<int>(differ.allowed.begin(), differ.allowed.end()),
                 (QSet<int>{a, z, hybrid}));
    }

    // Grading::parse fills missing grades with "Нет" up to four, so an empty text reads as four
    // "Нет".
    void gradingAndPosition_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("four grades") << u"Э,III,II,I"_s << u"Э,III,II,I"_s;
        QTest::newRow("nothing stored") << QString() << u"Нет,Нет,Нет,Нет"_s;
        QTest::newRow("short text") << u"I,II"_s << u"I,II,Нет,Нет"_s;
    }

    // The flag checks do not depend on the data row, so they repeat in each run. Flag 7 reads as
    // Kept while Kept writes 4, so the two mappings are checked separately rather than as
    // inverses.
    void gradingAndPosition()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        QCOMPARE(Grading::parse(stored).text(), read);
        QCOMPARE(positionOfFlag(QVariant()), Position::NotSet);
        QCOMPARE(positionOfFlag(7), Position::Kept);
        QCOMPARE(positionOfFlag(3), Position::BreedingSale);
        QCOMPARE(positionOfFlag(1), Position::Slaughter);
        QVERIFY(flagOfPosition(Position::NotSet).isNull());
        QCOMPARE(flagOfPosition(Position::Kept).toInt(), 4);
    }

    // The overload taking a WriteTransaction leaves the commit to its caller. Leaving the scope
    // uncommitted discards both passports, and only commit makes the later row visible.
    void savesInTheCallersTransaction()
    {
        TestFarm farm;
        const Basics b = basics(farm);
        {
            WriteTransaction tx(farm.dm().writeConnection());
            QVERIFY(savePassport(tx, newDoe(b, u"Ночка"_s)).ok());
            QVERIFY(savePassport(tx, newDoe(b, u"Ласка"_s)).ok());
            // Not committed: the caller decides.
        }
        QCOMPARE(count(farm, u"PASPORTA"_s), 0);
        WriteTransaction tx(farm.dm().writeConnection());
        QVERIFY(savePassport(tx, newDoe(b, u"Ночка"_s)).ok());
        QVERIFY(tx.commit().ok());
        QCOMPARE(count(farm, u"PASPORTA"_s), 1);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPassport)
#include "test_passport.moc"
