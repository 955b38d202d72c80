// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TransferHistoryDialog;
}

namespace hutch {

class DataModule;
class TransferHistory;
class TransferHistoryModel;

/**
 * The cages an animal has lived in, with the dates of its moves.  Only the
 * dates can be corrected; whichever way the window closes, the corrected
 * dates are written (in one transaction).  It returns nothing.
 */
class TransferHistoryDialog : public QDialog
{
    Q_OBJECT

public:
    /** `heading` is the animal's name with " (" ear code ")" when it has one. */
    TransferHistoryDialog(DataModule &dm, int passportId, const QString &heading,
                          QWidget *parent = nullptr);
    ~TransferHistoryDialog() override;

    void done(int result) override;

private:
    std::unique_ptr<Ui::TransferHistoryDialog> m_ui;
    std::unique_ptr<TransferHistory> m_history;
    TransferHistoryModel *m_model = nullptr;
};

} // namespace hutch
