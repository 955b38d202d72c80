// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "write_off_window.h"

#include "common/list_setup.h"
#include "common/tick_list_model.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "help/help.h"
#include "herd/write_off.h"

#include "ui_write_off_window.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Used by both installHelp and the help button, so both open the same topic.
constexpr int kHelpTopic = 190;

} // namespace

WriteOffWindow::WriteOffWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::WriteOffWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    // The write-off date starts at today.
    m_ui->dtSp->setDate(QDate::currentDate());
    m_model = new TickListModel(this);
    // The candidate list gets a tick column titled "Списать", which writeOff later reads through
    // tickedRows().
    setUpCandidateList(*m_ui->DBGridEh1, *m_model, u"Списать"_s);

    // Toggling the young-only box reads the candidate list again.
    connect(m_ui->cbMolod, &QCheckBox::toggled, this, &WriteOffWindow::loadCandidates);
    connect(m_ui->Button3, &QPushButton::clicked, this, &WriteOffWindow::writeOff);
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });

    loadReasons();
    loadCandidates();
}

WriteOffWindow::~WriteOffWindow() = default;

void WriteOffWindow::loadReasons()
{
    const Result<QList<WriteOffReason>> reasons = readWriteOffReasons(m_dm);
    // A failed read leaves the reason box empty, so a later write-off stops at the missing-reason
    // warning.
    if (!reasons) {
        prompt().error(this, reasons.error());
        return;
    }
    for (const WriteOffReason &reason : *reasons)
        m_ui->lupPrSpis->addItem(reason.name, reason.id);
    // The first reason is preselected; with no reasons, nothing is selected.
    m_ui->lupPrSpis->setCurrentIndex(m_ui->lupPrSpis->count() > 0 ? 0 : -1);
}

void WriteOffWindow::loadCandidates()
{
    const bool youngOnly = m_ui->cbMolod->isChecked();
    loadCandidateList(this, *m_ui->DBGridEh1, *m_model,
                      [&] { return readWriteOffCandidates(m_dm, youngOnly); });
    m_ui->DBGridEh1->setFocus();
}

bool WriteOffWindow::positionOn(int id, bool group)
{
    // An adult and a young group can share an ID, so the MLD field is matched as well: 1 for a
    // group, 0 for an animal.
    const int row = m_model->findRow(u"ID"_s, id, u"MLD"_s, group ? 1 : 0);
    if (row < 0)
        return false;
    makeCurrent(*m_ui->DBGridEh1, row);
    return true;
}

void WriteOffWindow::writeOff()
{
    WriteOff w{.date = m_ui->dtSp->date()};
    if (m_ui->lupPrSpis->currentIndex() >= 0)
        w.reasonId = m_ui->lupPrSpis->currentData().toInt();
    // Ticked rows are split by MLD: 0 goes to the animals, any other value goes to the groups.
    for (const int row : m_model->tickedRows()) {
        const int id = m_model->value(row, u"ID"_s).toInt();
        (m_model->value(row, u"MLD"_s).toInt() == 0 ? w.animals : w.groups).append(id);
    }
    // The reason is checked after the ticks are gathered, and it is checked before the ticks
    // themselves.
    if (!w.reasonId) {
        prompt().warn(this, kNoWriteOffReason);
        return;
    }
    if (w.animals.isEmpty() && w.groups.isEmpty()) {
        prompt().warn(this, kNobodyToWriteOff);
        return;
    }
    // Nothing is written unless the user confirms.
    if (!prompt().confirm(this, u"Уверены в списании?"_s))
        return;
    // A failed write-off leaves nothing written and the window as it was.
    if (Status done = hutch::writeOff(m_dm, w); !done) {
        prompt().error(this, u"Списание не выполнено.\n"_s + done.error());
        return;
    }
    // The window closes with Accepted only after the write-off succeeded.
    accept();
}

} // namespace hutch
