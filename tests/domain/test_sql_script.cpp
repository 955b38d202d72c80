// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "database/sql_script.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace hutch;

class TestSqlScript : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a script and the statements it should split into: "--" comment lines and
    // blank lines are dropped, trailing terminators are removed, and the last statement needs no
    // terminator.
    void split_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("plain") << u"-- note\nCREATE TABLE A (X INTEGER);\n\nCREATE TABLE B (Y INTEGER);\n"_s
                               << QStringList{u"CREATE TABLE A (X INTEGER)"_s, u"CREATE TABLE B (Y INTEGER)"_s};
        QTest::newRow("multi-line") << u"CREATE TABLE A (\n  X INTEGER\n);\n"_s
                                    << QStringList{u"CREATE TABLE A (\n  X INTEGER\n)"_s};
        // SET TERM switches the terminator to "^" so the semicolons inside the body do not split
        // it; the SET TERM and COMMIT lines do not appear among the statements.
        QTest::newRow("set term keeps bodies whole")
            << u"SET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n  X = 1;\nEND^\nSET TERM ; ^\nCOMMIT;\nSELECT 1 FROM RDB$DATABASE;"_s
            << QStringList{u"CREATE PROCEDURE P AS\nBEGIN\n  X = 1;\nEND"_s, u"SELECT 1 FROM RDB$DATABASE"_s};
        QTest::newRow("no final terminator") << u"SELECT 1 FROM RDB$DATABASE"_s
                                             << QStringList{u"SELECT 1 FROM RDB$DATABASE"_s};
    }

    void split()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QCOMPARE(splitSqlScript(script), statements);
    }

    // Plain names and comma-separated column lists pass, while text holding a statement or an
    // expression is refused; for a column list the message quotes only the part that was refused,
    // not the whole entry.
    void namesSplicedIntoStatements_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("refused"); // the name the message quotes; none when all pass
        QTest::newRow("table and field") << QStringList{u"VID_RABOT"_s, u"RABOTA"_s} << QString();
        QTest::newRow("column list") << QStringList{u"HB_IDX_OPER_M_SLUCH"_s, u"ID_M, DT_SLUCH"_s}
                                     << QString();
        QTest::newRow("statement inside a name")
            << QStringList{u"ZONY"_s, u"ZONA; drop table PASPORTA"_s} << u"ZONA; drop table PASPORTA"_s;
        QTest::newRow("expression in a column list")
            << QStringList{u"ID_M, (select 1 from rdb$database)"_s} << u"(select 1 from rdb$database)"_s;
    }

    void namesSplicedIntoStatements()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, refused);
        const Status checked = checkSqlIdentifiers(names);
        // The status is ok exactly when no name is expected to be refused.
        QCOMPARE(checked.ok(), refused.isEmpty());
        if (!refused.isEmpty())
            QCOMPARE(checked.error(), u"Недопустимое имя объекта базы данных: «%1»."_s.arg(refused));
    }

    // The header comes off, so the text starts at the ALTER VIEW line and ends at the final clause
    // with no terminator; an unknown resource yields an empty string.
    void resourceLosesOnlyItsHeader()
    {
        const QString text = sqlResource(u"v_glavny.sql"_s);
        QVERIFY(text.startsWith(u"ALTER VIEW v_glavny AS\n"_s));
        QVERIFY(text.endsWith(u"where p.dt_spis is null"_s));
        QVERIFY(sqlResource(u"no_such.sql"_s).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSqlScript)
#include "test_sql_script.moc"
