// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "transfer_history_dialog.h"

#include "common/user_prompt.h"
#include "help/help.h"
#include "herd/transfer_history.h"

#include "ui_transfer_history_dialog.h"

#include <QAbstractTableModel>
#include <QDateEdit>
#include <QHeaderView>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace hutch {

/** The history's rows for the grid; the date column is the only editable one. */
class TransferHistoryModel : public QAbstractTableModel
{
public:
    TransferHistoryModel(TransferHistory &history, QObject *parent)
        : QAbstractTableModel(parent), m_history(history)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: any valid parent has no children, and the row count is read from the
        // history each time, so the grid always shows the history's current rows rather than a
        // copy.
        return parent.isValid() ? 0 : int(m_history.rows().size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 3;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const TransferRow &row = m_history.rows().at(index.row());
        // The edit role of the date column gives the QDate itself, so the delegate builds a date
        // editor for it; every other request falls through to the display text below.
        if (role == Qt::EditRole && index.column() == 0)
            return row.date;
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            // Column 0 is shown in the same day.month.year form that DateDelegate gives its
            // editor.
            return row.date.toString(u"dd.MM.yyyy"_s);
        case 1:
            return row.cage;
        default:
            // Any column past 1 shows the cage type, which is column 2 for the three columns
            // reported.
            return row.cageType;
        }
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Other roles, other columns and values that are not valid dates are refused, so an
        // emptied or unparsable date never reaches the history.
        if (role != Qt::EditRole || index.column() != 0 || !value.toDate().isValid())
            return false;
        // The corrected date stays in memory until done() saves the history.
        m_history.setDate(index.row(), value.toDate());
        emit dataChanged(index, index);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // Only rows marked own get an editable date cell; the other rows stay read-only.
        if (index.isValid() && index.column() == 0 && m_history.rows().at(index.row()).own)
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        static const QStringList titles{u"Дата пересадки"_s, u"Клетка"_s, u"Вид клетки"_s};
        // value() returns an empty string for a section past the three titles.
        return titles.value(section);
    }

private:
    TransferHistory &m_history;
};

namespace {

/** Dates are edited as the lists show them. */
class DateDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The base delegate chooses the editor from the type of the edit-role value, so a QDate
        // normally yields a QDateEdit; the cast leaves any other editor untouched.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *dateEdit = qobject_cast<QDateEdit *>(editor)) {
            dateEdit->setDisplayFormat(u"dd.MM.yyyy"_s);
            dateEdit->setCalendarPopup(true);
        }
        return editor;
    }
};

} // namespace

TransferHistoryDialog::TransferHistoryDialog(DataModule &dm, int passportId, const QString &heading,
                                             QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TransferHistoryDialog>()),
      m_history(std::make_unique<TransferHistory>(dm))
{
    m_ui->setupUi(this);
    installHelp(this, help::kAnimalPicker, QString::fromUtf16(help::kTransferHistorySection));
    m_ui->pnlHeading->setText(heading);

    // A failed load is reported, but the dialog still opens with whatever rows the history holds.
    if (const Status loaded = m_history->load(passportId); !loaded)
        prompt().error(this, loaded.error());

    m_model = new TransferHistoryModel(*m_history, this);
    m_ui->DBGridEh1->setModel(m_model);
    // The delegate is parented to the grid and goes away with it.
    m_ui->DBGridEh1->setItemDelegateForColumn(0, new DateDelegate(m_ui->DBGridEh1));
    m_ui->DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_ui->DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit without a double click first.
    m_ui->DBGridEh1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    m_ui->DBGridEh1->verticalHeader()->setVisible(false);
    m_ui->DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    m_ui->DBGridEh1->resizeColumnsToContents();
    // The date column is kept at least 120 pixels wide, so the date and its calendar button fit
    // even when the contents are narrow.
    m_ui->DBGridEh1->setColumnWidth(0, qMax(m_ui->DBGridEh1->columnWidth(0), 120));

    connect(m_ui->btSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
}

TransferHistoryDialog::~TransferHistoryDialog() = default;

void TransferHistoryDialog::done(int result)
{
    // A date still in its editor counts as corrected too.
    QTableView *view = m_ui->DBGridEh1;
    // An editor still open on the current cell is committed to the model first; otherwise its
    // typed date would be dropped before the save.
    if (QWidget *editor = view->indexWidget(view->currentIndex()))
        emit view->itemDelegateForIndex(view->currentIndex())->commitData(editor);
    // The save runs for Save and Close alike; a failed save is shown, but the dialog closes
    // anyway.
    if (const Status saved = m_history->save(); !saved)
        prompt().error(this, u"История пересадок не сохранена.\n"_s + saved.error());
    QDialog::done(result);
}

} // namespace hutch
