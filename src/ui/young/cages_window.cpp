// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "cages_window.h"

#include "cage_list.h"
#include "common/list_view.h"
#include "common/print_preview_window.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "documents/tabular_reports.h"
#include "help/help.h"
#include "young/cages.h"

#include "ui_cages_window.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

constexpr int kHelpTopic = help::kCages;
// Shown in the busy and free labels when there are too many cages to count on every reload.
const QString kNotCounted = u"__"_s;

} // namespace

CagesWindow::CagesWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::CagesWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);

    m_model = new RowSetModel(this);
    m_model->setColumns(
        {{u"NOMER"_s, u"Номер"_s}, {u"VID"_s, u"Назначение"_s}, {u"IMYA"_s, u"По этому адресу"_s}});
    applyCageColours(*m_model);
    m_ui->DBGridEh1->setModel(m_model);
    setUpCageView(*m_ui->DBGridEh1);
    onEnterKey(m_ui->DBGridEh1, [this] { closeOnRow(); });
    // The filter makes the free-count label clickable: eventFilter() turns a mouse release on it
    // into findFreeCage().
    m_ui->lblEmpty->installEventFilter(this);
    m_ui->lblEmpty->setCursor(Qt::PointingHandCursor);

    connect(m_ui->DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CagesWindow::currentRowChanged);
    // reload() resets the model, so the edit fields and buttons are refreshed from whatever row is
    // current afterwards.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CagesWindow::currentRowChanged);
    connect(m_ui->DBGridEh1, &QAbstractItemView::doubleClicked, this, &CagesWindow::closeOnRow);
    connect(m_ui->Label5, &QLabel::linkActivated, this, &CagesWindow::showCounts);
    connect(m_ui->Label12, &QLabel::linkActivated, this, &CagesWindow::findFreeCage);
    connect(m_ui->btPrint, &QPushButton::clicked, this, &CagesWindow::printList);
    // Reloads in the new order and keeps the same cage current; with no current row it passes 0.
    connect(m_ui->chbSort, &QCheckBox::toggled, this, [this] {
        const int row = currentRow();
        reload(row >= 0 ? m_model->value(row, u"ID"_s).toInt() : 0);
    });
    connect(m_ui->btAdd, &QPushButton::clicked, this, &CagesWindow::addCage);
    connect(m_ui->btEdit, &QPushButton::clicked, this, &CagesWindow::saveCage);
    connect(m_ui->btDel, &QPushButton::clicked, this, &CagesWindow::deleteCage);
    connect(m_ui->btClose, &QPushButton::clicked, this, &QDialog::reject);

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Types come first, so currentRowChanged() can find each row's type text in cbNote.
    loadTypes();
    reload(0);
    QGuiApplication::restoreOverrideCursor();
}

CagesWindow::~CagesWindow() = default;

void CagesWindow::loadTypes()
{
    const Result<QList<CageType>> types = readCageTypes(m_dm);
    if (!types) {
        prompt().error(this, types.error());
        return;
    }
    m_ui->cbNote->clear();
    for (const CageType &type : *types)
        m_ui->cbNote->addItem(type.name, type.id);
    // The first type is preselected; with no types the box is left with no selection (-1).
    m_ui->cbNote->setCurrentIndex(m_ui->cbNote->count() > 0 ? 0 : -1);
}

void CagesWindow::reload(int cageId)
{
    // The sort check box chooses the order in which the register is read.
    Result<RowSet> rows = readCageRegister(m_dm, m_ui->chbSort->isChecked());
    if (!rows) {
        prompt().error(this, rows.error());
        return;
    }
    m_model->setRows(std::move(rows.value()));
    m_ui->DBGridEh1->resizeColumnsToContents();
    m_ui->DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    // When the cage is not in the list, as after a delete or for id 0, the first row becomes
    // current.
    if (!positionOn(cageId))
        selectRow(*m_ui->DBGridEh1, 0);
    // Totals are refreshed after every reload, because adding or deleting a cage changes them.
    showTotal();
}

void CagesWindow::showTotal()
{
    const Result<int> total = cageTotal(m_dm);
    if (!total) {
        prompt().error(this, total.error());
        return;
    }
    m_ui->lblTotal->setText(QString::number(*total));
    // Busy and free cages are counted automatically only below kCageCountLimit; above it they show
    // "__" until the user clicks the "Клеток" link, which calls showCounts().
    if (*total < kCageCountLimit) {
        showCounts();
    } else {
        m_ui->lblBuzy->setText(kNotCounted);
        m_ui->lblEmpty->setText(kNotCounted);
    }
}

void CagesWindow::showCounts()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<CageCounts> counts = cageCounts(m_dm);
    QGuiApplication::restoreOverrideCursor();
    if (!counts) {
        prompt().error(this, counts.error());
        return;
    }
    // The total is overwritten with the figure from the same count, so all three labels agree.
    m_ui->lblTotal->setText(QString::number(counts->total));
    m_ui->lblBuzy->setText(QString::number(counts->busy));
    m_ui->lblEmpty->setText(QString::number(counts->free));
}

bool CagesWindow::positionOn(int cageId)
{
    return selectCage(*m_ui->DBGridEh1, *m_model, cageId);
}

void CagesWindow::findFreeCage()
{
    selectNextFreeCage(*m_ui->DBGridEh1, *m_model, m_searched);
}

int CagesWindow::currentRow() const
{
    return m_ui->DBGridEh1->currentIndex().row();
}

std::optional<int> CagesWindow::selectedType() const
{
    if (m_ui->cbNote->currentIndex() < 0)
        return std::nullopt;
    // Empty when no type is selected; addCage and saveCage receive that as "no type".
    return m_ui->cbNote->currentData().toInt();
}

void CagesWindow::currentRowChanged()
{
    const int row = currentRow();
    // No current row (-1), or one past the end after a reset, clears the fields.
    const bool valid = row >= 0 && row < m_model->rowCount();
    m_ui->edNum->setText(valid ? m_model->value(row, u"NOMER"_s).toString().trimmed() : QString());
    const QString type = valid ? m_model->value(row, u"VID"_s).toString().trimmed() : QString();
    // findText gives -1 for a type missing from the box, which leaves the box blank.
    m_ui->cbNote->setCurrentIndex(type.isEmpty() ? -1 : m_ui->cbNote->findText(type));
    // Delete is allowed only on a row whose IMYA is null (no occupant), the same test deleteCage
    // applies.
    m_ui->btDel->setEnabled(valid && m_model->value(row, u"IMYA"_s).isNull());
    m_ui->btEdit->setEnabled(valid);
}

void CagesWindow::addCage()
{
    // The hutch:: qualifier calls the free function rather than this member of the same name.
    const Result<int> id = hutch::addCage(m_dm, m_ui->edNum->text(), selectedType());
    if (!id) {
        prompt().warn(this, id.error());
        return;
    }
    // Reloading with the new id makes the added cage current.
    reload(*id);
}

void CagesWindow::saveCage()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const int id = m_model->value(row, u"ID"_s).toInt();
    const Status saved = hutch::saveCage(m_dm, id, m_ui->edNum->text(), selectedType());
    if (!saved) {
        prompt().warn(this, saved.error());
        return;
    }
    reload(id);
}

void CagesWindow::deleteCage()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // Checked again here, since the test does not rely on the button's enabled state.
    if (!m_model->value(row, u"IMYA"_s).isNull()) {
        prompt().warn(this, kCageBusyMessage);
        return;
    }
    const QString number = m_model->value(row, u"NOMER"_s).toString().trimmed();
    if (!prompt().confirm(this, u"Удалить клетку № "_s + number + u"?"_s))
        return;
    const Status deleted = hutch::deleteCage(m_dm, m_model->value(row, u"ID"_s).toInt());
    if (!deleted) {
        prompt().warn(this, deleted.error());
        return;
    }
    // reload(0) selects the first row; the old position is then restored, clamped to the last row.
    // With 6 rows and row 5 deleted, 5 rows remain and qMin(5, 4) selects row 4.
    reload(0);
    selectRow(*m_ui->DBGridEh1, qMin(row, m_model->rowCount() - 1));
}

void CagesWindow::closeOnRow()
{
    // Enter or a double click on an occupant row, or with no row current, leaves the window open.
    if (isCageRow(m_model->rows(), currentRow()))
        accept();
}

bool CagesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->lblEmpty && event->type() == QEvent::MouseButtonRelease) {
        findFreeCage();
        // Returning true consumes the release, so the label does nothing else with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CagesWindow::printList()
{
    // Counted here whatever the number of cages: the window may show "__".
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Read anew for printing rather than taken from the grid's model.
    const Result<CageList> list = readCageList(m_dm);
    QGuiApplication::restoreOverrideCursor();
    if (!list) {
        prompt().error(this, list.error());
        return;
    }
    PrintPreviewWindow::preview(this, print::buildCageList(*list));
}

} // namespace hutch
