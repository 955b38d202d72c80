// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class CageMoveDialog;
}

namespace hutch {

class DataModule;

/**
 * Asks where adults move to and on which date.  The caller describes the
 * animals with setSingle() or setMultiple(), runs exec(), and on Accepted
 * writes the move with moveAnimalsToCage(newCageId(), date()).  "Пересадить"
 * is enabled only once a new address other than the old one is chosen.
 */
class CageMoveDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CageMoveDialog(DataModule &dm, QWidget *parent = nullptr);
    ~CageMoveDialog() override;

    /**
     * One animal: its cage id (-1 when it has none), its address text, and
     * its name with the ear code for the heading.
     */
    void setSingle(int oldCageId, const QString &oldAddress, const QString &animalName);
    /** Several selected animals (their old cage counts as 0). */
    void setMultiple(int count);

    /** The chosen cage; empty for "no cage". */
    std::optional<int> newCageId() const;
    QDate date() const;

    /** Opens the cage picker on the old cage; a pick becomes the new address. */
    void chooseCage();
    /** Makes the new address "no cage". */
    void makeHomeless();

private:
    void setNew(int id, const QString &text);
    void updateOk();

    DataModule &m_dm;
    std::unique_ptr<Ui::CageMoveDialog> m_ui;
    int m_oldId = 0;
    /** Nothing until the user chose; -1 stands for no cage. */
    std::optional<int> m_newId;
};

/** How the move window writes an animal without a cage: the word in double quotes. */
QString homelessText();

} // namespace hutch
