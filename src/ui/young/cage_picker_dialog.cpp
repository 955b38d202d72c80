// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "cage_picker_dialog.h"

#include "cage_list.h"
#include "common/list_view.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "help/help.h"
#include "young/cages.h"

#include "ui_cage_picker_dialog.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

constexpr int kHelpTopic = help::kCages;

} // namespace

CagePickerDialog::CagePickerDialog(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::CagePickerDialog>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);

    // Parented to the dialog, so it is deleted with it; it must exist before load() and before the
    // lambdas below use it.
    m_model = new RowSetModel(this);
    m_model->setColumns(
        {{u"NOMER"_s, u"Номер"_s}, {u"VID"_s, u"Назначение"_s}, {u"IMYA"_s, u"По этому адресу"_s}});
    applyCageColours(*m_model);
    m_ui->DBGridEh1->setModel(m_model);
    setUpCageView(*m_ui->DBGridEh1);
    onEnterKey(m_ui->DBGridEh1, [this] { pickCurrent(); });

    connect(m_ui->DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] { pickCurrent(); });
    connect(m_ui->Label1, &QLabel::linkActivated, this, [this] { findFreeCage(); });
    connect(m_ui->Button1, &QPushButton::clicked, this, &QDialog::reject);

    // Loaded in the constructor, so positionOn() called right after construction already finds the
    // rows.
    load();
}

CagePickerDialog::~CagePickerDialog() = default;

void CagePickerDialog::load()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Result<RowSet> rows = readCagePickerList(m_dm);
    // The wait cursor is restored before any error box, so the box is not shown with it.
    QGuiApplication::restoreOverrideCursor();
    if (!rows) {
        // On failure the list stays empty; the dialog still opens, but no row can be picked.
        prompt().error(this, rows.error());
        return;
    }
    m_model->setRows(std::move(rows.value()));
    m_ui->DBGridEh1->resizeColumnsToContents();
    // The first row starts current, so Enter and the free-cage search have a starting point.
    selectRow(*m_ui->DBGridEh1, 0);
}

bool CagePickerDialog::positionOn(int cageId)
{
    return selectCage(*m_ui->DBGridEh1, *m_model, cageId);
}

bool CagePickerDialog::pickCurrent()
{
    const int row = m_ui->DBGridEh1->currentIndex().row();
    // isCageRow refuses occupant rows without a number and no current row (-1); the dialog then
    // stays open.
    if (!isCageRow(m_model->rows(), row))
        return false;
    // Id and address are stored before accept(), so the caller can read them once exec() returns.
    m_pickedId = m_model->value(row, u"ID"_s).toInt();
    m_pickedAddress = cageAddress(m_model->rows(), row);
    accept();
    return true;
}

void CagePickerDialog::findFreeCage()
{
    // m_searched lives as long as the dialog, so each click continues past the cage found last
    // time.
    selectNextFreeCage(*m_ui->DBGridEh1, *m_model, m_searched);
}

} // namespace hutch
