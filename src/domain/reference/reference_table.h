// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/result.h"
#include "reference_book.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariantList>

#include <optional>

namespace hutch {

class DataModule;

/**
 * A reference book edited in place: the rows of its table held in memory
 * with their state (unchanged, new or changed) and the ids of the rows
 * deleted, all written in one transaction when the window closes.  Until
 * then nothing reaches the database, and a failed save leaves every edit in
 * place so the user can mend it and try again.
 *
 * Columns are the book's columns after the key; the key never shows.  An
 * emptied cell holds no value (NULL), a cell of blanks keeps its blanks.
 * A text that is not a whole number is refused in an integer cell.
 */
class ReferenceTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class RowState
    {
        Unchanged,
        New,
        Changed
    };

    /** Why the book cannot be saved, and the cell to show the user. */
    struct Refusal
    {
        int row = -1;
        int column = -1;
        QString message;
    };

    ReferenceTable(DataModule &dm, ReferenceBook book, QObject *parent = nullptr);

    const ReferenceBook &book() const { return m_book; }

    /** Reads the rows anew; edits not saved are dropped. */
    Status load();

    /** Starts an empty row at a position (the end when out of range); its row index. */
    Result<int> addRow(int position);
    /** "Используется" when another table refers to the row; success otherwise. */
    Status checkDelete(int row) const;
    /** The first row the close-time rules refuse, walking from the top; none when all pass. */
    std::optional<Refusal> checkBeforeSave() const;
    /**
     * Writes the deletions, changes and new rows in one transaction.  On
     * failure nothing is written and the edits stay; on success every row
     * is unchanged.
     */
    Status save();
    bool hasChanges() const;

    int idAt(int row) const { return m_rows.at(row).id; }
    RowState stateAt(int row) const { return m_rows.at(row).state; }
    /** A value by the field name; a null QVariant when empty or unknown. */
    QVariant value(int row, const QString &field) const;
    /** The row with an id; -1 when there is none. */
    int rowOfId(int id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    /** Marks rows for deletion at save; rows never saved simply go. */
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    /** The message for a text typed into an integer cell that is not a whole number. */
    static QString notAnIntegerMessage(const QString &columnTitle, const QString &text);

signals:
    /** An edit was refused (the cell keeps its value); the window tells the user why. */
    void valueRefused(const QModelIndex &index, const QString &message);

private:
    struct Row
    {
        int id = 0;
        QVariantList values;
        RowState state = RowState::Unchanged;
    };

    QVariantList valuesToWrite(const Row &row) const;
    Result<int> drawId() const;

    DataModule &m_dm;
    ReferenceBook m_book;
    QList<Row> m_rows;
    QList<int> m_deleted;
};

} // namespace hutch
