// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "litter_widgets.h"

#include "cage_picker_dialog.h"

#include <QTableView>

namespace hutch {

std::optional<PickedCage> pickCage(DataModule &dm, QWidget *parent, int currentCageId)
{
    CagePickerDialog picker(dm, parent);
    if (currentCageId > 0)
        picker.positionOn(currentCageId);
    if (picker.exec() != QDialog::Accepted || picker.pickedId() <= 0)
        return std::nullopt;
    return PickedCage{picker.pickedId(), picker.pickedAddress()};
}

void commitPendingEdit(QTableView *view)
{
    // Leaving the current cell commits its editor; coming back keeps the place.
    const QModelIndex current = view->currentIndex();
    view->setCurrentIndex(QModelIndex());
    view->setCurrentIndex(current);
}

} // namespace hutch
