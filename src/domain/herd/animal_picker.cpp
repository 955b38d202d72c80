// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "animal_picker.h"

#include "core/data_module.h"

using namespace Qt::StringLiterals;

namespace hutch {

// Builds and runs the picker's list statement over a herd view, chosen by a radio item and an
// optional status filter, and reads the status list for that filter. readPickerAnimals decides
// whether the status filter applies, then passes the view and the one bound parameter to
// animalPickerStatement.
QString animalPickerStatement(AnimalShow show, bool byStatus, const QString &view)
{
    // The list shows five columns; the view computes the others per animal for nothing.
    const QString head =
        u"select ID, IMYA, IMYACODE, KLETKA, PORODA, STATUS, STRPOL, POL, S_O_P, ID_STATUS from "_s +
        view;
    const QString tail = u" order by imya, id"_s;
    const QString status = u"id_status = ?"_s;
    QString sexCondition;
    QString stateCondition;
    // Does and Bucks narrow by pol, and the three states narrow by s_o_p. All adds no condition.
    switch (show) {
    case AnimalShow::All:
        break;
    case AnimalShow::Does:
        sexCondition = u"pol=1"_s;
        break;
    case AnimalShow::Bucks:
        sexCondition = u"pol=0"_s;
        break;
    case AnimalShow::Mated:
        stateCondition = u"s_o_p='1'"_s;
        break;
    case AnimalShow::Kindled:
        stateCondition = u"s_o_p='2'"_s;
        break;
    case AnimalShow::Barren:
        stateCondition = u"s_o_p='3'"_s;
        break;
    }
    QStringList conditions;
    if (!sexCondition.isEmpty())
        conditions << sexCondition;
    // The status condition holds the only placeholder, so the order of the conditions does not
    // affect binding.
    if (byStatus)
        conditions << status;
    if (!stateCondition.isEmpty())
        conditions << stateCondition;
    if (conditions.isEmpty())
        return head + tail;
    return head + u" where "_s + conditions.join(u" and "_s) + tail;
}

Result<RowSet> readPickerAnimals(const DataModule &dm, AnimalShow show, std::optional<int> statusId)
{
    // A status id of 0 counts as no filter. The parameter is bound only when the placeholder is in
    // the statement, so the statement and its parameters always agree.
    const bool byStatus = statusId && *statusId != 0;
    return dm.select(animalPickerStatement(show, byStatus, dm.herdView()),
                     byStatus ? QVariantList{*statusId} : QVariantList{});
}

Result<RowSet> readPickerStatuses(const DataModule &dm)
{
    return dm.select(
        u"select ID, Pol, Status, "
        "CASE WHEN pol=0 THEN 'Самец' WHEN pol=1 THEN 'Самка' else '---' end as strPol "
        "from STATUSY order by POL"_s);
}

} // namespace hutch
