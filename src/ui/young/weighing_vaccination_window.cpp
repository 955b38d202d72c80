// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "weighing_vaccination_window.h"

#include "common/number_input.h"
#include "common/list_setup.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "help/help.h"

#include "ui_weighing_vaccination_window.h"

#include <QHeaderView>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Both installHelp and the help button use this topic.
constexpr int kHelpTopic = 140;
// Rows for which isSucklingVaccination holds get this background through the cell hook.
const QColor kSucklingColour{214, 227, 254};
const QString kDeleteQuestion = u"Вы действительно хотите удалить?"_s;
const QString kDeleteCaption = u"ВНИМАНИЕ!!!"_s;

// Finds the row by ID when id is positive. Otherwise, or when the ID is not found, it clamps
// fallbackRow into the model. For example, a fallback of 3 in 3 rows gives 2, a fallback of -1
// gives 0, and an empty model gives qMin(0, -1) = -1.
int rowOf(const RowSetModel *model, int id, int fallbackRow)
{
    const int row = id > 0 ? model->findRow(u"ID"_s, id) : -1;
    if (row >= 0)
        return row;
    return qMin(qMax(fallbackRow, 0), model->rowCount() - 1);
}

} // namespace

WeighingVaccinationWindow::WeighingVaccinationWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::WeighingVaccinationWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    // Panel1 holds the add and correct editors; it stays hidden until openPanel.
    m_ui->Panel1->hide();
    m_ui->Label6->setVisible(!m_dm.options().remNextVakc);
    // The weight is typed or stepped; the typing part answers to its own name.
    m_ui->udVes->findChild<QLineEdit *>()->setObjectName(u"edVes"_s);
    // The spin box shows a blank instead of its minimum, which entry() treats as no next
    // vaccination.
    m_ui->udDays->setSpecialValueText(u" "_s);

    m_weighings = new RowSetModel(this);
    // Each pair is a field of the row set and the title of its column.
    setUpRecordList(*m_ui->DBGridEh1, *m_weighings,
                    {{u"DT"_s, u"Дата"_s},
                     {u"VES"_s, u"Вес, гр."_s},
                     {u"PRIV"_s, u"Привес\nграмм"_s},
                     {u"DN"_s, u"Привес\nдней"_s}});
    m_vaccinations = new RowSetModel(this);
    setUpRecordList(*m_ui->GridVakc, *m_vaccinations,
                    {{u"DT"_s, u"Дата"_s},
                     {u"VAKCINA"_s, u"Вакцина"_s},
                     {u"DTNEXT"_s, u"След. прививка"_s},
                     {u"DTOKR"_s, u"Окрол"_s}});
    for (QTableView *view : {m_ui->DBGridEh1, m_ui->GridVakc})
        view->verticalHeader()->hide();
    // The column index is looked up once and captured, since the hook runs for every cell.
    const int kindling = m_vaccinations->columnOf(u"DTOKR"_s);
    m_vaccinations->setCellHook(
        [kindling](const RowSet &rows, int row, int column, int role) -> QVariant {
            // The background is checked before the kindling text, so a suckling row is coloured in
            // every column.
            if (role == Qt::BackgroundRole && isSucklingVaccination(rows, row))
                return kSucklingColour;
            if (column == kindling && role == Qt::DisplayRole)
                return kindlingText(rows, row);
            return {};
        });

    const Result<QList<Vaccine>> vaccines = readVaccines(m_dm);
    // If reading fails, the error is shown and the window still opens with an empty vaccine list.
    if (vaccines)
        m_vaccines = *vaccines;
    else
        prompt().error(this, vaccines.error());
    for (const Vaccine &vaccine : std::as_const(m_vaccines))
        m_ui->lupVakc->addItem(vaccine.name, vaccine.id);
    // No vaccine starts selected, and saveVaccination does nothing while none is chosen.
    m_ui->lupVakc->setCurrentIndex(-1);

    connect(m_ui->DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &WeighingVaccinationWindow::weighingRowChanged);
    connect(m_ui->btVesAdd, &QPushButton::clicked, this, &WeighingVaccinationWindow::addWeighing);
    connect(m_ui->btVesEdit, &QPushButton::clicked, this,
            &WeighingVaccinationWindow::changeWeighing);
    connect(m_ui->btVesDel, &QPushButton::clicked, this,
            &WeighingVaccinationWindow::deleteWeighing);
    connect(m_ui->GridVakc->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &WeighingVaccinationWindow::vaccinationRowChanged);
    connect(m_ui->lupVakc, &QComboBox::activated, this, &WeighingVaccinationWindow::vaccineChosen);
    connect(m_ui->btVakcAdd, &QPushButton::clicked, this, [this] { openPanel(Panel::Adding); });
    connect(m_ui->btVakcEdit, &QPushButton::clicked, this,
            [this] { openPanel(Panel::Correcting); });
    connect(m_ui->btVakcDel, &QPushButton::clicked, this,
            &WeighingVaccinationWindow::deleteVaccination);
    connect(m_ui->btVakcSave, &QPushButton::clicked, this,
            &WeighingVaccinationWindow::saveVaccination);
    connect(m_ui->btNoVakcSave, &QPushButton::clicked, this,
            &WeighingVaccinationWindow::closePanel);
    connect(m_ui->btClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });
}

WeighingVaccinationWindow::~WeighingVaccinationWindow() = default;

void WeighingVaccinationWindow::initForAnimal(int animalId, const QString &name)
{
    m_animalId = animalId;
    m_ui->lbl1->setText(name);
    // The suckling state is read before loadVaccinations, because that uses kitsNow to decide
    // whether to hide the kindling column. If the read fails, the earlier state stays.
    const Result<SucklingState> sucklings = readSucklingState(m_dm, animalId);
    if (sucklings)
        m_sucklings = *sucklings;
    else
        prompt().error(this, sucklings.error());
    loadVaccinations(0);
    loadWeighings(0);
    m_ui->dtVes->setDate(QDate::currentDate());
    // With no vaccination rows, vaccinationRowChanged never sets the checkbox, so it is reset
    // here.
    if (m_list.rows.isEmpty()) {
        m_ui->chbPods->setChecked(false);
        m_ui->chbPods->setEnabled(m_sucklings.kitsNow > 0);
    }
}

// --- weighings ---------------------------------------------------------------------

int WeighingVaccinationWindow::currentWeighing() const
{
    const int row = m_ui->DBGridEh1->currentIndex().row();
    return row >= 0 && row < m_weighings->rowCount() ? row : -1;
}

void WeighingVaccinationWindow::loadWeighings(int locateId)
{
    // The current row is remembered before the reload. After a delete, the selection stays near
    // it: deleting row 3 of 4 leaves a fallback of 3, which clamps to row 2.
    const int before = currentWeighing();
    Result<RowSet> rows = readWeighings(m_dm, m_animalId);
    if (!rows) {
        prompt().error(this, rows.error());
        return;
    }
    m_weighings->setRows(std::move(rows.value()));
    const bool any = m_weighings->rowCount() > 0;
    const WeighingTotals totals = weighingTotals(m_weighings->rows());
    // The gain and days labels are blank when there are no weighings.
    m_ui->lblGain->setText(any ? u"%1 гр"_s.arg(totals.gain) : QString());
    m_ui->lblDays->setText(any ? u"%1 дн"_s.arg(totals.days) : QString());
    m_ui->btVesEdit->setEnabled(any);
    m_ui->btVesDel->setEnabled(any);
    m_ui->DBGridEh1->resizeColumnsToContents();
    makeCurrent(*m_ui->DBGridEh1, rowOf(m_weighings, locateId, before));
}

// Copies the selected weighing into the editors, so that changeWeighing rewrites the values shown.
void WeighingVaccinationWindow::weighingRowChanged()
{
    const int row = currentWeighing();
    if (row < 0)
        return;
    m_ui->dtVes->setDate(m_weighings->value(row, u"DT"_s).toDate());
    m_ui->udVes->setValue(m_weighings->value(row, u"VES"_s).toInt());
}

void WeighingVaccinationWindow::addWeighing()
{
    // Typed text is checked before value() is read, so a half-typed number is refused with a
    // message.
    if (!checkTypedNumbers(this, {m_ui->udVes}))
        return;
    const Result<int> id =
        hutch::addWeighing(m_dm, m_animalId, m_ui->dtVes->date(), m_ui->udVes->value());
    if (!id) {
        prompt().error(this, u"Взвешивание не записано.\n"_s + id.error());
        return;
    }
    // m_changed is set only after a write succeeds, so the caller refreshes only when something
    // changed.
    m_changed = true;
    loadWeighings(*id);
}

void WeighingVaccinationWindow::changeWeighing()
{
    const int row = currentWeighing();
    if (row < 0 || !checkTypedNumbers(this, {m_ui->udVes}))
        return;
    const int id = m_weighings->value(row, u"ID"_s).toInt();
    const Status changed =
        hutch::changeWeighing(m_dm, id, m_ui->dtVes->date(), m_ui->udVes->value());
    if (!changed) {
        prompt().error(this, u"Взвешивание не исправлено.\n"_s + changed.error());
        return;
    }
    m_changed = true;
    loadWeighings(id);
}

void WeighingVaccinationWindow::deleteWeighing()
{
    const int row = currentWeighing();
    if (row < 0 || !prompt().confirm(this, kDeleteQuestion, kDeleteCaption))
        return;
    const Status deleted = hutch::deleteWeighing(m_dm, m_weighings->value(row, u"ID"_s).toInt());
    if (!deleted) {
        prompt().error(this, u"Взвешивание не удалено.\n"_s + deleted.error());
        return;
    }
    m_changed = true;
    // With id 0, rowOf falls back to the previous row position.
    loadWeighings(0);
}

// --- vaccinations ------------------------------------------------------------------

int WeighingVaccinationWindow::currentVaccination() const
{
    const int row = m_ui->GridVakc->currentIndex().row();
    return row >= 0 && row < m_vaccinations->rowCount() ? row : -1;
}

void WeighingVaccinationWindow::loadVaccinations(int locateId)
{
    const int before = currentVaccination();
    Result<AnimalVaccinations> list = readAnimalVaccinations(m_dm, m_animalId);
    if (!list) {
        prompt().error(this, list.error());
        return;
    }
    m_list = std::move(list.value());
    // m_list keeps its own rows, and the edit and delete checks read them by row, so both must be
    // reloaded together.
    m_vaccinations->setRows(m_list.rows);
    bool sucklings = false;
    // The loop stops at the first suckling vaccination.
    for (int row = 0; row < m_list.rows.size() && !sucklings; ++row)
        sucklings = isSucklingVaccination(m_list.rows, row);
    // The kindling column is shown only when some row is a suckling vaccination or the doe has
    // kits now.
    m_ui->GridVakc->setColumnHidden(m_vaccinations->columnOf(u"DTOKR"_s),
                                    !sucklings && m_sucklings.kitsNow <= 0);
    m_ui->GridVakc->resizeColumnsToContents();
    makeCurrent(*m_ui->GridVakc, rowOf(m_vaccinations, locateId, before));
    updateVaccinationButtons();
}

void WeighingVaccinationWindow::vaccinationRowChanged()
{
    const int row = currentVaccination();
    // The editors are filled only while the panel is hidden, so a reload during editing does not
    // overwrite what was typed.
    if (row >= 0 && m_panel == Panel::Hidden) {
        const RowSet &rows = m_list.rows;
        const QDate given = rows.value(row, u"DT"_s).toDate();
        m_ui->dtVakc->setDate(given.isValid() ? given : QDate::currentDate());
        // A vaccine missing from the combo gives findData -1, which leaves the combo blank.
        m_ui->lupVakc->setCurrentIndex(m_ui->lupVakc->findData(rows.value(row, u"ID_VAKCINA"_s)));
        // A row without a next date sets 0, which the spin box shows as blank.
        m_ui->udDays->setValue(daysToNext(rows, row).value_or(0));
        m_ui->chbPods->setChecked(isSucklingVaccination(rows, row));
        m_ui->chbPods->setEnabled(m_sucklings.kitsNow > 0);
    }
    updateVaccinationButtons();
}

void WeighingVaccinationWindow::updateVaccinationButtons()
{
    const bool idle = m_panel == Panel::Hidden;
    const int row = currentVaccination();
    m_ui->btVakcAdd->setEnabled(idle);
    // While the panel is open, all three buttons are disabled.
    m_ui->btVakcEdit->setEnabled(idle && row >= 0 && canCorrectVaccination(m_list.rows, row));
    m_ui->btVakcDel->setEnabled(idle && row >= 0 && canDeleteVaccination(m_list, row));
}

void WeighingVaccinationWindow::vaccineChosen()
{
    const int index = m_ui->lupVakc->currentIndex();
    // A vaccine without a days value sets 0, meaning no next date.
    if (index >= 0 && index < m_vaccines.size())
        m_ui->udDays->setValue(m_vaccines.at(index).days.value_or(0));
}

void WeighingVaccinationWindow::openPanel(Panel mode)
{
    // Correcting needs a selected row; adding keeps the chosen vaccine and refills only its days.
    if (mode == Panel::Correcting && currentVaccination() < 0)
        return;
    if (mode == Panel::Adding) {
        m_ui->dtVakc->setDate(QDate::currentDate());
        m_ui->chbPods->setChecked(false);
        m_ui->chbPods->setEnabled(m_sucklings.kitsNow > 0);
        vaccineChosen();
    } else {
        // m_panel is still Hidden here, so this refills the editors from the row before the panel
        // opens.
        vaccinationRowChanged();
        // A correction keeps whom the dose was given to.
        m_ui->chbPods->setEnabled(false);
    }
    m_panel = mode;
    m_ui->Panel1->show();
    m_ui->GridVakc->setEnabled(false);
    updateVaccinationButtons();
}

void WeighingVaccinationWindow::closePanel()
{
    // Clearing the mode first lets vaccinationRowChanged refill the editors, which discards
    // anything typed but not saved.
    m_panel = Panel::Hidden;
    m_ui->Panel1->hide();
    m_ui->GridVakc->setEnabled(true);
    vaccinationRowChanged();
}

VaccinationEntry WeighingVaccinationWindow::entry() const
{
    VaccinationEntry e{.animalId = m_animalId,
                       .vaccineId = m_ui->lupVakc->currentData().toInt(),
                       .date = m_ui->dtVakc->date()};
    // A days value of 0 or less leaves days unset.
    if (m_ui->udDays->value() > 0)
        e.days = m_ui->udDays->value();
    // The dose counts for sucklings only while the doe has a latest litter, even if the box is
    // ticked.
    e.sucklings = m_ui->chbPods->isChecked() && m_sucklings.latestLitter > 0;
    return e;
}

void WeighingVaccinationWindow::saveVaccination()
{
    if (!checkTypedNumbers(this, {m_ui->udDays}))
        return;
    if (m_ui->lupVakc->currentIndex() < 0)
        return;
    // The reminder option is passed with each add or correction.
    const bool remind = m_dm.options().remNextVakc;
    int id = 0;
    if (m_panel == Panel::Adding) {
        const Result<int> added = addVaccination(m_dm, entry(), remind);
        if (!added) {
            prompt().error(this, u"Прививка не записана.\n"_s + added.error());
            return;
        }
        id = *added;
    } else if (m_panel == Panel::Correcting) {
        const int row = currentVaccination();
        if (row < 0)
            return;
        id = m_list.rows.value(row, u"ID"_s).toInt();
        if (Status corrected = correctVaccination(m_dm, id, entry(), remind); !corrected) {
            prompt().error(this, u"Прививка не исправлена.\n"_s + corrected.error());
            return;
        }
    }
    m_changed = true;
    // The mode is cleared before the reload, so the reselected row fills the editors; closePanel
    // then hides the panel.
    m_panel = Panel::Hidden;
    loadVaccinations(id);
    closePanel();
}

void WeighingVaccinationWindow::deleteVaccination()
{
    const int row = currentVaccination();
    // canDeleteVaccination is checked again here before asking, not only through the button's
    // enabled state.
    if (row < 0 || !canDeleteVaccination(m_list, row) ||
        !prompt().confirm(this, kDeleteQuestion, kDeleteCaption))
        return;
    const Status deleted = hutch::deleteVaccination(m_dm, m_list.rows.value(row, u"ID"_s).toInt());
    if (!deleted) {
        prompt().error(this, u"Прививка не удалена.\n"_s + deleted.error());
        return;
    }
    m_changed = true;
    loadVaccinations(0);
}

} // namespace hutch
