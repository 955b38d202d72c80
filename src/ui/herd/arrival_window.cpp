// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "arrival_window.h"

#include "common/list_view.h"
#include "common/optional_date.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "core/age_format.h"
#include "core/quick_search.h"
#include "help/help.h"
#include "lookup_combo.h"
#include "passport_window.h"

#include "ui_arrival_window.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The help topic that the constructor attaches to this dialog through installHelp.
constexpr int kHelpTopic = 40;

// Gets the row from rowOfIdOrFirst and makes it current only when it is not negative. On a
// negative row the view keeps whatever current index it had.
void selectRow(QTableView *view, RowSetModel *model, int id)
{
    const int row = model->rowOfIdOrFirst(id);
    if (row >= 0)
        view->setCurrentIndex(model->index(row, 0));
}

} // namespace

// Builds two grids. DBGrid1 lists arrivals and DBGridEh1 lists the animals of the chosen arrival,
// or those born on the farm. Then it wires the buttons and opens in the unticked mode. The grids
// only hold rows: each read and write goes through m_dm and the hutch:: functions.
ArrivalWindow::ArrivalWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::ArrivalWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);

    m_arrivals = new RowSetModel(this);
    m_arrivals->setColumns({{u"DT"_s, u"Дата"_s},
                            {u"ZONA"_s, u"Откуда привоз"_s},
                            {u"NOMER_DOK"_s, u"№ документа"_s}});
    // setModel gives the view a new selection model, so the currentChanged connection below has to
    // come after this line.
    m_ui->DBGrid1->setModel(m_arrivals);
    setUpRowList(m_ui->DBGrid1);
    connect(m_ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ArrivalWindow::arrivalChanged);

    m_animals = new RowSetModel(this);
    m_animals->setColumns({{u"IMYACODE"_s, u"Имя (код)"_s},
                           {u"STRPOL"_s, u"Пол"_s},
                           {u"DR"_s, u"Дата рожд."_s},
                           {u"VOZRAST"_s, u"Возраст"_s},
                           {u"PORODA"_s, u"Порода"_s},
                           {u"STATUS"_s, u"Статус"_s}});
    // The column is looked up once and captured by value, so the hook does not search the field
    // names on every cell it is asked for.
    const int ageColumn = m_animals->columnOf(u"VOZRAST"_s);
    // Only the age cell is changed. It shows formatAge's text, and that text is drawn red when it
    // equals kAgeError. Every other column and role gets an empty QVariant back from the hook.
    m_animals->setCellHook(
        [ageColumn](const RowSet &rows, int row, int column, int role) -> QVariant {
            if (column != ageColumn)
                return {};
            const QString age = formatAge(rows.value(row, u"VOZRAST"_s).toString().trimmed());
            if (role == Qt::DisplayRole)
                return age;
            if (role == Qt::ForegroundRole && age == kAgeError)
                return QColor(Qt::red);
            return {};
        });
    m_ui->DBGridEh1->setModel(m_animals);
    setUpRowList(m_ui->DBGridEh1);
    m_ui->DBGridEh1->setColumnWidth(0, 180);
    fitColumnsToTitles(m_ui->DBGridEh1);
    connect(m_ui->DBGridEh1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ArrivalWindow::updateAnimalButtons);
    connect(m_ui->DBGridEh1, &QAbstractItemView::doubleClicked, this, &ArrivalWindow::openPassport);
    // Enter and a double click both open the selected animal's passport, the same as btPasp.
    onEnterKey(m_ui->DBGridEh1, [this] { openPassport(); });
    m_search = new QuickSearch(this);
    m_search->attach(this, m_ui->DBGridEh1, 0);
    // Lets eventFilter show lblHint while this grid has focus. The hint starts hidden.
    m_ui->DBGridEh1->installEventFilter(this);
    m_ui->lblHint->hide();

    setUpLookup(m_ui->lupFrom, {{u"ZONA"_s, u"Откуда"_s}}, u"ZONA"_s);
    // If the origins cannot be read, the error is shown and lupFrom stays empty. The dialog still
    // opens, and loadArrivals then skips choosing the first origin.
    if (Result<RowSet> origins = readOrigins(dm); origins)
        setLookupRows(m_ui->lupFrom, std::move(origins.value()));
    else
        prompt().error(this, origins.error());
    makeOptionalDate(m_ui->DT);
    setOptionalDate(m_ui->DT, QDate::currentDate());

    connect(m_ui->chbPrivoz, &QCheckBox::toggled, this, &ArrivalWindow::modeChanged);
    connect(m_ui->btnAdd, &QPushButton::clicked, this, &ArrivalWindow::addArrival);
    connect(m_ui->btnEdit, &QPushButton::clicked, this, &ArrivalWindow::correctArrival);
    // These three buttons pass sex 0, 1 and 2 on to the passport of a new animal.
    connect(m_ui->btn2, &QPushButton::clicked, this, [this] { addAnimal(0); });
    connect(m_ui->btn3, &QPushButton::clicked, this, [this] { addAnimal(1); });
    connect(m_ui->btn4, &QPushButton::clicked, this, [this] { addAnimal(2); });
    connect(m_ui->btPasp, &QPushButton::clicked, this, &ArrivalWindow::openPassport);
    connect(m_ui->btDelKrol, &QPushButton::clicked, this, &ArrivalWindow::deleteAnimal);
    connect(m_ui->Button1, &QPushButton::clicked, this, &QDialog::reject);
    // Closes the quick search when the dialog ends, whichever way it ends.
    connect(this, &QDialog::finished, m_search, &QuickSearch::close);

    // toggled fires only on later changes of the box, so the unticked mode is applied once here by
    // hand.
    modeChanged(false);
}

ArrivalWindow::~ArrivalWindow() = default;

// The hint shows on focus-in only when there are animals to act on, and hides on focus-out. The
// event always goes on to QDialog, so the grid still gets its own focus handling.
bool ArrivalWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->DBGridEh1) {
        if (event->type() == QEvent::FocusIn)
            m_ui->lblHint->setVisible(m_animals->rowCount() > 0);
        else if (event->type() == QEvent::FocusOut)
            m_ui->lblHint->hide();
    }
    return QDialog::eventFilter(watched, event);
}

// --- the two modes and the arrivals ---------------------------------------------------

void ArrivalWindow::modeChanged(bool boughtIn)
{
    // The animals are cleared first so the old list never stays under the new mode. In the
    // bought-in mode, loadArrivals decides the add group and the buttons. In the unticked mode
    // there is no arrival to correct, and adding is always allowed.
    m_ui->pnlPrivoz->setEnabled(boughtIn);
    m_animals->setRows(RowSet());
    if (boughtIn) {
        loadArrivals(0);
        return;
    }
    m_ui->gbAdd->setEnabled(true);
    m_arrivals->setRows(RowSet());
    m_ui->btnEdit->setEnabled(false);
    // The box is clear here, so currentArrival is 0 and the animals are read for arrival 0.
    loadAnimals();
}

void ArrivalWindow::loadArrivals(int selectId)
{
    Result<RowSet> rows = readArrivals(m_dm);
    // A failed read is reported and then treated as an empty list, so the empty branch below still
    // resets the inputs.
    if (!rows)
        prompt().error(this, rows.error());
    m_arrivals->setRows(rows ? std::move(rows.value()) : RowSet());
    fitColumnsToTexts(m_ui->DBGrid1);
    m_ui->DBGrid1->resizeColumnsToContents();
    if (m_arrivals->rowCount() == 0) {
        // Nothing can be added before the first arrival is recorded.
        if (m_ui->lupFrom->count() > 0)
            m_ui->lupFrom->setCurrentIndex(0);
        setOptionalDate(m_ui->DT, QDate::currentDate());
        m_ui->gbAdd->setEnabled(false);
        m_ui->btnEdit->setEnabled(false);
        updateAnimalButtons();
        return;
    }
    // selectId 0 (after a mode switch) lets rowOfIdOrFirst choose the row. arrivalChanged is also
    // called directly, so the fields and the animals follow the selection even when setting it
    // emitted no currentChanged.
    selectRow(m_ui->DBGrid1, m_arrivals, selectId);
    arrivalChanged();
}

void ArrivalWindow::arrivalChanged()
{
    const int row = m_ui->DBGrid1->currentIndex().row();
    // Returns early without a current row or when the box is clear, for example while
    // modeChanged(false) empties the arrivals model.
    if (row < 0 || !m_ui->chbPrivoz->isChecked())
        return;
    m_ui->gbAdd->setEnabled(true);
    m_ui->btnEdit->setEnabled(true);
    // The arrival's own date: a correction pressed at once changes nothing.
    setOptionalDate(m_ui->DT, m_arrivals->value(row, u"DT"_s).toDate());
    // An origin that is not in the lookup leaves lupFrom with nothing chosen.
    chooseLookupId(m_ui->lupFrom, m_arrivals->value(row, u"ID_ZONA"_s).toInt());
    m_ui->edDoc->setText(m_arrivals->value(row, u"NOMER_DOK"_s).toString());
    loadAnimals();
}

// Returns 0 in the unticked mode, which loadAnimals and runPassport pass on as the arrival id. In
// the bought-in mode it returns the current arrival row's ID.
int ArrivalWindow::currentArrival() const
{
    if (!m_ui->chbPrivoz->isChecked())
        return 0;
    return m_arrivals->value(m_ui->DBGrid1->currentIndex().row(), u"ID"_s).toInt();
}

ArrivalInput ArrivalWindow::typedArrival() const
{
    // lookupId is 0 when no origin is chosen, and the date may be empty. hutch::addArrival and
    // correctArrival decide whether that is allowed.
    return {optionalDate(m_ui->DT), lookupId(m_ui->lupFrom), m_ui->edDoc->text()};
}

// A refusal keeps the typed values for another try. On success the list is read again with the new
// arrival current, which in turn reloads its fields and animals.
void ArrivalWindow::addArrival()
{
    const Result<int> added = hutch::addArrival(m_dm, typedArrival());
    if (!added) {
        prompt().warn(this, added.error());
        return;
    }
    loadArrivals(*added);
    m_ui->DBGrid1->setFocus();
}

void ArrivalWindow::correctArrival()
{
    // Returns early in the unticked mode, where there is nothing to correct.
    const int arrival = currentArrival();
    if (arrival == 0)
        return;
    if (Status corrected = hutch::correctArrival(m_dm, arrival, typedArrival()); !corrected) {
        prompt().warn(this, corrected.error());
        return;
    }
    // Reloading with the same id keeps that arrival selected after the write.
    loadArrivals(arrival);
    m_ui->DBGrid1->setFocus();
}

// --- the animals ---------------------------------------------------------------------

void ArrivalWindow::loadAnimals(int selectId)
{
    // In the bought-in mode with no arrival selected, the list is left empty without touching the
    // database. In the unticked mode the animals of arrival 0 are read.
    const bool boughtIn = m_ui->chbPrivoz->isChecked();
    const int arrival = currentArrival();
    Result<RowSet> rows =
        boughtIn && arrival == 0 ? Result<RowSet>(RowSet()) : readArrivalAnimals(m_dm, arrival);
    if (!rows)
        prompt().error(this, rows.error());
    m_animals->setRows(rows ? std::move(rows.value()) : RowSet());
    fitColumnsToTexts(m_ui->DBGridEh1);
    // selectId 0, the default, leaves the choice of row to rowOfIdOrFirst.
    selectRow(m_ui->DBGridEh1, m_animals, selectId);
    updateAnimalButtons();
}

int ArrivalWindow::currentAnimalRow() const
{
    return m_ui->DBGridEh1->currentIndex().row();
}

// The passport and delete buttons depend only on whether any rows exist. openPassport and
// deleteAnimal check for a current row on their own.
void ArrivalWindow::updateAnimalButtons()
{
    const bool any = m_animals->rowCount() > 0;
    m_ui->btPasp->setEnabled(any);
    m_ui->btDelKrol->setEnabled(any);
}

// For a new animal, the passport gets the arrival, an empty load and then the sex. For an existing
// one, sex and arrival are set before loadPassport. If that load fails, 0 is returned and the
// window never shows.
int ArrivalWindow::runPassport(int sex, int animalId)
{
    PassportWindow passport(m_dm, this);
    if (animalId == 0) {
        passport.setArrival(currentArrival());
        passport.loadPassport(0);
        passport.setSex(sex);
    } else {
        passport.setSex(sex);
        passport.setArrival(currentArrival());
        if (!passport.loadPassport(animalId))
            return 0;
    }
    // Any result other than Accepted counts as nothing saved, and the callers skip reloading.
    return passport.exec() == QDialog::Accepted ? passport.passportId() : 0;
}

void ArrivalWindow::addAnimal(int sex)
{
    // On a save the list is read again with the new animal current. Focus goes back to the grid
    // either way.
    if (const int id = runPassport(sex, 0); id != 0)
        loadAnimals(id);
    m_ui->DBGridEh1->setFocus();
}

void ArrivalWindow::openPassport()
{
    const int row = currentAnimalRow();
    if (row < 0)
        return;
    // A null POL is passed as sex 2.
    const QVariant sex = m_animals->value(row, u"POL"_s);
    const int id = m_animals->value(row, u"ID"_s).toInt();
    // The reload uses the row's own id, so the same animal stays selected after its passport is
    // saved.
    if (runPassport(sex.isNull() ? 2 : sex.toInt(), id) != 0)
        loadAnimals(id);
    m_ui->DBGridEh1->setFocus();
}

void ArrivalWindow::deleteAnimal()
{
    const int row = currentAnimalRow();
    if (row < 0)
        return;
    const int id = m_animals->value(row, u"ID"_s).toInt();
    // Three gates in order: checkAnimalDelete may refuse, the user may decline the question naming
    // IMYA, and the delete itself may fail. Only after all three pass is the list read again,
    // without keeping a selection.
    if (Status free = checkAnimalDelete(m_dm, id); !free) {
        prompt().warn(this, free.error());
        return;
    }
    if (!prompt().confirm(this, deleteAnimalQuestion(m_animals->value(row, u"IMYA"_s).toString())))
        return;
    if (Status deleted = hutch::deleteAnimal(m_dm, id); !deleted) {
        prompt().error(this, u"Животное не удалено.\n"_s + deleted.error());
        return;
    }
    loadAnimals();
}

} // namespace hutch
