// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "reference/names_book.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class NamesWindow;
}

namespace hutch {

class DataModule;
class RowSetModel;

/**
 * The base names: a reference book (after setEditing(true)) and a picker.
 * A double click or Enter on a row picks it and closes the window with
 * QDialog::Accepted; the caller then reads issuedName() and raises the
 * running number itself when it uses the name.
 */
class NamesWindow : public QDialog
{
    Q_OBJECT

public:
    explicit NamesWindow(DataModule &dm, QWidget *parent = nullptr);
    ~NamesWindow() override;

    /** Shows the editing panel and hides the pick hint (the reference-book use). */
    void setEditing(bool editing);
    /** Lists only the names of one sex code (2: names for any sex); below 0 lists all. */
    void restrictToSex(int sex);

    /** True after a row was picked. */
    bool picked() const { return m_picked.has_value(); }
    /** The picked row's name as issued ("<name>-<number>"), its id and running number. */
    IssuedName pickedName() const { return m_picked.value_or(IssuedName{}); }
    QString issuedName() const { return pickedName().name; }
    int nameId() const { return pickedName().id; }
    int runningNumber() const { return pickedName().runningNumber; }

    /** Picks the current row and closes; nothing on an empty list. */
    void pickCurrent();
    void addName();
    void replaceName();
    void deleteName();

private:
    void reload(std::optional<int> selectId = std::nullopt);
    void showCurrent();
    int currentRow() const;

    std::unique_ptr<Ui::NamesWindow> m_ui;
    NamesBook m_book;
    RowSetModel *m_model = nullptr;
    std::optional<int> m_sex;
    std::optional<IssuedName> m_picked;
};

} // namespace hutch
