// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "database/row_set.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace hutch {

class DataModule;

/** Which animals of the herd the picker shows, in the order of its radio items. */
enum class AnimalShow
{
    All,     ///< "Всех"
    Does,    ///< "Самок"
    Bucks,   ///< "Самцов"
    Mated,   ///< "Вязки": does mated and waiting
    Kindled, ///< "Окролы"
    Barren,  ///< "Прохол."
};

/**
 * The statement of the picker's list for a radio item on a herd view,
 * narrowed to one status when `byStatus` is set (the status id is then its
 * one bound parameter).  Animals of one name keep the order of their IDs.
 */
QString animalPickerStatement(AnimalShow show, bool byStatus,
                              const QString &view = QStringLiteral("V_GLAVNY"));

/**
 * The herd as the picker lists it (the herd view, DataModule::herdView(),
 * ordered by name): ID, IMYA and the columns the picker shows and filters
 * on.  A status of 0 counts as no status filter.  The other columns of the
 * picked animals come from readHerdRows() (core/herd_store.h).
 */
Result<RowSet> readPickerAnimals(const DataModule &dm, AnimalShow show,
                                 std::optional<int> statusId = std::nullopt);

/** The statuses for the status filter: ID, POL, STATUS and STRPOL, by sex. */
Result<RowSet> readPickerStatuses(const DataModule &dm);

} // namespace hutch
