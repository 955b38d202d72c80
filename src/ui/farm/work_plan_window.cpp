// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "work_plan_window.h"

#include "common/find_bar.h"
#include "common/print_preview_window.h"
#include "common/list_view.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "documents/tabular_reports.h"
#include "help/help.h"
#include "herd/animal_picker_dialog.h"

#include "ui_work_plan_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The same help topic is used by installHelp and by the help button.
constexpr int kHelpTopic = 210;

// Columns of the list, in the order of the grid.
enum Column
{
    // Must stay in the order of the setColumns list in setUpList, since rowPaint and the header
    // sizing index columns by these values.
    kDate,
    kWork,
    kAnimal,
    kCage,
    kNote,
    kDaysTo,
    kDone,
};

// A due row gets the stronger fill and an overdue row the paler one; rowPaint checks due first.
const QColor kDueBackground(255, 201, 174);
const QColor kOverdueBackground(255, 238, 230);

// Cell hook of the list; doneList is passed to workRowStyle, so the same row can be coloured
// differently in the two lists. Roles not handled return an empty variant to the model.
QVariant rowPaint(const RowSet &rows, int row, int column, int role, bool doneList)
{
    switch (role) {
    case Qt::TextAlignmentRole:
        if (column == kDate || column == kDaysTo || column == kDone)
            return int(Qt::AlignCenter);
        return {};
    case Qt::DisplayRole:
        // The done mark shows as a check box only.
        return column == kDone ? QVariant(QString()) : QVariant();
    case Qt::CheckStateRole:
        if (column != kDone)
            return {};
        // Only a DONE2 of exactly 1 is checked; any other number, or a null that converts to 0, is
        // unchecked.
        return rows.value(row, u"DONE2"_s).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        const WorkRowStyle style = workRowStyle(doneList, rows.value(row, u"DT"_s).toDate(),
                                                rows.value(row, u"DONE2"_s).toInt() == 1);
        // Text is either red or the default; a row never gets both fills, because due wins over
        // overdue.
        if (role == Qt::ForegroundRole)
            return style.redText ? QVariant(QColor(Qt::red)) : QVariant();
        if (style.due)
            return kDueBackground;
        if (style.overdue)
            return kOverdueBackground;
        return {};
    }
    default:
        return {};
    }
}

} // namespace

WorkPlanWindow::WorkPlanWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::WorkPlanWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    // Both hint labels get blue text through their palettes.
    for (QLabel *hint : {m_ui->lblMarkHint, m_ui->lblDeleteHint}) {
        QPalette blue = hint->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        hint->setPalette(blue);
    }

    m_actAdd = new QAction(u"Добавить"_s, this);
    m_actAdd->setObjectName(u"actAdd"_s);
    m_actEdit = new QAction(u"Исправить"_s, this);
    m_actEdit->setObjectName(u"actEdit"_s);
    m_actDel = new QAction(u"Удалить"_s, this);
    m_actDel->setObjectName(u"actDel"_s);
    // Each button only triggers its action, and the action copies its enabled state to the button
    // on every change, so updateActions needs to set only the actions.
    for (auto [action, button] :
         {std::pair{m_actAdd, m_ui->btAdd}, std::pair{m_actEdit, m_ui->btEdit},
          std::pair{m_actDel, m_ui->btDel}}) {
        addAction(action);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button,
                [action, button] { button->setEnabled(action->isEnabled()); });
    }
    connect(m_actAdd, &QAction::triggered, this, &WorkPlanWindow::addWork);
    connect(m_actEdit, &QAction::triggered, this, &WorkPlanWindow::saveWork);
    connect(m_actDel, &QAction::triggered, this, &WorkPlanWindow::deleteMarked);

    connect(m_ui->btNewWorkType, &QToolButton::clicked, this, &WorkPlanWindow::addWorkType);
    connect(m_ui->btPickAnimals, &QToolButton::clicked, this, &WorkPlanWindow::pickAnimals);
    connect(m_ui->Button3, &QPushButton::clicked, this, &WorkPlanWindow::switchList);
    // Toggling due-only reloads with no id to find, so the first row is selected.
    connect(m_ui->chbDueOnly, &QCheckBox::toggled, this, [this] { reload(0); });
    connect(m_ui->btJump, &QPushButton::clicked, this, &WorkPlanWindow::jump);
    connect(m_ui->btPrintAll, &QPushButton::clicked, this, [this] { printWorks(false); });
    connect(m_ui->btPrinrSel, &QPushButton::clicked, this, [this] { printWorks(true); });
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });
    connect(m_ui->Button1, &QPushButton::clicked, this, &QDialog::reject);

    // The model must exist before reload. The date box gets today, and then showCurrentRow in
    // reload overwrites it with the first row's date when that date is valid. loadWorkTypes with
    // no id leaves no type chosen.
    setUpList();
    m_ui->Dat->setDate(QDate::currentDate());
    loadWorkTypes(std::nullopt);
    reload(0);
    m_ui->Dat->setFocus();
}

WorkPlanWindow::~WorkPlanWindow() = default;

void WorkPlanWindow::showDueOnly()
{
    m_ui->chbDueOnly->setChecked(true);
}

void WorkPlanWindow::setUpList()
{
    m_model = new RowSetModel(this);
    m_model->setObjectName(u"qr"_s);
    m_model->setColumns({{u"DT"_s, u"Дата"_s},
                         {u"RABOTA"_s, u"Работа"_s},
                         {u"IMYA"_s, u"Животное"_s},
                         {u"KLETKA"_s, u"Клетка"_s},
                         {u"NOTE"_s, u"Примечание"_s},
                         {u"DAYSDO"_s, u"Дней до"_s},
                         {u"DONE2"_s, u"Вып."_s}});
    m_model->setCellHook([this](const RowSet &rows, int row, int column, int role) {
        return rowPaint(rows, row, column, role, m_doneList);
    });
    QTableView *view = m_ui->DBGridEh1;
    view->setModel(m_model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    // Rows are the font's height plus 6 pixels, and the word wrap set above keeps every row a
    // single line.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    // The work, the animal and the cage are as wide as their texts (fitted after each reading),
    // the note takes the rest; the short ones get what their texts need, measured once.
    QHeaderView *header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(kNote, QHeaderView::Stretch);
    // Each fixed column gets its sample text's width plus one margin on each side, or the header's
    // own hint if that is wider. For example, with a 7-pixel '0' the margin is 14, so a 70-pixel
    // date sample gives 98 pixels.
    const int margin = 2 * view->fontMetrics().horizontalAdvance(u'0');
    for (auto [column, sample] : {std::pair{kDate, u"00.00.0000"_s},
                                  std::pair{kDaysTo, u"сегодня"_s}, std::pair{kDone, u"Вып."_s}}) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column,
                              std::max(view->fontMetrics().horizontalAdvance(sample) + 2 * margin,
                                       header->sectionSizeHint(column)));
    }
    // The done column stays hidden for the planned list; switchList shows it for the done list.
    view->setColumnHidden(kDone, true);
    FindBar::install(view);
    // Moving the current row fills the editor from that row through showCurrentRow.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &WorkPlanWindow::showCurrentRow);
}

// If the reading fails, the error is shown and the box keeps its old items. Otherwise the box is
// rebuilt and the item with selectId is chosen, or no item when no id is given or it is not found
// (findData gives -1).
void WorkPlanWindow::loadWorkTypes(std::optional<int> selectId)
{
    const Result<QList<WorkType>> types = readWorkTypes(m_dm);
    if (!types) {
        prompt().error(this, types.error());
        return;
    }
    QComboBox *box = m_ui->CB;
    box->clear();
    for (const WorkType &type : *types)
        box->addItem(type.name, type.id);
    box->setCurrentIndex(selectId ? box->findData(*selectId) : -1);
}

// The done list reads the chosen period, while the planned list can be narrowed to dueWorks as of
// today. A failed reading shows the error and empties the list. showCurrentRow is called directly
// because selectRow may leave the current row unchanged and so send no signal.
void WorkPlanWindow::reload(int locateId)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Result<RowSet> rows =
        m_doneList ? readDoneAndOverdueWorks(m_dm, periodDays()) : readPlannedWorks(m_dm);
    QGuiApplication::restoreOverrideCursor();
    if (!rows) {
        prompt().error(this, rows.error());
        m_model->setRows(RowSet());
    } else if (!m_doneList && m_ui->chbDueOnly->isChecked()) {
        m_model->setRows(dueWorks(*rows, QDate::currentDate()));
    } else {
        m_model->setRows(std::move(rows.value()));
    }
    fitColumnsToTexts(m_ui->DBGridEh1);
    // Finds the row whose id is locateId, falling back to the first row; a negative result selects
    // nothing.
    const int row = m_model->rowOfIdOrFirst(locateId);
    if (row >= 0)
        m_ui->DBGridEh1->selectRow(row);
    showCurrentRow();
    updateActions();
}

int WorkPlanWindow::currentRow() const
{
    const QModelIndex index = m_ui->DBGridEh1->currentIndex();
    return index.isValid() ? index.row() : -1;
}

QVariant WorkPlanWindow::current(const QString &field) const
{
    return m_model->value(currentRow(), field);
}

// With no current row only the jump button is hidden, and the editor keeps what it showed.
void WorkPlanWindow::showCurrentRow()
{
    if (currentRow() < 0) {
        m_ui->btJump->setVisible(false);
        return;
    }
    if (const QDate date = current(u"DT"_s).toDate(); date.isValid())
        m_ui->Dat->setDate(date);
    QComboBox *box = m_ui->CB;
    const QVariant type = current(u"ID_WORK"_s);
    // A known type id selects its item. An id missing from the box shows the row's work name as
    // typed text. A null id clears the text.
    const int item = type.isNull() ? -1 : box->findData(type.toInt());
    box->setCurrentIndex(item);
    if (item < 0)
        box->setEditText(type.isNull() ? QString() : current(u"RABOTA"_s).toString());
    const QVariant animal = current(u"IMYA"_s);
    m_ui->edPasp->setText(RowSetModel::displayText(animal));
    m_ui->edNote->setText(current(u"NOTE"_s).toString());
    // The editor's check box reads DONE, while the grid's check column reads DONE2.
    m_ui->chbDone->setChecked(current(u"DONE"_s).toInt() == 1);
    // Jump is offered only when the row names an animal.
    m_ui->btJump->setVisible(!animal.isNull());
}

void WorkPlanWindow::updateActions()
{
    // Add is never disabled here; it does not depend on there being rows.
    const bool rows = m_model->rowCount() > 0;
    m_actEdit->setEnabled(rows);
    m_actDel->setEnabled(rows);
    m_ui->btPrintAll->setEnabled(rows);
    m_ui->btPrinrSel->setEnabled(rows);
}

// chosenTypeId is set only when the box's text still matches the chosen item's text; otherwise
// only typeText carries the name.
WorkEntry WorkPlanWindow::editorEntry() const
{
    const QComboBox *box = m_ui->CB;
    WorkEntry entry;
    entry.date = m_ui->Dat->date();
    entry.typeText = box->currentText();
    // A text typed over a chosen item names a type of its own.
    if (box->currentIndex() >= 0 && box->itemText(box->currentIndex()) == box->currentText())
        entry.chosenTypeId = box->currentData().toInt();
    entry.note = m_ui->edNote->text();
    entry.done = m_ui->chbDone->isChecked();
    return entry;
}

// Returns 90 or 60 when those buttons are checked, and 30 otherwise, including when none is
// checked.
int WorkPlanWindow::periodDays() const
{
    if (m_ui->rbDays90->isChecked())
        return 90;
    return m_ui->rbDays60->isChecked() ? 60 : 30;
}

// The entry is added for each picked animal, or for none when nothing is picked. The list then
// moves to the first id returned, and worksChanged is emitted only after the reload.
void WorkPlanWindow::addWork()
{
    const Result<QList<int>> added = addWorks(m_dm, editorEntry(), m_picked);
    if (!added) {
        prompt().warn(this, added.error());
        return;
    }
    reload(added->first());
    emit worksChanged();
}

void WorkPlanWindow::saveWork()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const int id = m_model->value(row, u"ID"_s).toInt();
    // The hutch:: qualifier is needed because this member's name hides the namespace function of
    // the same name.
    if (Status saved = hutch::saveWork(m_dm, id, editorEntry()); !saved) {
        prompt().warn(this, saved.error());
        return;
    }
    reload(id);
    emit worksChanged();
}

void WorkPlanWindow::printWorks(bool markedOnly)
{
    QList<int> rows;
    // selectedRows gives the marked rows in marking order, so they are sorted below into list
    // order.
    if (markedOnly) {
        for (const QModelIndex &index : m_ui->DBGridEh1->selectionModel()->selectedRows())
            rows << index.row();
        // The list's order, whatever order the rows were marked in.
        std::sort(rows.begin(), rows.end());
    } else {
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows << row;
    }
    // The third argument is true for the planned list and false for the done-and-overdue list.
    PrintPreviewWindow::preview(this, print::buildWorksReport(m_model->rows(), rows, !m_doneList));
}

// The ids are read from the model before anything is deleted, and in list order. After a deletion
// nothing is left to relocate, so the reload goes to the first row.
void WorkPlanWindow::deleteMarked()
{
    QList<int> rows;
    for (const QModelIndex &index : m_ui->DBGridEh1->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty())
        return;
    if (!prompt().confirm(this, u"Уверены в удалении?"_s))
        return;
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    for (const int row : std::as_const(rows))
        ids << m_model->value(row, u"ID"_s).toInt();
    if (Status deleted = deleteWorks(m_dm, ids); !deleted) {
        prompt().warn(this, deleted.error());
        return;
    }
    reload(0);
    emit worksChanged();
}

// An empty name, or one that exactly matches an existing item, adds nothing. A new type is
// selected by its id once the box is reloaded.
void WorkPlanWindow::addWorkType()
{
    const QString name = m_ui->CB->currentText().trimmed();
    if (name.isEmpty() || m_ui->CB->findText(name, Qt::MatchExactly) >= 0)
        return;
    const Result<int> id = hutch::addWorkType(m_dm, name);
    if (!id) {
        prompt().warn(this, id.error());
        return;
    }
    loadWorkTypes(*id);
}

// The picker's right edge is aligned with the button's right edge, and its top sits 2 pixels below
// the button. Its height runs to the bottom of the screen's available area, but never below its
// minimum. For example, a button ending at y 300 on an area whose bottom is 1039 gives top 302 and
// height 1040 - 302 = 738. Without a screen the picker keeps its height.
void WorkPlanWindow::pickAnimals()
{
    AnimalPickerDialog picker(m_dm, this);
    // Under the animal box, its right edge on the box's, down to the bottom of
    // the screen's free area (above a taskbar that does not hide itself).
    const QPoint boxEnd = m_ui->btPickAnimals->mapToGlobal(
        QPoint(m_ui->btPickAnimals->width(), m_ui->btPickAnimals->height()));
    const int top = boxEnd.y() + 2;
    const QScreen *screen = this->screen();
    const int bottom = screen ? screen->availableGeometry().bottom() + 1 : top + picker.height();
    picker.resize(picker.width(), std::max(picker.minimumHeight(), bottom - top));
    picker.move(boxEnd.x() - picker.width(), top);
    if (picker.exec() != QDialog::Accepted)
        return;
    // The pick is replaced only on accept. One animal shows its name; any other count, including
    // zero, shows the number picked.
    m_picked = picker.selectedIds();
    if (m_picked.size() == 1)
        m_ui->edPasp->setText(
            RowSetModel::displayText(picker.selectedRows().value(0, u"IMYACODE"_s)));
    else
        m_ui->edPasp->setText(u"Выбрано кроликов: "_s + QString::number(m_picked.size()));
}

void WorkPlanWindow::switchList()
{
    m_doneList = !m_doneList;
    m_ui->Button3->setText(m_doneList ? u"Запланированные работы"_s
                                      : u"Выполненные и просроченные работы"_s);
    m_ui->RGD->setEnabled(!m_doneList);
    // The due-only box applies to the planned list only, so it is disabled while the done list is
    // shown.
    m_ui->chbDueOnly->setEnabled(!m_doneList);
    m_ui->DBGridEh1->setColumnHidden(kDone, !m_doneList);
    reload(0);
}

// A row whose passport id gives no address leaves the dialog open. Otherwise accept ends exec, and
// the caller then reads jumpTarget.
void WorkPlanWindow::jump()
{
    m_jump = workAddress(current(u"ID_PASP"_s));
    if (m_jump)
        accept();
}

} // namespace hutch
