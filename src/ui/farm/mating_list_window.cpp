// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "mating_list_window.h"

#include "common/list_printing.h"
#include "common/list_view.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "farm/mating_list.h"
#include "farm_window_common.h"
#include "help/help.h"

#include "ui_mating_list_window.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// The mating and kindling columns, which are the two centred columns.
constexpr int kMatingColumn = 0;
constexpr int kKindlingColumn = 3;

} // namespace

MatingListWindow::MatingListWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::MatingListWindow>())
{
    m_ui->setupUi(this);
    // The list shares its page with the sale candidates, in a section of its own.
    installHelp(this, help::kSaleAndMatingList, QString::fromUtf16(help::kMatingListSection));

    m_model = new RowSetModel(this);
    m_model->setColumns({{u"DT_SLUCH"_s, u"Случка"_s},
                         {u"M"_s, u"Крольчиха"_s},
                         {u"O"_s, u"Кроль"_s},
                         {u"DT2"_s, u"Окрол"_s},
                         {u"DETI"_s, u"Дети"_s}});
    // The hook ignores the rows and only centres the two date columns.
    m_model->setCellHook([](const RowSet &, int, int column, int role) -> QVariant {
        if (role == Qt::TextAlignmentRole && (column == kMatingColumn || column == kKindlingColumn))
            return int(Qt::AlignCenter);
        return {};
    });
    setUpFarmList(*m_ui->DBGridEh1, m_model);
    // There are four widths for five columns; the children column is last and takes the rest.
    setColumnWidths(*m_ui->DBGridEh1, {86, 150, 150, 86});

    connect(m_ui->Button1, &QPushButton::clicked, this, &MatingListWindow::showPeriod);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &MatingListWindow::printList);

    const QDate today = QDate::currentDate();
    // The default period runs from 1 January of the current year to today.
    m_ui->D1->setDate(QDate(today.year(), 1, 1));
    m_ui->D2->setDate(today);
    showPeriod();
}

MatingListWindow::~MatingListWindow() = default;

void MatingListWindow::showPeriod()
{
    const QDate from = m_ui->D1->date();
    const QDate to = m_ui->D2->date();
    // The wait cursor covers both reads and is restored before any message box appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Both reads finish before anything is shown; if the list fails, the totals are not shown and
    // the label keeps its old text.
    Result<RowSet> rows = readMatingList(m_dm, from, to);
    const Result<MatingTotals> totals = readMatingTotals(m_dm, from, to);
    QGuiApplication::restoreOverrideCursor();
    // With no id given, the list goes to its first row, and a failure box has an empty caption.
    if (!showRows(this, *m_ui->DBGridEh1, *m_model, std::move(rows)))
        return;
    if (!totals) {
        prompt().error(this, totals.error());
        return;
    }
    m_ui->lblT->setText(matingTotalsText(*totals));
}

void MatingListWindow::printList()
{
    print::ListPrintout list = listPrintout(
        *m_ui->DBGridEh1, u"Отчет по случкам и окролам за период с "_s
                              + m_ui->D1->date().toString(u"dd.MM.yyyy"_s) + u" по "_s
                              + m_ui->D2->date().toString(u"dd.MM.yyyy"_s));
    // Whatever the totals label currently shows is printed under the list.
    list.after = m_ui->lblT->text();
    previewList(this, list);
}

} // namespace hutch
