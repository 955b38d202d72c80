// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "page/page_model.h"
#include "reports/certificate_data.h"

#include <QDate>
#include <QImage>
#include <QSize>

namespace hutch::print {

/** The farm's part of a certificate, from the settings and the farmer's answer. */
struct CertificateHeader
{
    QString farmName;
    /** "Племенное свидетельство № 17": see certificateTitle(). */
    QString title;
    /** Nothing printed when null. */
    QImage logo;
    QDate made = QDate::currentDate();
};

/** The title used when the settings leave it empty. */
inline const QString kDefaultCertificateTitle = QStringLiteral("Племенное свидетельство");

/**
 * The certificate's title: the settings' title (the default when empty),
 * " № ", the series prefix and the number as typed.
 */
QString certificateTitle(const QString &settingsTitle, const QString &seriesPrefix,
                         const QString &number);

/**
 * The logo of the settings: an empty name or a missing file gives no
 * picture and no error; a file that is there but is no picture gives the
 * message to show once (the certificate goes on without it).
 */
Result<QImage> loadLogo(const QString &path);

/** The logo's size on the page: at most 400 × 330 units, in its proportions. */
QSize logoSize(const QSize &pixels);

/** The one-page landscape certificate. */
Document buildCertificate(const CertificateData &data, const CertificateHeader &header);

} // namespace hutch::print
