// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "herd/kindling.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class KindlingWindow;
}

namespace hutch {

class DataModule;

/**
 * The result of one mating: a kindling with its kits born, dead and lost,
 * or a barren result.  exec() returns what was saved: kNothingSaved,
 * kKindlingSaved or kBarrenSaved.  A refused or failed save keeps the window
 * open with what was entered.
 */
class KindlingWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kNothingSaved = 0;
    static constexpr int kKindlingSaved = 1;
    static constexpr int kBarrenSaved = 2;

    explicit KindlingWindow(DataModule &dm, QWidget *parent = nullptr);
    ~KindlingWindow() override;

    /**
     * Opens on a mating: from the herd list a doe's newest, from the
     * passport the one chosen there, with the doe's name to show.  False,
     * with the reason shown, when the mating cannot be read; the window
     * should then not be shown.
     */
    bool setMating(int matingId, const QString &doeName);

private:
    KindlingEntry entry() const;
    void updateLosses();
    void lossesChanged();
    void saveKindling();
    void saveBarren();

    DataModule &m_dm;
    std::unique_ptr<Ui::KindlingWindow> m_ui;
    MatingOutcome m_mating;
};

} // namespace hutch
