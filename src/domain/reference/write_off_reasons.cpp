// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "write_off_reasons.h"

#include "core/data_module.h"

using namespace Qt::StringLiterals;

namespace hutch {

// Reads every reason ordered by id and trims blanks around each name. A failed query returns its
// status and no list.
Result<QList<WriteOffReason>> readWriteOffReasons(const DataModule &dm)
{
    const Result<RowSet> rows = dm.select(u"select ID, VID from VID_SPISANIA order by ID"_s);
    if (!rows)
        return rows.status();
    QList<WriteOffReason> reasons;
    for (int row = 0; row < rows->size(); ++row)
        reasons.append({rows->value(row, 0).toInt(), rows->value(row, 1).toString().trimmed()});
    return reasons;
}

} // namespace hutch
