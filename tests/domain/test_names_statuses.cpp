// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_builder.h"
#include "reference/names_book.h"
#include "reference/statuses_book.h"
#include "test_farm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// Collects one field from every row, in row order, as trimmed text, so a whole column can be
// compared with a literal list in one QCOMPARE; an empty RowSet gives an empty list.
QStringList column(const RowSet &rows, const QString &field)
{
    QStringList values;
    for (int i = 0; i < rows.size(); ++i)
        values.append(rows.value(i, field).toString().trimmed()); // CASE texts come padded
    return values;
}

/** A farm without the starting names and statuses, so each case sees only its own. */
void clearBooks(TestFarm &farm)
{
    // Both tables are emptied through the farm's own connection before any book object is made, so
    // the count checks below, such as exactly one row after a refused add, see only the rows the
    // case added.
    farm.exec(u"delete from IMENA"_s);
    farm.exec(u"delete from STATUSY"_s);
}

} // namespace

class TestNamesStatuses : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a name with the refusal the add must give, or a null string when it must
    // succeed. The test body has already added a doe name, so the duplicate row collides with it.
    // The last row has 26 letters against a 25-character limit, and the message quotes both
    // numbers.
    void addName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("new") << u"Д'Артаньян"_s << QString();
        QTest::newRow("blanks kept") << u" Снежок "_s << QString();
        QTest::newRow("empty") << QString() << u"Пустое имя"_s;
        // The name is refused although it differs from the stored one only in letter case and is
        // added with another sex choice, so the duplicate check ignores both case and POL.
        QTest::newRow("same letters other case") << u"мУРКА"_s << u"Такое имя в списке есть"_s;
        QTest::newRow("too long")
            << u"я"_s.repeated(26)
            << u"Поле «Базовое имя» вмещает не больше 25 знаков, а введено 26. "
               "Сократите текст."_s;
    }

    // A refused add must leave the table as it was, with exactly the seeded row. An accepted add
    // must store the text exactly as typed, blanks included, with POL 2 for NamesBook::Any and
    // TEK_IND starting at 1.
    void addName()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        TestFarm farm;
        clearBooks(farm);
        NamesBook names(farm.dm());
        QVERIFY(names.add(u"Мурка"_s, NamesBook::Doe));
        const Result<int> id = names.add(name, NamesBook::Any);
        if (!error.isEmpty()) {
            QCOMPARE(id.error(), error);
            // A count of one shows that the refusal came before anything was written.
            QCOMPARE(farm.value(u"select count(*) from IMENA"_s).toInt(), 1);
            return;
        }
        QVERIFY2(id, qPrintable(id.error()));
        QCOMPARE(farm.value(u"select IMYA from IMENA where ID = ?"_s, {*id}).toString(), name);
        QCOMPARE(farm.value(u"select POL from IMENA where ID = ?"_s, {*id}).toInt(), 2);
        QCOMPARE(farm.value(u"select TEK_IND from IMENA where ID = ?"_s, {*id}).toInt(), 1);
    }

    // The change arguments are taken here as id, old name, old POL, new name and new POL.
    // Identical old and new values give Change::Nothing, and a difference in either field gives
    // Updated. A new name that matches another row in any letter case, or an empty one, is refused
    // with an error text.
    void changeName()
    {
        TestFarm farm;
        clearBooks(farm);
        NamesBook names(farm.dm());
        const int murka = *names.add(u"Мурка"_s, NamesBook::Doe);
        QVERIFY(names.add(u"Пушок"_s, NamesBook::Buck));

        QCOMPARE(*names.change(murka, u"Мурка"_s, 1, u"Мурка"_s, 1), NamesBook::Change::Nothing);
        QCOMPARE(*names.change(murka, u"Мурка"_s, 1, u"Мурка"_s, 2), NamesBook::Change::Updated);
        QCOMPARE(farm.value(u"select POL from IMENA where ID = ?"_s, {murka}).toInt(), 2);
        // The clash is with the other row, which was added with different letter case, so the
        // uniqueness check runs across rows and ignores case.
        QCOMPARE(names.change(murka, u"Мурка"_s, 2, u"ПУШОК"_s, 2).error(),
                 u"Такое имя в списке есть"_s);
        QCOMPARE(names.change(murka, u"Мурка"_s, 2, QString(), 2).error(), u"Пустое имя"_s);
        QCOMPARE(*names.change(murka, u"Мурка"_s, 2, u"Муська"_s, 1), NamesBook::Change::Updated);
        QCOMPARE(farm.value(u"select IMYA from IMENA where ID = ?"_s, {murka}).toString(),
                 u"Муська"_s);

        // Removing one of the two rows leaves the other one, so the table count drops to one.
        QVERIFY(names.remove(murka));
        QCOMPARE(farm.value(u"select count(*) from IMENA"_s).toInt(), 1);
    }

    // Four names are added out of order to check that list() sorts by IMYA, that STRPOL gives the
    // sex as text, that a sex filter is an exact match, and that issue() builds a numbered name
    // from a row.
    void listBySexAndIssue()
    {
        TestFarm farm;
        clearBooks(farm);
        NamesBook names(farm.dm());
        QVERIFY(names.add(u"Зорька"_s, NamesBook::Doe));
        QVERIFY(names.add(u"Буран"_s, NamesBook::Buck));
        QVERIFY(names.add(u"Аля"_s, NamesBook::Doe));
        QVERIFY(names.add(u"Любой"_s, NamesBook::Any));
        // TEK_IND is set directly so that issue() has a number other than the starting 1 to read
        // back.
        farm.exec(u"update IMENA set TEK_IND = 5 where IMYA = 'Зорька'"_s);

        const Result<RowSet> all = names.list();
        QVERIFY(all);
        QCOMPARE(column(*all, u"IMYA"_s),
                 (QStringList{u"Аля"_s, u"Буран"_s, u"Зорька"_s, u"Любой"_s}));
        QCOMPARE(column(*all, u"STRPOL"_s),
                 (QStringList{u"самка"_s, u"самец"_s, u"самка"_s, u"любой"_s}));

        // The Any name is left out of the doe list, and later list(NamesBook::Any) returns only
        // that name, so the filter does not treat Any as matching every sex.
        const Result<RowSet> does = names.list(NamesBook::Doe);
        QVERIFY(does);
        QCOMPARE(column(*does, u"IMYA"_s), (QStringList{u"Аля"_s, u"Зорька"_s}));
        // Row 1 of the sorted doe list is Зорька, after Аля. Its TEK_IND of 5 gives the name
        // "Зорька-5", a runningNumber of 5 and that row's ID.
        const IssuedName issued = NamesBook::issue(*does, 1);
        QCOMPARE(issued.name, u"Зорька-5"_s);
        QCOMPARE(issued.runningNumber, 5);
        QCOMPARE(issued.id, does->value(1, u"ID"_s).toInt());

        QCOMPARE(column(*names.list(NamesBook::Any), u"IMYA"_s), QStringList{u"Любой"_s});
    }

    // Statuses are unique per sex, not overall. The same text is refused for sex 0, where it
    // already exists, and accepted for sex 1. The limit is 20 characters, so 21 is refused.
    void statusRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("error");
        QTest::newRow("other case, same sex")
            << u"ПРОИЗВОДИТЕЛЬ"_s << 0 << u"Такой статус в списке есть"_s;
        QTest::newRow("same name for does") << u"Производитель"_s << 1 << QString();
        QTest::newRow("empty") << QString() << 0 << u"Пустое имя"_s;
        // An apostrophe in the text must be stored exactly as typed and must not break the
        // statement that writes it.
        QTest::newRow("apostrophe") << u"Д'Артаньян"_s << 0 << QString();
        QTest::newRow("too long") << u"с"_s.repeated(21) << 1
                                  << u"Поле «Статус» вмещает не больше 20 знаков, а введено 21. "
                                     "Сократите текст."_s;
    }

    // A status is seeded for sex 0 so that the duplicate and same-name-other-sex rows have
    // something to meet. As with names, a refusal must leave only that row, and success must store
    // the text and sex unchanged.
    void statusRules()
    {
        QFETCH(QString, name);
        QFETCH(int, sex);
        QFETCH(QString, error);
        TestFarm farm;
        clearBooks(farm);
        StatusesBook statuses(farm.dm());
        QVERIFY(statuses.add(u"Производитель"_s, 0));
        const Result<int> id = statuses.add(name, sex);
        if (!error.isEmpty()) {
            QCOMPARE(id.error(), error);
            QCOMPARE(farm.value(u"select count(*) from STATUSY"_s).toInt(), 1);
            return;
        }
        QVERIFY2(id, qPrintable(id.error()));
        QCOMPARE(farm.value(u"select STATUS from STATUSY where ID = ?"_s, {*id}).toString(), name);
        QCOMPARE(farm.value(u"select POL from STATUSY where ID = ?"_s, {*id}).toInt(), sex);
    }

    void changeStatus()
    {
        TestFarm farm;
        clearBooks(farm);
        StatusesBook statuses(farm.dm());
        const int id = *statuses.add(u"Ремонт"_s, 1);
        QCOMPARE(*statuses.change(id, u"Ремонт"_s, 1, u"Ремонт"_s, 1),
                 StatusesBook::Change::Nothing);
        // The row finds itself: a change of letter case alone is refused.
        QCOMPARE(statuses.change(id, u"Ремонт"_s, 1, u"РЕМОНТ"_s, 1).error(),
                 u"Такой статус в списке есть"_s);
        // An empty status on change gives its own message, which differs from the one add() gives
        // for an empty text.
        QCOMPARE(statuses.change(id, u"Ремонт"_s, 1, QString(), 1).error(), u"Пустой статус"_s);
        // Changing only the sex counts as an update, and the new POL is stored.
        QCOMPARE(*statuses.change(id, u"Ремонт"_s, 1, u"Ремонт"_s, 0),
                 StatusesBook::Change::Updated);
        QCOMPARE(farm.value(u"select POL from STATUSY where ID = ?"_s, {id}).toInt(), 0);
    }

    // A status referenced by an animal cannot be deleted, even when that animal has been written
    // off. checkDelete() is the separate question asked before remove(), which the test calls only
    // for the unused status.
    void statusInUseIsKept()
    {
        TestFarm farm;
        clearBooks(farm);
        FarmBuilder b(farm);
        StatusesBook statuses(farm.dm());
        const int used = *statuses.add(u"Племя"_s, 1);
        const int free = *statuses.add(u"Откорм"_s, 1);
        b.animal({.name = u"Ушедшая"_s, .statusId = used, .writtenOff = QDate(2026, 1, 10)});
        QCOMPARE(statuses.checkDelete(used).error(), u"Удалять нельзя! Статус используется!"_s);
        QVERIFY(statuses.checkDelete(free));
        QVERIFY(statuses.remove(free));
        QCOMPARE(farm.value(u"select count(*) from STATUSY"_s).toInt(), 1);
        // deleteQuestion() is static and only builds the prompt text from the name, without
        // touching the database.
        QCOMPARE(StatusesBook::deleteQuestion(u"Откорм"_s), u"Удалить статус Откорм?"_s);
    }

    // list() sorts by STATUS, not by insertion order. A sex argument filters, and -1 behaves like
    // no filter. Sorting by sex with the flag true puts the two sex-1 rows, shown as самка, before
    // the sex-0 row.
    void statusListFilterAndSort()
    {
        TestFarm farm;
        clearBooks(farm);
        StatusesBook statuses(farm.dm());
        QVERIFY(statuses.add(u"Бета"_s, 1));
        QVERIFY(statuses.add(u"Альфа"_s, 0));
        QVERIFY(statuses.add(u"Гамма"_s, 1));
        QCOMPARE(column(*statuses.list(), u"STATUS"_s),
                 (QStringList{u"Альфа"_s, u"Бета"_s, u"Гамма"_s}));
        QCOMPARE(column(*statuses.list(1), u"STATUS"_s), (QStringList{u"Бета"_s, u"Гамма"_s}));
        QCOMPARE(column(*statuses.list(-1), u"STATUS"_s).size(), 3);
        const Result<RowSet> bySex = statuses.list(std::nullopt, StatusesBook::SortBy::Sex, true);
        QCOMPARE(column(*bySex, u"STRPOL"_s), (QStringList{u"самка"_s, u"самка"_s, u"самец"_s}));
    }
};

QTEST_GUILESS_MAIN(TestNamesStatuses)
#include "test_names_statuses.moc"
