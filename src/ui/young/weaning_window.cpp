// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "weaning_window.h"

#include "cell_buttons_delegate.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/typed_number.h"
#include "help/help.h"
#include "litter_widgets.h"

#include "ui_weaning_window.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Both installHelp and the help button pass this topic, so both lead to the same help page.
constexpr int kHelpTopic = 120;
const QColor kReadOnlyColour{235, 235, 235};
// Only the age cell of a batch that tooYoungToWean rejects gets this colour; it is checked before
// the read-only grey, so it wins on that cell.
const QColor kTooYoungColour{255, 179, 179};

// The order must match the titles in headerData, and data() relies on every column before Adres
// being read-only.
enum Column
{
    DR,
    N,
    Kol,
    Voz,
    Adres,
    KolPeres,
    ColumnCount
};

} // namespace

/** The batches of the weaning grid; the cage and the count of each row can change. */
class WeaningModel : public QAbstractTableModel
{
public:
    /** `refused` tells the farmer why a typed count was not taken. */
    WeaningModel(int weaningAge, std::function<void(const QString &)> refused, QObject *parent)
        : QAbstractTableModel(parent), m_weaningAge(weaningAge), m_refused(std::move(refused))
    {
    }

    // A full reset makes the view drop its current index, so initForDoe sets the current cell
    // again after calling this.
    void setBatches(QList<WeaningBatch> batches)
    {
        beginResetModel();
        m_batches = std::move(batches);
        endResetModel();
    }
    const QList<WeaningBatch> &batches() const { return m_batches; }
    const WeaningBatch &batch(int row) const { return m_batches.at(row); }
    // The weaning age comes from the options at construction; flags, the cell button, chooseCage
    // and the warning label all ask this same test.
    bool tooYoung(int row) const { return tooYoungToWean(m_batches.at(row), m_weaningAge); }

    // Only the cage cell is signalled as changed; the count of the row is left as typed.
    void setCage(int row, int cageId, const QString &address)
    {
        m_batches[row].cageId = cageId;
        m_batches[row].address = address;
        emit dataChanged(index(row, Adres), index(row, Adres));
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_batches.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const WeaningBatch &b = m_batches.at(index.row());
        const int column = index.column();
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            switch (column) {
            case DR:
                return b.born.toString(u"dd.MM.yyyy"_s);
            case N:
                return b.from;
            case Kol:
                return b.kits;
            case Voz:
                return b.age;
            case Adres:
                return b.address;
            case KolPeres:
                // Edited as text, so that the editor keeps every keystroke for the number rule.
                return role == Qt::EditRole ? QVariant(QString::number(b.count)) : QVariant(b.count);
            }
        }
        if (role == Qt::BackgroundRole) {
            if (column == Voz && tooYoung(index.row()))
                return kTooYoungColour;
            // Columns left of the cage are always grey, and so is every cell of a batch whose kits
            // is 0.
            if (column < Adres || b.kits == 0)
                return kReadOnlyColour;
        }
        if (role == Qt::FontRole && column == N && b.own) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Only the count column is edited through the model; the cage changes only through
        // setCage.
        if (role != Qt::EditRole || index.column() != KolPeres)
            return false;
        // More than the batch holds is the weaning's own refusal, which names the batch's size.
        const Result<qint64> count =
            readWholeNumber(value.toString(), 0, std::numeric_limits<int>::max());
        // A refused text goes to m_refused, and the old count stays. For example "abc" is refused
        // with readWholeNumber's message, while "12" stores 12. The upper bound of the int maximum
        // keeps the cast below from overflowing.
        if (!count) {
            m_refused(count.error());
            return false;
        }
        m_batches[index.row()].count = int(*count);
        emit dataChanged(index, index);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // Only the count of a batch old enough to wean is editable.
        if (index.column() == KolPeres && !tooYoung(index.row()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        static const QStringList titles{u"Подсосные\nдата.рожд."_s,
                                        u"Подсосные\nот самки"_s,
                                        u"Подсосные\nкол-во"_s,
                                        u"Подсосные\nвозраст"_s,
                                        u"Пересадить\nв клетку (выбрать)"_s,
                                        u"Пересадить\nкол-во"_s};
        // value() gives an empty string for a section past the six titles.
        return titles.value(section);
    }

private:
    QList<WeaningBatch> m_batches;
    int m_weaningAge;
    std::function<void(const QString &)> m_refused;
};

WeaningWindow::WeaningWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::WeaningWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    // The refusal callback warns with this dialog as parent, so a bad count is reported without
    // closing the window.
    m_model = new WeaningModel(
        dm.options().agePodsosInJunior, [this](const QString &why) { prompt().warn(this, why); },
        this);
    QTableView *grid = m_ui->Grid;
    grid->setModel(m_model);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any click or keystroke on the count cell starts editing it.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    auto *cageButton = new CellButtonsDelegate({u"…"_s}, this);
    // A batch too young to wean cannot get a cage.
    cageButton->setShownWhen([this](const QModelIndex &index) {
        // The button shows only on the current row, which is why rowChanged repaints the viewport
        // when the row moves.
        return index.row() == currentRow() && !m_model->tooYoung(index.row());
    });
    grid->setItemDelegateForColumn(Adres, cageButton);
    connect(cageButton, &CellButtonsDelegate::clicked, this,
            [this](const QModelIndex &index) { chooseCage(index.row()); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() == Adres)
            chooseCage(index.row());
    });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &WeaningWindow::rowChanged);

    connect(m_ui->btPer, &QPushButton::clicked, this, &WeaningWindow::wean);
    connect(m_ui->Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });
    // The weaning date defaults to today; initForDoe sets it again on every load.
    m_ui->dtPeres->setDate(QDate::currentDate());
    m_ui->lblWarn->hide();
    // The weaning button stays disabled until rowChanged finds a current row that has a cage.
    m_ui->btPer->setEnabled(false);
}

WeaningWindow::~WeaningWindow() = default;

// m_doeId is stored before the reads. If either read fails, the heading's error is shown first,
// and the labels and grid keep their previous contents.
bool WeaningWindow::initForDoe(int doeId)
{
    m_doeId = doeId;
    const Result<AnimalHeading> heading = readAnimalHeading(m_dm, doeId);
    Result<QList<WeaningBatch>> batches = readWeaningBatches(m_dm, doeId);
    if (!heading || !batches) {
        prompt().error(this, !heading ? heading.error() : batches.error());
        return false;
    }
    m_ui->lbImya->setText(heading->nameWithCode);
    m_ui->lbPoroda->setText(heading->breed);
    m_model->setBatches(std::move(batches.value()));
    m_ui->Grid->resizeColumnsToContents();
    m_ui->dtPeres->setDate(QDate::currentDate());
    // The first row's count cell becomes current, so typing starts there.
    if (m_model->rowCount() > 0)
        m_ui->Grid->setCurrentIndex(m_model->index(0, KolPeres));
    // Called directly so that an empty grid, where no row change is signalled, still clears the
    // labels and disables the button.
    rowChanged();
    return true;
}

int WeaningWindow::currentRow() const
{
    // -1 when there is no current cell.
    return m_ui->Grid->currentIndex().row();
}

void WeaningWindow::rowChanged()
{
    const int row = currentRow();
    const bool present = row >= 0 && row < m_model->rowCount();
    // The button depends only on the current row having a cage address, although wean sends every
    // batch.
    m_ui->btPer->setEnabled(present && !m_model->batch(row).address.isEmpty());
    m_ui->lblWarn->setVisible(present && m_model->tooYoung(row));
    m_ui->Grid->viewport()->update();
    LitterParents parents;
    if (present) {
        const Result<LitterParents> read = readLitterParents(m_dm, m_model->batch(row).litterId);
        // A failed read leaves the parent labels blank instead of showing an error.
        parents = read.valueOr(LitterParents());
    }
    m_ui->lbPorM->setText(parents.motherBreed);
    m_ui->lbF->setText(parents.sireName);
    m_ui->lbPorF->setText(parents.sireBreed);
}

void WeaningWindow::chooseCage(int row)
{
    // This guard covers both the cell button and a double-click, which can reach a too-young row
    // or an invalid index.
    if (row < 0 || row >= m_model->rowCount() || m_model->tooYoung(row))
        return;
    // The row's present cage is passed as the starting pick; an empty result means the picker was
    // cancelled, and the row is left unchanged.
    const std::optional<PickedCage> cage = pickCage(m_dm, this, m_model->batch(row).cageId);
    if (!cage)
        return;
    m_model->setCage(row, cage->id, cage->address);
    // Other rows get their button state from rowChanged when they become current.
    if (row == currentRow())
        m_ui->btPer->setEnabled(!cage->address.isEmpty());
}

bool WeaningWindow::wean()
{
    // A count still being typed belongs to the weaning.
    commitPendingEdit(m_ui->Grid);
    QList<WeaningPick> picks;
    // Every batch is sent, including those with a count of 0 or no cage; saveWeaning decides what
    // it refuses.
    for (const WeaningBatch &b : m_model->batches())
        picks.append({b.litterId, b.count, b.cageId});
    const Result<QList<int>> groups = saveWeaning(m_dm, m_doeId, m_ui->dtPeres->date(), picks);
    if (!groups) {
        prompt().warn(this, groups.error());
        return false;
    }
    // The group ids are kept before accept(), so weanedGroups() is filled once exec() returns
    // Accepted.
    m_groups = *groups;
    accept();
    return true;
}

} // namespace hutch
