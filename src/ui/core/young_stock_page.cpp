// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "young_stock_page.h"
#include "common/list_header.h"
#include "common/list_view.h"
#include "ui_main_window.h"

#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "core/age_format.h"
#include "core/data_module.h"

#include <QButtonGroup>
#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The cell hook looks a column's field up by its index in this list, so this order must match the
// columns given to the model.
const QList<ListColumn> &youngColumns()
{
    static const QList<ListColumn> columns{
        {u"OWN"_s, u"Номер"_s},
        {u"DT"_s, u"Дата отселения"_s},
        {u"STRFLAG"_s, u"Операция"_s},
        {u"M"_s, u"Мать"_s},
        {u"F"_s, u"Отец"_s},
        {u"DR"_s, u"Дата рождения"_s},
        {u"KOL"_s, u"Кол-во"_s},
        {u"VOZR_CURR"_s, u"Возраст|на сегодня"_s},
        {u"VOZR_OPER"_s, u"Возраст|на дату отсадки"_s},
        {u"KLETKA"_s, u"Адрес (клетка)"_s},
        {u"DTVAKC"_s, u"Вакцинация, лечение|дата"_s},
        {u"VAKC"_s, u"Вакцинация, лечение|препарат"_s},
        {u"STRPOL"_s, u"Пол"_s},
        {u"STRPORODA"_s, u"Порода"_s},
        {u"CODE"_s, u"Код"_s},
    };
    // The list is built once and then shared by the model and the hook.
    return columns;
}

} // namespace

YoungStockPage::YoungStockPage(DataModule &dm, Ui::MainWindow &ui, QWidget *window)
    : m_dm(dm), m_ui(ui), m_window(window)
{
    m_model = new RowSetModel(this);
    m_model->setObjectName(u"qrMolodye"_s);
    m_model->setColumns(youngColumns());
    // Ages are reformatted for both display and tooltip. The date gets the row number only for
    // display, so its tooltip keeps the bare date. For the first row with numbering on, the text
    // is "1) " followed by the date.
    m_model->setCellHook([this](const RowSet &rows, int row, int column, int role) -> QVariant {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        const QString &field = youngColumns().at(column).field;
        if (field == u"VOZR_CURR"_s || field == u"VOZR_OPER"_s)
            return formatAge(rows.value(row, field).toString().trimmed());
        if (field == u"DT"_s && m_numbering && role == Qt::DisplayRole)
            return QString(QString::number(row + 1) + u") "_s +
                           RowSetModel::displayText(rows.value(row, field)));
        return {};
    });
    QTableView *grid = m_ui.GridM;
    ListHeader::install(grid);
    grid->setModel(m_model);
    // Column 0, OWN, is hidden, which is why locate() moves to column 1.
    grid->setColumnHidden(0, true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fitter = new ColumnFitter(grid, m_model);
    m_fitter->fit();
    // A change of current row refreshes the row facts, the vaccinations and an open panel.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &YoungStockPage::onCurrentRowChanged);

    m_vaccinations = new RowSetModel(this);
    m_vaccinations->setObjectName(u"qrVakc"_s);
    m_vaccinations->setColumns({{u"DT"_s, u"Вакцинации, лечение|дата"_s},
                                {u"VAKCINA"_s, u"Вакцинации, лечение|препарат"_s},
                                {u"DTNEXT"_s, u"Вакцинации, лечение|след.вакц."_s}});
    ListHeader::install(m_ui.GridVakc);
    m_ui.GridVakc->setModel(m_vaccinations);
    m_ui.GridVakc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui.GridVakc->verticalHeader()->hide();

    // The button ids 0–2 follow the radio order that fillPanel() indexes with groupSexChoice() and
    // that savePanel() turns back into a choice.
    auto *sexes = new QButtonGroup(this);
    sexes->setObjectName(u"rgPolMolodGroup"_s);
    sexes->addButton(m_ui.rbPolMolod0, 0);
    sexes->addButton(m_ui.rbPolMolod1, 1);
    sexes->addButton(m_ui.rbPolMolod2, 2);
    m_ui.btSavePolMolod->setProperty("tag", 0);
    m_ui.btClosePolMolod->setProperty("tag", 1);
    connect(m_ui.btSavePolMolod, &QPushButton::clicked, this, &YoungStockPage::savePanel);
    connect(m_ui.btClosePolMolod, &QPushButton::clicked, this, &YoungStockPage::closePanel);
    // The group panel and its breed box start hidden. openSexPanel() or openBreedPanel() shows
    // them.
    m_ui.pnlPolMolod->hide();
    m_ui.gbPorodaMol->hide();
}

int YoungStockPage::currentRow() const
{
    const QModelIndex current = m_ui.GridM->currentIndex();
    // The row is −1 when the grid has no current index.
    return current.isValid() ? current.row() : -1;
}

int YoungStockPage::currentId() const
{
    const int row = currentRow();
    // With no current row the id is 0, and the group operations treat that as "no group".
    return row < 0 ? 0 : m_model->value(row, u"ID"_s).toInt();
}

bool YoungStockPage::isEmpty() const
{
    return m_model->rowCount() == 0;
}

YoungRowFacts YoungStockPage::currentFacts() const
{
    return m_facts;
}

bool YoungStockPage::panelOpen() const
{
    return !m_ui.pnlPolMolod->isHidden();
}

// The write counter is taken before the read, so a write committed while reading leaves isStale()
// true. A failed read shows its error, empties the list and clears m_loaded.
void YoungStockPage::refresh(int locateId)
{
    const quint64 readAt = m_dm.writeCount();
    const Result<RowSet> rows = readYoungStock(m_dm);
    m_loaded = rows.ok();
    m_readAt = readAt;
    if (!rows) {
        prompt().error(m_window, rows.error());
        m_model->setRows(RowSet());
    } else {
        m_model->setRows(*rows);
    }
    m_fitter->fit();
    locate(locateId);
}

bool YoungStockPage::isStale() const
{
    return !m_loaded || m_dm.writeCount() != m_readAt;
}

// rowOfIdOrFirst() falls back to the first row when the id is absent, and gives a negative row
// only for an empty list. onCurrentRowChanged() can therefore run twice when setCurrentIndex also
// changed the row.
void YoungStockPage::locate(int id)
{
    if (const int row = m_model->rowOfIdOrFirst(id); row >= 0)
        m_ui.GridM->setCurrentIndex(m_model->index(row, 1));
    // A reset list with no row to go to reports no row change of its own.
    onCurrentRowChanged();
}

// The KOL column is looked up once. If it is missing, count is −1 and the sum stays 0. Rows with
// KOL 5 and 3 give 8.
int YoungStockPage::total() const
{
    const RowSet &rows = m_model->rows();
    const int count = rows.column(u"KOL"_s);
    int sum = 0;
    for (int row = 0; count >= 0 && row < rows.size(); ++row)
        sum += rows.value(row, count).toInt();
    return sum;
}

// refreshAll() makes the views ask the cell hook again, so the prefixes appear or vanish at once.
void YoungStockPage::setNumbering(bool on)
{
    m_numbering = on;
    m_model->refreshAll();
}

void YoungStockPage::onCurrentRowChanged()
{
    const Result<YoungRowFacts> facts = youngRowFacts(m_dm, m_model->rows(), currentRow());
    // If the facts cannot be read, the default facts are used and then patched below.
    m_facts = facts.valueOr(YoungRowFacts());
    if (!facts) {
        // Unknown whether the group gave animals away: undoing it stays off.
        m_facts.present = currentRow() >= 0;
        m_facts.hasLaterRows = true;
    }
    // The facts are in place before stateChanged, so listeners applying the action rules see the
    // current row.
    showVaccinations();
    if (panelOpen())
        fillPanel();
    emit stateChanged();
}

// The vaccination grid is shown only while the list is visible, a row is current and its CNTVAKC
// calls for it. A failed read shows an empty grid rather than an error.
void YoungStockPage::showVaccinations()
{
    const int row = currentRow();
    const bool panel = !m_ui.GridM->isHidden() && row >= 0 &&
                       hasVaccinationPanel(m_model->value(row, u"CNTVAKC"_s));
    if (!panel) {
        m_vaccinations->setRows(RowSet());
        m_ui.GridVakc->hide();
        return;
    }
    const Result<RowSet> rows = readGroupVaccinations(m_dm, currentId());
    m_vaccinations->setRows(rows ? *rows : RowSet());
    m_ui.GridVakc->resizeColumnsToContents();
    m_ui.GridVakc->show();
}

// undoWeaning() returns the nurse's id. The list is re-read first, and only then does herdChanged
// send the main window to that animal.
void YoungStockPage::undoWeaning()
{
    const int id = currentId();
    if (id <= 0)
        return;
    if (!prompt().confirm(m_window, u"Уверены в удалении этой пересадки?\r\nМолодняк будет "
                                    "возвращен к кормилице."_s))
        return;
    const Result<int> nurse = hutch::undoWeaning(m_dm, id);
    if (!nurse) {
        prompt().error(m_window, nurse.error());
        return;
    }
    refresh();
    emit herdChanged(*nurse);
}

// The panel opens only on a current row. The same panel serves both modes, with the radios or the
// breed box showing.
void YoungStockPage::openSexPanel()
{
    if (currentRow() < 0)
        return;
    m_mode = PanelMode::Sex;
    m_ui.rgPolMolod->show();
    m_ui.gbPorodaMol->hide();
    m_ui.pnlPolMolod->show();
    fillPanel();
    emit stateChanged();
}

void YoungStockPage::openBreedPanel()
{
    if (currentRow() < 0)
        return;
    m_mode = PanelMode::Breed;
    m_ui.rgPolMolod->hide();
    m_ui.gbPorodaMol->show();
    m_ui.pnlPolMolod->show();
    fillPanel();
    emit stateChanged();
}

// groupSexChoice() indexes the three radios directly, so its result must be 0, 1 or 2.
void YoungStockPage::fillPanel()
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (m_mode == PanelMode::Sex) {
        const int choice = groupSexChoice(m_model->value(row, u"POL"_s));
        const QList<QRadioButton *> radios{m_ui.rbPolMolod0, m_ui.rbPolMolod1, m_ui.rbPolMolod2};
        radios.at(choice)->setChecked(true);
    } else {
        fillBreedList();
    }
}

// An entry without a breed id is stored as an invalid QVariant. savePanel() reads that back as no
// breed (nullopt).
void YoungStockPage::fillBreedList()
{
    const int row = currentRow();
    const GroupBreedChoice choice = groupBreedChoice(
        m_dm.breeds(), m_model->value(row, u"ID_PORODA"_s), m_model->value(row, u"ID_PORODA_M"_s),
        m_model->value(row, u"ID_PORODA_F"_s), m_model->value(row, u"STRPORODA"_s).toString());
    QComboBox *box = m_ui.cbPorodaMol;
    box->clear();
    for (const auto &[id, name] : choice.entries)
        box->addItem(name, id ? QVariant(*id) : QVariant());
    box->setCurrentIndex(choice.selected);
}

void YoungStockPage::savePanel()
{
    const int id = currentId();
    if (id > 0) {
        Status saved;
        if (m_mode == PanelMode::Breed) {
            const QVariant breed = m_ui.cbPorodaMol->currentData();
            saved =
                setGroupBreed(m_dm, id,
                              breed.isValid() && !breed.isNull() ? std::optional<int>(breed.toInt())
                                                                 : std::nullopt);
        } else {
            // When neither of the first two radios is checked, the choice is 2.
            int choice = 2;
            if (m_ui.rbPolMolod0->isChecked())
                choice = 0;
            else if (m_ui.rbPolMolod1->isChecked())
                choice = 1;
            saved = setGroupSex(m_dm, id, groupSexFromChoice(choice));
        }
        // On a failed write the panel stays open with the choice as it was.
        if (!saved) {
            prompt().error(m_window, saved.error());
            return;
        }
        // The panel is closed before refresh(id), so the re-read returns to the same group with
        // the panel already hidden.
        closePanel();
        refresh(id);
        return;
    }
    closePanel();
}

// Closing always resets the mode to Sex, so the next openBreedPanel() has to switch it again.
void YoungStockPage::closePanel()
{
    m_ui.pnlPolMolod->hide();
    m_mode = PanelMode::Sex;
    m_ui.rgPolMolod->show();
    m_ui.gbPorodaMol->hide();
    emit stateChanged();
}

// The dialog is preset with the group's current code. A refused code is only warned about, and the
// list is not re-read.
void YoungStockPage::editEarCode()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const int id = currentId();
    const QString preset = RowSetModel::displayText(m_model->value(row, u"CODE"_s));
    const std::optional<QString> answer =
        prompt().askText(m_window, u"Ушной код"_s, u"На группу:"_s, preset);
    // A cancelled box leaves the code as it was.
    if (!answer)
        return;
    if (Status saved = setEarCode(m_dm, id, *answer); !saved) {
        prompt().warn(m_window, saved.error());
        return;
    }
    refresh(id);
}

} // namespace hutch
