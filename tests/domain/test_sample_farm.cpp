// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/sample_farm.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

SampleFarmReport makeFarm(TestFarm &farm, const SampleFarmParams &params = {})
{
    const Result<SampleFarmReport> made = createSampleFarm(farm.dm(), params);
    if (!made)
        qFatal("%s", qPrintable(made.error()));
    return *made;
}

int count(TestFarm &farm, const QString &sql)
{
    return farm.value(sql).toInt();
}

} // namespace

class TestSampleFarm : public QObject
{
    Q_OBJECT

private slots:
    void demoFarmShowsEveryBreedingStateAndGroups()
    {
        TestFarm farm;
        const SampleFarmReport report = makeFarm(farm);
        QCOMPARE(report.liveAnimals, 40);
        QCOMPARE(count(farm, u"select count(*) from v_glavny"_s), 40);
        QVERIFY(count(farm, u"select count(*) from pasporta where dt_spis is not null"_s) > 0);

        for (const QString &state : {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}) {
            QVERIFY2(count(farm, u"select count(*) from v_glavny where pol = 1 and s_o_p = '%1'"_s.arg(state)) > 0,
                     qPrintable(state));
        }
        QVERIFY(count(farm, u"select count(*) from v_glavny where pol = 1 and s_o_p is null"_s) > 0);
        QVERIFY(count(farm, u"select count(*) from v_glavny where pol = 0"_s) > 0);
        QVERIFY(count(farm, u"select count(*) from v_glavny where cntpodsos > 0"_s) > 0);
        QVERIFY(count(farm, u"select count(*) from v_molodye"_s) > 0);
        QVERIFY(count(farm, u"select count(*) from v_molodye where kletka is not null"_s) > 0);
    }

    void historyHoldsTogether()
    {
        TestFarm farm;
        makeFarm(farm);
        // Four generations: someone whose great-grandmother was bred on this farm's books.
        QVERIFY(count(farm, u"select count(*) from pasporta p join pasporta m on m.id = p.id_m "
                             "join pasporta g on g.id = m.id_m where g.id_m > 0"_s) > 0);
        // Parents are always earlier animals.
        QCOMPARE(count(farm, u"select count(*) from pasporta p join pasporta m on m.id = p.id_m "
                              "where m.dr >= p.dr"_s), 0);
        // No group is ever below zero, no doe nurses a negative number of kits.
        QCOMPARE(count(farm, u"select count(*) from (select own from molodye group by own having sum(kol) < 0)"_s), 0);
        QCOMPARE(count(farm, u"select count(*) from v_glavny where cntpodsos < 0"_s), 0);
        QCOMPARE(count(farm, u"select count(*) from molodye where flag = 1 and own <> id"_s), 0);
        QVERIFY(count(farm, u"select count(*) from molodye where flag = 2 and id_pasp is not null"_s) > 0);
        // Reminders: something due today and something overdue.
        QVERIFY(count(farm, u"select count(*) from journal where dt = current_date and coalesce(done, 0) = 0"_s) > 0);
        QVERIFY(count(farm, u"select count(*) from journal where dt < current_date and coalesce(done, 0) = 0"_s) > 0);
        QVERIFY(count(farm, u"select count(*) from vesa"_s) > 0);
        QVERIFY(count(farm, u"select count(*) from tbl_link"_s) > 0);
        QVERIFY(farm.dm().currentWorkText().value() != u"На сегодня ничего не запланировано"_s);
    }

    void sameSeedSameFarm()
    {
        auto fingerprint = [](TestFarm &farm) {
            QString text;
            for (const QString &sql : {u"select id, imya, pol, dr, id_m, id_f, dt_spis from pasporta order by id"_s,
                                       u"select id, id_m, id_f, dt_sluch, dt2, deti from oper order by id"_s,
                                       u"select id, own, kol, flag from molodye order by id"_s}) {
                const RowSet rows = farm.dm().select(sql).value();
                for (int r = 0; r < rows.size(); ++r) {
                    for (int c = 0; c < rows.columnCount(); ++c)
                        text += rows.value(r, c).toString() + u'|';
                }
            }
            return text;
        };
        TestFarm first;
        TestFarm second;
        makeFarm(first);
        makeFarm(second);
        QCOMPARE(fingerprint(first), fingerprint(second));
        TestFarm other;
        SampleFarmParams params;
        params.seed = 7;
        makeFarm(other, params);
        QVERIFY(fingerprint(other) != fingerprint(first));
    }

    void refusedOnAFarmWithAnimals()
    {
        TestFarm farm;
        farm.exec(u"insert into pasporta (id, imya, pol) values (1, 'Старожил', 1)"_s);
        const Result<SampleFarmReport> made = createSampleFarm(farm.dm());
        QVERIFY(!made);
        QVERIFY(made.error().contains(u"уже есть животные"_s));
        QCOMPARE(count(farm, u"select count(*) from pasporta"_s), 1);
    }
};

QTEST_GUILESS_MAIN(TestSampleFarm)
#include "test_sample_farm.moc"
