// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "common/print_preview_window.h"

#include "common/print_target.h"
#include "common/user_prompt.h"
#include "page/page_painter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace hutch {

namespace {

/** Screen pixels of a page unit at 100 %: the paper's real size at 96 pixels an inch. */
constexpr double kPixelsPerUnit = 96.0 / 254.0;
// Percentage points added or removed by the + and - buttons.
constexpr int kZoomStep = 50;

} // namespace

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Preview"));
    // paintEvent fills every exposed pixel with white, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The page is not owned; the window passes a pointer into its own document, which outlives the
// view.
void PageView::setPage(const print::Page *page)
{
    m_page = page;
    resizeToPage();
    update();
}

// After clamping, the widget is resized to the new scale so that the scroll area's range follows
// the zoom.
void PageView::setZoom(int percent)
{
    m_zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    resizeToPage();
    update();
}

// A page of 2100 by 2970 units is about 794 by 1123 px at 100 %. In a room of 700 by 500 the
// height limits it: 500 / 1123 ≈ 0.445, which gives 44 %. With no page or an empty room the result
// is 100.
int PageView::fittingZoom(const QSize &room) const
{
    if (!m_page || room.isEmpty())
        return 100;
    const QSize paper = m_page->size();
    const double byWidth = room.width() / (paper.width() * kPixelsPerUnit);
    const double byHeight = room.height() / (paper.height() * kPixelsPerUnit);
    return std::clamp(int(std::floor(std::min(byWidth, byHeight) * 100)), kMinZoom, kMaxZoom);
}

double PageView::scale() const
{
    return kPixelsPerUnit * m_zoom / 100.0;
}

// Without a page the view keeps an A4-sized area. Rounding up makes sure no partial pixel of the
// page is cut off at the edge.
void PageView::resizeToPage()
{
    const QSize paper = m_page ? m_page->size() : QSize(print::kA4Short, print::kA4Long);
    resize(int(std::ceil(paper.width() * scale())), int(std::ceil(paper.height() * scale())));
}

// The painter is scaled so that paintPage draws in page units. The clip keeps drawing to the
// exposed rectangle that was just filled white.
void PageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    if (!m_page)
        return;
    // Only the exposed part is painted, straight from the primitives: no
    // page-sized picture, whatever the zoom.
    painter.setClipRect(event->rect());
    painter.scale(scale(), scale());
    print::paintPage(painter, *m_page);
}

// The window owns the document; PageView holds a pointer into m_document.pages, so the pages must
// not be replaced while the window lives.
PrintPreviewWindow::PrintPreviewWindow(print::Document document, QWidget *parent)
    : QDialog(parent), m_document(std::move(document))
{
    setObjectName(QStringLiteral("FrmPrint"));
    setWindowTitle(QStringLiteral("Предварительный просмотр"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *buttons = new QHBoxLayout(panel);
    const auto button = [panel](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, panel);
        b->setObjectName(name);
        // Without auto-default, no button becomes the dialog's default on focus, so Enter does not
        // press Print or any other button.
        b->setAutoDefault(false);
        return b;
    };
    m_print = button(QStringLiteral("BitBtn1"), QStringLiteral("Печать ..."));
    m_pdf = button(QStringLiteral("btPdf"), QStringLiteral("Сохранить в PDF..."));
    m_prev = button(QStringLiteral("btPrev"), QStringLiteral("Пред. стр."));
    m_next = button(QStringLiteral("btNext"), QStringLiteral("След. стр."));
    m_pageLabel = new QLabel(panel);
    m_pageLabel->setObjectName(QStringLiteral("Label1"));
    const auto zoomButton = [panel](const QString &name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(panel);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setMinimumWidth(32);
        return b;
    };
    m_zoomIn = zoomButton(QStringLiteral("SpeedButton1"), QStringLiteral("+"),
                          QStringLiteral("Увеличить масштаб"));
    m_zoomOut = zoomButton(QStringLiteral("SpeedButton2"), QStringLiteral("-"),
                           QStringLiteral("Уменьшить масштаб"));
    m_close = button(QStringLiteral("BitBtn2"), QStringLiteral("Закрыть"));
    for (QWidget *w : {static_cast<QWidget *>(m_print), static_cast<QWidget *>(m_pdf),
                       static_cast<QWidget *>(m_prev), static_cast<QWidget *>(m_next),
                       static_cast<QWidget *>(m_pageLabel), static_cast<QWidget *>(m_zoomIn),
                       static_cast<QWidget *>(m_zoomOut)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(m_close);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("PreviewScroll"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Created without a parent because setWidget takes it over. Since the widget is not resizable,
    // the view keeps the size its zoom gives and is not stretched to the viewport.
    m_view = new PageView;
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);
    layout->addWidget(m_scroll, 1);

    connect(m_print, &QPushButton::clicked, this, &PrintPreviewWindow::printDocument);
    connect(m_pdf, &QPushButton::clicked, this, &PrintPreviewWindow::saveAsPdf);
    connect(m_prev, &QPushButton::clicked, this, [this] { setCurrentPage(m_current - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { setCurrentPage(m_current + 1); });
    connect(m_zoomIn, &QToolButton::clicked, this, &PrintPreviewWindow::zoomIn);
    connect(m_zoomOut, &QToolButton::clicked, this, &PrintPreviewWindow::zoomOut);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // Page buttons appear only for two or more pages, while the label can also be asked for on a
    // single page. Print and PDF are disabled for a document with no pages.
    const bool several = m_document.pageCount() > 1;
    m_prev->setVisible(several);
    m_next->setVisible(several);
    m_pageLabel->setVisible(several || m_document.pageLabelOnSinglePage);
    m_print->setEnabled(m_document.pageCount() > 0);
    m_pdf->setEnabled(m_document.pageCount() > 0);
    resize(1000, 700);
    setCurrentPage(1);
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::preview(QWidget *parent, print::Document document)
{
    // Built on the stack, because exec() blocks until the window closes.
    PrintPreviewWindow window(std::move(document), parent);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
}

void PrintPreviewWindow::setCurrentPage(int page)
{
    const int count = m_document.pageCount();
    // With three pages, 5 becomes 3 and 0 becomes 1. An empty document gives 0 and a null page, so
    // the view paints a blank white sheet.
    m_current = count == 0 ? 0 : std::clamp(page, 1, count);
    m_view->setPage(count == 0 ? nullptr : &m_document.pages.at(m_current - 1));
    updatePageControls();
}

int PrintPreviewWindow::zoom() const
{
    return m_view->zoom();
}

void PrintPreviewWindow::updatePageControls()
{
    // On an empty document, where m_current is 0, both buttons end up disabled.
    m_next->setEnabled(m_current < m_document.pageCount());
    m_prev->setEnabled(m_current > 1);
    m_pageLabel->setText(QStringLiteral("Стр. %1 из %2").arg(m_current).arg(m_document.pageCount()));
}

void PrintPreviewWindow::zoomIn()
{
    // Zoom above kMaxZoom is cut back by setZoom, so repeated clicks stop at 500.
    m_view->setZoom(m_view->zoom() + kZoomStep);
}

void PrintPreviewWindow::zoomOut()
{
    // Only above 50 does it zoom out: 100 gives 50, 60 gives 10, and at 50 or below (for example a
    // fitted 44) nothing changes.
    if (m_view->zoom() > kZoomStep)
        m_view->setZoom(m_view->zoom() - kZoomStep);
}

void PrintPreviewWindow::fitPage()
{
    // Leaves 8 pixels of room in each direction inside the viewport.
    const QSize room = m_scroll->viewport()->size() - QSize(8, 8);
    m_view->setZoom(m_view->fittingZoom(room));
}

void PrintPreviewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Fitting happens once, at the first show, when the maximised window gives the viewport its
    // size. Later show events keep whatever zoom was chosen since.
    if (!m_fitted) {
        m_fitted = true;
        fitPage();
    }
}

void PrintPreviewWindow::printDocument()
{
    PrintTarget &target = printTarget();
    // Without any installed printer the farmer is only warned and no print dialog opens.
    if (!target.hasPrinter()) {
        prompt().warn(this, QStringLiteral("Принтер не найден. Сохраните документ в PDF."));
        return;
    }
    // A cancelled print dialog counts as success, so only a real failure is reported.
    const Status printed = target.print(this, m_document);
    if (!printed)
        prompt().error(this, printed.error());
}

void PrintPreviewWindow::saveAsPdf()
{
    // A cancelled file dialog gives no path and nothing is written or reported.
    const std::optional<QString> path = printTarget().pdfPath(this, print::suggestedPdfName(m_document));
    if (!path)
        return;
    const Status written = print::writePdf(m_document, *path);
    if (!written)
        prompt().error(this, written.error());
}

} // namespace hutch
