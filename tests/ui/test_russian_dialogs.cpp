// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "common/translations.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

/** Qt's standard buttons and dialogs in Russian, from Qt's own translations. */
class TestRussianDialogs : public QObject
{
    Q_OBJECT

private slots:
    // QVERIFY2 fails with an install hint when installRussianQtTexts returns false, meaning Qt's
    // Russian translations could not be loaded.
    void standardButtonsAndDialogsSpeakRussian()
    {
        QVERIFY2(hutch::installRussianQtTexts(*qApp),
                 "Qt's Russian texts are missing: install qt6-translations-l10n");
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok |
                             QDialogButtonBox::Cancel);
        auto text = [&](QDialogButtonBox::StandardButton which) {
            // The mnemonic marker '&' is stripped so the comparison sees only the visible text.
            return box.button(which)->text().remove(u'&');
        };
        QCOMPARE(text(QDialogButtonBox::Yes), u"Да"_s);
        QCOMPARE(text(QDialogButtonBox::No), u"Нет"_s);
        QCOMPARE(text(QDialogButtonBox::Cancel), u"Отмена"_s);
        // The Ok text is compared in upper case, so either letter case of the translation passes.
        QCOMPARE(text(QDialogButtonBox::Ok).toUpper(), u"ОК"_s);
        QColorDialog colour;
        QCOMPARE(colour.windowTitle(), u"Выбор цвета"_s);
    }
};

QTEST_MAIN(TestRussianDialogs)
#include "test_russian_dialogs.moc"
