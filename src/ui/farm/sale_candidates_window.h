// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QDialog>

#include <memory>

class QButtonGroup;

namespace Ui {
class SaleCandidatesWindow;
}

namespace hutch {

class DataModule;
class RowSetModel;

/** Row colour of an animal for slaughter aged 5 months or more. */
inline const QColor kSlaughterAgeColour{255, 215, 255};
/** Row colour of an animal for breeding sale aged 3 months or more. */
inline const QColor kBreedingSaleAgeColour{220, 254, 214};

/**
 * The live animals marked for slaughter or for breeding sale, the ones old
 * enough highlighted, filtered by mark.  Read-only; shown modally.
 */
class SaleCandidatesWindow : public QDialog
{
    Q_OBJECT

public:
    explicit SaleCandidatesWindow(DataModule &dm, QWidget *parent = nullptr);
    ~SaleCandidatesWindow() override;

private:
    /** The list as shown, in the preview. */
    void printList();
    void reload();

    DataModule &m_dm;
    std::unique_ptr<Ui::SaleCandidatesWindow> m_ui;
    RowSetModel *m_model = nullptr;
    QButtonGroup *m_filter = nullptr;
};

} // namespace hutch
