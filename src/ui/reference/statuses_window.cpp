// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "statuses_window.h"

#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "help/help.h"
#include "reference_grid_window.h"
#include "ui_statuses_window.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace hutch {

// The grid shows STATUS and STRPOL, while the colouring, the edit fields and done also read POL
// and ID from the same rows.
StatusesWindow::StatusesWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::StatusesWindow>()), m_book(dm)
{
    m_ui->setupUi(this);
    setObjectName(u"Status"_s);
    m_model = new RowSetModel(this);
    m_model->setColumns({{u"STATUS"_s, u"Наименование"_s}, {u"STRPOL"_s, u"Пол"_s}});
    // Rows whose POL is 1 get kDoeRowColor as background. Every other role and row gets the
    // model's default.
    m_model->setCellHook([](const RowSet &rows, int row, int, int role) -> QVariant {
        if (role == Qt::BackgroundRole && rows.value(row, u"POL"_s).toInt() == 1)
            return kDoeRowColor;
        return {};
    });
    QTableView *view = m_ui->DBGridEh1;
    view->setModel(m_model);
    view->setColumnWidth(0, 200);
    view->horizontalHeader()->setStretchLastSection(true);
    // Header clicks are routed to sortByColumn, which re-queries the book in the chosen order.
    view->horizontalHeader()->setSectionsClickable(true);
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &StatusesWindow::sortByColumn);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &StatusesWindow::showCurrent);
    // A click picks a row only in picker mode and only when a row is current. In the
    // reference-book use, a click just moves the current row.
    connect(view, &QAbstractItemView::clicked, this, [this] {
        if (!m_pickerMode || currentRow() < 0)
            return;
        m_picked = true;
        accept();
    });
    connect(m_ui->btnAdd, &QPushButton::clicked, this, &StatusesWindow::addStatus);
    connect(m_ui->btnEdit, &QPushButton::clicked, this, &StatusesWindow::replaceStatus);
    connect(m_ui->btDel, &QPushButton::clicked, this, &StatusesWindow::deleteStatus);
    // Cancel rejects, yet done still records the current row. Callers tell a pick from a cancel
    // through picked().
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    installHelp(this, kReferenceHelpTopic);

    reload();
    view->setFocus();
}

StatusesWindow::~StatusesWindow() = default;

void StatusesWindow::filterBySex(int sex)
{
    // Picker mode also fixes the window size and hides both panels, leaving only the grid. A
    // negative code lists every status.
    m_pickerMode = true;
    setSizeGripEnabled(false);
    m_ui->Panel1->hide();
    m_ui->Panel2->hide();
    m_filter = sex >= 0 ? std::optional<int>(sex) : std::nullopt;
    reload();
}

int StatusesWindow::currentRow() const
{
    return m_ui->DBGridEh1->currentIndex().row();
}

void StatusesWindow::reload(std::optional<int> selectId)
{
    // On a failed query, the error is shown and the old rows stay.
    const Result<RowSet> rows = m_book.list(m_filter, m_sortBy, m_descending);
    if (!rows) {
        prompt().error(this, rows.error());
        return;
    }
    m_model->setRows(*rows);
    if (const int row = m_model->rowOfIdOrFirst(selectId); row >= 0)
        m_ui->DBGridEh1->setCurrentIndex(m_model->index(row, 0));
    showCurrent();
}

void StatusesWindow::showCurrent()
{
    const int row = currentRow();
    if (row < 0)
        return;
    m_ui->edName->setText(m_model->value(row, u"STATUS"_s).toString());
    // Only POL 1 selects the second combo entry. Any other value shows the first.
    m_ui->cbPol->setCurrentIndex(m_model->value(row, u"POL"_s).toInt() == 1 ? 1 : 0);
}

void StatusesWindow::sortByColumn(int column)
{
    // Column 1 sorts by sex, and any other column by name.
    const StatusesBook::SortBy by =
        column == 1 ? StatusesBook::SortBy::Sex : StatusesBook::SortBy::Status;
    // The same key as before flips the direction, and a new key starts ascending. Since the list
    // starts sorted by name ascending, the first click on column 0 gives descending and a second
    // gives ascending. A click on column 1 then gives sex ascending.
    m_descending = by == m_sortBy ? !m_descending : false;
    m_sortBy = by;
    const int row = currentRow();
    // The current row's id is passed on, so the same status stays current after the re-sort.
    reload(row >= 0 ? std::optional<int>(m_model->value(row, u"ID"_s).toInt()) : std::nullopt);
    m_ui->DBGridEh1->horizontalHeader()->setSortIndicatorShown(true);
    m_ui->DBGridEh1->horizontalHeader()->setSortIndicator(
        column == 1 ? 1 : 0, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void StatusesWindow::addStatus()
{
    const Result<int> id = m_book.add(m_ui->edName->text(), m_ui->cbPol->currentIndex());
    if (!id) {
        prompt().warn(this, id.error());
        return;
    }
    reload(*id);
    // Focus returns to the grid, with the new status current.
    m_ui->DBGridEh1->setFocus();
}

void StatusesWindow::replaceStatus()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const int id = m_model->value(row, u"ID"_s).toInt();
    // The old status and sex go along with the new ones, so the book can judge whether anything
    // changed. Only Updated reloads the list.
    const Result<StatusesBook::Change> change = m_book.change(
        id, m_model->value(row, u"STATUS"_s).toString(), m_model->value(row, u"POL"_s).toInt(),
        m_ui->edName->text(), m_ui->cbPol->currentIndex());
    if (!change) {
        prompt().warn(this, change.error());
        return;
    }
    if (*change == StatusesBook::Change::Updated) {
        reload(id);
        m_ui->DBGridEh1->setFocus();
    }
}

void StatusesWindow::deleteStatus()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const int id = m_model->value(row, u"ID"_s).toInt();
    // The guard runs before the question, so a status the book refuses to delete is never offered
    // for confirmation.
    const Status guard = m_book.checkDelete(id);
    if (!guard) {
        prompt().warn(this, guard.error());
        return;
    }
    if (!prompt().confirm(
            this, StatusesBook::deleteQuestion(m_model->value(row, u"STATUS"_s).toString())))
        return;
    const Status removed = m_book.remove(id);
    if (!removed) {
        prompt().error(this, u"Статус не удалён.\n"_s + removed.error());
        return;
    }
    reload();
}

// Runs on every close, accepted or rejected. With no current row, m_id, m_name and m_sex keep
// their previous values, which are 0, empty and -1 when nothing was recorded before.
void StatusesWindow::done(int result)
{
    const int row = currentRow();
    if (row >= 0) {
        m_id = m_model->value(row, u"ID"_s).toInt();
        m_name = m_model->value(row, u"STATUS"_s).toString();
        m_sex = m_model->value(row, u"POL"_s).toInt();
    }
    QDialog::done(result);
}

} // namespace hutch
