// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "reports/certificate_printing.h"

#include "common/print_preview_window.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "documents/certificate.h"
#include "reports/certificate_data.h"

using namespace Qt::StringLiterals;

namespace hutch {

void printCertificate(QWidget *parent, DataModule &dm, int animalId)
{
    // An id of 0 or below returns before the number is asked for, so nothing is shown.
    if (animalId <= 0)
        return;
    const std::optional<QString> number =
        prompt().askText(parent, QString(), u"Номер свидетельства?"_s);
    // Cancelling the question returns nothing, and nothing is printed. The entered number is
    // trimmed before it goes into the title.
    if (!number)
        return;
    const Result<CertificateData> data = readCertificateData(dm, animalId);
    if (!data) {
        prompt().error(parent, data.error());
        return;
    }
    const Options &options = dm.options();
    print::CertificateHeader header;
    header.farmName = options.nameHoz;
    header.title = print::certificateTitle(options.namePlem, options.afterNumber, number->trimmed());
    // A blank logo option gives an empty path. Otherwise the stored name is resolved through
    // dm.home().
    const QString logoPath = options.logoFile.trimmed().isEmpty()
                                 ? QString()
                                 : dm.home().resolveStoredFileName(options.logoFile.trimmed());
    const Result<QImage> logo = print::loadLogo(logoPath);
    // A logo that fails to load is reported once, and the certificate is still previewed without
    // it.
    if (logo)
        header.logo = *logo;
    else
        prompt().warn(parent, logo.error());
    PrintPreviewWindow::preview(parent, print::buildCertificate(*data, header));
}

} // namespace hutch
