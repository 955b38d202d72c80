// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "core/age_format.h"
#include "database/write_transaction.h"
#include "test_farm.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Inserts a passport row with only id, imya, pol and dr set. An invalid born is bound as a NULL
// typed as a date, so the binding still carries the column's type.
void addAnimal(TestFarm &farm, int id, const QString &name, int sex, const QDate &born = {})
{
    farm.exec(u"insert into pasporta (id, imya, pol, dr) values (?, ?, ?, ?)"_s,
              {id, name, sex, born.isValid() ? QVariant(born) : QVariant(QMetaType(QMetaType::QDate))});
}

/** A litter: mating dateless of kindling means the doe is still waiting. */
void addLitter(TestFarm &farm, int id, int doe, int mated, int kindledDaysAgo, int born)
{
    const QDate today = QDate::currentDate();
    // mated and kindledDaysAgo count days back from today. A negative kindledDaysAgo binds typed
    // NULLs to both dt2 and deti, and born is then unused. The doe goes into id_m, and id_f is 0.
    farm.exec(u"insert into oper (id, id_m, id_f, dt_sluch, dt2, deti) values (?, ?, 0, ?, ?, ?)"_s,
              {id, doe, today.addDays(-mated),
               kindledDaysAgo < 0 ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(today.addDays(-kindledDaysAgo)),
               kindledDaysAgo < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(born)});
}

} // namespace

class TestDataModule : public QObject
{
    Q_OBJECT

private slots:
    // As the rows show, 0312093 reads as months 03, days 12 and total days 093, and the total
    // widens to four digits for 1218. Codes of 100 or more months start with a letter, so A005 is
    // 100 months 5 days. With no days the text keeps a double space, and with neither months nor
    // days only ' (0 дн)' remains.
    void formatAge_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("months and days") << u"0312093"_s << u"3 м. 12 д. (93 дн)"_s;
        QTest::newRow("days only") << u"0005005"_s << u"5 д. (5 дн)"_s;
        QTest::newRow("whole months") << u"0200061"_s << u"2 м.  (61 дн)"_s;
        QTest::newRow("two-digit months") << u"1403426"_s << u"14 м. 3 д. (426 дн)"_s;
        QTest::newRow("four-digit total") << u"40001218"_s
                                          << u"40 м.  (1218 дн)"_s;
        QTest::newRow("born today") << u"0000000"_s << u" (0 дн)"_s;
        QTest::newRow("100 months") << u"A0053048"_s << u"100 м. 5 д. (3048 дн)"_s;
        QTest::newRow("192 months") << u"J2005844"_s << u"192 м.  (5844 дн)"_s;
        // An empty code, '0' and a text that is already formatted all give an empty result. A code
        // starting with a minus gives 'ОШИБКА'.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("zero") << u"0"_s << QString();
        QTest::newRow("already text") << u"3 м. (93 дн)"_s << QString();
        QTest::newRow("minus") << u"---5"_s << u"ОШИБКА"_s;
        QTest::newRow("months out of range") << u"-120"_s << u"ОШИБКА"_s;
    }

    void formatAge()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(hutch::formatAge(code), text);
    }

    // sp_age runs in the database itself. 2026-01-01 to 2026-04-13 is 3 months 12 days, and 31 +
    // 28 + 31 + 12 = 102 days in all.
    void ageCodeFromDatabase_data()
    {
        QTest::addColumn<QDate>("born");
        QTest::addColumn<QDate>("on");
        QTest::addColumn<QString>("code");
        QTest::newRow("3 months 12 days") << QDate(2026, 1, 1) << QDate(2026, 4, 13) << u"0312102"_s;
        QTest::newRow("same day") << QDate(2026, 5, 1) << QDate(2026, 5, 1) << u"0000000"_s;
        // January 31 to March 1 counts as one month and one day. The total is 29 days because
        // February 2026 has 28.
        QTest::newRow("end of month") << QDate(2026, 1, 31) << QDate(2026, 3, 1) << u"0101029"_s;
        // From a leap day to March 1 of the next year is 12 months 1 day and 366 days.
        QTest::newRow("leap day") << QDate(2024, 2, 29) << QDate(2025, 3, 1) << u"1201366"_s;
        // Six years with two leap years is 6 × 365 + 2 = 2192 days, so the code grows to eight
        // characters.
        QTest::newRow("long life") << QDate(2020, 1, 1) << QDate(2026, 1, 1) << u"72002192"_s;
        // A birth one day after the reference date gives '---1'. A life of more than 9999 days
        // gives a minus and the months instead, here 36 years = 432.
        QTest::newRow("born later") << QDate(2026, 5, 2) << QDate(2026, 5, 1) << u"---1"_s;
        QTest::newRow("100 months") << QDate(2016, 1, 1) << QDate(2024, 5, 6) << u"A0053048"_s;
        QTest::newRow("192 months") << QDate(2010, 1, 1) << QDate(2026, 1, 1) << u"J2005844"_s;
        QTest::newRow("longer than 9999 days") << QDate(1990, 1, 1) << QDate(2026, 1, 1) << u"-432"_s;
    }

    void ageCodeFromDatabase()
    {
        QFETCH(QDate, born);
        QFETCH(QDate, on);
        QFETCH(QString, code);
        TestFarm farm;
        QCOMPARE(farm.value(u"select sage from sp_age(?, ?)"_s, {born, on}).toString(), code);
    }

    // With no birth date, the age text read from v_glavny formats to empty, not to 'ОШИБКА'.
    void noBirthDateGivesNoAge()
    {
        TestFarm farm;
        addAnimal(farm, 1, u"Без даты"_s, 0);
        QCOMPARE(hutch::formatAge(farm.value(u"select vozrast from v_glavny where id = 1"_s).toString()),
                 QString());
    }

    // As the rows show, done entries are skipped, entries dated today beat overdue ones, and
    // overdue entries get the 'ПРОСРОЧЕНО: ' prefix. Work 319 five days back still shows, but six
    // days back does not. Free text keeps to the same five days. A typed entry shows the work's
    // text, a colon and the note, even when the note is empty.
    void currentWorkText_data()
    {
        QTest::addColumn<QStringList>("rows"); // "days ago|work type or empty|note|done"
        QTest::addColumn<QString>("text");
        const QString nothing = u"На сегодня ничего не запланировано"_s;
        QTest::newRow("nothing") << QStringList{} << nothing;
        QTest::newRow("today with type") << QStringList{u"0|319|Зорька|0"_s} << u"Ожидается окрол: Зорька"_s;
        QTest::newRow("today free text") << QStringList{u"0||Купить сено|"_s} << u"Купить сено"_s;
        QTest::newRow("today done") << QStringList{u"0||Купить сено|1"_s} << nothing;
        QTest::newRow("today beats overdue")
            << QStringList{u"2|319|Белка|0"_s, u"0|330|Ласка|0"_s} << u"Отсадка крольчат: Ласка"_s;
        QTest::newRow("overdue within delay")
            << QStringList{u"5|319|Белка|0"_s} << u"ПРОСРОЧЕНО: Ожидается окрол: Белка"_s;
        QTest::newRow("overdue beyond delay") << QStringList{u"6|319|Белка|0"_s} << nothing;
        QTest::newRow("free text within five days")
            << QStringList{u"5||Почистить клетки|"_s} << u"ПРОСРОЧЕНО: Почистить клетки"_s;
        QTest::newRow("free text beyond five days") << QStringList{u"6||Почистить клетки|"_s} << nothing;
        // The entries eight and nine days back are past the limit, so the three-day one is shown.
        // The rows are not given in date order.
        QTest::newRow("newest overdue that counts")
            << QStringList{u"9|321|старое|0"_s, u"3|330|свежее|0"_s, u"8|319|давнее|0"_s}
            << u"ПРОСРОЧЕНО: Отсадка крольчат: свежее"_s;
        QTest::newRow("type without note") << QStringList{u"0|321||0"_s} << u"Очередная вакцинация: "_s;
    }

    void currentWorkText()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, text);
        TestFarm farm;
        for (const QString &row : rows) {
            const QStringList f = row.split(u'|');
            // An empty field becomes a NULL of the given type, and anything else becomes an int.
            // The note column gets a string NULL in the same way.
            const auto nullable = [](const QString &v, QMetaType::Type t) {
                return v.isEmpty() ? QVariant(QMetaType(t)) : QVariant(v.toInt());
            };
            farm.exec(u"insert into journal (dt, id_work, note, done) values (?, ?, ?, ?)"_s,
                      {QDate::currentDate().addDays(-f.at(0).toInt()), nullable(f.at(1), QMetaType::Int),
                       f.at(2).isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(f.at(2)),
                       nullable(f.at(3), QMetaType::Int)});
        }
        const Result<QString> work = farm.dm().currentWorkText();
        // QVERIFY2 prints the error before *work would be read.
        QVERIFY2(work.ok(), qPrintable(work.error()));
        QCOMPARE(*work, text);
    }

    // An empty farm reports zero rabbits, zero young and zero nursing kits.
    void herdAndKitCounts()
    {
        TestFarm farm;
        QCOMPARE(*farm.dm().herdCountText(), u"Количество кроликов: 0 (в т.ч. молодняк: 0)"_s);
        QCOMPARE(*farm.dm().nursingKitsTotal(), 0);

        addAnimal(farm, 1, u"Зорька"_s, 1);
        addAnimal(farm, 2, u"Белка"_s, 1);
        addAnimal(farm, 3, u"Барон"_s, 0);
        // Doe 1 kindled 8 kits ten days ago, and dead on that litter is set to 1. Doe 2 kindled 7
        // kits fifty days ago, and a group of 5 is weaned from them into molodye. Then 2 kits are
        // fostered from litter 10 to litter 11.
        addLitter(farm, 10, 1, 40, 10, 8);
        farm.exec(u"update oper set dead = 1 where id = 10"_s);
        addLitter(farm, 11, 2, 80, 50, 7);
        farm.exec(u"insert into molodye (id, dt, id_oper, kol, own, self, id_pasp_ot, flag) "
                  "values (100, current_date, 11, 5, 100, 1, 2, 1)"_s);
        farm.exec(u"insert into podkid (id_oper_ot, id_oper_k, kol, dt) values (10, 11, 2, current_date)"_s);

        // Kits left: 8 born − 1 dead − 2 fostered out = 5, and 7 born − 5 weaned + 2 fostered in =
        // 4. Animal 3 has no litters, so 0. The nursing total is 5 + 4 = 9.
        QCOMPARE(*farm.dm().kitsLeft(1), 8 - 1 - 2);
        QCOMPARE(*farm.dm().kitsLeft(2), 7 - 5 + 2);
        QCOMPARE(*farm.dm().kitsLeft(3), 0);
        QCOMPARE(*farm.dm().nursingKitsTotal(), 5 + 4);
        // The count of 8 is the three passports plus the five weaned young, which are also its
        // young count. The nine kits still nursing are not in it.
        QCOMPARE(*farm.dm().herdCountText(), u"Количество кроликов: 8 (в т.ч. молодняк: 5)"_s);

        // The foster row names litter 10 as giver and 11 as receiver. The weaned group belongs to
        // litter 11 alone.
        QVERIFY(*farm.dm().hasFosterFrom(10));
        QVERIFY(!*farm.dm().hasFosterFrom(11));
        QVERIFY(*farm.dm().hasFosterTo(11));
        QVERIFY(!*farm.dm().hasFosterTo(10));
        QVERIFY(*farm.dm().hasWeaned(11));
        QVERIFY(!*farm.dm().hasWeaned(10));
        // A group has later rows once another molodye row names it in own. Row 101 takes one away
        // from group 100.
        QVERIFY(!*farm.dm().groupHasLaterRows(100));
        farm.exec(u"insert into molodye (id, dt, id_oper, kol, own, flag) values (101, current_date, 11, -1, 100, 2)"_s);
        QVERIFY(*farm.dm().groupHasLaterRows(100));
    }

    void doeStateFollowsHerLatestLitter()
    {
        TestFarm farm;
        addAnimal(farm, 1, u"Зорька"_s, 1);
        // A doe with no litters has a NULL s_o_p and no nursing kits.
        QVERIFY(farm.value(u"select s_o_p from v_glavny where id = 1"_s).isNull());
        QCOMPARE(farm.value(u"select cntpodsos from v_glavny where id = 1"_s).toInt(), 0);

        addLitter(farm, 10, 1, 100, 70, 6); // an older litter still with kits
        addLitter(farm, 11, 1, 30, -1, 0);  // mated again, waiting
        // While her latest litter is mated but not kindled, s_o_p is '1'. Once that litter is
        // kindled with no kits, it is '3'.
        QCOMPARE(farm.value(u"select s_o_p from v_glavny where id = 1"_s).toString(), u"1"_s);
        farm.exec(u"update oper set dt2 = current_date, deti = 0 where id = 11"_s); // barren
        QCOMPARE(farm.value(u"select s_o_p from v_glavny where id = 1"_s).toString(), u"3"_s);
        // Only the latest litter with kits counts: the barren one is skipped, not the doe.
        QCOMPARE(farm.value(u"select cntpodsos from v_glavny where id = 1"_s).toInt(), 6);

        // A write-off date removes the doe from v_glavny.
        farm.exec(u"update pasporta set dt_spis = current_date where id = 1"_s);
        QCOMPARE(farm.value(u"select count(*) from v_glavny"_s).toInt(), 0);
    }

    // A weaned group of three, then a row of -3 naming the same group in own. v_molodye no longer
    // lists the group once its kol reaches zero, but both molodye rows stay.
    void emptiedGroupLeavesTheList()
    {
        TestFarm farm;
        addAnimal(farm, 1, u"Зорька"_s, 1);
        addAnimal(farm, 2, u"Барон"_s, 0);
        farm.exec(u"insert into oper (id, id_m, id_f, dt_sluch, dt2, deti) values (10, 1, 2, current_date - 80, current_date - 50, 3)"_s);
        farm.exec(u"insert into molodye (id, dt, id_oper, kol, own, self, flag) values (100, current_date, 10, 3, 100, 1, 1)"_s);
        QCOMPARE(farm.value(u"select kol from v_molodye where id = 100"_s).toInt(), 3);
        farm.exec(u"insert into molodye (id, dt, id_oper, kol, own, flag) values (101, current_date, 10, -3, 100, 3)"_s);
        QCOMPARE(farm.value(u"select count(*) from v_molodye"_s).toInt(), 0);
        QCOMPARE(farm.value(u"select count(*) from molodye"_s).toInt(), 2);
    }

    // findNameId matches whole names without regard to case, Ё and ё included. A mere prefix finds
    // nothing (0). Text with quotes is matched as a plain value and also finds nothing.
    void namesMatchWithoutRegardToCase()
    {
        TestFarm farm;
        farm.exec(u"insert into imena (id, imya, pol, tek_ind) values (5000, 'Ёжик', 0, 1)"_s);
        QCOMPARE(*farm.dm().findNameId(u"ёЖИК"_s), 5000);
        QCOMPARE(*farm.dm().findNameId(u"Ёж"_s), 0);
        QCOMPARE(*farm.dm().findNameId(u"x' or '1'='1"_s), 0);
    }

    void unusedAndParentName()
    {
        TestFarm farm;
        farm.exec(u"insert into porody (id, poroda, socr) values (5000, 'Рекс', 'РКС')"_s);
        farm.exec(u"insert into pasporta (id, imya, pol, id_poroda) values (1, 'Барон', 0, 5000)"_s);
        farm.exec(u"insert into pasporta (id, imya, pol) values (2, 'Зорька', 1)"_s);
        // isUnused is false while any row of the table holds the ID in the column.
        QVERIFY(!*farm.dm().isUnused(u"pasporta"_s, u"id_poroda"_s, 5000));
        QVERIFY(*farm.dm().isUnused(u"pasporta"_s, u"id_poroda"_s, 5001));
        // A table argument carrying extra SQL must make the call fail rather than run.
        QVERIFY(!farm.dm().isUnused(u"pasporta where 1=1 --"_s, u"id"_s, 1).ok());

        // parentNameAndBreed appends the breed abbreviation in parentheses when the animal has a
        // breed. With no breed it gives only the name. An unknown ID gives an empty name and no
        // breed, not an error.
        const ParentNameBreed withBreed = *farm.dm().parentNameAndBreed(1);
        QCOMPARE(withBreed.name, u"Барон (РКС)"_s);
        QCOMPARE(withBreed.breedId, std::optional<int>(5000));
        const ParentNameBreed plain = *farm.dm().parentNameAndBreed(2);
        QCOMPARE(plain.name, u"Зорька"_s);
        QVERIFY(!plain.breedId);
        const ParentNameBreed none = *farm.dm().parentNameAndBreed(99);
        QVERIFY(none.name.isEmpty());
        QVERIFY(!none.breedId);
    }

    void nextIdDrawsFromTheGenerator()
    {
        TestFarm farm;
        // Two draws from the same generator give consecutive values. A generator name followed by
        // extra SQL must fail.
        const int first = *farm.dm().nextId(u"GEN_DICT_ID"_s);
        QCOMPARE(*farm.dm().nextId(u"GEN_DICT_ID"_s), first + 1);
        QVERIFY(!farm.dm().nextId(u"GEN_DICT_ID, 1) from rdb$database; --"_s).ok());
    }

    // Each text goes in as a bound parameter and must come back exactly, leading and trailing
    // spaces included. The row count of 1 shows that the SQL-looking text was stored as text.
    void textsRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophe") << u"Д'Артаньян"_s;
        QTest::newRow("quotes") << u"\"Бомж\" O'Neil"_s;
        QTest::newRow("mixed alphabets") << u"Rex Рекс-2 ёЁ №5"_s;
        QTest::newRow("spaces kept") << u"  пробелы  "_s;
        QTest::newRow("sql-looking") << u"'); delete from pasporta; --"_s;
    }

    void textsRoundTrip()
    {
        QFETCH(QString, text);
        TestFarm farm;
        QVERIFY(farm.dm().execWrite(u"insert into pasporta (id, imya, zametki) values (1, 'x', ?)"_s, {text}).ok());
        QCOMPARE(farm.value(u"select zametki from pasporta where id = 1"_s).toString(), text);
        QCOMPARE(farm.value(u"select count(*) from pasporta"_s).toInt(), 1);
    }

    // A character outside the database's code page is refused with a message starting with the
    // text below, and nothing is stored.
    void characterOutsideTheCodePageIsRefusedClearly()
    {
        TestFarm farm;
        const Status s = farm.dm().execWrite(u"insert into pasporta (id, imya) values (1, ?)"_s,
                                             {u"Зайка 🐇"_s});
        QVERIFY(!s.ok());
        QVERIFY2(s.error().startsWith(u"Текст содержит символы, которые нельзя сохранить"_s),
                 qPrintable(s.error()));
        QCOMPARE(farm.value(u"select count(*) from pasporta"_s).toInt(), 0);
    }

    // The number in kletki is longer than its column allows, and the message must say so with
    // 'длиннее'.
    void overlongTextIsRefusedClearly()
    {
        TestFarm farm;
        const Status s = farm.dm().execWrite(u"insert into kletki (nomer) values (?)"_s,
                                             {u"слишком-длинный-номер"_s});
        QVERIFY(!s.ok());
        QVERIFY2(s.error().contains(u"длиннее"_s), qPrintable(s.error()));
    }

    // After one statement fails, the transaction refuses every later exec without running it, and
    // it refuses commit. Leaving the scope then takes 'A' back as well.
    void failedStatementTakesTheWholeTransactionBack()
    {
        TestFarm farm;
        {
            WriteTransaction tx(farm.dm().writeConnection());
            QVERIFY(tx.exec(u"insert into kletki (nomer) values ('A')"_s).ok());
            QVERIFY(!tx.exec(u"insert into kletki (nomer) values (?)"_s, {u"🐇"_s}).ok());
            QVERIFY(!tx.exec(u"insert into kletki (nomer) values ('B')"_s).ok()); // not even tried
            QVERIFY(!tx.commit().ok());
        }
        // A later single write does not carry the earlier statements with it.
        QVERIFY(farm.dm().execWrite(u"insert into kletki (nomer) values ('C')"_s).ok());
        // list joins the values with commas, so a lone 'C' means 'A' and 'B' are gone.
        QCOMPARE(farm.value(u"select list(nomer) from kletki"_s).toString(), u"C"_s);
    }

    // The same SQL text runs again in one transaction with new values. Selects inside the
    // transaction see its own uncommitted rows.
    void keptStatementRunsAgainWithNewValues()
    {
        TestFarm farm;
        WriteTransaction tx(farm.dm().writeConnection());
        const QString insert = u"insert into kletki (nomer) values (?)"_s;
        const QString byNumber = u"select count(*) from kletki where nomer = ?"_s;
        const QString all = u"select count(*) from kletki"_s;
        QVERIFY(tx.exec(insert, {u"A"_s}).ok());
        QCOMPARE(tx.selectValue(byNumber, {u"A"_s})->toInt(), 1);
        QCOMPARE(tx.selectValue(all)->toInt(), 1);
        // The same statements again: new values, and rows written since are seen.
        QVERIFY(tx.exec(insert, {u"B"_s}).ok());
        // rowsAffected reports the latest exec, the single insert of 'B'.
        QCOMPARE(tx.rowsAffected(), 1);
        QCOMPARE(tx.selectValue(byNumber, {u"B"_s})->toInt(), 1);
        QCOMPARE(tx.selectValue(byNumber, {u"C"_s})->toInt(), 0);
        QCOMPARE(tx.selectValue(all)->toInt(), 2);
        QVERIFY(tx.commit().ok());
        QCOMPARE(farm.value(u"select list(nomer) from (select nomer from kletki order by nomer)"_s).toString(),
                 u"A,B"_s);
    }

    // Destroying the transaction without commit takes the insert back, even though its own select
    // saw the row.
    void transactionLeftUncommittedRollsBack()
    {
        TestFarm farm;
        {
            WriteTransaction tx(farm.dm().writeConnection());
            QVERIFY(tx.exec(u"insert into kletki (nomer) values ('A')"_s).ok());
            QCOMPARE(tx.selectValue(u"select count(*) from kletki"_s)->toInt(), 1);
        }
        QCOMPARE(farm.value(u"select count(*) from kletki"_s).toInt(), 0);
    }

    // writeCount moves once for each committed write. That holds for execWrite and for a committed
    // WriteTransaction on the module's connections, here the reference one.
    void writeCountMovesOnlyWithCommittedWrites()
    {
        TestFarm farm;
        DataModule &dm = farm.dm();
        const quint64 start = dm.writeCount();
        QVERIFY(dm.execWrite(u"insert into kletki (nomer) values ('A')"_s).ok());
        QCOMPARE(dm.writeCount(), start + 1);
        {
            WriteTransaction tx(dm.referenceConnection());
            QVERIFY(tx.exec(u"insert into kletki (nomer) values ('B')"_s).ok());
            QVERIFY(tx.commit().ok());
        }
        QCOMPARE(dm.writeCount(), start + 2);

        // Refused, rolled back, or only read: the lists are still what the database holds.
        QVERIFY(!dm.execWrite(u"insert into kletki (nomer) values (?)"_s, {u"🐇"_s}).ok());
        {
            WriteTransaction tx(dm.writeConnection());
            QVERIFY(tx.exec(u"insert into kletki (nomer) values ('C')"_s).ok());
        }
        {
            WriteTransaction tx(dm.writeConnection());
            // A transaction that only reads still commits, but it doesn't count as a write.
            QVERIFY(tx.selectValue(u"select count(*) from kletki"_s));
            QVERIFY(tx.commit().ok());
        }
        QVERIFY(dm.select(u"select * from kletki"_s));
        QCOMPARE(dm.writeCount(), start + 2);

        // Another farm's writes are not this one's.
        TestFarm other;
        QVERIFY(other.dm().execWrite(u"insert into kletki (nomer) values ('D')"_s).ok());
        // The other farm's committed write leaves this module's count unchanged.
        QCOMPARE(dm.writeCount(), start + 2);
    }

    // kitsToWeanStatement is prepared directly on the read connection with :idm bound to the doe.
    // For her litter of 7 kindled forty days ago, the first row is named 'Свои' with KOL 7, and
    // VOZ is 40, the days since kindling.
    void kitsToWeanStatementRuns()
    {
        TestFarm farm;
        addAnimal(farm, 1, u"Зорька"_s, 1);
        addLitter(farm, 10, 1, 70, 40, 7);
        QSqlQuery query(farm.dm().readConnection());
        QVERIFY(query.prepare(DataModule::kitsToWeanStatement()));
        query.bindValue(u":idm"_s, 1);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        QCOMPARE(query.value(u"N"_s).toString(), u"Свои"_s);
        QCOMPARE(query.value(u"KOL"_s).toInt(), 7);
        QCOMPARE(query.value(u"VOZ"_s).toInt(), 40);
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "test_data_module.moc"
