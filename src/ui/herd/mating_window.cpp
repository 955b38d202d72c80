// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "mating_window.h"

#include "common/find_bar.h"
#include "common/list_view.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "help/help.h"
#include "mating_candidate_model.h"

#include "ui_mating_window.h"

#include <QHeaderView>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Help topic number shared by installHelp and the help button below; both must use the same
// constant to reach the same page.
constexpr int kHelpTopic = 80;

// Turns status ids into comma-separated text. For example, {3, 7, 12} gives "3,7,12" and an empty
// list gives an empty string. done() stores this text in the options' statFlt, and setDoe reads it
// back through parseStatusIds when there is no ini path.
QString joinIds(const QList<int> &ids)
{
    QStringList texts;
    for (const int id : ids)
        texts.append(QString::number(id));
    return texts.join(u',');
}

} // namespace

// Only sets up the grid and the signal wiring. Nothing is listed until setDoe() loads a doe, so
// saving starts disabled and applyFilter ignores the signals that fire before then.
MatingWindow::MatingWindow(DataModule &dm, const QString &iniPath, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::MatingWindow>()), m_iniPath(iniPath)
{
    m_ui->setupUi(this);
    setObjectName(u"MatingWindow"_s);
    // An explicit path wins. With none, the data module's home supplies the ini path only when it
    // has a folder. Otherwise m_iniPath stays empty and setDoe falls back to the options' statFlt.
    if (m_iniPath.isEmpty() && !m_dm.home().folder().isEmpty())
        m_iniPath = m_dm.home().iniPath();
    installHelp(this, kHelpTopic);
    m_ui->lblNote->setText(u"Если случка/вязка была сохранена с ошибочными данными, то удалить "
                           "такую \nзапись можно из паспорта крольчихи. Затем заново записать "
                           "данные случки."_s);
    m_ui->dtSluch->setDate(QDate::currentDate());

    m_model = new MatingCandidateModel(this);
    QTableView *grid = m_ui->DBGridEh1;
    grid->setModel(m_model);
    grid->verticalHeader()->setVisible(false);
    // Row height follows the font: its height plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // Section -1 shows no sort indicator, so the list starts in the model's own order while header
    // clicks can still sort it.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->setSortingEnabled(true);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Starting widths, one per model column in column order. fitColumnsToTitles then adjusts them
    // to the header titles.
    const int widths[] = {140, 150, 110, 100, 55, 50, 115, 90};
    for (int c = 0; c < MatingCandidateModel::ColumnCount; ++c)
        grid->setColumnWidth(c, widths[c]);
    fitColumnsToTitles(grid);
    FindBar::install(grid);
    // Enter in the grid saves the current buck, the same as btSluch.
    onEnterKey(grid, [this] { save(); });

    connect(m_ui->cbGeter, &QCheckBox::toggled, this, &MatingWindow::applyFilter);
    connect(m_ui->cbInbr, &QCheckBox::toggled, this, &MatingWindow::applyFilter);
    // Ticking or unticking a status in ChLB also refilters. This is why setDoe blocks ChLB's
    // signals while it rebuilds the items.
    connect(m_ui->ChLB, &QListWidget::itemChanged, this, &MatingWindow::applyFilter);
    connect(m_ui->btSluch, &QPushButton::clicked, this, &MatingWindow::save);
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });
    // Stays disabled until applyFilter lists at least one buck.
    m_ui->btSluch->setEnabled(false);
}

MatingWindow::~MatingWindow() = default;

// Clears the previous list and marks the window unloaded first, so a failure leaves no stale
// candidates and nothing to save. Candidates are loaded only when the buck statuses were read;
// otherwise the statuses' own error is carried in `loaded`. Either failure ends in one error
// message and false.
bool MatingWindow::setDoe(int doeId)
{
    m_loaded = false;
    m_model->setCandidates({});
    m_ui->btSluch->setEnabled(false);
    const Result<QList<BuckStatus>> statuses = buckStatuses(m_dm);
    Status loaded = statuses ? m_candidates.load(m_dm, doeId) : statuses.status();
    if (!loaded) {
        // A list without its kinship marks would offer every relative as unrelated.
        prompt().error(this, u"Не удалось проверить родство самцов с самкой, список не "
                             "показан.\n"_s +
                                 loaded.error());
        return false;
    }

    const MatingDoe &doe = m_candidates.doe();
    m_ui->lblName->setText(doe.name);
    m_ui->lblPoroda->setText(doe.breed);
    // An empty coefficient text shows as 0, giving "Инбридинг: 0 %".
    const QString coefficient = coefficientText(doe.inbreeding);
    m_ui->lblInbreeding->setText(
        u"Инбридинг: %1 %"_s.arg(coefficient.isEmpty() ? u"0"_s : coefficient));
    m_model->setDoeBreed(doe.breedId);

    // Admitted statuses come from the ini file when there is one, otherwise from the options'
    // statFlt text, which is the same list done() writes.
    const QList<int> admitted = m_iniPath.isEmpty() ? parseStatusIds(m_dm.options().statFlt)
                                                    : readAdmittedStatuses(m_iniPath);
    // Both blockers keep item creation, check states and the breed checkbox from calling
    // applyFilter mid-rebuild. The single applyFilter call at the end filters once, after m_loaded
    // is true.
    const QSignalBlocker blockList(m_ui->ChLB);
    const QSignalBlocker blockBreed(m_ui->cbGeter);
    m_ui->ChLB->clear();
    for (const BuckStatus &s : *statuses) {
        auto *item = new QListWidgetItem(s.name, m_ui->ChLB);
        item->setData(Qt::UserRole, s.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(admitted.contains(s.id) ? Qt::Checked : Qt::Unchecked);
    }
    // Without a breed of her own, her breed's bucks would be nobody.
    m_ui->cbGeter->setChecked(!doe.breedId);
    // Set only after the status list and breed checkbox are final; before this, applyFilter
    // returns at once.
    m_loaded = true;
    applyFilter();
    return true;
}

// Read from the widgets on each call, so the filter always matches what is on screen.
CandidateFilter MatingWindow::filter() const
{
    return {m_ui->cbGeter->isChecked(), m_ui->cbInbr->isChecked(), tickedStatuses()};
}

// Collects the Qt::UserRole ids of the checked items, in list order. The result is empty when
// nothing is ticked or the list was never filled.
QList<int> MatingWindow::tickedStatuses() const
{
    QList<int> ids;
    for (int i = 0; i < m_ui->ChLB->count(); ++i) {
        const QListWidgetItem *item = m_ui->ChLB->item(i);
        if (item->checkState() == Qt::Checked)
            ids.append(item->data(Qt::UserRole).toInt());
    }
    return ids;
}

// Remembers the current buck by id rather than by row, since filtering moves rows, and returns to
// him if he still passes the filter.
void MatingWindow::applyFilter()
{
    if (!m_loaded)
        return;
    QTableView *grid = m_ui->DBGridEh1;
    const QModelIndex current = grid->currentIndex();
    // With no current row the id is 0, and no candidate is looked up.
    const int currentBuck = current.isValid() ? m_model->candidate(current.row()).id : 0;
    m_model->setCandidates(m_candidates.filtered(filter()));
    widenToTexts();
    // std::max turns a negative rowOf result into the first row.
    const int row = std::max(0, m_model->rowOf(currentBuck));
    // An empty model has no index to make current, so the grid is left without one.
    if (m_model->rowCount() > 0)
        grid->setCurrentIndex(m_model->index(row, MatingCandidateModel::Name));
    grid->setFocus();
    // Saving needs a listed buck. When there is none, the label explains why, using the doe's
    // breed and the filters now applied.
    m_ui->btSluch->setEnabled(m_model->rowCount() > 0);
    const bool empty = m_model->rowCount() == 0;
    m_ui->lblNoBucks->setText(empty ? emptyBuckListText(m_candidates.doe().breed, filter())
                                    : QString());
    m_ui->lblNoBucks->setVisible(empty);
}

void MatingWindow::widenToTexts()
{
    // A few hundred bucks at most: measuring every row is cheap, and a breed or status cut
    // to "..." is what the farmer chooses by.  Columns only grow, so a width set by hand stays.
    QTableView *grid = m_ui->DBGridEh1;
    // The last column is skipped because the header stretches it to fill the table.
    for (int c = 0; c + 1 < MatingCandidateModel::ColumnCount; ++c) {
        const int before = grid->columnWidth(c);
        grid->resizeColumnToContents(c);
        // Takes the larger of the old width and the content width capped at kMaxFittedColumnWidth.
        // Content wider than the cap gives the cap; content of 90 against an old width of 110
        // keeps 110.
        grid->setColumnWidth(c, std::max(before, std::min(grid->columnWidth(c), kMaxFittedColumnWidth)));
    }
}

// No current row, or no loaded doe, only warns. The date is checked against the doe's last mating
// before anything is written. On success the new id is kept for savedMatingId and accept() closes
// through done().
void MatingWindow::save()
{
    const QModelIndex current = m_ui->DBGridEh1->currentIndex();
    if (!m_loaded || !current.isValid()) {
        prompt().warn(this, u"Не выбран самец!"_s);
        return;
    }
    // The doe, the buck on the current grid row and the chosen date make up the record.
    const MatingEntry entry{m_candidates.doe().id, m_model->candidate(current.row()).id,
                            m_ui->dtSluch->date()};
    if (Status allowed = checkMatingDate(entry.date, m_candidates.doe().lastMating); !allowed) {
        prompt().warn(this, allowed.error());
        return;
    }
    const Result<int> saved = saveMating(m_dm, entry);
    if (!saved) {
        prompt().error(this, u"Вязка не сохранена.\n"_s + saved.error());
        return;
    }
    m_savedId = *saved;
    accept();
}

// Accept, reject and Esc all end here, so the ticked statuses are stored whenever a list was
// loaded. After a failed setDoe nothing is stored, and the earlier choice is not replaced by an
// empty list.
void MatingWindow::done(int result)
{
    if (m_loaded) {
        const QList<int> ticked = tickedStatuses();
        m_dm.options().statFlt = joinIds(ticked);
        // A failed write is shown but does not stop the window from closing.
        if (Status kept = writeAdmittedStatuses(m_iniPath, ticked); !kept)
            prompt().error(this, kept.error());
    }
    QDialog::done(result);
}

} // namespace hutch
