// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/todays_works.h"
#include "farm/work_plan.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

class TestTodaysWorks : public QObject
{
    Q_OBJECT

private slots:
    void countsAndNamesTheFirst_data()
    {
        // Each row is split on '|' into days before today (negative means in the future), work
        // type id, note and done flag, where an empty type or flag becomes SQL NULL.
        QTest::addColumn<QStringList>("rows"); // "days ago|work type or empty|note|done"
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("overdue");
        const QString nothing = u"На сегодня ничего не запланировано"_s;
        QTest::newRow("nothing") << QStringList{} << nothing << 0;
        QTest::newRow("one today") << QStringList{u"0|319|Зорька|0"_s}
                                   << u"Сегодня: 1 работа — Ожидается окрол: Зорька"_s << 0;
        QTest::newRow("done ones do not count")
            << QStringList{u"0||Купить сено|1"_s, u"1|319|Белка|1"_s} << nothing << 0;
        // This traces to 2 today (Ласка, Купить сено) and 2 overdue (Белка two days ago, Почистить
        // клетки yesterday), and the named work is today's Ласка rather than an older overdue one.
        QTest::newRow("today first, overdue counted")
            << QStringList{u"2|319|Белка|0"_s, u"0|330|Ласка|0"_s, u"0||Купить сено|"_s,
                           u"1||Почистить клетки|"_s}
            << u"Сегодня: 2 работы, просрочено: 2 — Отсадка крольчат: Ласка"_s << 2;
        // With nothing due today, the text names the most recent overdue work, from one day ago,
        // and not the one from four days ago.
        QTest::newRow("only overdue names the newest")
            << QStringList{u"4|319|давнее|0"_s, u"1|330|свежее|0"_s}
            << u"Сегодня: 0 работ, просрочено: 2 — Отсадка крольчат: свежее"_s << 2;
        // Six-day-old undone works count neither as today's nor as overdue, while the four-day-old
        // row above still counts as overdue.
        QTest::newRow("grace ran out")
            << QStringList{u"6|319|Белка|0"_s, u"6||Почистить клетки|"_s} << nothing << 0;
        QTest::newRow("planned ahead is not today")
            << QStringList{u"-1|319|Белка|0"_s} << nothing << 0;
    }

    void countsAndNamesTheFirst()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, text);
        QFETCH(int, overdue);
        TestFarm farm;
        for (const QString &row : rows) {
            const QStringList f = row.split(u'|');
            // An empty field gives a null Int QVariant, so the column is stored as NULL rather
            // than 0.
            const auto nullable = [](const QString &v) {
                return v.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toInt());
            };
            // The date is today minus the first field, so "2" is two days ago and "-1" is
            // tomorrow.
            farm.exec(u"insert into journal (dt, id_work, note, done) values (?, ?, ?, ?)"_s,
                      {QDate::currentDate().addDays(-f.at(0).toInt()), nullable(f.at(1)),
                       f.at(2), nullable(f.at(3))});
        }
        const Result<TodaysWorks> works = readTodaysWorks(farm.dm());
        QVERIFY2(works.ok(), qPrintable(works.error()));
        QCOMPARE(todaysWorksText(*works), text);
        QCOMPARE(works->overdue, overdue);
        // The work plan opened from the reminder lists exactly the works it counts.
        const Result<RowSet> planned = readPlannedWorks(farm.dm());
        QVERIFY(planned.ok());
        // dueWorks over the planned works must return as many rows as today plus overdue, which
        // ties the reminder's count to the work plan it opens.
        QCOMPARE(dueWorks(*planned, QDate::currentDate()).size(), works->today + works->overdue);
    }

    void countWords_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // The cases cover Russian plural forms: 1, 21 and 101 take the singular, 2, 4 and 22 take
        // the few form, and 0, 5, 11, 12, 14 and 111 take the many form, because teens ignore
        // their last digit.
        for (const auto &[n, word] : std::initializer_list<std::pair<int, const char16_t *>>{
                 {0, u"работ"}, {1, u"работа"}, {2, u"работы"}, {4, u"работы"}, {5, u"работ"},
                 {11, u"работ"}, {12, u"работ"}, {14, u"работ"}, {21, u"работа"}, {22, u"работы"},
                 {111, u"работ"}, {101, u"работа"}})
            QTest::addRow("%d", n) << n << u"%1 %2"_s.arg(n).arg(QString::fromUtf16(word));
    }

    void countWords()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(worksCountText(count), text);
    }
};

// Runs the test object without a GUI application, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestTodaysWorks)
#include "test_todays_works.moc"
