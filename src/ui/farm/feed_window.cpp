// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "feed_window.h"

#include "common/list_printing.h"
#include "common/list_view.h"
#include "common/print_preview_window.h"
#include "common/number_input.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "core/number_format.h"
#include "farm/feed.h"
#include "farm/period.h"
#include "farm_window_common.h"
#include "help/help.h"
#include "documents/tabular_reports.h"

#include "ui_feed_window.h"

#include <QButtonGroup>


using namespace Qt::StringLiterals;

namespace hutch {

namespace {

constexpr int kHelpTopic = 170;
/** From this day of the month on the statement's period is the current month. */
constexpr int kCurrentMonthFrom = 11;
// The text colour of every cell in a purchase row.
const QColor kPurchaseColour(0, 128, 0);
// Columns of the movements and of the balances that hold numbers.
constexpr int kQuantityColumn = 2;
constexpr int kCostColumn = 5;
// Index in the balances model, not in the movements model, even though the value matches
// kQuantityColumn.
constexpr int kBalanceColumn = 2;

/** Quantities and costs are whole numbers, shown with their thousands apart. */
QString wholeText(const QVariant &value)
{
    // A null value is shown as blank rather than as 0.
    return value.isNull() ? QString() : formatScaled(value.toLongLong(), 0);
}

} // namespace

FeedWindow::FeedWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::FeedWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);

    m_operation = new QButtonGroup(this);
    // Each button's id is the operation code, so checkedId() yields the feedop value directly, and
    // showMovement can find a button by the code stored in a row.
    m_operation->addButton(m_ui->rbPurchase, feedop::kPurchase);
    m_operation->addButton(m_ui->rbIssue, feedop::kIssue);

    m_movements = new RowSetModel(this);
    m_movements->setColumns({{u"DT"_s, u"Дата"_s},
                             {u"KORM"_s, u"Наименование"_s},
                             {u"KOL"_s, u"Кол-во"_s},
                             {u"EDIZM"_s, u"Ед.изм."_s},
                             {u"STROPER"_s, u"Операция"_s},
                             {u"SUMMA"_s, u"Сумма"_s}});
    // Purchase rows are coloured across all columns; the quantity and cost columns are
    // right-aligned and formatted. Any other role or column gets an empty QVariant from this hook.
    m_movements->setCellHook([](const RowSet &rows, int row, int column, int role) -> QVariant {
        if (role == Qt::ForegroundRole && rows.value(row, u"OPER"_s).toInt() == feedop::kPurchase)
            return kPurchaseColour;
        const bool number = column == kQuantityColumn || column == kCostColumn;
        if (role == Qt::TextAlignmentRole && number)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::DisplayRole && number)
            return wholeText(rows.value(row, column == kQuantityColumn ? u"KOL"_s : u"SUMMA"_s));
        return {};
    });
    m_balances = new RowSetModel(this);
    m_balances->setColumns(
        {{u"KORM"_s, u"Наименование"_s}, {u"EDIZM"_s, u"Ед.изм."_s}, {u"SALDO"_s, u"Остаток"_s}});
    m_balances->setCellHook([](const RowSet &rows, int row, int column, int role) -> QVariant {
        if (column != kBalanceColumn)
            return {};
        if (role == Qt::DisplayRole) {
            const QVariant saldo = rows.value(row, u"SALDO"_s);
            // A zero balance is left blank; for example, SALDO 0 shows nothing and SALDO 1500 is
            // passed to wholeText.
            return saldo.toLongLong() == 0 ? QString() : wholeText(saldo);
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    });
    setUpFarmList(*m_ui->DBGridEh1, m_movements);
    setUpFarmList(*m_ui->DBGridEh2, m_balances);
    // There are five widths for six columns; the cost column is last and takes the rest of the
    // width.
    setColumnWidths(*m_ui->DBGridEh1, {82, 160, 64, 56, 76});
    setColumnWidths(*m_ui->DBGridEh2, {150, 56});

    // These connections come after setUpFarmList, because a view's selectionModel() exists only
    // once its model is set.
    connect(m_ui->DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &FeedWindow::showMovement);
    connect(m_ui->DBGridEh2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &FeedWindow::showItem);
    connect(m_operation, &QButtonGroup::idClicked, this, &FeedWindow::operationChosen);
    connect(m_ui->chbFltr, &QCheckBox::toggled, this,
            [this] { reloadMovements(currentMovementId()); });
    // Picking another feed changes the list only when the filter is on; without the filter the
    // list does not depend on this box.
    connect(m_ui->lupKorm, &QComboBox::activated, this, [this] {
        if (m_ui->chbFltr->isChecked())
            reloadMovements(currentMovementId());
    });
    connect(m_ui->btAdd, &QPushButton::clicked, this, &FeedWindow::addMovement);
    connect(m_ui->btEdit, &QPushButton::clicked, this, &FeedWindow::changeMovement);
    connect(m_ui->btDel, &QPushButton::clicked, this, &FeedWindow::deleteMovement);
    connect(m_ui->btAddKorm, &QPushButton::clicked, this, &FeedWindow::addItem);
    connect(m_ui->btEditKorm, &QPushButton::clicked, this, &FeedWindow::changeItem);
    connect(m_ui->btDelKorm, &QPushButton::clicked, this, &FeedWindow::deleteItem);
    connect(m_ui->Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->Button2, &QPushButton::clicked, this, &FeedWindow::printStatement);
    connect(m_ui->Button3, &QPushButton::clicked, this, [this] {
        // The title carries today's date, matching the balances, which are stock as of today.
        previewList(this, listPrintout(*m_ui->DBGridEh2, u"Остатки кормов на "_s
                                                             + QDate::currentDate().toString(u"dd.MM.yyyy"_s)));
    });

    const QDate today = QDate::currentDate();
    m_ui->dtOper->setDate(today);
    m_ui->Label5->setText(u"(остаток на начало %1)"_s.arg(today.toString(u"dd.MM.yyyy"_s)));
    const Period period = defaultPeriod(today, kCurrentMonthFrom);
    m_ui->D1->setDate(period.from);
    m_ui->D2->setDate(period.to);
    // This syncs the sum box with the radio buttons; with no button checked, checkedId() is -1, so
    // the box is disabled.
    operationChosen();

    // loadItems runs before reloadMovements because the movement filter reads the chosen feed from
    // the filled box.
    reloadBalances(0);
    loadItems();
    reloadMovements(0);
}

FeedWindow::~FeedWindow() = default;

void FeedWindow::loadItems()
{
    const Result<RowSet> items = readFeedItems(m_dm);
    if (!items) {
        prompt().error(this, items.error(), kFarmCaption);
        return;
    }
    // The chosen id is kept across clear() so the choice survives the refill; if that feed is
    // gone, findData gives -1 and nothing is chosen.
    const std::optional<int> chosen = chosenItem();
    m_ui->lupKorm->clear();
    for (int row = 0; row < items->size(); ++row)
        m_ui->lupKorm->addItem(RowSetModel::displayText(items->value(row, u"KORM"_s)),
                               items->value(row, u"ID"_s).toInt());
    m_ui->lupKorm->setCurrentIndex(chosen ? m_ui->lupKorm->findData(*chosen) : -1);
}

void FeedWindow::reloadMovements(int movementId)
{
    // With the filter on but no feed chosen, the filter is nullopt, so every movement is read.
    const std::optional<int> filter = m_ui->chbFltr->isChecked() ? chosenItem() : std::nullopt;
    showRows(this, *m_ui->DBGridEh1, *m_movements, readFeedMovements(m_dm, filter), movementId,
             kFarmCaption);
    // Buttons are updated even when the read failed, from whatever rows the model still holds.
    updateButtons();
}

void FeedWindow::reloadBalances(int itemId)
{
    showRows(this, *m_ui->DBGridEh2, *m_balances, readFeedBalances(m_dm), itemId, kFarmCaption);
    updateButtons();
}

void FeedWindow::reloadAfterItemChange(int itemId)
{
    // The movements show the items' names; the balances come last so that they stay on the
    // item just edited rather than on the current movement's.
    loadItems();
    // The movements are reloaded on the current movement id, so the list stays on the same row
    // when that row still exists.
    reloadMovements(currentMovementId());
    reloadBalances(itemId);
}

void FeedWindow::updateButtons()
{
    const bool movements = m_movements->rowCount() > 0;
    m_ui->btEdit->setEnabled(movements);
    m_ui->btDel->setEnabled(movements);
    const bool items = m_balances->rowCount() > 0;
    m_ui->btEditKorm->setEnabled(items);
    m_ui->btDelKorm->setEnabled(items);
}

void FeedWindow::showMovement()
{
    // The row is -1 when the list has no current row, for example after the list becomes empty;
    // the editor is then left as it was.
    const int row = m_ui->DBGridEh1->currentIndex().row();
    if (row < 0)
        return;
    const QVariant date = m_movements->value(row, u"DT"_s);
    if (!date.isNull())
        m_ui->dtOper->setDate(date.toDate());
    const QVariant item = m_movements->value(row, u"ID_KORM"_s);
    if (!item.isNull())
        m_ui->lupKorm->setCurrentIndex(m_ui->lupKorm->findData(item.toInt()));
    const QVariant quantity = m_movements->value(row, u"KOL"_s);
    if (!quantity.isNull())
        m_ui->edKol->setText(quantity.toString());
    const QVariant operation = m_movements->value(row, u"OPER"_s);
    if (!operation.isNull()) {
        // An unknown operation code has no button, so the checked button stays as it was.
        if (QAbstractButton *button = m_operation->button(operation.toInt()))
            button->setChecked(true);
    }
    // The sum box is enabled and filled only for a purchase; for an issue it is disabled and
    // cleared.
    const bool purchase = !operation.isNull() && operation.toInt() == feedop::kPurchase;
    m_ui->edSum->setEnabled(purchase);
    m_ui->edSum->setText(purchase ? RowSetModel::displayText(m_movements->value(row, u"SUMMA"_s))
                                  : QString());
    // The balances list follows the movement to its feed's row.
    if (!item.isNull())
        selectRow(*m_ui->DBGridEh2, m_balances->findRow(u"ID"_s, item.toInt()));
}

void FeedWindow::showItem()
{
    const int row = m_ui->DBGridEh2->currentIndex().row();
    if (row < 0)
        return;
    m_ui->edKorm->setText(RowSetModel::displayText(m_balances->value(row, u"KORM"_s)));
    m_ui->edKorm1->setText(RowSetModel::displayText(m_balances->value(row, u"EDIZM"_s)));
}

void FeedWindow::operationChosen()
{
    m_ui->edSum->setEnabled(m_operation->checkedId() == feedop::kPurchase);
}

std::optional<int> FeedWindow::chosenItem() const
{
    // Index -1 means no feed is chosen.
    if (m_ui->lupKorm->currentIndex() < 0)
        return std::nullopt;
    return m_ui->lupKorm->currentData().toInt();
}

bool FeedWindow::readMovement(FeedMovement &movement)
{
    movement.date = m_ui->dtOper->date();
    // When no feed is chosen, the item id is 0.
    movement.itemId = chosenItem().value_or(0);
    // When no operation button is checked, the operation is -1.
    movement.operation = m_operation->checkedId();
    // An empty box and a sign are left to the movement's own check, which names them.
    if (!readNumberField(this, m_ui->edKol, movement.quantity, 0, false))
        return false;
    // The cost box is read only for a purchase; for an issue, a mistyped cost box does not stop
    // the save.
    return movement.operation != feedop::kPurchase ||
           readNumberField(this, m_ui->edSum, movement.cost, 0, false);
}

void FeedWindow::refused(const QString &message)
{
    // The one-issue-a-day rule is told as a plain message, every other refusal as a warning.
    if (message == kSameDayIssueMessage)
        prompt().info(this, message);
    else
        prompt().warn(this, message, kFarmCaption);
}

int FeedWindow::currentMovementId() const
{
    const int row = m_ui->DBGridEh1->currentIndex().row();
    // Returns 0 when there is no current row; every caller treats 0 as nothing selected and
    // returns.
    return row < 0 ? 0 : m_movements->value(row, u"ID"_s).toInt();
}

int FeedWindow::currentItemId() const
{
    const int row = m_ui->DBGridEh2->currentIndex().row();
    return row < 0 ? 0 : m_balances->value(row, u"ID"_s).toInt();
}

void FeedWindow::addMovement()
{
    FeedMovement movement;
    if (!readMovement(movement))
        return;
    const Result<int> id = addFeedMovement(m_dm, movement);
    if (!id) {
        refused(id.error());
        return;
    }
    // The balances are reloaded on the feed that was moved, and the movements on the new entry's
    // id.
    reloadBalances(movement.itemId);
    reloadMovements(*id);
}

void FeedWindow::changeMovement()
{
    const int id = currentMovementId();
    if (id == 0)
        return;
    FeedMovement movement;
    if (!readMovement(movement))
        return;
    if (Status changed = changeFeedMovement(m_dm, id, movement); !changed) {
        refused(changed.error());
        return;
    }
    reloadBalances(movement.itemId);
    reloadMovements(id);
}

void FeedWindow::deleteMovement()
{
    const int id = currentMovementId();
    if (id == 0)
        return;
    // The check runs before the question, so the farmer is not asked about a movement that cannot
    // be deleted.
    if (Status deletable = checkFeedMovementDeletable(m_dm, id); !deletable) {
        refused(deletable.error());
        return;
    }
    if (!prompt().confirm(this, kFarmDeleteQuestion, kFarmDeleteCaption))
        return;
    if (Status deleted = deleteFeedMovement(m_dm, id); !deleted) {
        refused(deleted.error());
        return;
    }
    // The balances stay on the current feed, and the movements go to the first row, since the
    // deleted one is gone.
    reloadBalances(currentItemId());
    reloadMovements(0);
}

void FeedWindow::addItem()
{
    // The name and unit are passed exactly as typed in the feed editor boxes.
    const Result<int> id = addFeedItem(m_dm, m_ui->edKorm->text(), m_ui->edKorm1->text());
    if (!id) {
        refused(id.error());
        return;
    }
    reloadAfterItemChange(*id);
}

void FeedWindow::changeItem()
{
    const int id = currentItemId();
    if (id == 0)
        return;
    if (Status changed = changeFeedItem(m_dm, id, m_ui->edKorm->text(), m_ui->edKorm1->text());
        !changed) {
        refused(changed.error());
        return;
    }
    reloadAfterItemChange(id);
}

void FeedWindow::deleteItem()
{
    const int id = currentItemId();
    if (id == 0)
        return;
    // The item in use is refused before the question, as nothing could be deleted anyway.
    if (Status unused = checkFeedItemUnused(m_dm, id); !unused) {
        refused(unused.error());
        return;
    }
    if (!prompt().confirm(this, kFarmDeleteQuestion, kFarmDeleteCaption))
        return;
    if (Status deleted = deleteFeedItem(m_dm, id); !deleted) {
        refused(deleted.error());
        return;
    }
    // 0 puts the lists on their first row, as the deleted feed no longer exists.
    reloadAfterItemChange(0);
}

void FeedWindow::printStatement()
{
    const Period period{m_ui->D1->date(), m_ui->D2->date()};
    // The period is checked before anything is read; a refused period is shown as a warning.
    if (Status checked = checkPeriod(period); !checked) {
        prompt().warn(this, checked.error(), kFarmCaption);
        return;
    }
    const Result<FeedStatement> statement = readFeedStatement(m_dm, period);
    if (!statement) {
        prompt().error(this, statement.error());
        return;
    }
    PrintPreviewWindow::preview(this, print::buildFeedStatement(*statement));
}

} // namespace hutch
