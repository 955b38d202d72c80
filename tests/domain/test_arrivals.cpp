// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_builder.h"
#include "herd/arrivals.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Collects the IMYACODE value of every row in row order, so a test can compare a whole animal list
// with one QStringList literal; an empty RowSet gives an empty list.
QStringList names(const RowSet &rows)
{
    QStringList out;
    for (int i = 0; i < rows.size(); ++i)
        out << rows.value(i, u"IMYACODE"_s).toString();
    return out;
}

// Reads the single value of a query through TestFarm::value and converts it to int. It serves both
// count(*) queries and integer columns such as ID_ZONA.
int count(TestFarm &farm, const QString &sql, const QVariantList &params = {})
{
    return farm.value(sql, params).toInt();
}

} // namespace

class TestArrivals : public QObject
{
    Q_OBJECT

private slots:
    // The document number mixes a numero sign, Cyrillic text and both quote characters, so the
    // comparison after readArrivals shows the text survives storage unchanged. The list must also
    // carry a non-empty ZONA for the chosen origin.
    void arrivalIsRecordedAndCorrected()
    {
        TestFarm farm;
        FarmBuilder fb(farm);
        const int origin = fb.anyOrigin();
        const ArrivalInput in{QDate(2026, 2, 1), origin, u"№ 5 от 'Зари' \"ООО\""_s};
        const Result<int> id = addArrival(farm.dm(), in);
        QVERIFY2(id.ok(), qPrintable(id.error()));
        const Result<RowSet> rows = readArrivals(farm.dm());
        QVERIFY(rows.ok());
        QCOMPARE(rows->size(), 1);
        QCOMPARE(rows->value(0, u"NOMER_DOK"_s).toString(), in.document);
        QCOMPARE(rows->value(0, u"DT"_s).toDate(), in.date);
        QVERIFY(!rows->value(0, u"ZONA"_s).toString().isEmpty());

        // Every field changes at once, so the checks below catch a correction that writes only
        // some of them. The NOMER_DOK change is not read back here.
        const ArrivalInput corrected{QDate(2026, 2, 3), origin + 1, u"6"_s};
        QVERIFY(correctArrival(farm.dm(), *id, corrected).ok());
        QCOMPARE(farm.value(u"select DT from PRIVOZ where ID = ?"_s, {*id}).toDate(),
                 corrected.date);
        QCOMPARE(count(farm, u"select ID_ZONA from PRIVOZ where ID = ?"_s, {*id}), origin + 1);
    }

    // The first two rows expect the shared kArrivalIncomplete text. The last two cover a
    // 31-character document and a character the field cannot hold. Messages are matched by
    // substring, so only a stable part of each refusal is listed.
    void incompleteArrivalIsRefused_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("withOrigin");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("message");
        QTest::newRow("no date") << QDate() << true << QString() << kArrivalIncomplete;
        QTest::newRow("no origin") << QDate(2026, 1, 1) << false << QString() << kArrivalIncomplete;
        QTest::newRow("document too long")
            << QDate(2026, 1, 1) << true << QString(31, u'7') << u"«№ док-та» вмещает"_s;
        QTest::newRow("emoji in the document")
            << QDate(2026, 1, 1) << true << u"№ 🐇"_s << u"«№ док-та» содержит"_s;
    }

    // The same input must be refused by both addArrival and correctArrival with the same message.
    // A missing origin is passed as id 0.
    void incompleteArrivalIsRefused()
    {
        QFETCH(QDate, date);
        QFETCH(bool, withOrigin);
        QFETCH(QString, document);
        QFETCH(QString, message);
        TestFarm farm;
        FarmBuilder fb(farm);
        const ArrivalInput in{date, withOrigin ? fb.anyOrigin() : 0, document};
        const Result<int> added = addArrival(farm.dm(), in);
        QVERIFY(!added.ok());
        QVERIFY2(added.error().contains(message), qPrintable(added.error()));
        // The existing arrival is created only after the refused add. A final count of 1 therefore
        // also shows that the add left no row behind.
        const int existing = fb.arrival(QDate(2025, 1, 1), fb.anyOrigin(), u"1"_s);
        const Status corrected = correctArrival(farm.dm(), existing, in);
        QVERIFY(corrected.error().contains(message));
        // A refused correction must leave the existing row untouched, so its document stays "1".
        QCOMPARE(count(farm, u"select count(*) from PRIVOZ"_s), 1);
        QCOMPARE(farm.value(u"select NOMER_DOK from PRIVOZ"_s).toString(), u"1"_s);
    }

    // readArrivalAnimals with arrival 0 lists animals not linked to any arrival. Альфа keeps the
    // link FarmBuilder gives it, while Бета is set to an explicit 0; both must appear. The
    // written-off animal must be left out, and the bought animal appears only under its own
    // arrival.
    void animalsOfAnArrivalAndOfTheFarm()
    {
        TestFarm farm;
        FarmBuilder fb(farm);
        const int arrival = fb.arrival(QDate(2026, 1, 1), fb.anyOrigin());
        const int bought = fb.animal({.name = u"Привозная"_s, .code = u"П1"_s});
        farm.exec(u"update PASPORTA set ID_PRIVOZ = ? where ID = ?"_s, {arrival, bought});
        const int zero = fb.animal({.name = u"Бета"_s, .sex = 0});
        farm.exec(u"update PASPORTA set ID_PRIVOZ = 0 where ID = ?"_s, {zero});
        fb.animal({.name = u"Альфа"_s});
        fb.animal({.name = u"Ушедшая"_s, .writtenOff = QDate(2026, 1, 5), .writeOffReason = 1});

        const Result<RowSet> farmBorn = readArrivalAnimals(farm.dm(), 0);
        QVERIFY2(farmBorn.ok(), qPrintable(farmBorn.error()));
        // Альфа comes before Бета in the result. Бета, created with sex 0, reads as "Самец" once
        // padding is trimmed. The ear code is appended in parentheses only when the animal has
        // one, as in "Привозная (П1)".
        QCOMPARE(names(*farmBorn), (QStringList{u"Альфа"_s, u"Бета"_s}));
        QCOMPARE(farmBorn->value(1, u"STRPOL"_s).toString().trimmed(), u"Самец"_s);
        QVERIFY(!farmBorn->value(0, u"VOZRAST"_s).toString().isEmpty());
        QCOMPARE(names(*readArrivalAnimals(farm.dm(), arrival)),
                 (QStringList{u"Привозная (П1)"_s}));
    }

    // Each row names one way another record can refer to the animal.
    void deleteRefusedWhileInUse_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("mother of a passport") << u"mother"_s;
        QTest::newRow("father of a passport") << u"father"_s;
        QTest::newRow("doe of a mating") << u"doe"_s;
        QTest::newRow("buck of a mating") << u"buck"_s;
        QTest::newRow("nurse of young stock") << u"nurse"_s;
        QTest::newRow("made from young stock") << u"young"_s;
    }

    // The animal's sex follows its role: 0 for a father or buck, 1 for every other use.
    void deleteRefusedWhileInUse()
    {
        QFETCH(QString, use);
        TestFarm farm;
        FarmBuilder fb(farm);
        const int animal =
            fb.animal({.name = u"Занятая"_s, .sex = use == u"father" || use == u"buck" ? 0 : 1});
        const int other = fb.animal({.name = u"Другая"_s});
        // Each branch leaves exactly one reference to the animal. The "young" case writes its
        // MOLODYE row by hand, with a negative count and ID_PASP pointing at the animal.
        if (use == u"mother")
            fb.animal({.name = u"Дочь"_s, .motherId = animal});
        else if (use == u"father")
            fb.animal({.name = u"Дочь"_s, .fatherId = animal});
        else if (use == u"doe")
            fb.mating(animal, 0, QDate(2026, 1, 1));
        else if (use == u"buck")
            fb.mating(other, animal, QDate(2026, 1, 1));
        else if (use == u"nurse")
            fb.youngGroup(fb.mating(other, 0, QDate(2025, 1, 1), QDate(2025, 2, 1), 5), animal,
                          QDate(2025, 3, 10), 5);
        else
            farm.exec(u"insert into MOLODYE (ID, DT, KOL, OWN, FLAG, ID_PASP) "
                      "values (gen_id(GEN_DICT_ID, 1), ?, -1, 1, 2, ?)"_s,
                      {QDate(2025, 5, 1), animal});

        // The pre-check and the delete itself must give the same kAnimalInUse text.
        QCOMPARE(checkAnimalDelete(farm.dm(), animal).error(), kAnimalInUse);
        QCOMPARE(deleteAnimal(farm.dm(), animal).error(), kAnimalInUse);
        QCOMPARE(count(farm, u"select count(*) from PASPORTA where ID = ?"_s, {animal}), 1);
        // A refused delete must not raise herdChanged; the next test expects it raised after a
        // successful delete.
        QVERIFY(!farm.dm().herdChanged());
    }

    // The animal to delete has a work, a weighing and a move, and a second animal has its own
    // work. After the delete, PASPORTA and JOURNAL each hold one row, so only the deleted animal's
    // passport and work are gone.
    void deleteRemovesThePassportAndItsWorks()
    {
        TestFarm farm;
        FarmBuilder fb(farm);
        const int animal = fb.animal({.name = u"Ошибка"_s});
        const int kept = fb.animal({.name = u"Другая"_s});
        fb.work(1001, QDate(2026, 1, 1), animal);
        fb.work(1001, QDate(2026, 1, 1), kept);
        fb.weighing(animal, QDate(2026, 1, 1), 3000);
        fb.move(QDate(2026, 1, 1), 0, animal);
        QVERIFY(checkAnimalDelete(farm.dm(), animal).ok());
        QVERIFY(deleteAnimal(farm.dm(), animal).ok());
        QVERIFY(farm.dm().herdChanged());
        QCOMPARE(count(farm, u"select count(*) from PASPORTA"_s), 1);
        QCOMPARE(count(farm, u"select count(*) from JOURNAL"_s), 1);
        QCOMPARE(count(farm, u"select count(*) from VESA"_s), 1);
        // The confirmation text is the fixed prefix followed directly by the name, with no
        // question mark.
        QCOMPARE(deleteAnimalQuestion(u"Ошибка"_s), u"Вы действительно хотите удалить Ошибка"_s);
    }
};

// Runs the slots without a GUI application. Each slot builds its own TestFarm, so no state carries
// over between slots.
QTEST_GUILESS_MAIN(TestArrivals)
#include "test_arrivals.moc"
