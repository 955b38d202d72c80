// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace hutch {

class DataModule;
class WriteTransaction;

// --- weighings ---------------------------------------------------------------------

/** Limits of a weight in grams, and the step of its up-down. */
constexpr int kMinWeight = 100;
constexpr int kMaxWeight = 20000;
constexpr int kWeightStep = 100;

/**
 * An animal's weighings, newest first: ID, DT, VES (grams), and the gain
 * over the latest earlier weighing: PRIV (grams) and DN (days), both empty
 * for the first weighing.
 */
Result<RowSet> readWeighings(const DataModule &dm, int animalId);

/** The footer of the weighings: the gains and their days, summed. */
struct WeighingTotals
{
    int gain = 0;
    int days = 0;
};
WeighingTotals weighingTotals(const RowSet &weighings);

/** Records a weighing; returns its id.  The weight must lie within the limits above. */
Result<int> addWeighing(WriteTransaction &tx, int animalId, const QDate &date, int grams);
Status changeWeighing(WriteTransaction &tx, int weighingId, const QDate &date, int grams);
Status deleteWeighing(WriteTransaction &tx, int weighingId);

/** The same, each in a transaction of its own. */
Result<int> addWeighing(DataModule &dm, int animalId, const QDate &date, int grams);
Status changeWeighing(DataModule &dm, int weighingId, const QDate &date, int grams);
Status deleteWeighing(DataModule &dm, int weighingId);

// --- vaccinations ------------------------------------------------------------------

/** A vaccine of the reference book. */
struct Vaccine
{
    int id = 0;
    QString name;
    /** Default days to the next dose; empty when the book gives none. */
    std::optional<int> days;
};

/** The vaccines, ordered by name. */
Result<QList<Vaccine>> readVaccines(const DataModule &dm);

/**
 * An animal's vaccinations as its window lists them, newest first: every
 * field of VAKCINACII, VAKCINA (the name), DTOKR (the kindling date of a
 * suckling vaccination's litter) and SELF (set when that litter is the
 * animal's own).
 */
struct AnimalVaccinations
{
    RowSet rows;
    /** Vaccinations a young-stock group took over at weaning. */
    QSet<int> linked;
};
Result<AnimalVaccinations> readAnimalVaccinations(const DataModule &dm, int animalId);

/** What the window needs to know of an animal's sucklings. */
struct SucklingState
{
    /** Kits with the animal now. */
    int kitsNow = 0;
    /** Her latest kindled litter; 0 when she has no kits now. */
    int latestLitter = 0;
};
Result<SucklingState> readSucklingState(const DataModule &dm, int animalId);

/** True for a vaccination given to a doe's sucklings (ID_OPER set). */
bool isSucklingVaccination(const RowSet &rows, int row);
/** The "Окрол" cell: the litter's kindling date, or "не свои" for kits fostered in. */
QString kindlingText(const RowSet &rows, int row);
/** Whole days from the vaccination to the next one; empty without a next date. */
std::optional<int> daysToNext(const RowSet &rows, int row);
/** Kits fostered in from another doe: their vaccination is hers to keep, not to change. */
bool canCorrectVaccination(const RowSet &rows, int row);
/** Neither a young group's vaccination nor one of fostered-in kits may be deleted. */
bool canDeleteVaccination(const AnimalVaccinations &list, int row);

/** Days to the next dose when the farmer leaves them empty. */
constexpr int kDefaultDaysToNext = 30;

/** A vaccination as the farmer enters it. */
struct VaccinationEntry
{
    int animalId = 0;
    int vaccineId = 0;
    QDate date;
    /** Days to the next dose; empty means kDefaultDaysToNext. */
    std::optional<int> days;
    /** Given to the doe's sucklings rather than to her. */
    bool sucklings = false;
};

/** The note of a next-vaccination reminder for the doe's sucklings starts with this. */
inline const QString kSucklingNotePrefix = QStringLiteral("КРОЛЬЧАТА/");
inline const QString kNotOwnSucklings =
    QStringLiteral("Это прививка подсосных, подсаженных от другой самки: изменять и удалять её "
                   "нельзя.");
inline const QString kVaccineGone =
    QStringLiteral("Такой вакцины нет в справочнике: возможно, её удалили.");
inline const QString kTakenOverByGroup =
    QStringLiteral("Прививку уже перенесли на отсаженный молодняк: удалять её нельзя.");

/**
 * Records a vaccination with its next date (date + days) and, when `remind`
 * is set, a next-vaccination reminder in the work plan.  Given to the
 * sucklings of a doe with kits, it writes one row per batch of kits with her
 * (her own litter and each litter fostered in) and one reminder
 * "КРОЛЬЧАТА/<vaccine>" on the last of them; when no batch is found it is
 * stored as her own.  Returns the id of the last row written.
 */
Result<int> addVaccination(WriteTransaction &tx, const VaccinationEntry &entry, bool remind);

/**
 * Changes a vaccination's vaccine, date and next date (date + days), and
 * brings the animal's own reminder of it along: re-dated and renamed with
 * `remind` set, removed without it when the next date moved.  The copies a
 * young group got at weaning keep their own dates.
 */
Status correctVaccination(WriteTransaction &tx, int vaccinationId, const VaccinationEntry &entry,
                          bool remind);

/** Deletes a vaccination with its reminders. */
Status deleteVaccination(WriteTransaction &tx, int vaccinationId);

/** The same, each in a transaction of its own. */
Result<int> addVaccination(DataModule &dm, const VaccinationEntry &entry, bool remind);
Status correctVaccination(DataModule &dm, int vaccinationId, const VaccinationEntry &entry,
                          bool remind);
Status deleteVaccination(DataModule &dm, int vaccinationId);

/** The animal's name with its ear code, as the herd list shows it; empty when there is none. */
Result<QString> animalNameWithCode(const DataModule &dm, int animalId);

} // namespace hutch
