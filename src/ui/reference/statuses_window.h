// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "reference/statuses_book.h"

#include <QColor>
#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class StatusesWindow;
}

namespace hutch {

class DataModule;
class RowSetModel;

/**
 * The statuses of bucks and does: a reference book, or (after
 * filterBySex()) a picker where a click on any cell picks the row and
 * closes the window with QDialog::Accepted.
 */
class StatusesWindow : public QDialog
{
    Q_OBJECT

public:
    /** Background of the does' rows. */
    static inline const QColor kDoeRowColor{236, 245, 255};

    explicit StatusesWindow(DataModule &dm, QWidget *parent = nullptr);
    ~StatusesWindow() override;

    /** Turns the window into a picker of one sex code's statuses (below 0: all). */
    void filterBySex(int sex);

    /** True after a cell click picked a row. */
    bool picked() const { return m_picked; }
    /** The row current when the window closed; 0, empty and -1 when there was none. */
    int statusId() const { return m_id; }
    QString statusName() const { return m_name; }
    int statusSex() const { return m_sex; }

    void addStatus();
    void replaceStatus();
    void deleteStatus();
    /** Sorts by a column (0 name, 1 sex); the same column again reverses the order. */
    void sortByColumn(int column);

    void done(int result) override;

private:
    void reload(std::optional<int> selectId = std::nullopt);
    void showCurrent();
    int currentRow() const;

    std::unique_ptr<Ui::StatusesWindow> m_ui;
    StatusesBook m_book;
    RowSetModel *m_model = nullptr;
    std::optional<int> m_filter;
    StatusesBook::SortBy m_sortBy = StatusesBook::SortBy::Status;
    bool m_descending = false;
    bool m_pickerMode = false;
    bool m_picked = false;
    int m_id = 0;
    QString m_name;
    int m_sex = -1;
};

} // namespace hutch
