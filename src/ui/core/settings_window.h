// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/options.h"

#include <QDialog>

#include <memory>

namespace Ui {
class SettingsWindow;
}

namespace hutch {

class DataModule;

/**
 * The settings window: shows the current options; "Сохранить" puts the
 * edited values into the options at once and writes the settings file,
 * any other way of closing changes nothing.  Shown with exec().
 */
class SettingsWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 160;

    explicit SettingsWindow(DataModule &dm, QWidget *parent = nullptr);
    ~SettingsWindow() override;

    /** The options as the controls hold them now. */
    Options editedOptions() const;
    /** Items of the column list that are checked, numbered from 0. */
    QList<int> checkedColumnItems() const;

public slots:
    /** Applies and writes the options; the window closes only when the file was written. */
    void accept() override;
    /** The "…" of the backup folder. */
    void chooseBackupFolder();
    /** The "…" of the logo picture. */
    void chooseLogoFile();

private:
    void showOptions();

    DataModule &m_dm;
    std::unique_ptr<Ui::SettingsWindow> m_ui;
};

} // namespace hutch
