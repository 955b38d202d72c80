// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "common/print_preview_window.h"
#include "farm_builder.h"
#include "reports/certificate_printing.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace hutch;
using namespace hutch::test;
using namespace Qt::StringLiterals;

namespace {

/** The document of the next preview opened; the preview is closed at once. */
print::Document *captureNextPreview(print::Document &into)
{
    QTimer::singleShot(0, [&into] {
        auto *window = qobject_cast<PrintPreviewWindow *>(QApplication::activeModalWidget());
        if (!window)
            return;
        into = window->document();
        window->reject();
    });
    return &into;
}

} // namespace

class TestReportPrinting : public QObject
{
    Q_OBJECT

private slots:
    void certificateCancelledPrintsNothing()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Зорька"_s});
        ScriptedPrompt prompt;
        prompt.answerText(std::nullopt);
        print::Document seen;
        captureNextPreview(seen);
        printCertificate(nullptr, farm.dm(), doe);
        QCOMPARE(seen.pageCount(), 0);
        QCOMPARE(prompt.shown().size(), 1);
        QCOMPARE(prompt.shown().first().text, u"Номер свидетельства?"_s);
        QApplication::processEvents();
    }

    void unreadableLogoIsReportedOnceAndLeftOut()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Зорька"_s});
        const QString logo = farm.folder() + u"/logo.png"_s;
        QFile file(logo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        farm.dm().options().logoFile = logo;
        farm.dm().options().namePlem = QString();
        farm.dm().options().afterNumber = u"АБ-"_s;
        ScriptedPrompt prompt;
        prompt.answerText(u"17"_s);
        print::Document seen;
        captureNextPreview(seen);
        printCertificate(nullptr, farm.dm(), doe);
        QCOMPARE(seen.pageCount(), 1);
        QVERIFY(seen.pages.first().texts().contains(u"Племенное свидетельство № АБ-17"_s));
        QCOMPARE(seen.title, u"Племенное свидетельство"_s);
        QCOMPARE(seen.subject, u"Зорька"_s);
        QCOMPARE(prompt.shown().size(), 2);
        QVERIFY(prompt.lastText().startsWith(u"Не удалось загрузить логотип"_s));
        for (const print::Primitive &item : seen.pages.first().items)
            QVERIFY(item.kind != print::Primitive::Kind::Image);
    }
};

QTEST_MAIN(TestReportPrinting)
#include "test_report_printing.moc"
