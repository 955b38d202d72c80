// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "page/page_model.h"

#include <QString>

#include <optional>

class QWidget;

namespace hutch {

/**
 * Where the preview sends a document: the printers and the file dialog of
 * the platform, or a recording stand-in installed by a test.
 */
class PrintTarget
{
public:
    virtual ~PrintTarget() = default;

    /** True when at least one printer is installed. */
    virtual bool hasPrinter() const = 0;
    /**
     * Asks for the printer in the platform's print dialog (preset to the
     * default printer) and prints the pages chosen there.  Success also when
     * the farmer cancels the dialog.
     */
    virtual Status print(QWidget *parent, const print::Document &document) = 0;
    /** The PDF file to write, asked in a save dialog; nothing when cancelled. */
    virtual std::optional<QString> pdfPath(QWidget *parent, const QString &suggestedName) = 0;
};

/** The target in use: the platform's printers unless a test installed another. */
PrintTarget &printTarget();

/** Installs another target (tests); nullptr brings back the platform's.  The caller keeps ownership. */
void setPrintTarget(PrintTarget *replacement);

} // namespace hutch
