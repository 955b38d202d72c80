// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "sale_candidates_window.h"

#include "common/list_printing.h"
#include "common/list_view.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "core/age_format.h"
#include "farm/sale_candidates.h"
#include "farm_window_common.h"
#include "help/help.h"

#include "ui_sale_candidates_window.h"

#include <QButtonGroup>
#include <QDate>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

constexpr int kHelpTopic = 180;
/** The legend's swatch of breeding sale is a shade apart from the rows it explains. */
const QColor kBreedingSaleLegendColour(220, 253, 214);

// Column indices of the grid, in the order the constructor passes the columns to setColumns; the
// cell hook and the hidden status column are addressed by these numbers.
enum Column
{
    kName,
    kSex,
    kBreed,
    kAge,
    kAddress,
    kStatus,
    kMark
};

// Sets the label's Window colour to the swatch and keeps its text black, so the swatch shows the
// same colour whatever the palette's text colour is.
void paintSwatch(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
}

} // namespace

SaleCandidatesWindow::SaleCandidatesWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::SaleCandidatesWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    // The legend gets the same slaughter colour as its rows, and the breeding-sale swatch a colour
    // of its own.
    paintSwatch(m_ui->lblSlaughterLegend, kSlaughterAgeColour);
    paintSwatch(m_ui->lblSaleLegend, kBreedingSaleLegendColour);

    m_model = new RowSetModel(this);
    m_model->setColumns({{u"IMYACODE"_s, u"Имя"_s},
                         {u"STRPOL"_s, u"Пол"_s},
                         {u"PORODA"_s, u"Порода"_s},
                         {u"VOZRAST"_s, u"Возраст"_s},
                         {u"KLETKA"_s, u"Адрес"_s},
                         {u"STATUS"_s, u"Статус"_s},
                         {u"FLAG"_s, u"Реализация"_s}});
    // Background and foreground are answered for every column, so a highlight covers the whole
    // row. Black text keeps the light fills readable, and an empty variant leaves the model's
    // default in place. Of the display texts, only the age and the mark are replaced here; every
    // other role and column returns an empty variant to the model.
    m_model->setCellHook([](const RowSet &rows, int row, int column, int role) -> QVariant {
        if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
            const SaleHighlight highlight =
                saleHighlight(rows.value(row, u"VOZRAST"_s).toString(), rows.value(row, u"FLAG"_s));
            if (highlight == SaleHighlight::None)
                return {};
            if (role == Qt::ForegroundRole)
                return QColor(Qt::black);
            return highlight == SaleHighlight::Slaughter ? kSlaughterAgeColour
                                                         : kBreedingSaleAgeColour;
        }
        if (column == kAge && role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        if (column == kAge)
            return formatAge(rows.value(row, u"VOZRAST"_s).toString().trimmed());
        if (column == kMark)
            return saleMarkText(rows.value(row, u"FLAG"_s));
        return {};
    });
    setUpFarmList(*m_ui->DBGridEh1, m_model);
    // STATUS is read into the model but never shown.
    m_ui->DBGridEh1->setColumnHidden(kStatus, true);
    // Only the first five columns get widths here; the mark column keeps the view's default width.
    setColumnWidths(*m_ui->DBGridEh1, {160, 60, 150, 140, 130});

    // Each button's id is a SaleFilter value, so checkedId() converts straight back to the filter
    // in reload and printList.
    m_filter = new QButtonGroup(this);
    m_filter->addButton(m_ui->rbAll, int(SaleFilter::All));
    m_filter->addButton(m_ui->rbSlaughter, int(SaleFilter::Slaughter));
    m_filter->addButton(m_ui->rbBreedingSale, int(SaleFilter::BreedingSale));
    connect(m_filter, &QButtonGroup::idClicked, this, &SaleCandidatesWindow::reload);
    connect(m_ui->Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->Button2, &QPushButton::clicked, this, &SaleCandidatesWindow::printList);

    reload();
    // The filter group is enabled only when the first reading found rows; reload never changes it
    // afterwards.
    m_ui->RG->setEnabled(m_model->rowCount() > 0);
}

SaleCandidatesWindow::~SaleCandidatesWindow() = default;

void SaleCandidatesWindow::reload()
{
    // The wait cursor covers only the reading and is restored before the rows are handed to the
    // grid.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Result<RowSet> rows = readSaleCandidates(m_dm, SaleFilter(m_filter->checkedId()));
    QGuiApplication::restoreOverrideCursor();
    showRows(this, *m_ui->DBGridEh1, *m_model, std::move(rows));
}

void SaleCandidatesWindow::printList()
{
    QString heading;
    // The heading follows the checked filter; default covers All and any id that matches no
    // filter, such as -1 when no button is checked.
    switch (SaleFilter(m_filter->checkedId())) {
    case SaleFilter::Slaughter:
        heading = u"Список кандидатов на реализацию по состоянию на "_s;
        break;
    case SaleFilter::BreedingSale:
        heading = u"Список кандидатов на племенную продажу по состоянию на "_s;
        break;
    default:
        heading = u"Список кандидатов на реализацию и племенную продажу по состоянию на "_s;
        break;
    }
    // The heading ends with today's date as dd.MM.yyyy, and the printout is built from the grid as
    // it is shown.
    previewList(this, listPrintout(*m_ui->DBGridEh1,
                                   heading + QDate::currentDate().toString(u"dd.MM.yyyy"_s)));
}

} // namespace hutch
