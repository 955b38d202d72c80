// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "passport_breeding_tabs.h"

#include "common/list_view.h"
#include "common/optional_date.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "herd/breeding_record.h"
#include "passport_window.h"
#include "young/cages.h"

#include "ui_passport_window.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Indexes of the PageControl1 pages whose lists take focus when opened; they match MatingsTab and
// SucklingTab in PassportWindow's Tab enum.
constexpr int kMatingsTab = 3;
constexpr int kSucklingTab = 4;

// The model is parented to the view and is deleted with it. Columns are pairs of a RowSet field
// name and a header title.
RowSetModel *setUpList(QTableView *view, QList<ListColumn> columns)
{
    auto *model = new RowSetModel(view);
    model->setColumns(std::move(columns));
    view->setModel(model);
    setUpRowList(view);
    return model;
}

/** A list whose action is not available shows no highlighted row. */
void showSelection(QTableView *view, bool shown)
{
    // An empty style sheet restores the normal highlight. The other one draws the selection
    // transparent with ordinary text colour, so a current row still exists but looks like every
    // other row.
    view->setStyleSheet(shown ? QString()
                              : u"QTableView { selection-background-color: transparent; "
                                "selection-color: palette(text); }"_s);
}

// A failed read and a null total both show as empty text, not as an error or "0".
QString kitsText(const Result<QVariant> &total)
{
    return total && !total->isNull() ? total->toString() : QString();
}

} // namespace

// Builds seven lists with their cell hooks and wires the buttons to the actions below. It ends by
// running matingChanged and litterChanged once, so the buttons start in the state of empty lists.
PassportBreedingTabs::PassportBreedingTabs(DataModule &dm, Ui::PassportWindow &ui,
                                           PassportWindow *window)
    : QObject(window), m_dm(dm), m_ui(ui), m_window(window)
{
    m_fertilized =
        setUpList(m_ui.grdFertilized,
                  {{u"DT_SLUCH"_s, u"Дата"_s}, {u"IMYA_M"_s, u"Самка"_s}, {u"DETI"_s, u"Детей"_s}});
    m_results = setUpList(m_ui.grdResults, {{u"DT2"_s, u"Окрол"_s},
                                            {u"NOTKUK"_s, u"Не куковать с"_s},
                                            {u"LOSSLACT"_s, u"Потеря лактации с"_s}});
    m_matings = setUpList(m_ui.grdMatings, {{u"DT_SLUCH"_s, u"Дата вязки"_s},
                                            {u"DT_WAIT"_s, u"Ожидаемый окрол"_s},
                                            {u"DT2"_s, u"Д. окрола"_s},
                                            {u"IMYA"_s, u"Самец"_s},
                                            {u"DETI"_s, u"Крольчат"_s},
                                            {u"DEAD"_s, u"Мертвых"_s},
                                            {u"PROP"_s, u"Пропало"_s},
                                            {u"BARREN"_s, u"Прохолост"_s}});
    // Column positions are looked up by field name once, so the hook keeps working if the column
    // list above is reordered.
    const int waitColumn = m_matings->columnOf(u"DT_WAIT"_s);
    const int barrenColumn = m_matings->columnOf(u"BARREN"_s);
    // The hook answers only three cases: DT_WAIT's text and alignment, and BARREN's check state.
    m_matings->setCellHook([this, waitColumn, barrenColumn](const RowSet &rows, int row, int column,
                                                            int role) -> QVariant {
        if (column == waitColumn && role == Qt::DisplayRole) {
            // The option's days, not the fixed thirty of the statement.
            const QDate expected = expectedKindling(rows, row, m_dm.options().waitOkrol);
            // No computable date gives an empty cell.
            return expected.isValid() ? expected.toString(u"dd.MM.yyyy"_s) : QString();
        }
        if (column == waitColumn && role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        // BARREN appears as a check box whose state comes from isBarren for that row.
        if (column == barrenColumn && role == Qt::CheckStateRole)
            return isBarren(rows, row) ? Qt::Checked : Qt::Unchecked;
        return {};
    });

    m_litters = setUpList(m_ui.grdLitters, {{u"DT2"_s, u"Окрол"_s},
                                            {u"DETI"_s, u"Крольчат\nвсего"_s},
                                            {u"PROPALO"_s, u"Крольчат\nпропало"_s},
                                            {u"KOL_PODK"_s, u"Отсажено к другой\nкрольчихе"_s},
                                            {u"KOL_PRIEM"_s, u"Приемных"_s},
                                            {u"KOL_JUNIOR"_s, u"Пересажено\nк молодняку"_s},
                                            {u"OSTATOK"_s, u"Сейчас\nкрольчат"_s},
                                            {u"VOZR"_s, u"Возраст,дн"_s}});
    const int leftColumn = m_litters->columnOf(u"OSTATOK"_s);
    const int ageColumn = m_litters->columnOf(u"VOZR"_s);
    m_litters->setCellHook([this, leftColumn, ageColumn](const RowSet &rows, int row, int column,
                                                         int role) -> QVariant {
        // Only the display text of OSTATOK and VOZR is taken over here.
        if (role != Qt::DisplayRole || (column != leftColumn && column != ageColumn))
            return {};
        // Only the newest litter can still have kits with the doe.
        if (row != 0 || m_kitsLeft <= 0)
            return QString();
        return column == leftColumn ? QString::number(m_kitsLeft)
                                    : rows.value(row, u"VOZR"_s).toString();
    });

    m_fosteredOut =
        setUpList(m_ui.grdFosteredOut,
                  {{u"DT"_s, u"Дата"_s}, {u"IMYA"_s, u"Кормилица"_s}, {u"KOL"_s, u"Кол."_s}});
    // Column 0 shows DT as a short date.
    m_fosteredOut->setCellHook([](const RowSet &rows, int row, int column, int role) -> QVariant {
        if (column == 0 && role == Qt::DisplayRole)
            return rows.value(row, u"DT"_s).toDate().toString(u"dd.MM.yy"_s);
        return {};
    });
    m_young =
        setUpList(m_ui.grdYoung,
                  {{u"DT"_s, u"Дата"_s}, {u"ADRES"_s, u"Адрес (клетка)"_s}, {u"KOL"_s, u"Кол."_s}});
    // Column 1 shows the address built by cageAddress rather than the ADRES field itself.
    m_young->setCellHook([](const RowSet &rows, int row, int column, int role) -> QVariant {
        if (column == 1 && role == Qt::DisplayRole)
            return cageAddress(rows, row);
        return {};
    });
    m_fosteredIn =
        setUpList(m_ui.grdFosteredIn,
                  {{u"DT"_s, u"Дата"_s}, {u"IMYA"_s, u"От кого принято"_s}, {u"KOL"_s, u"Кол."_s}});

    // The optional date editors start empty; loadResults fills them only when the marks panel is
    // open.
    makeOptionalDate(m_ui.dtNotKuk);
    makeOptionalDate(m_ui.dtLossLact);
    setOptionalDate(m_ui.dtNotKuk, {});
    setOptionalDate(m_ui.dtLossLact, {});

    // currentChanged drives the button states. fill() relies on setting a current index to run
    // these handlers.
    connect(m_ui.grdMatings->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PassportBreedingTabs::matingChanged);
    connect(m_ui.grdLitters->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PassportBreedingTabs::litterChanged);
    connect(m_ui.grdFosteredIn->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PassportBreedingTabs::fosteredInChanged);
    // true works on the dtNotKuk mark (NotToMate) and false on dtLossLact (LactationLost); the
    // same flag serves setting and clearing.
    connect(m_ui.btSetNotKuk, &QPushButton::clicked, this, [this] { setMark(true); });
    connect(m_ui.btSetLossLact, &QPushButton::clicked, this, [this] { setMark(false); });
    connect(m_ui.btClearNotKuk, &QPushButton::clicked, this, [this] { clearMark(true); });
    connect(m_ui.btClearLossLact, &QPushButton::clicked, this, [this] { clearMark(false); });
    connect(m_ui.btDelSluch, &QPushButton::clicked, this, &PassportBreedingTabs::deleteMating);
    connect(m_ui.btDelOkrol, &QPushButton::clicked, this, &PassportBreedingTabs::deleteResult);
    connect(m_ui.btEditOkrol, &QPushButton::clicked, this, &PassportBreedingTabs::editResult);
    // One undo routine serves both directions, given the list and its model.
    connect(m_ui.sbPodkid, &QPushButton::clicked, this,
            [this] { undoFostering(m_ui.grdFosteredOut, m_fosteredOut); });
    connect(m_ui.sbPriem, &QPushButton::clicked, this,
            [this] { undoFostering(m_ui.grdFosteredIn, m_fosteredIn); });
    // Opening the matings or suckling tab puts focus on its main list, so the keyboard works there
    // at once.
    connect(m_ui.PageControl1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == kMatingsTab)
            m_ui.grdMatings->setFocus();
        else if (tab == kSucklingTab)
            m_ui.grdLitters->setFocus();
    });
    // Run directly because the lists are still empty and no current row change will fire.
    matingChanged();
    litterChanged();
}

// --- filling ------------------------------------------------------------------------

template <class Read>
bool PassportBreedingTabs::fill(RowSetModel *model, QTableView *view, Read read, int selectId)
{
    // With no animal nothing is read and the list is emptied.
    Result<RowSet> rows = m_animal == 0 ? Result<RowSet>(RowSet()) : read();
    // A failed read is shown and the list is emptied, so the rows of an earlier animal never stay
    // on screen.
    if (!rows) {
        prompt().error(m_window, rows.error());
        rows = RowSet();
    }
    model->setRows(std::move(rows.value()));
    // One animal's records are a few dozen rows at most: measuring them costs nothing.
    view->resizeColumnsToContents();
    // Selects the row with selectId, or else the first row; a negative row means the list is
    // empty.
    const int row = model->rowOfIdOrFirst(selectId);
    // No row became current, so no change handler ran; callers that need one run it themselves.
    if (row < 0)
        return false;
    // A list read anew has no current row, so this always reports the change.
    view->setCurrentIndex(model->index(row, 0));
    return true;
}

// Sex 0 fills the buck's tab: his kits total (flag true) and the matings he fertilized. Sex 1
// reloads all the doe's lists. Any other sex fills nothing.
void PassportBreedingTabs::load(int animalId, int sex)
{
    m_animal = animalId;
    if (sex == 0) {
        // Animal 0 shows no total and reads nothing.
        m_ui.lbKolF->setText(animalId == 0 ? QString() : kitsText(kitsTotal(m_dm, animalId, true)));
        const auto read = [&] { return readBuckMatings(m_dm, animalId); };
        fill(m_fertilized, m_ui.grdFertilized, read, 0);
    }
    if (sex == 1)
        reload(0);
}

// Kits total, results and litters come first; the matings come last and select matingId when it is
// still listed, else the first row.
void PassportBreedingTabs::reload(int matingId)
{
    m_ui.lbKolM->setText(m_animal == 0 ? QString() : kitsText(kitsTotal(m_dm, m_animal, false)));
    loadResults();
    loadLitters();
    reloadMatings(matingId);
}

void PassportBreedingTabs::loadResults(int selectId)
{
    const auto read = [&] { return readDoeResults(m_dm, m_animal); };
    fill(m_results, m_ui.grdResults, read, selectId);
    const RowSet &rows = m_results->rows();
    // The marks panel opens only when marksOpen allows it for these results, today and the lactEnd
    // option.
    m_ui.pnlMarks->setEnabled(marksOpen(rows, QDate::currentDate(), m_dm.options().lactEnd));
    if (m_ui.pnlMarks->isEnabled()) {
        // Row 0's NOTKUK and LOSSLACT fill the editors only while the panel is open; otherwise the
        // editors keep what they showed.
        setOptionalDate(m_ui.dtNotKuk, rows.value(0, u"NOTKUK"_s).toDate());
        setOptionalDate(m_ui.dtLossLact, rows.value(0, u"LOSSLACT"_s).toDate());
    }
}

void PassportBreedingTabs::reloadMatings(int matingId)
{
    const auto read = [&] { return readDoeMatings(m_dm, m_animal); };
    // With no current row, matingChanged is called directly so the buttons disable for the empty
    // list.
    if (!fill(m_matings, m_ui.grdMatings, read, matingId))
        matingChanged();
}

void PassportBreedingTabs::loadLitters(int selectId)
{
    // Refreshed before the list is filled, so the litters hook shows the new count. A failed read
    // counts as 0 kits.
    if (m_animal != 0)
        m_kitsLeft = m_dm.kitsLeft(m_animal).valueOr(0);
    const auto read = [&] { return readLitters(m_dm, m_animal); };
    if (!fill(m_litters, m_ui.grdLitters, read, selectId))
        litterChanged();
}

// Fills the three lists for the current litter; with no litter (id 0) they are emptied without
// reading.
void PassportBreedingTabs::litterChanged()
{
    const int litter = currentId(m_ui.grdLitters, m_litters);
    const auto none = [] { return Result<RowSet>(RowSet()); };
    const auto out = [&] { return litter == 0 ? none() : readFosteredOut(m_dm, litter); };
    const auto young = [&] {
        return litter == 0 ? none() : readLitterYoung(m_dm, m_animal, litter);
    };
    const auto in = [&] { return litter == 0 ? none() : readFosteredIn(m_dm, litter); };
    fill(m_fosteredOut, m_ui.grdFosteredOut, out, 0);
    fill(m_young, m_ui.grdYoung, young, 0);
    // Undoing a fostering out is offered only when there are such rows and no young stock came
    // from the litter. Without it the list hides its highlight as well.
    const bool undoOut = m_fosteredOut->rowCount() > 0 && m_young->rowCount() == 0;
    m_ui.sbPodkid->setEnabled(undoOut);
    showSelection(m_ui.grdFosteredOut, undoOut);
    // An empty list has no current row to trigger fosteredInChanged, so it is run directly to
    // disable its button.
    if (!fill(m_fosteredIn, m_ui.grdFosteredIn, in, 0))
        fosteredInChanged();
}

void PassportBreedingTabs::fosteredInChanged()
{
    // A fostering in can be undone only when noYoungFrom confirms no young stock came from its
    // ID_OPER_OT operation. A failed check counts as no.
    const int row = m_ui.grdFosteredIn->currentIndex().row();
    bool undoIn = false;
    if (row >= 0) {
        const Result<bool> free =
            noYoungFrom(m_dm, m_fosteredIn->value(row, u"ID_OPER_OT"_s).toInt());
        undoIn = free.valueOr(false);
    }
    m_ui.sbPriem->setEnabled(undoIn);
    showSelection(m_ui.grdFosteredIn, undoIn);
}

// A mating with a null DT2 is open and can only be deleted. A closed one can have its result
// deleted or edited only when UNTOUCHED is 1, so a closed row with UNTOUCHED 0 disables all three
// buttons.
void PassportBreedingTabs::matingChanged()
{
    const int row = m_ui.grdMatings->currentIndex().row();
    const bool any = row >= 0;
    const bool open = any && m_matings->value(row, u"DT2"_s).isNull();
    const bool undoable = any && !open && m_matings->value(row, u"UNTOUCHED"_s).toInt() == 1;
    m_ui.btDelSluch->setEnabled(open);
    m_ui.btDelOkrol->setEnabled(undoable);
    m_ui.btEditOkrol->setEnabled(undoable);
}

int PassportBreedingTabs::currentId(QTableView *view, RowSetModel *model) const
{
    // Callers treat an id of 0 as nothing selected and do nothing.
    return model->value(view->currentIndex().row(), u"ID"_s).toInt();
}

// --- actions ------------------------------------------------------------------------

bool PassportBreedingTabs::done(const QString &error)
{
    // An empty error means success, and the herd is flagged as changed. Anything else is shown as
    // a warning and returns false, so the caller skips its reload.
    if (!error.isEmpty()) {
        prompt().warn(m_window, error);
        return false;
    }
    m_dm.setHerdChanged(true);
    return true;
}

void PassportBreedingTabs::setMark(bool notToMate)
{
    // Acts on the current results row and does nothing when there is none.
    const int result = currentId(m_ui.grdResults, m_results);
    if (result == 0)
        return;
    const QDate date = optionalDate(notToMate ? m_ui.dtNotKuk : m_ui.dtLossLact);
    const Status set =
        setLitterMark(m_dm, result, notToMate ? LitterMark::NotToMate : LitterMark::LactationLost,
                      date, m_dm.options().lactEnd);
    // On success the results are read anew and return to the same result.
    if (done(set.error()))
        loadResults(result);
}

void PassportBreedingTabs::clearMark(bool notToMate)
{
    const int result = currentId(m_ui.grdResults, m_results);
    if (result == 0)
        return;
    const Status cleared = clearLitterMark(
        m_dm, result, notToMate ? LitterMark::NotToMate : LitterMark::LactationLost);
    if (done(cleared.error()))
        loadResults(result);
}

void PassportBreedingTabs::deleteMating()
{
    const int mating = currentId(m_ui.grdMatings, m_matings);
    // The deleted mating can't be returned to, so reload selects the first mating.
    if (mating != 0 && done(hutch::deleteMating(m_dm, mating).error())) {
        reload(0);
        m_ui.grdMatings->setFocus();
    }
}

void PassportBreedingTabs::deleteResult()
{
    const int mating = currentId(m_ui.grdMatings, m_matings);
    // Only the result is removed, so the mating stays and reload returns to it; waitOkrol is
    // passed along.
    if (mating != 0 && done(hutch::deleteResult(m_dm, mating, m_dm.options().waitOkrol).error())) {
        reload(mating);
        m_ui.grdMatings->setFocus();
    }
}

void PassportBreedingTabs::editResult()
{
    const int mating = currentId(m_ui.grdMatings, m_matings);
    // PassportWindow::openKindling runs the kindling window and reloads these tabs when something
    // was saved.
    if (mating != 0)
        m_window->openKindling(mating);
}

void PassportBreedingTabs::undoFostering(QTableView *view, RowSetModel *model)
{
    const int fostering = currentId(view, model);
    // The litter id is taken before the undo so loadLitters can return to the same litter
    // afterwards.
    const int litter = currentId(m_ui.grdLitters, m_litters);
    if (fostering == 0 || !done(hutch::undoFostering(m_dm, fostering).error()))
        return;
    loadLitters(litter);
    // The litter may now be taken back: the matings' buttons follow.
    reloadMatings(currentId(m_ui.grdMatings, m_matings));
}

} // namespace hutch
