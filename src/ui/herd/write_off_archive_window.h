// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QTableView;

namespace Ui {
class WriteOffArchiveWindow;
}

namespace hutch {

class DataModule;
class RowSetModel;

/**
 * The recent write-offs of adults and of young stock, and the young animals
 * recently moved into the herd, from a date on; each can be undone within
 * the days the options allow.  Shown modally; afterwards the caller reads
 * what changed.
 */
class WriteOffArchiveWindow : public QDialog
{
    Q_OBJECT

public:
    explicit WriteOffArchiveWindow(DataModule &dm, QWidget *parent = nullptr);
    ~WriteOffArchiveWindow() override;

    /** Something was undone that changes the herd list. */
    bool adultsChanged() const { return m_adultsChanged; }
    /** Something was undone that changes the young-stock list. */
    bool youngChanged() const { return m_youngChanged; }

    void undoAdult();
    void undoYoung();
    void undoMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reload();
    /** Undoes the current row of a list; true when it was undone. */
    bool undo(QTableView *view, RowSetModel *model, const QString &field,
              const std::function<Status(int)> &undoRow);
    void updateLabels();

    DataModule &m_dm;
    std::unique_ptr<Ui::WriteOffArchiveWindow> m_ui;
    RowSetModel *m_adults = nullptr;
    RowSetModel *m_young = nullptr;
    RowSetModel *m_moved = nullptr;
    bool m_adultsChanged = false;
    bool m_youngChanged = false;
};

} // namespace hutch
