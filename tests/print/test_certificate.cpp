// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "documents/certificate.h"
#include "farm_builder.h"
#include "fixed_measurer.h"
#include "test_farm.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace hutch;
using namespace hutch::print;
using namespace hutch::test;
using namespace Qt::StringLiterals;

namespace {

// A fixed day keeps printed dates such as 01.03.2025 the same on every run.
const QDate kDay(2025, 3, 1);

// A read error, or any result other than a single landscape page, aborts the whole run through
// qFatal. Otherwise the texts of that one page are returned for exact matching.
QStringList certificateTexts(TestFarm &farm, int id, const CertificateHeader &header = {})
{
    const Result<CertificateData> data = readCertificateData(farm.dm(), id);
    if (!data)
        qFatal("%s", qPrintable(data.error()));
    const Document document = buildCertificate(*data, header);
    if (document.pageCount() != 1 || document.pages.first().orientation != Orientation::Landscape)
        qFatal("a certificate is one landscape page");
    return document.pages.first().texts();
}

} // namespace

// QtTest suite that checks the texts printed on a pedigree certificate, its title, and how the
// logo is sized and loaded.
class TestCertificate : public QObject
{
    Q_OBJECT

private slots:
    // Two matings with 6 and 8 kits give 2 kindlings and 14 kits, and groups of 6 and 4 give 10
    // weaned. The BONITIROVKA value "Элита, 1" splits into a weight grade and a build grade.
    void doeWithLittersAndMissingParents()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int breed = b.breed(u"Фландр"_s);
        const int grandma = b.animal({.name = u"Бабушка"_s, .sex = 1});
        const int gone = b.animal({.name = u"Удалена"_s, .sex = 1, .motherId = grandma});
        const int father = b.animal({.name = u"Гром"_s, .sex = 0, .breedId = breed, .motherId = grandma});
        const int doe = b.animal({.name = u"Зорька"_s, .sex = 1, .breedId = breed,
                                  .motherId = gone, .fatherId = father});
        const int first = b.mating(doe, father, kDay, kDay.addDays(31), 6);
        const int second = b.mating(doe, father, kDay.addDays(90), kDay.addDays(121), 8);
        b.youngGroup(first, doe, kDay.addDays(60), 6);
        b.youngGroup(second, doe, kDay.addDays(150), 4);
        b.weighing(doe, kDay, 4100);
        farm.exec(u"update PASPORTA set BONITIROVKA = ? where ID = ?"_s, {u"Элита, 1"_s, doe});
        farm.exec(u"delete from PASPORTA where ID = ?"_s, {gone});

        const QStringList texts = certificateTexts(farm, doe);
        for (const QString &expected :
             {u"Самка"_s, u"Порода Фландр"_s, u"Всего окролов: 2"_s, u"Всего крольчат: 14"_s,
              u"Всего отсаженных: 10"_s, u"Место рождения:  ферма"_s, u"Зорька"_s,
              u"4100, гр."_s, u"По весу: Элита"_s, u"По телосложению: 1"_s,
              // The mother's passport is gone: she and her parents print as unknown.
              u"Кличка: _________________"_s, u"Всего отсаженных: ____"_s,
              // The father and his mother are known.
              u"Кличка: Гром"_s, u"Оплодотворений: 2"_s, u"Кличка: Бабушка"_s,
              u"Порода: Фландр"_s})
            QVERIFY2(texts.contains(expected), qPrintable(expected));
        // BONITIROVKA has only two parts, so no line is printed for a third.
        QVERIFY(!texts.contains(u"По густоте волосяного покрова: "_s));
        // The shorter blank name appears three times, once for each unknown grandparent: the
        // deleted mother's two parents and the father's father.
        QCOMPARE(texts.count(u"Кличка: _______________"_s), 3);
    }

    // A doe with no matings, groups or weighing prints "---" for every count, an empty weight and
    // no vaccination line.
    void nothingToCount()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Нова"_s, .sex = 1});
        const QStringList texts = certificateTexts(farm, doe);
        QVERIFY(texts.contains(u"Всего окролов: ---"_s));
        QVERIFY(texts.contains(u"Всего крольчат: ---"_s));
        QVERIFY(texts.contains(u"Всего отсаженных: ---"_s));
        QVERIFY(texts.contains(u"Вес: "_s));
        QVERIFY(!texts.join(u'|').contains(u"Прививки"_s));
    }

    // A bought animal's birthplace is its arrival zone followed by the arrival date, so 2024-05-02
    // prints as 02.05.2024. Once that arrival row is gone, the whole line is left out.
    void birthplace()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int arrival = b.arrival(QDate(2024, 5, 2), b.anyOrigin());
        const QString origin = farm.value(u"select ZONA from ZONY z join PRIVOZ p on p.ID_ZONA = z.ID "
                                          "where p.ID = ?"_s, {arrival}).toString();
        const int bought = b.animal({.name = u"Купленная"_s});
        farm.exec(u"update PASPORTA set ID_PRIVOZ = ? where ID = ?"_s, {arrival, bought});
        QVERIFY(certificateTexts(farm, bought).contains(u"Место рождения:  "_s + origin + u" (02.05.2024)"_s));
        farm.exec(u"delete from PRIVOZ where ID = ?"_s, {arrival});
        QVERIFY(!certificateTexts(farm, bought).join(u'|').contains(u"Место рождения"_s));
    }

    // The fixed measurer has to exist before the certificate is built so the layout uses its
    // widths. At 8 points it gives 16 units per character and 32 per line, so a height of at most
    // 80 allows two lines in the width of 2690.
    void vaccinationsThatDoNotFitEndWithEllipsis()
    {
        FixedMeasurer measurer;
        TestFarm farm;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Привитая"_s});
        const int vaccine = b.vaccine(u"Раббивак-V"_s);
        for (int i = 0; i < 60; ++i)
            b.vaccination(vaccine, kDay.addDays(-i), kDay.addDays(180 - i), doe);
        const QStringList texts = certificateTexts(farm, doe);
        const auto line = std::find_if(texts.begin(), texts.end(), [](const QString &t) {
            return t.startsWith(u"Прививки: "_s);
        });
        QVERIFY(line != texts.end());
        QVERIFY(line->endsWith(u" …"_s));
        // The newest vaccination, on kDay itself, comes first.
        QVERIFY(line->startsWith(u"Прививки:  01.03.2025 - Раббивак-V;"_s));
        PageFont small;
        small.pointSize = 8;
        QVERIFY(measurer.wrappedHeight(small, 2690, *line) <= 80);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("title");
        QTest::newRow("default") << QString() << QString() << u"Племенное свидетельство № 17"_s;
        QTest::newRow("series") << u"Свидетельство"_s << u"АБ-"_s << u"Свидетельство № АБ-17"_s;
    }
    void titles()
    {
        QFETCH(QString, setting);
        QFETCH(QString, prefix);
        QFETCH(QString, title);
        QCOMPARE(certificateTitle(setting, prefix, u"17"_s), title);
    }

    void logo()
    {
        // Each size keeps its aspect ratio: the wide one is scaled by 0.4 and the tall one by
        // 0.825.
        QCOMPARE(logoSize(QSize(1000, 500)), QSize(400, 200));
        QCOMPARE(logoSize(QSize(200, 400)), QSize(165, 330));
        QTemporaryDir folder;
        // A missing file is not an error and yields a null image; a file that is not a picture
        // fails with a message.
        QVERIFY(loadLogo(folder.filePath(u"none.png"_s)).ok());
        QVERIFY(loadLogo(folder.filePath(u"none.png"_s))->isNull());
        const QString broken = folder.filePath(u"broken.png"_s);
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        const Result<QImage> bad = loadLogo(broken);
        QVERIFY(!bad.ok());
        QVERIFY(bad.error().startsWith(u"Не удалось загрузить логотип"_s));
    }
};

QTEST_MAIN(TestCertificate)
#include "test_certificate.moc"
