// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "breeding_farm.h"
#include "core/date_rules.h"
#include "farm_builder.h"
#include "herd/kindling_window.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"

#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

const QDate kToday = QDate::currentDate();

} // namespace

class TestDateLimits : public QObject
{
    Q_OBJECT

private slots:
    // pastOnlyStart keeps an expected date that is today or earlier. It moves a future date back
    // to today, and it gives today when no date is expected, as with an invalid QDate.
    void pastOnlyDatesStartOnTodayAtTheLatest_data()
    {
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QDate>("start");

        QTest::newRow("expected day passed") << kToday.addDays(-5) << kToday.addDays(-5);
        QTest::newRow("expected today") << kToday << kToday;
        QTest::newRow("expected day to come") << kToday.addDays(3) << kToday;
        QTest::newRow("nothing expected") << QDate() << kToday;
    }

    void pastOnlyDatesStartOnTodayAtTheLatest()
    {
        QFETCH(QDate, expected);
        QFETCH(QDate, start);
        QCOMPARE(pastOnlyStart(expected), start);
    }

    // Per the existing comment, a kindling is due 30 days after mating. Mating 20 days ago puts it
    // 10 days ahead, which is shown as today. Mating 37 days ago puts it 7 days back, which is
    // shown as that date.
    void theKindlingWindowNeverOffersOrTakesTomorrow_data()
    {
        QTest::addColumn<int>("matedDaysAgo");
        QTest::addColumn<QDate>("shown");

        // 30 days to a kindling: expected in 10 days, a week ago, today.
        QTest::newRow("expected later") << 20 << kToday;
        QTest::newRow("expected before") << 37 << kToday.addDays(-7);
        QTest::newRow("expected today") << 30 << kToday;
    }

    void theKindlingWindowNeverOffersOrTakesTomorrow()
    {
        QFETCH(int, matedDaysAgo);
        QFETCH(QDate, shown);
        TestFarm farm;
        ScriptedPrompt prompt;
        // buildBreedingFarm supplies the doe that the mating is recorded for.
        const BreedingFarm f = buildBreedingFarm(farm);
        const int mating = FarmBuilder(farm).mating(f.doe, 0, kToday.addDays(-matedDaysAgo));
        KindlingWindow w(farm.dm());
        QVERIFY(w.setMating(mating, u"Дочь"_s));
        w.show();
        auto *date = child<QDateEdit>(w, u"dtOkrol"_s);
        QCOMPARE(date->date(), shown);

        child<QSpinBox>(w, u"nDeti"_s)->setValue(6);
        // Tomorrow is set by hand after opening. Both btOkrol and btProh must refuse it with
        // kFutureDateMessage and leave the window open. The mating's DT2 must stay null.
        date->setDate(kToday.addDays(1));
        clickButton(w, u"btOkrol"_s);
        QCOMPARE(prompt.lastText(), kFutureDateMessage);
        clickButton(w, u"btProh"_s);
        QCOMPARE(prompt.lastText(), kFutureDateMessage);
        QVERIFY(w.isVisible());
        QVERIFY(farm.value(u"select DT2 from OPER where ID = ?"_s, {mating}).isNull());
    }
};

QTEST_MAIN(TestDateLimits)
#include "test_date_limits.moc"
