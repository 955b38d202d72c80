// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "animal_picker_dialog.h"

#include "common/list_view.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "help/help.h"
#include "core/herd_store.h"

#include "ui_animal_picker_dialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

constexpr int kWidth = 670;
constexpr int kMinHeight = 470;

} // namespace

AnimalPickerDialog::AnimalPickerDialog(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::AnimalPickerDialog>())
{
    m_ui->setupUi(this);
    installHelp(this, help::kAnimalPicker);
    // Only the width is fixed; the next line lifts the height limit so the list can grow taller.
    setFixedWidth(kWidth);
    setMinimumHeight(kMinHeight);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(kWidth, kMinHeight);

    // Button ids 0 to 5 are cast directly to AnimalShow. RB1 to RB6 must therefore stay in the
    // enum's order here, in shownItem() and in setShownItem().
    auto *group = new QButtonGroup(this);
    const QList<QRadioButton *> buttons{m_ui->RB1, m_ui->RB2, m_ui->RB3,
                                        m_ui->RB4, m_ui->RB5, m_ui->RB6};
    for (int i = 0; i < buttons.size(); ++i)
        group->addButton(buttons.at(i), i);
    // A click on a radio button goes through setShownItem(), which also clears the status filter.
    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { setShownItem(static_cast<AnimalShow>(id)); });

    m_model = new RowSetModel(this);
    // Each pair is a field name and the header shown for it.
    m_model->setColumns({{u"IMYACODE"_s, u"Имя"_s},
                         {u"KLETKA"_s, u"Адрес"_s},
                         {u"PORODA"_s, u"Порода"_s},
                         {u"STATUS"_s, u"Статус"_s},
                         {u"STRPOL"_s, u"Пол"_s}});
    QTableView *view = m_ui->DBGridEh1;
    view->setModel(m_model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    // The viewport is filtered because that is where the table receives mouse double-clicks.
    view->viewport()->installEventFilter(this);
    m_fitter = new ColumnFitter(view, m_model);

    // Statuses are loaded before the combo's signals are connected, and reload() at the end fills
    // the list once with no filter.
    loadStatuses();
    connect(m_ui->cbStatus, &QComboBox::activated, this, [this](int index) {
        // A row whose ID is null means no status filter.
        const QVariant id = m_statusModel->value(index, u"ID"_s);
        setStatusFilter(id.isNull() ? std::nullopt : std::optional<int>(id.toInt()));
    });
    connect(m_ui->btClearStatus, &QToolButton::clicked, this,
            [this] { setStatusFilter(std::nullopt); });
    connect(m_ui->btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);

    reload();
}

AnimalPickerDialog::~AnimalPickerDialog() = default;

void AnimalPickerDialog::loadStatuses()
{
    m_statusModel = new RowSetModel(this);
    m_statusModel->setColumns({{u"STATUS"_s, u"Статус"_s}, {u"STRPOL"_s, u"Пол"_s}});
    // On a read error the message is shown and the combo keeps an empty model.
    Result<RowSet> statuses = readPickerStatuses(m_dm);
    if (!statuses)
        prompt().error(this, statuses.error());
    else
        m_statusModel->setRows(std::move(statuses.value()));

    // The drop-down shows the status with its sex, as two columns.
    auto *popup = new QTableView(m_ui->cbStatus);
    popup->setSelectionBehavior(QAbstractItemView::SelectRows);
    popup->verticalHeader()->setVisible(false);
    popup->horizontalHeader()->setVisible(false);
    popup->horizontalHeader()->setStretchLastSection(true);
    popup->setWordWrap(false);
    m_ui->cbStatus->setModel(m_statusModel);
    m_ui->cbStatus->setView(popup);
    // Column 0, the status name, is what the closed combo shows, while the popup shows both
    // columns.
    m_ui->cbStatus->setModelColumn(0);
    popup->resizeColumnsToContents();
    popup->setMinimumWidth(popup->horizontalHeader()->length() + 24);
    // No item is current, so the combo stays blank until a status is chosen.
    m_ui->cbStatus->setCurrentIndex(-1);
}

AnimalShow AnimalPickerDialog::shownItem() const
{
    const QList<QRadioButton *> buttons{m_ui->RB1, m_ui->RB2, m_ui->RB3,
                                        m_ui->RB4, m_ui->RB5, m_ui->RB6};
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            return static_cast<AnimalShow>(i);
    }
    // With no button checked the list falls back to all animals.
    return AnimalShow::All;
}

void AnimalPickerDialog::setShownItem(AnimalShow item)
{
    const QList<QRadioButton *> buttons{m_ui->RB1, m_ui->RB2, m_ui->RB3,
                                        m_ui->RB4, m_ui->RB5, m_ui->RB6};
    // The item must map to 0 to 5; any other value makes at() go out of range.
    buttons.at(static_cast<int>(item))->setChecked(true);
    m_statusId.reset();
    m_ui->cbStatus->setCurrentIndex(-1);
    reload();
}

void AnimalPickerDialog::setStatusFilter(std::optional<int> statusId)
{
    // A status id of 0 is treated the same as no filter.
    if (statusId && *statusId == 0)
        statusId.reset();
    m_statusId = statusId;
    if (!statusId)
        m_ui->cbStatus->setCurrentIndex(-1);
    else
        m_ui->cbStatus->setCurrentIndex(m_statusModel->findRow(u"ID"_s, *statusId));
    reload();
}

void AnimalPickerDialog::reload()
{
    // Each reload reads with the checked radio item and the current status together.
    Result<RowSet> rows = readPickerAnimals(m_dm, shownItem(), m_statusId);
    if (!rows) {
        // On a read error the list keeps its earlier rows.
        prompt().error(this, rows.error());
        return;
    }
    m_model->setRows(std::move(rows.value()));
    m_fitter->fit();
    // The first row is made current and the list takes the focus, so keys act on it at once.
    if (m_model->rowCount() > 0)
        m_ui->DBGridEh1->setCurrentIndex(m_model->index(0, 0));
    m_ui->DBGridEh1->setFocus();
}

QList<int> AnimalPickerDialog::markedRows() const
{
    QList<int> rows;
    // selectedRows() yields one index per fully selected row. Sorting makes the ids follow list
    // order rather than the order of clicking.
    const QModelIndexList selected = m_ui->DBGridEh1->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<int> AnimalPickerDialog::selectedIds() const
{
    QList<int> ids;
    for (const int row : markedRows())
        ids << m_model->value(row, u"ID"_s).toInt();
    return ids;
}

RowSet AnimalPickerDialog::selectedRows() const
{
    // The list holds only what it shows: every column is read for the few picked.
    Result<RowSet> rows = readHerdRows(m_dm, selectedIds());
    // After a read error the caller receives an empty row set, with the message already shown.
    if (!rows) {
        prompt().error(const_cast<AnimalPickerDialog *>(this), rows.error());
        return {};
    }
    return std::move(*rows);
}

bool AnimalPickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click accepts the dialog with the current marks when the list has rows, and cancels
    // it otherwise. Returning true keeps the table from also handling the click.
    if (watched == m_ui->DBGridEh1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        if (m_model->rowCount() > 0)
            accept();
        else
            reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace hutch
