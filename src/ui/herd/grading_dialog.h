// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "herd/passport.h"

#include <QDialog>

#include <memory>

namespace Ui {
class GradingDialog;
}

namespace hutch {

/**
 * The four grades of an animal, each chosen from "Нет", "I", "II", "III"
 * and "Э".  Writes nothing: on Accepted the caller reads grading() and
 * stores it with the passport.
 */
class GradingDialog : public QDialog
{
    Q_OBJECT

public:
    /** Each list starts on the current grade, or on "Нет" when that is not one of the items. */
    GradingDialog(const QString &name, const Grading &current, QWidget *parent = nullptr);
    ~GradingDialog() override;

    Grading grading() const;

private:
    std::unique_ptr<Ui::GradingDialog> m_ui;
};

} // namespace hutch
