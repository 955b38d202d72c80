// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_builder.h"
#include "sample/sample_farm.h"
#include "test_farm.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Builds a sample farm into the given test database; any failure stops the run so later checks
// never read a half-built farm.
SampleFarmReport makeFarm(TestFarm &farm, const SampleFarmParams &params = {})
{
    const Result<SampleFarmReport> made = createSampleFarm(farm.dm(), params);
    if (!made)
        qFatal("%s", qPrintable(made.error()));
    return *made;
}

} // namespace

class TestSampleFarm : public QObject
{
    Q_OBJECT

    // One default farm, read by the checks that only look at it.
    std::unique_ptr<TestFarm> m_farm;
    // The report returned when m_farm was built, checked against what the database views show.
    SampleFarmReport m_report;

    // Runs a select and reads its single value as an int; it serves both count queries and the
    // weight difference.
    int count(const QString &sql, const QVariantList &params = {})
    {
        return m_farm->value(sql, params).toInt();
    }

private slots:
    void initTestCase()
    {
        // initTestCase runs once before all slots, so the default farm is built once and shared.
        // Slots that need other parameters or a failing write create their own TestFarm.
        m_farm = std::make_unique<TestFarm>();
        m_report = makeFarm(*m_farm);
    }

    void herdAsAFarmerKeepsIt()
    {
        // The default parameters give 40 live animals, and the report and the main view must agree
        // on that number.
        QCOMPARE(m_report.liveAnimals, 40);
        QCOMPARE(count(u"select count(*) from v_glavny"_s), 40);
        // About four to five does for every working buck, and every adult with a status.
        const double does = count(u"select count(*) from v_glavny where pol = 1"_s);
        const double workingBucks = count(u"select count(*) from v_glavny where pol = 0 "
                                           "and status = 'Производитель'"_s);
        // For example, 18 does and 4 working bucks give 4.5 does per buck, inside the accepted
        // range of 3 to 8.
        QVERIFY2(workingBucks > 0 && does / workingBucks >= 3.0 && does / workingBucks <= 8.0,
                 qPrintable(u"%1 does, %2 working bucks"_s.arg(does).arg(workingBucks)));
        // More than half of all bucks must be working ones.
        QVERIFY(workingBucks * 2 > count(u"select count(*) from v_glavny where pol = 0"_s));
        QCOMPARE(count(u"select count(*) from v_glavny where id_status is null"_s), 0);
        QVERIFY(count(u"select count(distinct id_poroda) from v_glavny"_s) >= 3);
        // Culled does wait for the buyer or the slaughter, never for a litter.
        QVERIFY(count(u"select count(*) from v_glavny where status = 'Выбраковка'"_s) > 0);
        QCOMPARE(count(u"select count(*) from v_glavny where status = 'Выбраковка' "
                       "and coalesce(flag, 0) not in (1, 2)"_s),
                 0);
        // Any mating with this animal as mother and no dt2 would count here.
        QCOMPARE(count(u"select count(*) from v_glavny v join oper o on o.id_m = v.id "
                       "where v.status = 'Выбраковка' and o.dt2 is null"_s),
                 0);
        QVERIFY(count(u"select count(*) from v_glavny where flag = 1"_s) > 0);
        QVERIFY(count(u"select count(*) from v_glavny where flag = 2"_s) > 0);
        // Does in every breeding state, some with kits, and young stock in cages.
        for (const QString &state : {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s})
            QVERIFY2(count(u"select count(*) from v_glavny where pol = 1 and s_o_p = ?"_s,
                           {state}) > 0,
                     qPrintable(state));
        // The loop above requires does in each of states 1 to 5, and this line requires some with
        // no state at all.
        QVERIFY(count(u"select count(*) from v_glavny where pol = 1 and s_o_p is null"_s) > 0);
        QVERIFY(count(u"select count(*) from v_glavny where cntpodsos > 0"_s) > 0);
        QVERIFY(count(u"select count(*) from v_molodye where kletka is not null"_s) > 0);
    }

    void boughtInDoeWithSonsAndGrandson()
    {
        // Requires a doe that arrived with no recorded parents, has at least two sons, and has a
        // grandson whose father is one of those sons.
        QVERIFY(count(u"select count(*) from v_glavny m where m.pol = 1 and m.id_privoz > 0 "
                      "and coalesce(m.id_m, 0) = 0 and coalesce(m.id_f, 0) = 0 "
                      "and (select count(*) from v_glavny s where s.id_m = m.id and s.pol = 0) >= 2 "
                      "and exists (select * from v_glavny g join v_glavny s on s.id = g.id_f "
                      "where s.id_m = m.id and g.pol = 0)"_s)
                > 0);
    }

    void historyOfLeavingAndCare()
    {
        // Adults and young stock leave for every common reason over the years.
        for (const QString &why : {u"Продажа"_s, u"Убой"_s, u"Выбраковка"_s, u"Падёж"_s}) {
            // A write-off reason counts when either an adult passport or a young stock row uses
            // it.
            QVERIFY2(count(u"select count(*) from vid_spisania r where r.vid = ? and ("
                           "exists (select * from pasporta p where p.id_pr_spis = r.id) or "
                           "exists (select * from molodye m where m.id_pr_spis = r.id))"_s,
                           {why}) > 0,
                     qPrintable(why));
        }
        // Some recent enough for the write-off archive to take back.
        QVERIFY(count(u"select count(*) from pasporta where dt_spis >= ?"_s,
                      {QDate::currentDate().addDays(-m_farm->dm().options().maxDayAfterSpis)})
                >= 3);
        // Arrivals with their documents, and animals born on the farm.
        QVERIFY(count(u"select count(*) from privoz where nomer_dok is not null and id_zona > 0"_s)
                >= 2);
        // Passports with no arrival link are the ones born on the farm.
        QVERIFY(count(u"select count(*) from pasporta where coalesce(id_privoz, 0) = 0"_s) > 0);
        // Kits fostered to a nurse and weaned by her; groups into the herd and out of it.
        QVERIFY(count(u"select count(*) from molodye where flag = 1 and self = 0"_s) > 0);
        // Flag-2 rows with a passport link are the groups whose kits went into the herd.
        QVERIFY(count(u"select count(*) from molodye where flag = 2 and id_pasp is not null"_s) > 0);
        QVERIFY(count(u"select count(*) from molodye where flag = 3"_s) > 0);
        // A listed group with later rows, and one with two vaccinations.
        QVERIFY(count(u"select count(*) from (select own from molodye group by own "
                      "having sum(kol) > 0 and count(*) > 1)"_s) > 0);
        // tbl_link must hold at least one young group with two or more linked rows.
        QVERIFY(count(u"select count(*) from (select id_molod from tbl_link group by id_molod "
                      "having count(*) >= 2)"_s) > 0);
        // Exactly one mass vaccination id is used across all vaccinations.
        QVERIFY(count(u"select count(distinct id_mass) from vakcinacii where id_mass is not null"_s)
                == 1);
        // Every next-vaccination reminder names its vaccine.
        QVERIFY(count(u"select count(*) from journal where id_work = 321"_s) > 0);
        // Neither an empty note nor one of spaces alone may appear.
        QCOMPARE(count(u"select count(*) from journal where id_work = 321 "
                       "and coalesce(trim(note), '') = ''"_s),
                 0);
        // A note must match a vaccine name, either on its own or prefixed with 'КРОЛЬЧАТА/'.
        QCOMPARE(count(u"select count(*) from journal j where j.id_work = 321 and not exists "
                       "(select * from vakciny v where j.note in (v.vakcina, 'КРОЛЬЧАТА/' || v.vakcina))"_s),
                 0);
        // The current work text must differ from the text for a day with nothing planned.
        QVERIFY(m_farm->dm().currentWorkText().value() != u"На сегодня ничего не запланировано"_s);
        // Adult weights follow the breed: the heaviest breed outweighs the lightest.
        QVERIFY(count(u"select max(w) - min(w) from (select avg(v.ves) w from vesa v "
                      "join pasporta p on p.id = v.id_pasp where v.dt - p.dr > 240 "
                      "group by p.id_poroda)"_s)
                >= 500);
    }

    void aYearOfBooksAndWorks()
    {
        const QDate today = QDate::currentDate();
        QVERIFY(count(u"select count(*) from uchet_kormov where oper = 0"_s) > 0);
        QVERIFY(count(u"select count(*) from uchet_kormov where oper = 1 and dt <= ?"_s,
                      {today.addDays(-300)})
                > 0);
        QVERIFY(count(u"select count(distinct s.kind) from sales s join prihodrashod i "
                      "on i.id = s.kind where i.flag = 1"_s)
                >= 2);
        QVERIFY(count(u"select count(*) from sales s join prihodrashod i on i.id = s.kind "
                      "where i.flag = 0"_s)
                > 0);
        // Every work type of the book: done, overdue and ahead.
        const int types = count(u"select count(*) from vid_rabot where id not in (319, 321, 330)"_s);
        QCOMPARE(count(u"select count(distinct id_work) from journal where done = 1 "
                       "and id_work not in (319, 321, 330)"_s),
                 types);
        QCOMPARE(count(u"select count(distinct id_work) from journal where coalesce(done, 0) = 0 "
                       "and dt < ? and id_work not in (319, 321, 330)"_s,
                       {today}),
                 types);
        QCOMPARE(count(u"select count(distinct id_work) from journal where dt >= ? "
                       "and id_work not in (319, 321, 330)"_s,
                       {today}),
                 types);
        // As the program leaves it at every exit: only the last months of works.
        QCOMPARE(count(u"select count(*) from journal where dt <= ?"_s, {today.addDays(-120)}), 0);
        QVERIFY(count(u"select count(*) from journal where dt > ? and dt < ?"_s,
                      {today.addDays(-120), today.addDays(-60)})
                > 0);
    }

    void sameSeedSameFarm()
    {
        // Joins every value of four tables, in id order, with '|' separators. Two farms built from
        // the same parameters must give equal text, and seed 7 must change it.
        auto fingerprint = [](TestFarm &farm) {
            QString text;
            for (const QString &sql :
                 {u"select id, imya, pol, dr, id_m, id_f, id_status, flag, dt_spis from pasporta order by id"_s,
                  u"select id, id_m, id_f, dt_sluch, dt2, deti from oper order by id"_s,
                  u"select id, own, kol, flag from molodye order by id"_s,
                  u"select id_pasp, dt, ves from vesa order by id"_s}) {
                const RowSet rows = farm.dm().select(sql).value();
                for (int r = 0; r < rows.size(); ++r) {
                    for (int c = 0; c < rows.columnCount(); ++c)
                        text += rows.value(r, c).toString() + u'|';
                }
            }
            return text;
        };
        const SampleFarmParams small{.adults = 15, .years = 2};
        TestFarm first;
        TestFarm second;
        makeFarm(first, small);
        makeFarm(second, small);
        QCOMPARE(fingerprint(first), fingerprint(second));
        TestFarm other;
        SampleFarmParams seeded = small;
        seeded.seed = 7;
        makeFarm(other, seeded);
        QVERIFY(fingerprint(other) != fingerprint(first));
    }

    // A single existing passport is enough for creation to refuse, and the refusal leaves that
    // passport as the only row.
    void refusedOnAFarmWithAnimals()
    {
        TestFarm farm;
        farm.exec(u"insert into pasporta (id, imya, pol) values (1, 'Старожил', 1)"_s);
        const Result<SampleFarmReport> made = createSampleFarm(farm.dm());
        QVERIFY(!made);
        QVERIFY(made.error().contains(u"уже есть животные"_s));
        QCOMPARE(farm.value(u"select count(*) from pasporta"_s).toInt(), 1);
    }

    void aFailedWriteLeavesNothing()
    {
        // The write into VESA is made to fail. The error names the weighing step, and empty
        // PASPORTA, PRIVOZ, KLETKI and JOURNAL show that no earlier write stayed.
        TestFarm farm;
        FarmBuilder(farm).failWrites(u"VESA"_s);
        const Result<SampleFarmReport> made = createSampleFarm(farm.dm());
        QVERIFY(!made);
        QVERIFY2(made.error().startsWith(u"Взвешивание"_s), qPrintable(made.error()));
        for (const QString &table : {u"PASPORTA"_s, u"PRIVOZ"_s, u"KLETKI"_s, u"JOURNAL"_s})
            QCOMPARE(farm.value(u"select count(*) from "_s + table).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSampleFarm)
#include "test_sample_farm.moc"
