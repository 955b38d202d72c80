// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "names_window.h"

#include "common/list_view.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "help/help.h"
#include "reference_grid_window.h"
#include "ui_names_window.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace hutch {

// The grid lists the IMYA and STRPOL columns, while showCurrent and the edit actions also read POL
// and ID from the same rows. The closing reload fills both the grid and the edit fields.
NamesWindow::NamesWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::NamesWindow>()), m_book(dm)
{
    m_ui->setupUi(this);
    setObjectName(u"Imena"_s);
    m_model = new RowSetModel(this);
    m_model->setColumns({{u"IMYA"_s, u"Имя"_s}, {u"STRPOL"_s, u"Пол"_s}});
    m_ui->DBGrid1->setModel(m_model);
    m_ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_ui->DBGrid1->setColumnWidth(0, 200);
    // Enter here and a double click below both end in pickCurrent, so either one picks the row and
    // closes the window.
    onEnterKey(m_ui->DBGrid1, [this] { pickCurrent(); });
    connect(m_ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &NamesWindow::showCurrent);
    // Hidden by default, so the window opens as a picker until setEditing(true) shows the panel.
    m_ui->pnlEdit->hide();

    connect(m_ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &NamesWindow::pickCurrent);
    connect(m_ui->btnAdd, &QPushButton::clicked, this, &NamesWindow::addName);
    connect(m_ui->btnEdit, &QPushButton::clicked, this, &NamesWindow::replaceName);
    connect(m_ui->btnDel, &QPushButton::clicked, this, &NamesWindow::deleteName);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    installHelp(this, kReferenceHelpTopic);

    reload();
    m_ui->DBGrid1->setFocus();
}

NamesWindow::~NamesWindow() = default;

void NamesWindow::setEditing(bool editing)
{
    m_ui->pnlEdit->setVisible(editing);
    m_ui->Label3->setVisible(!editing);
}

void NamesWindow::restrictToSex(int sex)
{
    // A negative code clears the filter. For example, -1 lists every name, while 1 lists only the
    // names with code 1.
    m_sex = sex >= 0 ? std::optional<int>(sex) : std::nullopt;
    reload();
}

int NamesWindow::currentRow() const
{
    return m_ui->DBGrid1->currentIndex().row();
}

void NamesWindow::reload(std::optional<int> selectId)
{
    // If the query fails, the error is shown and the previous rows and current row stay as they
    // were.
    const Result<RowSet> rows = m_book.list(m_sex);
    if (!rows) {
        prompt().error(this, rows.error());
        return;
    }
    m_model->setRows(*rows);
    // The row with the given id becomes current, or else the first row. An empty list gives -1,
    // and no row is made current.
    if (const int row = m_model->rowOfIdOrFirst(selectId); row >= 0)
        m_ui->DBGrid1->setCurrentIndex(m_model->index(row, 0));
    showCurrent();
}

void NamesWindow::showCurrent()
{
    const int row = currentRow();
    if (row < 0)
        return;
    m_ui->edName->setText(m_model->value(row, u"IMYA"_s).toString());
    const int sex = m_model->value(row, u"POL"_s).toInt();
    // Sex codes outside 0..2 are shown as NamesBook::Any instead of leaving the combo box on a
    // stale entry.
    m_ui->cbPol->setCurrentIndex(sex >= 0 && sex <= 2 ? sex : NamesBook::Any);
}

void NamesWindow::pickCurrent()
{
    const int row = currentRow();
    if (row < 0)
        return;
    m_picked = NamesBook::issue(m_model->rows(), row);
    accept();
}

void NamesWindow::addName()
{
    // On a refusal, the warning leaves the typed name and sex in the fields so they can be
    // corrected.
    const Result<int> id = m_book.add(m_ui->edName->text(), m_ui->cbPol->currentIndex());
    if (!id) {
        prompt().warn(this, id.error());
        return;
    }
    reload(*id);
}

void NamesWindow::replaceName()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const int id = m_model->value(row, u"ID"_s).toInt();
    // The row's old name and sex are passed along with the new ones, so the book can judge what
    // changed. Only an Updated result reloads, and the edited row stays current.
    const Result<NamesBook::Change> change = m_book.change(
        id, m_model->value(row, u"IMYA"_s).toString(), m_model->value(row, u"POL"_s).toInt(),
        m_ui->edName->text(), m_ui->cbPol->currentIndex());
    if (!change) {
        prompt().warn(this, change.error());
        return;
    }
    if (*change == NamesBook::Change::Updated)
        reload(id);
}

void NamesWindow::deleteName()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const Status removed = m_book.remove(m_model->value(row, u"ID"_s).toInt());
    if (!removed) {
        prompt().error(this, u"Имя не удалено.\n"_s + removed.error());
        return;
    }
    // After a removal, the first row becomes current, because no id is passed.
    reload();
}

} // namespace hutch
