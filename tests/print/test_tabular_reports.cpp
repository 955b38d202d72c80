// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "documents/tabular_reports.h"
#include "farm_builder.h"
#include "fixed_measurer.h"
#include "test_farm.h"

#include <QTest>

using namespace hutch;
using namespace hutch::print;
using namespace hutch::test;
using namespace Qt::StringLiterals;

namespace {

// The end date is exclusive: the printed title below ends at 30.11.2025, and the purchase made on
// 1 December is left out.
const Period kNovember{QDate(2025, 11, 1), QDate(2025, 12, 1)};

// Returns max(ID) after the insert, so it relies on new feed items getting ids above every
// existing one.
int feedItem(TestFarm &farm, const QString &name)
{
    farm.exec(u"insert into KORMA (KORM, EDIZM) values (?, 'кг')"_s, {name});
    return farm.value(u"select max(ID) from KORMA"_s).toInt();
}

// The tests pass 0 with a cost for a purchase and 1 with no cost for an issue; a missing cost is
// stored as NULL.
void feed(TestFarm &farm, int item, const QDate &date, int quantity, int operation,
          std::optional<int> cost = std::nullopt)
{
    farm.exec(u"insert into UCHET_KORMOV (DT, ID_KORM, KOL, SUMMA, OPER) values (?, ?, ?, ?, ?)"_s,
              {date, item, quantity, cost ? QVariant(*cost) : QVariant(), operation});
}

void cash(TestFarm &farm, int flag, const QDate &date, const QString &amount)
{
    // Uses the lowest-id income or expense kind that has the given FLAG.
    const int kind =
        farm.value(u"select first 1 ID from PRIHODRASHOD where FLAG = ? order by ID"_s, {flag}).toInt();
    const int id = farm.dm().nextId(u"GEN_DICT_ID"_s).value();
    // The amount is passed as text and cast to decimal(12,2) in SQL, so "100.10" is stored
    // exactly.
    farm.exec(u"insert into SALES (ID, DT, KIND, KOL, SUMMA) values (?, ?, ?, 1, cast(? as decimal(12,2)))"_s,
              {id, date, kind, amount});
}

// Column headers that column() leaves out, so that only cell values are compared.
const QStringList kTitles{u"кол-во"_s, u"сумма"_s, u"Наименование"_s, u"Номер"_s, u"№"_s,
                          u"Дата"_s, u"Статья"_s, u"Доходы"_s, u"Расходы"_s};

/** The texts of the cells whose left edge is at x (padding included), page by page, titles left out. */
QStringList column(const Document &document, int left)
{
    QStringList out;
    for (const Page &page : document.pages)
        for (const Primitive &item : page.items)
            if (item.kind == Primitive::Kind::Text && item.rect.left() == left + 12
                && !kTitles.contains(item.text))
                out.append(item.text);
    return out;
}

/** Every page repeats the titles and keeps everything above the bottom limit. */
void checkPages(const Document &document, const QString &title, int bottom)
{
    for (const Page &page : document.pages) {
        QVERIFY2(page.texts().contains(title), qPrintable(title));
        for (const Primitive &item : page.items)
            QVERIFY(item.rect.top() + item.rect.height() <= bottom);
    }
}

} // namespace

class TestTabularReports : public QObject
{
    Q_OBJECT

private slots:
    void feedStatementValuesIssuesAtTheAveragePrice()
    {
        TestFarm farm;
        const int oats = feedItem(farm, u"Овёс"_s);
        // Before November, 10 units are bought for 100 and 4 are issued at the average price of 10
        // each, leaving 6 units worth 60,00, which is 6000 hundredths.
        feed(farm, oats, QDate(2025, 10, 5), 10, 0, 100);
        feed(farm, oats, QDate(2025, 10, 20), 4, 1);
        // In November, 10 units are bought for 150, so 16 units are worth 210,00 and average
        // 13.125; issuing 8 of them takes 105,00, leaving 8 units worth 105,00.
        feed(farm, oats, QDate(2025, 11, 3), 10, 0, 150);
        feed(farm, oats, QDate(2025, 11, 30), 8, 1);
        feed(farm, oats, QDate(2025, 12, 1), 50, 0, 900); // after the period
        // Issued with nothing bought: no price to value it by.
        const int hay = feedItem(farm, u"Сено"_s);
        feed(farm, hay, QDate(2025, 11, 10), 5, 1);
        const Result<FeedStatement> s = readFeedStatement(farm.dm(), kNovember);
        QVERIFY2(s.ok(), qPrintable(s.error()));
        QCOMPARE(s->rows.size(), 2);
        const FeedStatementRow &o = s->rows.at(0);
        QCOMPARE(o.name, u"Овёс, кг"_s);
        QCOMPARE(o.openingQuantity, 6);
        QCOMPARE(o.openingValue, 6000);
        QCOMPARE(o.boughtValue, 15000);
        QCOMPARE(o.issuedValue, std::optional<Hundredths>(10500));
        QCOMPARE(o.closingQuantity, 8);
        QCOMPARE(o.closingValue, 10500);
        const FeedStatementRow &h = s->rows.at(1);
        QCOMPARE(h.issuedQuantity, 5);
        QVERIFY(!h.issuedValue);
        // Issuing from an empty stock drives the quantity negative rather than being refused.
        QCOMPARE(h.closingQuantity, -5);

        const Document document = buildFeedStatement(*s);
        QCOMPARE(document.pages.first().orientation, Orientation::Landscape);
        const QStringList texts = document.pages.first().texts();
        QVERIFY(texts.contains(u"Ведомость по кормам за период от 01.11.2025 по 30.11.2025"_s));
        QVERIFY(texts.contains(u"Остаток на 01.12.2025"_s));
        // Opening, purchases, issues, closing of oats, then the totals.
        QCOMPARE(column(document, 1050 + 205), (QStringList{u"60,00"_s}));
        QCOMPARE(column(document, 1050), (QStringList{u"Остаток на 01.11.2025"_s, u"6"_s, u"60,00"_s}));
        QCOMPARE(column(document, 1950 + 205), (QStringList{u"105,00"_s}));
        QCOMPARE(column(document, 2400 + 205), (QStringList{u"105,00"_s}));
        QCOMPARE(column(document, 2400).last(), u"105,00"_s);
    }

    void feedStatementPagesEveryItemWithTotalsLast()
    {
        TestFarm farm;
        for (int i = 0; i < 70; ++i) {
            const int item = feedItem(farm, u"Корм %1"_s.arg(i, 2, 10, QChar(u'0')));
            // Each item is bought once, 1 unit for 1, so every row is worth 1,00 and the total is
            // 70,00.
            feed(farm, item, QDate(2025, 11, 2), 1, 0, 1);
        }
        const Document document = buildFeedStatement(readFeedStatement(farm.dm(), kNovember).value());
        // 70 rows with the bottom limit at 2000 fill exactly three landscape pages.
        QCOMPARE(document.pageCount(), 3);
        checkPages(document, u"Наименование"_s, 2000);
        // The filter keeps only item names, dropping totals and other texts in the same column.
        QStringList names = column(document, 150).filter(u"Корм "_s);
        QCOMPARE(names.size(), 70);
        for (int i = 0; i < 70; ++i)
            QCOMPARE(names.at(i), u"Корм %1, кг"_s.arg(i, 2, 10, QChar(u'0')));
        QVERIFY(document.pages.last().texts().contains(u"Итого:"_s));
        QCOMPARE(column(document, 1500).last(), u"70,00"_s);
    }

    void cashStatementListsEqualEntriesAndPages()
    {
        TestFarm farm;
        // Two identical income entries must appear as two rows, not be merged into one.
        cash(farm, 1, QDate(2025, 11, 5), u"100.10"_s);
        cash(farm, 1, QDate(2025, 11, 5), u"100.10"_s);
        for (int i = 0; i < 60; ++i)
            cash(farm, 0, QDate(2025, 11, 6), u"0.01"_s);
        const Result<CashStatement> s = readCashStatement(farm.dm(), kNovember);
        QVERIFY2(s.ok(), qPrintable(s.error()));
        QCOMPARE(s->rows.size(), 62);
        // Amounts are in hundredths: 2 * 100,10 = 200,20 of income and 60 * 0,01 = 0,60 of
        // expense.
        QCOMPARE(s->income, 20020);
        QCOMPARE(s->expense, 60);
        const Document document = buildCashStatement(*s);
        QCOMPARE(document.pageCount(), 2);
        QVERIFY(!document.pageLabelOnSinglePage);
        // There are no earlier entries, so the opening balance is zero and prints empty after the
        // label's padding.
        QVERIFY(document.pages.first().texts().contains(u"Остаток средств на 01.11.2025:     "_s));
        // Portrait pages keep their items above 2900.
        checkPages(document, u"Статья"_s, 2900);
        QCOMPARE(column(document, 1370), (QStringList{u"100,10"_s, u"100,10"_s}));
        QCOMPARE(column(document, 1770).size(), 60);
        const QStringList last = document.pages.last().texts();
        QVERIFY(last.contains(u"200,20"_s));
        QVERIFY(last.contains(u"0,60"_s));
        // The closing balance is 200,20 - 0,60 = 199,60.
        QVERIFY(last.contains(u"Остаток средств на 01.12.2025:       199,60"_s));
    }

    void worksRowsTakeTheHeightTheirTextsNeed()
    {
        FixedMeasurer measurer;
        RowSet works;
        works.setFields({u"DT"_s, u"RABOTA"_s, u"IMYA"_s, u"KLETKA"_s, u"NOTE"_s, u"DAYSDO"_s});
        // 676 units hold 33 characters a line at 10 points.
        const QString threeLines = QString(u"слово "_s).repeated(15).trimmed();
        works.appendRow({QDate(2025, 11, 3), u"Окрол"_s, u"Зорька"_s, QString(), threeLines, 2});
        for (int i = 0; i < 40; ++i)
            works.appendRow({QDate(2025, 11, 4), u"Случка"_s, u"Доя %1"_s.arg(i), u"12"_s,
                             QString(), 3});
        QList<int> all;
        for (int i = 0; i < works.size(); ++i)
            all.append(i);
        // The index list selects which rows of the set are printed; here every row is.
        const Document document = buildWorksReport(works, all, true, QDate(2025, 11, 1));
        const Primitive *noteFrame = nullptr;
        for (const Primitive &item : document.pages.first().items)
            if (item.kind == Primitive::Kind::Frame && item.rect.left() == 2000 && item.rect.top() == 350)
                noteFrame = &item;
        QVERIFY(noteFrame);
        // Each of the three lines takes 40 units, and the 6-unit padding at top and bottom adds
        // 12.
        QCOMPARE(noteFrame->rect.height(), 3 * 40 + 12);
        QVERIFY(document.pages.first().texts().contains(
            u"Запланированные работы по состоянию на 01.11.2025"_s));
        checkPages(document, u"Примечание"_s, 2000);
        QCOMPARE(document.pageCount(), 2);
        const QStringList numbers = column(document, 100);
        QCOMPARE(numbers.size(), 41);
        // The number column counts the printed rows from 1, so the last of the 41 rows is numbered
        // 41.
        QCOMPARE(numbers.last(), u"41"_s);
    }

    void cageListCountsEveryCage()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        for (int i = 1; i <= 310; ++i)
            b.cage(u"%1"_s.arg(i, 3, 10, QChar(u'0')));
        // A cage numbered "999" with one animal in it is added, so it sorts after the 310 free
        // cages.
        b.animal({.name = u"Жилец"_s, .cageId = b.cage(u"999"_s)});
        const Result<CageList> list = readCageList(farm.dm());
        QVERIFY2(list.ok(), qPrintable(list.error()));
        QCOMPARE(list->busy, 1);
        QCOMPARE(list->free, 310);
        const Document document = buildCageList(*list, QDate(2025, 11, 1));
        QVERIFY(document.pages.first().texts().contains(u"Клеток свободно: 310"_s));
        checkPages(document, u"По этому адресу"_s, 2900);
        const QStringList numbers = column(document, 250);
        QCOMPARE(numbers.size(), list->rows.size());
        // The rows include at least the 311 cages made here, and the number column has one text
        // per row.
        QVERIFY(numbers.size() >= 311);
        QCOMPARE(numbers.last(), u"999"_s);
        QVERIFY(column(document, 1150).contains(u"Жилец"_s));
    }

    void sucklingList()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        // readSucklingList is called with today's date, so every date here is set relative to it.
        const QDate today = QDate::currentDate();
        const int buck = b.animal({.name = u"Гром"_s, .sex = 0});
        const int doe = b.animal({.name = u"Альфа"_s});
        const int other = b.animal({.name = u"Бета"_s});
        const int gone = b.animal({.name = u"Вега"_s, .writtenOff = today.addDays(-1)});
        const int weaned = b.animal({.name = u"Гамма"_s});
        const int own = b.mating(doe, buck, today.addDays(-50), today.addDays(-20), 8);
        const int foreign = b.mating(other, buck, today.addDays(-55), today.addDays(-25), 7);
        // Moves 3 kits from Бета's litter into Альфа's, so Бета has 7 - 3 = 4 left and Альфа gets
        // a fostered group aged 25 days.
        b.fostering(foreign, own, 3, today.addDays(-20));
        // Вега was written off yesterday, so her litter is not listed.
        b.mating(gone, buck, today.addDays(-40), today.addDays(-10), 5);
        const int litter = b.mating(weaned, buck, today.addDays(-60), today.addDays(-30), 6);
        // 4 of Гамма's 6 kits go into a young group, leaving 2 on the list, aged 30 days.
        b.youngGroup(litter, weaned, today.addDays(-1), 4);

        const Result<QList<SucklingRow>> rows = readSucklingList(farm.dm(), today);
        QVERIFY2(rows.ok(), qPrintable(rows.error()));
        QCOMPARE(rows->size(), 3);
        QCOMPARE(rows->at(0).doe, u"Альфа"_s);
        QCOMPARE(rows->at(0).count, 8);
        QCOMPARE(rows->at(0).age, 20);
        QCOMPARE(rows->at(0).fostered, (std::optional<std::pair<int, int>>{{25, 3}}));
        QCOMPARE(rows->at(1).doe, u"Бета"_s);
        QCOMPARE(rows->at(1).count, 4);
        QCOMPARE(rows->at(2).doe, u"Гамма"_s);
        QCOMPARE(rows->at(2).count, 2);

        const Document document = buildSucklingList(*rows);
        // The fostered kits get a line of their own under Альфа's, which is why 3 and age 25
        // appear between Альфа's and Бета's rows.
        QCOMPARE(column(document, 1300), (QStringList{u"Кол-во"_s, u"8"_s, u"3"_s, u"4"_s, u"2"_s}));
        QCOMPARE(column(document, 1100), (QStringList{u"Возр,дн"_s, u"20"_s, u"25"_s, u"25"_s, u"30"_s}));
    }
};

QTEST_MAIN(TestTabularReports)
#include "test_tabular_reports.moc"
