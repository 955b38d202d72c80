// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace hutch {

class DataModule;

/**
 * Asks for the certificate's number and shows the animal's breeding
 * certificate in the preview.  Cancelling the question prints nothing; a
 * logo that cannot be read is reported once and left out.
 */
void printCertificate(QWidget *parent, DataModule &dm, int animalId);

} // namespace hutch
