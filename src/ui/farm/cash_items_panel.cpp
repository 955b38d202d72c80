// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "cash_items_panel.h"

#include "farm/cash_book.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Index of the grid column that gets the kind delegate below; the other columns keep the grid's
// own delegate.
constexpr int kKindColumn = 2;
constexpr int kPanelHeight = 370;

/** Shows an item's kind as a word and offers the two kinds to choose from. */
class CashKindDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &) const override
    {
        return cashKindText(value);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        // Expense is added first and income second, each with its kind code as item data;
        // setEditorData depends on this order, as it maps income to index 1 and everything else to
        // 0.
        auto *box = new QComboBox(parent);
        box->addItem(cashKindText(cashkind::kExpense), cashkind::kExpense);
        box->addItem(cashKindText(cashkind::kIncome), cashkind::kIncome);
        return box;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<QComboBox *>(editor);
        // The stored value is compared as text with the income code, so a number and its text form
        // both match; any other value, including an empty cell, puts the box on expense.
        const bool income =
            index.data(Qt::EditRole).toString() == QString::number(cashkind::kIncome);
        box->setCurrentIndex(income ? 1 : 0);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        // The item data (the kind code) is written back, not the word shown in the box.
        model->setData(index, static_cast<QComboBox *>(editor)->currentData(), Qt::EditRole);
    }
};

} // namespace

CashItemsPanel::CashItemsPanel(DataModule &dm, QWidget *parent)
    : ReferenceGridWindow(dm, cashItemsBook(), QString(), parent)
{
    setObjectName(u"Panel2"_s);
    // Turns the panel into a plain child widget, so it is laid out inside the money book instead
    // of getting a frame of its own.
    setWindowFlags(Qt::Widget);
    // The money book's F1 opens its own topic, which covers this panel.
    qDeleteAll(findChildren<QShortcut *>(Qt::FindDirectChildrenOnly));
    setMinimumHeight(kPanelHeight);

    grid()->setItemDelegateForColumn(kKindColumn, new CashKindDelegate(grid()));
    grid()->setColumnWidth(0, 190);
    grid()->setColumnWidth(1, 64);
    setMinimumWidth(380);

    // The base window must have created children named lblHint, btHelp and BitBtn1, as each
    // findChild result here is used without a null check.
    auto *hint = findChild<QLabel *>(u"lblHint"_s);
    hint->setText(u"Добавить строку; - Insert \nРедактирование - непосредственно в ячейке"_s);
    hint->setStyleSheet(u"color: blue;"_s);
    // The hint stops passing its events through the panel, so the panel no longer reacts to them.
    hint->removeEventFilter(this);
    hint->show();
    findChild<QToolButton *>(u"btHelp"_s)->hide();
    auto *close = findChild<QPushButton *>(u"BitBtn1"_s);
    // After the rename, a lookup under the old name no longer finds this button.
    close->setObjectName(u"SpeedButton1"_s);
    close->setToolTip(u"Закрыть"_s);
}

} // namespace hutch
