// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class GrowthGraphWindow;
}

namespace hutch {

class DataModule;
class GraphControl;
struct Growth;

/**
 * Growth curves: the weights of an animal, or of the animals of a
 * young-stock group, over their age in days, beside the farm's average
 * for the same breed and sex, so that a slow grower shows at once.
 */
class GrowthGraphWindow : public QDialog
{
    Q_OBJECT

public:
    explicit GrowthGraphWindow(DataModule &dm, QWidget *parent = nullptr);
    ~GrowthGraphWindow() override;

    /** Loads an animal's curve; false after a message when there is nothing to draw. */
    bool showAnimal(int passportId);
    /** Loads the curves of a young-stock group's animals; false as above. */
    bool showGroup(int groupId);
    GraphControl &graph();

    /** Opens the window modally on an animal, or only says why it cannot. */
    static void openForAnimal(DataModule &dm, int passportId, QWidget *parent);
    /** The same for a young-stock group. */
    static void openForGroup(DataModule &dm, int groupId, QWidget *parent);

private:
    bool show(const Growth &growth);

    DataModule &m_dm;
    std::unique_ptr<Ui::GrowthGraphWindow> m_ui;
};

} // namespace hutch
