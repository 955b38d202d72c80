// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QDate>
#include <QString>

namespace hutch {

class DataModule;
class WriteTransaction;

/** Longest document number an arrival holds. */
constexpr int kArrivalDocumentLength = 30;

/** Why an arrival cannot be written yet. */
inline const QString kArrivalIncomplete = QStringLiteral("Укажите дату и откуда привоз!");
/** Why an animal that other records lean on cannot be deleted. */
inline const QString kAnimalInUse = QStringLiteral("Удалять нельзя! Используется.");

/** An arrival as typed: its date, origin (ZONY.ID) and document number. */
struct ArrivalInput
{
    /** Invalid when none was given: refused. */
    QDate date;
    /** 0 when none was chosen: refused. */
    int originId = 0;
    QString document;
};

/** The arrivals, newest first: the columns of PRIVOZ and ZONA. */
Result<RowSet> readArrivals(const DataModule &dm);

/** The origins (table ZONY), ordered by name. */
Result<RowSet> readOrigins(const DataModule &dm);

/**
 * The live animals of an arrival, or with 0 those born on the farm (no
 * arrival), ordered by name: ID, IMYA, IMYACODE, POL, STRPOL, DR,
 * VOZRAST (age code), PORODA, STATUS.  Reads the passports directly.
 */
Result<RowSet> readArrivalAnimals(const DataModule &dm, int arrivalId);

/** A date, an origin and a document number that fits its column. */
Status checkArrival(const ArrivalInput &input);

/** Records a new arrival in the caller's transaction; its id. */
Result<int> addArrival(WriteTransaction &tx, const ArrivalInput &input);
/** The same in a transaction of its own. */
Result<int> addArrival(DataModule &dm, const ArrivalInput &input);

/** Corrects an arrival's date, origin and document number. */
Status correctArrival(WriteTransaction &tx, int arrivalId, const ArrivalInput &input);
Status correctArrival(DataModule &dm, int arrivalId, const ArrivalInput &input);

/**
 * Refused with kAnimalInUse while offspring passports, matings (as doe or
 * as buck) or young-stock rows (as nurse or as the group it came from)
 * refer to the animal.
 */
Status checkAnimalDelete(const DataModule &dm, int animalId);

/**
 * Deletes an animal entered by mistake: its work-plan rows and its passport,
 * in the caller's transaction, after the same checks as checkAnimalDelete()
 * read inside it.
 */
Status deleteAnimal(WriteTransaction &tx, int animalId);
/** The same in a transaction of its own; sets the herd-changed flag. */
Status deleteAnimal(DataModule &dm, int animalId);

/** The question asked before a delete. */
QString deleteAnimalQuestion(const QString &name);

} // namespace hutch
