// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "page/page_model.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace hutch {

/** One page of a document, painted at a zoom; only what is exposed is painted. */
class PageView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 500;

    explicit PageView(QWidget *parent = nullptr);

    void setPage(const print::Page *page);
    /** Percent; kept between kMinZoom and kMaxZoom.  100 % is the paper's real size at 96 pixels an inch. */
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    /** The zoom at which the whole page fits into this size. */
    int fittingZoom(const QSize &room) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double scale() const;
    void resizeToPage();

    const print::Page *m_page = nullptr;
    int m_zoom = 100;
};

/**
 * "Предварительный просмотр": one document, page by page, with zoom,
 * printing and saving as PDF.  Callers build the document first and then
 * call preview().
 */
class PrintPreviewWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PrintPreviewWindow(print::Document document, QWidget *parent = nullptr);
    ~PrintPreviewWindow() override;

    /** Shows the document modally, maximised. */
    static void preview(QWidget *parent, print::Document document);

    const print::Document &document() const { return m_document; }
    int currentPage() const { return m_current; }
    /** Makes a page current (1-based), kept within the document. */
    void setCurrentPage(int page);
    int zoom() const;

private:
    void updatePageControls();
    void zoomIn();
    void zoomOut();
    void printDocument();
    void saveAsPdf();
    void fitPage();

    print::Document m_document;
    int m_current = 1;
    bool m_fitted = false;
    QPushButton *m_print = nullptr;
    QPushButton *m_pdf = nullptr;
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
    QLabel *m_pageLabel = nullptr;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_zoomOut = nullptr;
    QPushButton *m_close = nullptr;
    QScrollArea *m_scroll = nullptr;
    PageView *m_view = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace hutch
