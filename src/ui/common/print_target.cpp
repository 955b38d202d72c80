// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "common/print_target.h"

#include "page/page_painter.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace hutch {

namespace {

// The default target behind printTarget(), backed by the platform's printers and file dialog.
class PlatformPrinters final : public PrintTarget
{
public:
    bool hasPrinter() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    Status print(QWidget *parent, const print::Document &document) override
    {
        QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
        // With no default printer the first available one is used. With none at all, value(0)
        // yields an empty QPrinterInfo.
        if (chosen.isNull())
            chosen = QPrinterInfo::availablePrinters().value(0);
        QPrinter printer(chosen, QPrinter::HighResolution);
        // Full page makes painting start at the paper's edge rather than inside the printer's
        // margins.
        printer.setFullPage(true);
        printer.setDocName(document.title);
        printer.setFromTo(1, document.pageCount());
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, document.pageCount());
        // Printing to a file is turned off in the dialog.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        print::Document chosenPages = document;
        // The pages asked for are clamped to the document. With five pages, a range of 4 to 9
        // gives from 4 and to 5, so pages 4 and 5 are printed. For the current-page choice the
        // first page is printed.
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            const int from = std::clamp(printer.fromPage(), 1, document.pageCount());
            const int to = std::clamp(printer.toPage(), from, document.pageCount());
            chosenPages.pages = document.pages.mid(from - 1, to - from + 1);
        } else if (printer.printRange() == QPrinter::CurrentPage) {
            chosenPages.pages = document.pages.mid(0, 1);
        }
        return print::paintDocument(printer, chosenPages);
    }

    std::optional<QString> pdfPath(QWidget *parent, const QString &suggestedName) override
    {
        // The dialog opens in the user's documents folder with the suggested name.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить в PDF"),
                                                    QDir(folder).filePath(suggestedName),
                                                    QStringLiteral("Документ PDF (*.pdf)"));
        if (path.isEmpty())
            return std::nullopt;
        // "report" becomes "report.pdf", while "report.PDF" is kept as typed.
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        return path;
    }
};

// Not owned; whoever installs it must keep it alive, or reset it to nullptr before destroying it.
PrintTarget *g_replacement = nullptr;

} // namespace

// An installed replacement always wins. The platform target is created on first use and lives
// until the program ends.
PrintTarget &printTarget()
{
    if (g_replacement)
        return *g_replacement;
    static PlatformPrinters platform;
    return platform;
}

void setPrintTarget(PrintTarget *replacement)
{
    g_replacement = replacement;
}

} // namespace hutch
