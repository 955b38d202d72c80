// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "distribution_window.h"

#include "cell_buttons_delegate.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "distribution_model.h"
#include "help/help.h"
#include "litter_widgets.h"
#include "reference/names_window.h"
#include "reference/statuses_window.h"

#include "ui_distribution_window.h"

#include <QHeaderView>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Help topic that installHelp registers for this window and that the help button opens.
constexpr int kHelpTopic = 110;
/** Where the fill button sits from the middle of the current column, and the clear button from it.
 */
constexpr int kFillOffset = 33;
constexpr int kClearOffset = 40;

/** The base of a picked name: its issued text without "-<number>". */
QString baseName(const IssuedName &issued)
{
    // Strips the running-number suffix. For "Luna-3" with runningNumber 3 the suffix is "-3" and
    // the base is "Luna". For "Luna-13" with number 3 the text ends in "13", not "-3", so it comes
    // back whole.
    const QString suffix = u"-"_s + QString::number(issued.runningNumber);
    return issued.name.endsWith(suffix) ? issued.name.chopped(suffix.size()) : issued.name;
}

QString breedText(const BreedEntry &entry)
{
    // With no colour the breed's name stands alone. Otherwise it reads as name, a spaced dash,
    // then colour, as in "Rex — black".
    return entry.colour.isEmpty() ? entry.name : entry.name + u" — "_s + entry.colour;
}

} // namespace

// The breed delegate is kept in m_breeds because its choices come from the group's offer, which is
// known only in initForGroup. The sex and position lists are fixed here.
DistributionWindow::DistributionWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::DistributionWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    m_model = new DistributionModel(this);
    QTableView *grid = m_ui->Grid;
    grid->setModel(m_model);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing in a selected cell open its editor straight away, without a double
    // click.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);

    m_breeds = new ChoiceDelegate(this);
    grid->setItemDelegateForColumn(DistributionModel::BreedColumn, m_breeds);
    auto *sexes = new ChoiceDelegate(this);
    sexes->setChoices(sexChoices());
    grid->setItemDelegateForColumn(DistributionModel::SexColumn, sexes);
    auto *positions = new ChoiceDelegate(this);
    positions->setChoices(positionChoices());
    grid->setItemDelegateForColumn(DistributionModel::PositionColumn, positions);

    // The name column carries two buttons. Index 0 ("…") opens the name picker and index 1 ("×")
    // empties the name.
    auto *names = new CellButtonsDelegate({u"…"_s, u"×"_s}, this);
    grid->setItemDelegateForColumn(DistributionModel::NameColumn, names);
    connect(names, &CellButtonsDelegate::clicked, this, [this](const QModelIndex &at, int button) {
        if (button == 0)
            chooseName(at.row());
        else
            clearName(at.row());
    });
    // These lambdas take only the index. Qt accepts a slot with fewer arguments than the signal
    // and drops the button number.
    auto *statuses = new CellButtonsDelegate({u"…"_s}, this);
    grid->setItemDelegateForColumn(DistributionModel::StatusColumn, statuses);
    connect(statuses, &CellButtonsDelegate::clicked, this,
            [this](const QModelIndex &at) { chooseStatus(at.row()); });
    auto *cages = new CellButtonsDelegate({u"…"_s}, this);
    grid->setItemDelegateForColumn(DistributionModel::CageColumn, cages);
    connect(cages, &CellButtonsDelegate::clicked, this,
            [this](const QModelIndex &at) { chooseCage(at.row()); });

    // The filter catches Enter on the grid so it moves to the next cell (see eventFilter).
    grid->installEventFilter(this);
    // The floating fill and clear buttons sit over the current column, so they are re-placed
    // whenever the current cell moves or a column width changes.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DistributionWindow::placeFillButtons);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            &DistributionWindow::placeFillButtons);
    connect(m_ui->sbRealiz, &QToolButton::clicked, this, &DistributionWindow::fillCurrentColumn);
    connect(m_ui->sbDelRealiz, &QToolButton::clicked, this,
            &DistributionWindow::clearCurrentColumn);
    connect(m_ui->BitBtn3, &QPushButton::clicked, this, &DistributionWindow::markAllForWriteOff);
    // The blank first reason carries no data. The write-off button therefore stays disabled until
    // a real reason is picked.
    connect(m_ui->lupPrSpis, &QComboBox::currentIndexChanged, this,
            [this] { m_ui->BitBtn3->setEnabled(chosenReason().has_value()); });
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &DistributionWindow::distribute);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });

    // lbYes stays hidden until initForGroup finds a group with no animals. The write-off button
    // waits for a reason.
    m_ui->dtRM->setDate(QDate::currentDate());
    m_ui->lbYes->hide();
    m_ui->BitBtn3->setEnabled(false);
}

DistributionWindow::~DistributionWindow() = default;

bool DistributionWindow::initForGroup(int groupId)
{
    const Result<DistributionGroup> group = readDistributionGroup(m_dm, groupId);
    if (!group) {
        prompt().error(this, group.error());
        return false;
    }
    // Both the offer and the reasons are read before anything on screen changes, so a failure
    // leaves the window as it was. When both fail, the offer's error is the one shown.
    const Result<BreedOffer> offer = readBreedOffer(m_dm, *group);
    const Result<QList<WriteOffReason>> reasons = readWriteOffReasons(m_dm);
    if (!offer || !reasons) {
        prompt().error(this, !offer ? offer.error() : reasons.error());
        return false;
    }
    m_group = *group;
    m_ui->lbVozr->setText(m_group.ageText);
    m_ui->lbParents->setText(parentsLine(m_group));
    m_ui->lupPrSpis->clear();
    // A blank leading item means no write-off reason is preselected.
    m_ui->lupPrSpis->addItem(QString());
    for (const WriteOffReason &r : *reasons)
        m_ui->lupPrSpis->addItem(r.name, r.id);

    // An empty group still returns true, so the caller runs the window. The grid is disabled and
    // the fill strip hidden, and only the lbYes notice is left to see.
    if (m_group.size <= 0) {
        m_ui->lbYes->show();
        m_ui->Grid->setEnabled(false);
        m_ui->fillStrip->hide();
        return true;
    }
    QList<QPair<int, QString>> breeds;
    for (const BreedEntry &e : offer->entries)
        breeds.append({e.id, breedText(e)});
    m_breeds->setChoices(breeds);
    m_model->setRows(initialRows(m_group, *offer), *offer);
    m_ui->Grid->resizeColumnsToContents();
    // Empty columns would shrink to their buttons; give each the room its values need.
    QHeaderView *header = m_ui->Grid->horizontalHeader();
    // Each listed column gets at least the given width. A sex column fitted to 60 px becomes 80,
    // and a column already 150 px wide stays 150.
    for (const auto &[column, width] : {std::pair{DistributionModel::SexColumn, 80},
                                        {DistributionModel::StatusColumn, 130},
                                        {DistributionModel::PositionColumn, 110},
                                        {DistributionModel::CageColumn, 110},
                                        {DistributionModel::WriteOffColumn, 70}})
        header->resizeSection(column, std::max(width, header->sectionSize(column)));
    // The name column takes whatever width the fixed columns leave.
    header->setSectionResizeMode(DistributionModel::NameColumn, QHeaderView::Stretch);
    // Starting on the first row's breed cell gives the fill buttons a column to sit over from the
    // start.
    m_ui->Grid->setCurrentIndex(m_model->index(0, DistributionModel::BreedColumn));
    placeFillButtons();
    return true;
}

void DistributionWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Header positions depend on the grid's final geometry, so the buttons are placed again each
    // time the window is shown.
    placeFillButtons();
}

bool DistributionWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter walks the grid cell by cell, row after row, as a paper form is filled in.
    if (watched == m_ui->Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QModelIndex at = m_ui->Grid->currentIndex();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && at.isValid()) {
            // Cells are counted row by row. With 8 columns, row 1 column 7 gives next = 8 + 7 + 1
            // = 16, which is row 2 column 0.
            const int next = at.row() * DistributionModel::ColumnCount + at.column() + 1;
            // On the last cell next equals the cell total, so the current cell stays put.
            if (next < m_model->rowCount() * DistributionModel::ColumnCount)
                m_ui->Grid->setCurrentIndex(m_model->index(next / DistributionModel::ColumnCount,
                                                           next % DistributionModel::ColumnCount));
            // Enter is consumed even on the last cell, so it never reaches the grid's own key
            // handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DistributionWindow::placeFillButtons()
{
    // With no current cell the column is -1, and fillColumnOf decides whether that maps to
    // anything.
    const int column = m_ui->Grid->currentIndex().column();
    // The buttons show only for columns that have a fill column. They also stay hidden on the
    // breed column while the model reports the breed as fixed.
    const bool shown = DistributionModel::fillColumnOf(column).has_value() &&
                       !(column == DistributionModel::BreedColumn && m_model->breedFixed());
    m_ui->sbRealiz->setVisible(shown);
    m_ui->sbDelRealiz->setVisible(shown);
    if (!shown)
        return;
    const QHeaderView *header = m_ui->Grid->horizontalHeader();
    // The middle is measured from the grid's left edge: vertical header, frame, the section's
    // scrolled position, then half its width. For example 30 + 1 + 120 + 100/2 = 201.
    const int middle = m_ui->Grid->verticalHeader()->width() + m_ui->Grid->frameWidth() +
                       header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    // With a middle of 201 the fill button lands at 168 and the clear button at 208. The clamp
    // keeps a column near the left edge from pushing the fill button below x 0. Only x changes;
    // each button keeps its y.
    const int fillX = std::max(0, middle - kFillOffset);
    m_ui->sbRealiz->move(fillX, m_ui->sbRealiz->y());
    m_ui->sbDelRealiz->move(fillX + kClearOffset, m_ui->sbDelRealiz->y());
}

void DistributionWindow::chooseName(int row)
{
    NamesWindow picker(m_dm, this);
    const int sex = m_model->row(row).sex;
    // A negative sex means none is set on the row, so the picker then offers every name.
    if (sex >= 0)
        picker.restrictToSex(sex);
    // Cancelling, or accepting without a pick, leaves the row unchanged.
    if (picker.exec() != QDialog::Accepted || !picker.picked())
        return;
    const IssuedName issued = picker.pickedName();
    DistributionRow value = m_model->row(row);
    // m_names.issue gets the picked name's id, base and running number. It returns the text stored
    // in the row and writes the row's name number through the pointer. Those numbers go with the
    // request in distribute.
    value.name =
        m_names.issue(issued.id, baseName(issued), issued.runningNumber, &value.nameNumber);
    value.nameId = issued.id;
    m_model->setRow(row, value);
}

void DistributionWindow::clearName(int row)
{
    // Only the name text is emptied here, and the row is written back through setRow so the grid
    // updates.
    DistributionRow value = m_model->row(row);
    value.name.clear();
    m_model->setRow(row, value);
}

void DistributionWindow::chooseStatus(int row)
{
    StatusesWindow picker(m_dm, this);
    // The status list is filtered by the row's sex. setRowStatus then takes the chosen status's
    // id, name and sex into the row.
    picker.filterBySex(m_model->row(row).sex);
    if (picker.exec() != QDialog::Accepted || !picker.picked())
        return;
    DistributionRow value = m_model->row(row);
    setRowStatus(value, picker.statusId(), picker.statusName(), picker.statusSex());
    m_model->setRow(row, value);
}

void DistributionWindow::chooseCage(int row)
{
    // The cage picker opens on the row's current cage. Nullopt, meaning nothing was picked, leaves
    // the row as it was.
    const std::optional<PickedCage> cage = pickCage(m_dm, this, m_model->row(row).cageId);
    if (!cage)
        return;
    DistributionRow value = m_model->row(row);
    value.cageId = cage->id;
    value.cage = cage->address;
    m_model->setRow(row, value);
}

void DistributionWindow::fillCurrentColumn()
{
    // An edit still open in the current cell is committed first, so the fill sees the value just
    // typed.
    commitPendingEdit(m_ui->Grid);
    const std::optional<DistributionColumn> column =
        DistributionModel::fillColumnOf(m_ui->Grid->currentIndex().column());
    if (!column)
        return;
    // fillColumn changes the rows that rowsForChange hands out. rowsChanged must follow so the
    // grid shows the new values.
    fillColumn(m_model->rowsForChange(), *column);
    m_model->rowsChanged();
}

void DistributionWindow::clearCurrentColumn()
{
    commitPendingEdit(m_ui->Grid);
    const std::optional<DistributionColumn> column =
        DistributionModel::fillColumnOf(m_ui->Grid->currentIndex().column());
    if (!column)
        return;
    // The same order as filling applies: commit the open edit, change the rows, then tell the
    // model they changed.
    clearColumn(m_model->rowsForChange(), *column);
    m_model->rowsChanged();
}

void DistributionWindow::markAllForWriteOff()
{
    // The hutch:: qualifier calls the free function, not this member of the same name.
    hutch::markAllForWriteOff(m_model->rowsForChange());
    m_model->rowsChanged();
}

std::optional<int> DistributionWindow::chosenReason() const
{
    const QVariant id = m_ui->lupPrSpis->currentData();
    // The blank reason item has no data and gives nullopt. Any other item gives its reason id.
    return id.isValid() ? std::optional<int>(id.toInt()) : std::nullopt;
}

bool DistributionWindow::distribute()
{
    commitPendingEdit(m_ui->Grid);
    // With no rows nothing is written and the window stays open without a message.
    if (m_model->rowCount() == 0)
        return false;
    DistributionRequest request;
    request.groupId = m_group.id;
    request.date = m_ui->dtRM->date();
    request.rows = m_model->rows();
    request.writeOffReason = chosenReason();
    // The name numbers issued while picking names go with the rows so the save can record them.
    request.nameNumbers = m_names.numbers();
    const Result<DistributionOutcome> outcome = saveDistribution(m_dm, request);
    // On a refusal the warning is shown and the window stays open with every row as entered.
    if (!outcome) {
        prompt().warn(this, outcome.error());
        return false;
    }
    // passportsWritten is true when any passport id came back. distributed is true when there was
    // a passport or at least one write-off.
    m_passports = !outcome->passportIds.isEmpty();
    m_distributed = m_passports || outcome->writtenOff > 0;
    accept();
    return true;
}

} // namespace hutch
