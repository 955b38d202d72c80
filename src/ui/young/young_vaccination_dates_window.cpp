// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "young_vaccination_dates_window.h"

#include "common/user_prompt.h"
#include "help/help.h"
#include "litter_widgets.h"
#include "young/young_group_moves.h"

#include "ui_young_vaccination_dates_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** The young stock's moves and vaccination dates share their help page. */
constexpr int kHelpTopic = 130;

// The order fixes both the cases in data() and the header titles; ColumnCount must stay last,
// because columnCount() returns it.
enum Column
{
    DateColumn,
    VaccineColumn,
    NextColumn,
    ColumnCount
};

// An invalid date, such as the empty one the Delete key stores, is shown as a blank cell rather
// than as text.
QString shown(const QDate &date)
{
    return date.isValid() ? date.toString(u"dd.MM.yyyy"_s) : QString();
}

} // namespace

/** The group's vaccinations; only the date can change. */
class VaccinationDatesModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A full reset, because the whole list is replaced and any view must reread every row.
    void setRows(QList<GroupVaccinationDate> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<GroupVaccinationDate> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: no index has child rows.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Read with at(), so the index must come from this model's own rows.
        const GroupVaccinationDate &v = m_rows.at(index.row());
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case DateColumn:
                return shown(v.date);
            case VaccineColumn:
                return v.vaccine;
            case NextColumn:
                return shown(v.next);
            }
        }
        if (role == Qt::EditRole && index.column() == DateColumn)
            return v.date.isValid() ? v.date : QDate::currentDate();
        if (role == Qt::FontRole && index.column() == DateColumn) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        // Columns that cannot be edited take the button colour, so the one editable column stands
        // out.
        if (role == Qt::BackgroundRole && index.column() != DateColumn)
            return QApplication::palette().color(QPalette::Button);
        return {};
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() != DateColumn)
            return false;
        // An empty QVariant from the Delete key converts to an invalid QDate, which is how a cell
        // is emptied.
        m_rows[index.row()].date = value.toDate();
        emit dataChanged(index, index);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.column() == DateColumn)
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        static const QStringList titles{u"Дата"_s, u"Прививка"_s, u"След.прививка"_s};
        // value() returns an empty string for a section past the three titles.
        return titles.value(section);
    }

private:
    QList<GroupVaccinationDate> m_rows;
};

YoungVaccinationDatesWindow::YoungVaccinationDatesWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_dm(dm),
      m_ui(std::make_unique<Ui::YoungVaccinationDatesWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    // Owned by the dialog as its Qt parent; m_model only points at it.
    m_model = new VaccinationDatesModel(this);
    m_ui->Grid->setModel(m_model);
    m_ui->Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->Grid->verticalHeader()->hide();
    m_ui->Grid->horizontalHeader()->setStretchLastSection(true);
    // Needed so that eventFilter() sees the grid's key presses.
    m_ui->Grid->installEventFilter(this);
    connect(m_ui->Button1, &QPushButton::clicked, this, &YoungVaccinationDatesWindow::save);
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

YoungVaccinationDatesWindow::~YoungVaccinationDatesWindow() = default;

bool YoungVaccinationDatesWindow::initForGroup(int groupId)
{
    m_groupId = groupId;
    Result<QList<GroupVaccinationDate>> rows = readGroupVaccinationDates(m_dm, groupId);
    if (!rows) {
        prompt().error(this, rows.error());
        return false;
    }
    m_model->setRows(std::move(rows.value()));
    // Done after setRows, because the widths follow the loaded contents.
    m_ui->Grid->resizeColumnsToContents();
    if (m_model->rowCount() > 0)
        m_ui->Grid->setCurrentIndex(m_model->index(0, DateColumn));
    return true;
}

bool YoungVaccinationDatesWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Delete empties a date cell, so that a date can be left out on purpose; saving refuses it.
    if (watched == m_ui->Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QModelIndex at = m_ui->Grid->currentIndex();
        // While a cell is edited its keys go to the editor, not here.
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && at.column() == DateColumn) {
            m_model->setData(at, QDate(), Qt::EditRole);
            // Returning true consumes the key, so the grid does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool YoungVaccinationDatesWindow::save()
{
    // An editor still open would otherwise keep its value out of the rows that are saved.
    commitPendingEdit(m_ui->Grid);
    const Result<int> changed = saveVaccinationDates(m_dm, m_groupId, m_model->rows());
    if (!changed) {
        prompt().warn(this, changed.error());
        return false;
    }
    // Set only on success, so changedCount() stays 0 after a refused or failed save.
    m_changed = *changed;
    accept();
    return true;
}

} // namespace hutch
