// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "fostering_window.h"

#include "common/number_input.h"
#include "common/list_view.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/quick_search.h"
#include "help/help.h"
#include "young/fostering.h"
#include "young/weaning.h"

#include "ui_fostering_window.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Help topic that installHelp registers for this window and that the help button opens.
constexpr int kHelpTopic = 100;

} // namespace

FosteringWindow::FosteringWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::FosteringWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    m_model = new RowSetModel(this);
    // Each pair is a field of the nurses' row set and its column header. The grid is read-only and
    // selects whole rows.
    m_model->setColumns({{u"IMYA"_s, u"Имя"_s},
                         {u"DT_SLUCH"_s, u"Вязка"_s},
                         {u"DT2"_s, u"Окрол"_s},
                         {u"SELF"_s, u"Дети свои\nкол-во"_s},
                         {u"SELF_VOZ"_s, u"Дети свои\nвозраст"_s},
                         {u"OTSAD"_s, u"Дети отсаженные\nкол-во"_s},
                         {u"OTSAD_VOZ"_s, u"Дети отсаженные\nвозраст"_s},
                         {u"PODK"_s, u"Дети подсаженные\nкол-во"_s},
                         {u"PODK_VOZ"_s, u"Дети подсаженные\nвозраст"_s},
                         {u"OSTATOK"_s, u"Сейчас крольчат"_s},
                         {u"KLETKA"_s, u"Клетка"_s}});
    QTableView *grid = m_ui->DBGridEh1;
    grid->setModel(m_model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    m_search = new QuickSearch(this);
    // Quick search is attached to the grid's first column, the name.
    m_search->attach(this, grid, 0);

    // At least one kit is always handed over.
    m_ui->numOtsad->setMinimum(1);
    m_ui->dtOts->setDate(QDate::currentDate());
    // lbAbort stays hidden until initForDoe finds no nurse.
    m_ui->lbAbort->hide();
    connect(m_ui->btOtsad, &QPushButton::clicked, this, &FosteringWindow::foster);
    connect(m_ui->Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });
}

FosteringWindow::~FosteringWindow() = default;

bool FosteringWindow::initForDoe(int doeId)
{
    m_doeId = doeId;
    const Result<AnimalHeading> heading = readAnimalHeading(m_dm, doeId);
    const Result<FosteringSource> source = readFosteringSource(m_dm, doeId);
    // Nurses are read using the lactDays option. All three reads finish before the loop, which
    // shows the first failure in the order heading, source, nurses.
    Result<RowSet> nurses = readNurses(m_dm, doeId, m_dm.options().lactDays);
    for (const Status &s : {heading.status(), source.status(), nurses.status()}) {
        if (!s.ok()) {
            prompt().error(this, s.error());
            return false;
        }
    }
    m_ui->lbImya->setText(heading->name);
    m_ui->lbPoroda->setText(heading->breed);
    m_ui->lbKol->setText(QString::number(source->ownKits));
    m_ui->lbVozr->setText(QString::number(source->ownAge));
    // An empty label means the doe has no fostered-in kits.
    m_ui->lbKol2->setText(source->fosteredIn ? QString::number(*source->fosteredIn) : QString());
    m_ui->lbVozr2->setText(source->fosteredInAge ? QString::number(*source->fosteredInAge)
                                                 : QString());
    // Only her own kits can be handed over; fostered-in kits stay until they are weaned.
    m_ui->numOtsad->setMaximum(std::max(1, source->ownKitsLeft));
    m_ui->numOtsad->setValue(1);

    m_model->setRows(std::move(nurses.value()));
    fitColumnsToTexts(m_ui->DBGridEh1);
    const bool none = m_model->rowCount() == 0;
    m_ui->lbAbort->setVisible(none);
    m_ui->Label1->setVisible(!none);
    // Fostering needs both a nurse to pick and at least one own kit still with the doe.
    m_ui->btOtsad->setEnabled(!none && source->ownKitsLeft > 0);
    m_ui->btOtsad->setToolTip(source->ownKitsLeft > 0
                                  ? QString()
                                  : u"Своих крольчат при самке не осталось: отсаживать некого."_s);
    if (!none)
        m_ui->DBGridEh1->selectRow(0);
    return true;
}

bool FosteringWindow::foster()
{
    // checkTypedNumbers runs first, so a number still being typed is checked before it is used.
    if (!checkTypedNumbers(this))
        return false;
    // With no nurse selected the row is -1.
    const int row = m_ui->DBGridEh1->currentIndex().row();
    if (row < 0) {
        prompt().warn(this, u"Выберите кормилицу в списке."_s);
        return false;
    }
    // The nurse row's ID is passed to saveFostering as the litter. Her ID_M becomes nurseId only
    // after the save succeeds.
    const int litter = m_model->value(row, u"ID"_s).toInt();
    const Status written =
        saveFostering(m_dm, m_doeId, litter, m_ui->numOtsad->value(), m_ui->dtOts->date());
    if (!written) {
        prompt().warn(this, written.error());
        return false;
    }
    m_nurseId = m_model->value(row, u"ID_M"_s).toInt();
    accept();
    return true;
}

} // namespace hutch
