// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class YoungMoveWindow;
}

namespace hutch {

class DataModule;

/**
 * Moves a whole young group to another cage, or out of every cage.  The
 * caller runs initForGroup(), then exec(); on Accepted the move is written.
 * "Пересадить" is enabled only while the new address differs from the old.
 */
class YoungMoveWindow : public QDialog
{
    Q_OBJECT

public:
    explicit YoungMoveWindow(DataModule &dm, QWidget *parent = nullptr);
    ~YoungMoveWindow() override;

    /** Loads the group's size and cage; false (after showing why) when they cannot be read. */
    bool initForGroup(int groupId);

    /** Opens the cage picker on the old cage; a pick becomes the new address. */
    void chooseCage();
    /** Makes the new address "no cage". */
    void makeHomeless();
    /** Writes the move and closes with Accepted; on a failure shows it and stays open. */
    bool move();

private:
    void setNew(int id, const QString &text);

    DataModule &m_dm;
    std::unique_ptr<Ui::YoungMoveWindow> m_ui;
    int m_groupId = 0;
    int m_oldId = -1;
    /** Nothing until the farmer chose; -1 stands for no cage. */
    std::optional<int> m_newId;
};

} // namespace hutch
