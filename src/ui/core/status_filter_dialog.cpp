// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "status_filter_dialog.h"
#include "ui_status_filter_dialog.h"

#include "core/data_module.h"
#include "common/list_view.h"
#include "help/help.h"

#include <QHeaderView>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {
// The enumerators give the column numbers in display order. ColumnCount is last, so it equals the
// number of columns, 3.
enum Column
{
    MarkColumn,
    StatusColumn,
    SexColumn,
    ColumnCount
};
}

StatusFilterModel::StatusFilterModel(QObject *parent) : QAbstractTableModel(parent) {}

// The reset tells views to drop every index they hold before the list is replaced.
void StatusFilterModel::setEntries(QList<Entry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int StatusFilterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int StatusFilterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// The mark column answers only the check-state role and shows no text. The other columns show text
// for the display role only.
QVariant StatusFilterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry &e = m_entries.at(index.row());
    if (index.column() == MarkColumn && role == Qt::CheckStateRole)
        return e.mark ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case StatusColumn:
        return e.status.status;
    case SexColumn:
        return e.status.sexText;
    default:
        return {};
    }
}

// Only the mark column's check state can be set. Any value other than Qt::Checked,
// PartiallyChecked included, unmarks the row. An out-of-range row reaches here as an invalid index
// from index() and is refused. dataChanged redraws just that one cell.
bool StatusFilterModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != MarkColumn || role != Qt::CheckStateRole)
        return false;
    m_entries[index.row()].mark = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags StatusFilterModel::flags(const QModelIndex &index) const
{
    // The dialog toggles the mark itself, on a click anywhere in its cell and on Space; a
    // checkable item would toggle a second time on a click on the box.
    return QAbstractTableModel::flags(index);
}

QVariant StatusFilterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case MarkColumn:
        return u"В фильтр"_s;
    case StatusColumn:
        return u"Статус"_s;
    case SexColumn:
        return u"Пол"_s;
    default:
        return {};
    }
}

// The statuses are read once, and each is marked when its id is in the data module's current
// filter. If the read fails, the list stays empty and the reason is kept for loadError().
StatusFilterDialog::StatusFilterDialog(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::StatusFilterDialog>())
{
    m_ui->setupUi(this);
    // As a tool window the dialog stays above its parent.
    setWindowFlag(Qt::Tool);
    installHelp(this, help::kMainWindow, QString::fromUtf16(help::kStatusFilterSection));
    m_model = new StatusFilterModel(this);
    m_model->setObjectName(u"mtStatus"_s);
    QList<StatusFilterModel::Entry> entries;
    const Result<QList<HerdStatus>> statuses = herdStatuses(dm);
    if (statuses) {
        for (const HerdStatus &s : *statuses)
            entries.append({s, dm.statusFilterIds().contains(s.id)});
    } else {
        m_loadError = statuses.error();
    }
    m_model->setEntries(entries);
    m_ui->gridStatus->setModel(m_model);
    m_ui->gridStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->gridStatus->horizontalHeader()->setStretchLastSection(true);
    m_ui->gridStatus->verticalHeader()->hide();
    fitColumnsToTexts(m_ui->gridStatus);
    // The first row starts current in the status column, so Space toggles it before any click.
    if (m_model->rowCount() > 0)
        m_ui->gridStatus->setCurrentIndex(m_model->index(0, StatusColumn));
    // Only clicks in the mark column toggle, so clicking a status name merely selects its row.
    connect(m_ui->gridStatus, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == MarkColumn)
            toggleMark(index.row());
    });
    // The filter catches Space on the grid, where the view would otherwise handle it.
    m_ui->gridStatus->installEventFilter(this);
    connect(m_ui->btSet, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btReset, &QPushButton::clicked, this, &QDialog::reject);
}

StatusFilterDialog::~StatusFilterDialog() = default;

void StatusFilterDialog::setMarked(int row, bool marked)
{
    m_model->setData(m_model->index(row, MarkColumn), marked ? Qt::Checked : Qt::Unchecked,
                     Qt::CheckStateRole);
}

// With no current row, currentIndex().row() is −1, so nothing changes.
void StatusFilterDialog::toggleMark(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        setMarked(row, !m_model->entries().at(row).mark);
}

bool StatusFilterDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->gridStatus && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        toggleMark(m_ui->gridStatus->currentIndex().row());
        // Returning true consumes the key, so the view never acts on the same Space.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Every way of closing passes through done(): Установить with Accepted, and Сбросить or closing
// the window with Rejected. The chosen ids follow list order, so marks on ids 7 and 3 in rows 0
// and 1 give [7, 3]. The data module's filter is overwritten either way, so rejecting empties it.
void StatusFilterDialog::done(int result)
{
    m_chosen.clear();
    if (result == QDialog::Accepted) {
        for (const StatusFilterModel::Entry &e : m_model->entries()) {
            if (e.mark)
                m_chosen.append(e.status.id);
        }
    }
    // The stored filter is written before the base class closes the dialog.
    m_dm.statusFilterIds() = m_chosen;
    QDialog::done(result);
}

} // namespace hutch
