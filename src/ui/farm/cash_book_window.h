// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CashBookWindow;
}

namespace hutch {

class CashItemsPanel;
class DataModule;
class RowSetModel;
class SummaryRow;

/**
 * The money book: every income and expense entry with the totals under the
 * list, the entry editor, and the items of income and expense edited in
 * place in a panel that is written when it closes.  Shown modally; it
 * returns nothing.
 */
class CashBookWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CashBookWindow(DataModule &dm, QWidget *parent = nullptr);
    ~CashBookWindow() override;

    /** Writes the items panel first when it is open; a refused save keeps the window open. */
    void done(int result) override;

private:
    /** The cash statement of the period in the boxes. */
    void printStatement();
    enum class EditorMode
    {
        Hidden,
        Adding,
        Changing
    };

    void loadItems();
    void reload(int entryId);
    void showTotals();
    void updateButtons();
    void startEntry(EditorMode mode);
    void showUnit();
    void saveEntry();
    void closeEditor();
    void deleteEntry();
    void openItems();
    void itemsClosed();
    int currentEntryId() const;

    DataModule &m_dm;
    std::unique_ptr<Ui::CashBookWindow> m_ui;
    RowSetModel *m_entries = nullptr;
    SummaryRow *m_footer = nullptr;
    CashItemsPanel *m_items = nullptr;
    EditorMode m_mode = EditorMode::Hidden;
    int m_editedId = 0;
};

} // namespace hutch
