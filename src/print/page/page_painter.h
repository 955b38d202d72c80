// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "page/page_model.h"
#include "core/result.h"

#include <QFont>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace hutch::print {

/** The Qt font of a page font, sized so that it measures right in page units on this device. */
QFont pageQFont(const PageFont &font, const QPaintDevice &device);

/**
 * Paints a page.  The painter's coordinates must be page units from the
 * paper's edge (scale and translate it before); what lies outside the
 * painter's clip costs little.
 */
void paintPage(QPainter &painter, const Page &page);

/**
 * Paints every page in order on a paged device (a printer or a PDF
 * writer), A4 at 100 %, page units measured from the paper's edge: the
 * device must have no margins (a printer in full-page mode).
 */
Status paintDocument(QPagedPaintDevice &device, const Document &document);

/**
 * Writes the document as an A4 PDF.  The file is replaced only when the
 * whole document was written, so a failed save leaves whatever was there.
 */
Status writePdf(const Document &document, const QString &path);

/**
 * A file name for the document: its title and subject, without the
 * characters a file name cannot hold, with ".pdf".
 */
QString suggestedPdfName(const Document &document);

} // namespace hutch::print
