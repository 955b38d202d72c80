// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "reference/reference_book.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QAction;
class QTableView;

namespace Ui {
class ReferenceGridWindow;
}

namespace hutch {

class DataModule;
class ReferenceTable;

/** The help topic of every reference book. */
inline constexpr int kReferenceHelpTopic = 60;

/** The four lines of the hint box of the books edited in place. */
QStringList referenceHintLines();

/**
 * A reference book edited in place in a grid: Insert adds a row, Ctrl+Delete
 * deletes one after the book's guard, cells are edited where they stand.
 * Everything is written in one transaction when the window closes; a
 * refused or failed save keeps the window open with every edit.
 */
class ReferenceGridWindow : public QDialog
{
    Q_OBJECT

public:
    ~ReferenceGridWindow() override;

    ReferenceTable &table() { return *m_table; }
    QTableView *grid() const;

    /** Adds an empty row before the current one and starts editing it. */
    void addRecord();
    /** Deletes the current row when the guard and the user allow it. */
    void deleteRecord();
    /**
     * Takes a cell still being edited, applies the close-time rules and
     * saves; false (after telling the user) when the window must stay open.
     */
    bool saveBeforeClose();

    void done(int result) override;

protected:
    ReferenceGridWindow(DataModule &dm, ReferenceBook book, const QString &helpButtonHint,
                        QWidget *parent);

    void setHintLines(const QStringList &lines);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commitPendingEdit();

    std::unique_ptr<Ui::ReferenceGridWindow> m_ui;
    ReferenceTable *m_table = nullptr;
    QAction *m_actNew = nullptr;
    QAction *m_actDel = nullptr;
};

} // namespace hutch
