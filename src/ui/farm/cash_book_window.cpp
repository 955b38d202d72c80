// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "cash_book_window.h"

#include "cash_items_panel.h"
#include "common/number_input.h"
#include "common/list_view.h"
#include "common/print_preview_window.h"
#include "common/row_set_model.h"
#include "common/summary_row.h"
#include "common/user_prompt.h"
#include "farm/cash_book.h"
#include "farm/period.h"
#include "farm_window_common.h"
#include "help/help.h"
#include "documents/tabular_reports.h"

#include "ui_cash_book_window.h"

#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The help topic of this window.
constexpr int kHelpTopic = 240;
/** From this day of the month on the statement's period is the current month. */
constexpr int kCurrentMonthFrom = 14;
/** The item a new entry starts with. */
constexpr int kFirstItemId = 1;
/** Quantities and amounts are kept in hundredths. */
constexpr int kCashDecimals = 2;
/** Where the item box keeps each item's unit. */
constexpr int kUnitRole = Qt::UserRole + 1;

// These values follow the order given to setColumns() in the constructor. The cell hook and the
// footer address columns by them.
enum Column
{
    kDate,
    kItem,
    kQuantity,
    kUnit,
    kIncome,
    kExpense
};

// A value that is no number gives empty text, so an empty amount leaves its cell blank.
QString amountText(const QVariant &value)
{
    const std::optional<Hundredths> amount = hundredthsOf(value);
    return amount ? formatHundredths(*amount, 2, true) : QString();
}

QString quantityText(const QVariant &value)
{
    const std::optional<Hundredths> quantity = hundredthsOf(value);
    return quantity ? formatHundredths(*quantity, 1) : QString();
}

/** The editor's text of a stored value: "2.5" for 2.50, "3" for 3.00. */
QString editText(const QVariant &value)
{
    const std::optional<Hundredths> number = hundredthsOf(value);
    // A value that is no number, such as a null KOL, opens the editor with "0", the same as a new
    // entry. 300 hundredths is a whole number, so it gives "3".
    if (!number)
        return u"0"_s;
    return *number % 100 == 0 ? QString::number(*number / 100) : formatHundredths(*number);
}

} // namespace

CashBookWindow::CashBookWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::CashBookWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    // Panel1 is the entry editor, hidden until Add or Change opens it.
    m_ui->Panel1->hide();

    m_entries = new RowSetModel(this);
    m_entries->setColumns({{u"DT"_s, u"Дата"_s},
                           {u"STRKIND"_s, u"Статья"_s},
                           {u"KOL"_s, u"Кол-во"_s},
                           {u"EDIZM"_s, u"Ед.изм."_s},
                           {u"PRIHOD"_s, u"Сумма\nдохода"_s},
                           {u"RASHOD"_s, u"Сумма\nрасхода"_s}});
    // Only quantity, income and expense are drawn here, right-aligned. Income reads PRIHOD and
    // expense reads RASHOD.
    m_entries->setCellHook([](const RowSet &rows, int row, int column, int role) -> QVariant {
        if (column != kQuantity && column != kIncome && column != kExpense)
            return {};
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        if (column == kQuantity)
            return quantityText(rows.value(row, u"KOL"_s));
        return amountText(rows.value(row, column == kIncome ? u"PRIHOD"_s : u"RASHOD"_s));
    });
    QTableView *list = m_ui->DBGridEh2;
    setUpFarmList(*list, m_entries);
    setColumnWidths(*list, {82, 200, 70, 60, 120});
    // The footer sits under the list and carries the totals from showTotals().
    m_footer = new SummaryRow(list, this);
    m_footer->setObjectName(u"footer"_s);
    m_ui->listLayout->addWidget(m_footer);

    // No keystroke filter: it would drop a third decimal without a word.  What was typed is
    // read on saving, by the one number rule, and named when it is no number.
    m_items = new CashItemsPanel(dm, this);
    // The items panel is a dialog placed inside this window. It stays hidden until openItems(),
    // and its finished signal brings control back to itemsClosed().
    m_items->hide();
    m_ui->itemsLayout->addWidget(m_items);

    connect(m_ui->sbAdd, &QPushButton::clicked, this, [this] { startEntry(EditorMode::Adding); });
    connect(m_ui->sbEdit, &QPushButton::clicked, this,
            [this] { startEntry(EditorMode::Changing); });
    // A double click obeys the same rules as the Change button, so it does nothing while an editor
    // or the items panel is open.
    connect(list, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_ui->sbEdit->isEnabled())
            startEntry(EditorMode::Changing);
    });
    connect(m_ui->sbDel, &QPushButton::clicked, this, &CashBookWindow::deleteEntry);
    connect(m_ui->sbItems, &QPushButton::clicked, this, &CashBookWindow::openItems);
    connect(m_ui->lupStat, &QComboBox::currentIndexChanged, this, &CashBookWindow::showUnit);
    connect(m_ui->btnSaleSave, &QPushButton::clicked, this, &CashBookWindow::saveEntry);
    connect(m_ui->btnSaleCancel, &QPushButton::clicked, this, &CashBookWindow::closeEditor);
    connect(m_items, &QDialog::finished, this, &CashBookWindow::itemsClosed);
    connect(m_ui->Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btPrint, &QPushButton::clicked, this, &CashBookWindow::printStatement);

    // The default period depends on today's day of the month compared with kCurrentMonthFrom.
    const Period period = defaultPeriod(QDate::currentDate(), kCurrentMonthFrom);
    m_ui->D1->setDate(period.from);
    m_ui->D2->setDate(period.to);

    // The items are loaded before the entries, so the item box is filled before any editor opens.
    loadItems();
    reload(0);
    list->setFocus();
}

CashBookWindow::~CashBookWindow() = default;

// While the items panel is open, its unsaved work is saved first. If saveBeforeClose() fails, the
// window stays open.
void CashBookWindow::done(int result)
{
    if (!m_items->isHidden()) {
        if (!m_items->saveBeforeClose())
            return;
        m_items->hide();
    }
    QDialog::done(result);
}

// The item id goes in the default user role and the unit in kUnitRole. On a read error the box
// keeps its old items.
void CashBookWindow::loadItems()
{
    const Result<RowSet> items = readCashItems(m_dm);
    if (!items) {
        prompt().error(this, items.error(), kFarmCaption);
        return;
    }
    const QVariant chosen = m_ui->lupStat->currentData();
    QComboBox *box = m_ui->lupStat;
    box->clear();
    for (int row = 0; row < items->size(); ++row) {
        box->addItem(RowSetModel::displayText(items->value(row, u"KIND"_s)),
                     items->value(row, u"ID"_s).toInt());
        box->setItemData(row, RowSetModel::displayText(items->value(row, u"EDIZM"_s)), kUnitRole);
    }
    // The previously chosen item is found again by id. If it is gone or nothing was chosen, the
    // box is left with no current item.
    box->setCurrentIndex(chosen.isValid() ? box->findData(chosen) : -1);
}

void CashBookWindow::reload(int entryId)
{
    // When showRows() fails, the footer keeps its old totals, but the buttons are always brought
    // up to date.
    if (showRows(this, *m_ui->DBGridEh2, *m_entries, readCashEntries(m_dm), entryId, kFarmCaption))
        showTotals();
    updateButtons();
}

void CashBookWindow::showTotals()
{
    const CashTotals totals = cashTotals(m_entries->rows());
    // The "Итого:" caption sits in the quantity column, to the left of the two sums.
    m_footer->setText(kQuantity, u"Итого:"_s);
    m_footer->setText(kIncome, formatHundredths(totals.income, 2, true));
    m_footer->setText(kExpense, formatHundredths(totals.expense, 2, true));
}

// An open editor turns off add, change and delete. The open items panel turns those off and its
// own button as well. Change, delete and print need at least one entry.
void CashBookWindow::updateButtons()
{
    const bool editing = m_mode != EditorMode::Hidden;
    const bool items = !m_items->isHidden();
    const bool entries = m_entries->rowCount() > 0;
    m_ui->sbAdd->setEnabled(!editing && !items);
    m_ui->sbEdit->setEnabled(!editing && !items && entries);
    m_ui->sbDel->setEnabled(!editing && !items && entries);
    m_ui->sbItems->setEnabled(!items);
    m_ui->btPrint->setEnabled(entries);
}

void CashBookWindow::startEntry(EditorMode mode)
{
    const int row = m_ui->DBGridEh2->currentIndex().row();
    // Changing needs a current row. Adding does not.
    if (mode == EditorMode::Changing && row < 0)
        return;
    QComboBox *box = m_ui->lupStat;
    if (mode == EditorMode::Adding) {
        m_ui->dtSale->setDate(QDate::currentDate());
        m_ui->numKol->setText(u"0"_s);
        m_ui->numSum->setText(u"0"_s);
        // A new entry starts on today's date, zero quantity and sum, and item kFirstItemId. If
        // that item does not exist, findData gives −1 and no item is chosen.
        box->setCurrentIndex(box->findData(kFirstItemId));
        m_ui->Panel1->setTitle(u"Новая запись"_s);
    } else {
        m_ui->dtSale->setDate(m_entries->value(row, u"DT"_s).toDate());
        box->setCurrentIndex(box->findData(m_entries->value(row, u"KIND"_s).toInt()));
        m_ui->numKol->setText(editText(m_entries->value(row, u"KOL"_s)));
        m_ui->numSum->setText(editText(m_entries->value(row, u"SUMMA"_s)));
        m_ui->Panel1->setTitle(u"Изменение записи"_s);
    }
    m_mode = mode;
    // The entry being changed, whatever row the list moves to while the editor is open.
    m_editedId = mode == EditorMode::Changing ? currentEntryId() : 0;
    // Called directly because setCurrentIndex with an unchanged index emits no
    // currentIndexChanged, and the unit label would go stale.
    showUnit();
    updateButtons();
    m_ui->Panel1->show();
    m_ui->dtSale->setFocus();
}

void CashBookWindow::showUnit()
{
    m_ui->lblEdIzm->setText(m_ui->lupStat->currentData(kUnitRole).toString());
}

void CashBookWindow::saveEntry()
{
    std::optional<qint64> typed;
    // Both texts must pass the number rule before anything is built. The texts themselves, not the
    // parsed values, go on to cashEntryFromInput().
    if (m_mode == EditorMode::Hidden ||
        !readNumberField(this, m_ui->numKol, typed, kCashDecimals, false) ||
        !readNumberField(this, m_ui->numSum, typed, kCashDecimals, false))
        return;
    const Result<CashEntry> entry =
        cashEntryFromInput(m_ui->dtSale->date(), m_ui->lupStat->currentData().toInt(),
                           m_ui->numKol->text(), m_ui->numSum->text());
    // A rejected entry is only warned about, and the editor stays open with what was typed.
    if (!entry) {
        prompt().warn(this, entry.error(), kFarmCaption);
        return;
    }
    // The id saved when the editor opened is used, so moving in the list meanwhile cannot redirect
    // the change. An added entry takes its new id instead.
    int id = m_editedId;
    if (m_mode == EditorMode::Changing) {
        if (Status changed = changeCashEntry(m_dm, id, *entry); !changed) {
            prompt().error(this, u"Запись не сохранена.\n"_s + changed.error(), kFarmCaption);
            return;
        }
    } else {
        const Result<int> added = addCashEntry(m_dm, *entry);
        if (!added) {
            prompt().error(this, u"Запись не сохранена.\n"_s + added.error(), kFarmCaption);
            return;
        }
        id = *added;
    }
    // Only a written entry closes the editor: on a failure the farmer keeps what was typed.
    m_mode = EditorMode::Hidden;
    m_ui->Panel1->hide();
    // reload(id) selects the entry just written.
    reload(id);
    m_ui->DBGridEh2->setFocus();
}

// Cancelling discards the typed values without writing anything.
void CashBookWindow::closeEditor()
{
    m_mode = EditorMode::Hidden;
    m_ui->Panel1->hide();
    updateButtons();
    m_ui->DBGridEh2->setFocus();
}

void CashBookWindow::deleteEntry()
{
    const int id = currentEntryId();
    // An id of 0 means no current entry, so there is nothing to delete.
    if (id == 0)
        return;
    if (!prompt().confirm(this, u"Уверены в удалении?"_s, kFarmCaption))
        return;
    if (Status deleted = deleteCashEntry(m_dm, id); !deleted) {
        prompt().error(this, u"Запись не удалена.\n"_s + deleted.error(), kFarmCaption);
        return;
    }
    // After a delete the list goes to its default row, since the deleted id is gone.
    reload(0);
}

void CashBookWindow::openItems()
{
    m_items->show();
    updateButtons();
    m_items->grid()->setFocus();
}

void CashBookWindow::itemsClosed()
{
    updateButtons();
    loadItems();
    // The chosen item's unit may have been renamed, so the label is refreshed.
    showUnit();
    // Renamed items show their new names in the entries at once.
    reload(currentEntryId());
    m_ui->DBGridEh2->setFocus();
}

// Gives 0 when the list has no current row. deleteEntry() and startEntry() rely on that.
int CashBookWindow::currentEntryId() const
{
    const int row = m_ui->DBGridEh2->currentIndex().row();
    return row < 0 ? 0 : m_entries->value(row, u"ID"_s).toInt();
}

void CashBookWindow::printStatement()
{
    const Period period{m_ui->D1->date(), m_ui->D2->date()};
    // The period is checked before anything is read. A bad period only warns.
    if (Status checked = checkPeriod(period); !checked) {
        prompt().warn(this, checked.error(), kFarmCaption);
        return;
    }
    const Result<CashStatement> statement = readCashStatement(m_dm, period);
    if (!statement) {
        prompt().error(this, statement.error());
        return;
    }
    PrintPreviewWindow::preview(this, print::buildCashStatement(*statement));
}

} // namespace hutch
