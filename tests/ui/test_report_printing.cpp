// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "common/print_preview_window.h"
#include "core/main_window.h"
#include "farm/feed_window.h"
#include "farm/work_plan_window.h"
#include "farm_builder.h"
#include "reports/certificate_printing.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace hutch;
using namespace hutch::test;
using namespace Qt::StringLiterals;

namespace {

/** The document of the next preview opened; the preview is closed at once. */
print::Document *captureNextPreview(print::Document &into)
{
    // A zero-delay single-shot timer fires the next time events are processed. If a preview window
    // is then the active modal widget, its document is copied and the window is rejected so the
    // printing call can return. If no such window exists, nothing is copied and `into` stays
    // empty. The lambda holds `into` by reference, so the caller's object must outlive the timer.
    QTimer::singleShot(0, [&into] {
        auto *window = qobject_cast<PrintPreviewWindow *>(QApplication::activeModalWidget());
        if (!window)
            return;
        into = window->document();
        window->reject();
    });
    return &into;
}

/** The texts of the cells whose left edge is at x (padding included), page by page. */
QStringList cellsAt(const print::Document &document, int left)
{
    // Collects text primitives from every page, in page and item order.
    QStringList out;
    for (const print::Page &page : document.pages)
        for (const print::Primitive &item : page.items)
            if (item.kind == print::Primitive::Kind::Text && item.rect.left() == left + 12)
                out.append(item.text);
    return out;
}

} // namespace

class TestReportPrinting : public QObject
{
    Q_OBJECT

private slots:
    // Cancelling the certificate-number prompt (answered with nullopt) must end printing before
    // any preview, so `seen` keeps zero pages and only that one question is shown.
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
        // The pending timer still holds a reference to `seen`. Processing events here lets it fire
        // while `seen` is alive; with no modal window it does nothing.
        QApplication::processEvents();
    }

    // The logo file holds bytes that are not an image. The expected result is one page with no
    // Image primitive, and a second prompt after the number question reporting the logo.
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
        // The number line joins afterNumber and the answer: "АБ-" + "17" gives "№ АБ-17". With
        // namePlem empty, the heading still reads "Племенное свидетельство".
        QVERIFY(seen.pages.first().texts().contains(u"Племенное свидетельство № АБ-17"_s));
        QCOMPARE(seen.title, u"Племенное свидетельство"_s);
        QCOMPARE(seen.subject, u"Зорька"_s);
        QCOMPARE(prompt.shown().size(), 2);
        QVERIFY(prompt.lastText().startsWith(u"Не удалось загрузить логотип"_s));
        for (const print::Primitive &item : seen.pages.first().items)
            QVERIFY(item.kind != print::Primitive::Kind::Image);
    }

    // A period whose start (D1) is after its end (D2) is refused with a warning and no preview. A
    // valid period prints, and its heading ends on the day before D2: 01.12.2025 is shown as
    // 30.11.2025.
    void feedStatementChecksItsPeriod()
    {
        TestFarm farm;
        FeedWindow w(farm.dm());
        ScriptedPrompt prompt;
        child<QDateEdit>(w, u"D1"_s)->setDate(QDate(2025, 12, 1));
        child<QDateEdit>(w, u"D2"_s)->setDate(QDate(2025, 11, 1));
        clickButton(w, u"Button2"_s);
        QCOMPARE(prompt.lastText(), u"Период введен неверно или не полностью!"_s);
        QCOMPARE(prompt.shown().last().title, u"ВНИМАНИЕ!"_s);
        child<QDateEdit>(w, u"D1"_s)->setDate(QDate(2025, 11, 1));
        child<QDateEdit>(w, u"D2"_s)->setDate(QDate(2025, 12, 1));
        print::Document seen;
        captureNextPreview(seen);
        clickButton(w, u"Button2"_s);
        QCOMPARE(seen.title, u"Ведомость по кормам"_s);
        QVERIFY(seen.pages.first().texts().contains(
            u"Ведомость по кормам за период от 01.11.2025 по 30.11.2025"_s));
    }

    // Three works with notes 0, 1 and 2 are selected as rows 2 then 0. The printed notes column at
    // x 2000 lists the header, then Заметка 0, then Заметка 2: the grid's order, not the selection
    // order. The selection survives printing.
    void markedWorksPrintInTheListsOrder()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        const int doe = b.animal({.name = u"Зорька"_s});
        // The lowest existing work-type ID is used, so the test needs no fixed ID.
        const int type = farm.value(u"select first 1 ID from VID_RABOT order by ID"_s).toInt();
        for (int i = 0; i < 3; ++i)
            b.work(type, QDate::currentDate().addDays(i + 1), doe, u"Заметка %1"_s.arg(i));
        WorkPlanWindow w(farm.dm());
        auto *grid = child<QTableView>(w, u"DBGridEh1"_s);
        QCOMPARE(grid->model()->rowCount(), 3);
        QItemSelectionModel *selection = grid->selectionModel();
        selection->clearSelection();
        for (int row : {2, 0})
            selection->select(grid->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        print::Document seen;
        captureNextPreview(seen);
        clickButton(w, u"btPrinrSel"_s);
        QCOMPARE(cellsAt(seen, 2000), (QStringList{u"Примечание"_s, u"Заметка 0"_s, u"Заметка 2"_s}));
        QCOMPARE(selection->selectedRows().size(), 2);
    }

    // The herd list prints and counts all three animals although only row 1 is selected. Printing
    // must leave that single-row selection as it was.
    void herdListCountsTheRowsItPrints()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        for (const QString &name : {u"Альфа"_s, u"Бета"_s, u"Гамма"_s})
            b.animal({.name = name});
        MainWindow w(farm.dm());
        auto *grid = child<QTableView>(w, u"GridP"_s);
        grid->selectRow(1);
        print::Document seen;
        captureNextPreview(seen);
        clickButton(w, u"btPrintHerd"_s);
        QVERIFY(seen.pageCount() >= 1);
        const QStringList texts = seen.pages.first().texts();
        QVERIFY(texts.contains(u"Список по состоянию на "_s
                               + QDate::currentDate().toString(u"dd.MM.yyyy"_s)));
        QVERIFY(texts.contains(u"Позиций всего: 3"_s));
        QVERIFY(texts.contains(u"Бета"_s));
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
    }
};

QTEST_MAIN(TestReportPrinting)
#include "test_report_printing.moc"
