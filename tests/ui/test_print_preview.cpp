// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "common/print_preview_window.h"
#include "common/print_target.h"
#include "page/page_builder.h"
#include "scripted_prompt.h"
#include "widget_driver.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace hutch;
using namespace hutch::test;
using namespace Qt::StringLiterals;

namespace {

// Builds a document of count pages, each holding the single text "Страница N" at (100, 100), and
// finishes it under the title "Список". The savesPdf test expects that title, with ".pdf" added,
// as the suggested PDF file name.
print::Document pages(int count, bool labelOnSinglePage = true)
{
    print::PageBuilder builder(print::Orientation::Portrait);
    for (int i = 1; i <= count; ++i) {
        // The builder already holds a first page, so a new page is opened only before pages 2
        // onwards; otherwise the first page would be left empty.
        if (i > 1)
            builder.newPage();
        builder.drawText(QPoint(100, 100), u"Страница %1"_s.arg(i));
    }
    print::Document document = builder.finish(u"Список"_s);
    // Controls whether a one-page document still shows the "Стр. N из M" label. singlePage checks
    // both settings. pagingButtons shows that with three pages the label appears even when this is
    // false.
    document.pageLabelOnSinglePage = labelOnSinglePage;
    return document;
}

/** Records what would be printed; a path for PDFs. */
class RecordingTarget final : public PrintTarget
{
public:
    // Installs this object as the global print target for as long as it lives, and the destructor
    // removes it again, so each test's window talks to the recorder declared in that test's scope.
    RecordingTarget() { setPrintTarget(this); }
    ~RecordingTarget() override { setPrintTarget(nullptr); }

    // Returned by hasPrinter; setting it to false sends printing down the no-printer path.
    bool printer = true;
    // Empty means the save dialog counts as cancelled: pdfPath then returns nullopt and no file is
    // written.
    QString pdf;
    // Holds one entry per printed page, in page order: that page's texts joined with '|'. A page
    // built by pages() has one text, so an entry reads, for example, "Страница 2".
    QStringList printed;
    // Keeps the name offered by the most recent pdfPath call, even when that call is cancelled.
    QString suggested;

    bool hasPrinter() const override { return printer; }
    // Records the texts of every page and returns a default-constructed Status.
    Status print(QWidget *, const print::Document &document) override
    {
        for (const print::Page &page : document.pages)
            printed.append(page.texts().join(u'|'));
        return {};
    }
    std::optional<QString> pdfPath(QWidget *, const QString &suggestedName) override
    {
        suggested = suggestedName;
        // An empty path simulates the user cancelling the file dialog.
        if (pdf.isEmpty())
            return std::nullopt;
        return pdf;
    }
};

} // namespace

class TestPrintPreview : public QObject
{
    Q_OBJECT

private slots:
    // A one-page document hides both paging buttons. The page label follows pageLabelOnSinglePage:
    // it is shown as "Стр. 1 из 1" when that flag is true and hidden when it is false.
    void singlePage()
    {
        PrintPreviewWindow window(pages(1));
        QCOMPARE(window.windowTitle(), u"Предварительный просмотр"_s);
        QVERIFY(child<QPushButton>(window, u"btPrev"_s)->isHidden());
        QVERIFY(child<QPushButton>(window, u"btNext"_s)->isHidden());
        QVERIFY(!child<QLabel>(window, u"Label1"_s)->isHidden());
        QCOMPARE(child<QLabel>(window, u"Label1"_s)->text(), u"Стр. 1 из 1"_s);
        PrintPreviewWindow bare(pages(1, false));
        QVERIFY(child<QLabel>(bare, u"Label1"_s)->isHidden());
    }

    void pagingButtons()
    {
        // Three pages show the label even though the single-page flag is false. The window starts
        // on page 1, so Previous is disabled and Next is enabled.
        PrintPreviewWindow window(pages(3, false));
        auto *prev = child<QPushButton>(window, u"btPrev"_s);
        auto *next = child<QPushButton>(window, u"btNext"_s);
        auto *label = child<QLabel>(window, u"Label1"_s);
        QVERIFY(!label->isHidden());
        QVERIFY(!prev->isEnabled());
        QVERIFY(next->isEnabled());
        // Two clicks move from page 1 to page 3; currentPage counts from 1, and Next becomes
        // disabled on the last page.
        next->click();
        next->click();
        QCOMPARE(window.currentPage(), 3);
        QCOMPARE(label->text(), u"Стр. 3 из 3"_s);
        QVERIFY(!next->isEnabled());
        QVERIFY(prev->isEnabled());
        prev->click();
        QCOMPARE(window.currentPage(), 2);
    }

    // Twenty zoom-in clicks are more than enough to reach the upper limit, and the zoom stops at
    // 500.
    void zoomLimits()
    {
        PrintPreviewWindow window(pages(1));
        auto *view = window.findChild<PageView *>(u"Preview"_s);
        QVERIFY(view);
        for (int i = 0; i < 20; ++i)
            clickButton(window, u"SpeedButton1"_s);
        QCOMPARE(window.zoom(), 500);
        // From 60, one zoom-out click lands on 10. From 50, the same click leaves the zoom at 50.
        // So the window refuses a step whose result would be too small, rather than clamping it.
        view->setZoom(60);
        clickButton(window, u"SpeedButton2"_s);
        QCOMPARE(window.zoom(), 10);
        view->setZoom(50);
        clickButton(window, u"SpeedButton2"_s);
        QCOMPARE(window.zoom(), 50);
        QCOMPARE(child<QWidget>(window, u"SpeedButton1"_s)->toolTip(), u"Увеличить масштаб"_s);
    }

    // With a printer available, printing sends every page in order and shows no message.
    void printsEveryPageInOrder()
    {
        ScriptedPrompt prompt;
        RecordingTarget target;
        PrintPreviewWindow window(pages(3));
        clickButton(window, u"BitBtn1"_s);
        QCOMPARE(target.printed, (QStringList{u"Страница 1"_s, u"Страница 2"_s, u"Страница 3"_s}));
        QVERIFY(prompt.shown().isEmpty());
    }

    // Without a printer, the window shows a message pointing to PDF, prints nothing, and leaves
    // the PDF button enabled.
    void noPrinterPointsToPdf()
    {
        ScriptedPrompt prompt;
        RecordingTarget target;
        target.printer = false;
        PrintPreviewWindow window(pages(1));
        clickButton(window, u"BitBtn1"_s);
        QCOMPARE(prompt.lastText(), u"Принтер не найден. Сохраните документ в PDF."_s);
        QVERIFY(target.printed.isEmpty());
        QVERIFY(child<QPushButton>(window, u"btPdf"_s)->isEnabled());
    }

    void savesPdf()
    {
        ScriptedPrompt prompt;
        RecordingTarget target;
        QTemporaryDir folder;
        PrintPreviewWindow window(pages(2));
        // The first click is a cancelled save, made only to capture the suggested name.
        clickButton(window, u"btPdf"_s);
        QCOMPARE(target.suggested, u"Список.pdf"_s);
        target.pdf = folder.filePath(u"список.pdf"_s);
        clickButton(window, u"btPdf"_s);
        QVERIFY(QFile::exists(target.pdf));
        // The subfolder "нет" does not exist inside the fresh temporary folder, so writing there
        // fails and the error message is expected.
        target.pdf = folder.filePath(u"нет/список.pdf"_s);
        clickButton(window, u"btPdf"_s);
        QVERIFY(prompt.lastText().startsWith(u"Не удалось записать файл"_s));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPrintPreview)
#include "test_print_preview.moc"
