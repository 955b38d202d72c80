// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "distribution_model.h"

#include <QColor>
#include <QComboBox>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Light grey behind breed cells when the offer fixes the breed, which also makes them read-only in
// flags().
const QColor kFixedColour{235, 235, 235};

// Linear search; a value with no choice gives an empty string, shown as a blank cell.
QString choiceText(const QList<QPair<int, QString>> &choices, int value)
{
    for (const auto &[v, text] : choices) {
        if (v == value)
            return text;
    }
    return {};
}

} // namespace

QList<QPair<int, QString>> sexChoices()
{
    return {{0, u"самец"_s}, {1, u"самка"_s}};
}

QList<QPair<int, QString>> positionChoices()
{
    // Values come from the Position enum; NotSet has no entry here, so it displays blank.
    return {{int(Position::Slaughter), u"На убой"_s},
            {int(Position::BreedingSale), u"Плем.продажа"_s}};
}

DistributionModel::DistributionModel(QObject *parent) : QAbstractTableModel(parent) {}

void DistributionModel::setRows(QList<DistributionRow> rows, const BreedOffer &offer)
{
    // A full reset, with the offer replaced in the same step, since flags() and breed editing
    // depend on it.
    beginResetModel();
    m_rows = std::move(rows);
    m_offer = offer;
    endResetModel();
}

void DistributionModel::setRow(int row, const DistributionRow &value)
{
    m_rows[row] = value;
    // The whole row is signalled, since a picker's result may change several of its cells.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void DistributionModel::rowsChanged()
{
    // Skipped for an empty list, where rowCount() - 1 would give an invalid index.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// Maps grid columns to fill actions; WriteOffColumn and anything unknown give nothing.
std::optional<DistributionColumn> DistributionModel::fillColumnOf(int column)
{
    switch (column) {
    case BreedColumn:
        return DistributionColumn::Breed;
    case SexColumn:
        return DistributionColumn::Sex;
    case NameColumn:
        return DistributionColumn::Name;
    case StatusColumn:
        return DistributionColumn::Status;
    case PositionColumn:
        return DistributionColumn::Position;
    case CageColumn:
        return DistributionColumn::Cage;
    default:
        return std::nullopt;
    }
}

int DistributionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DistributionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DistributionModel::data(const QModelIndex &index, int role) const
{
    // The row is read before the role is checked, so the index must be valid for every role.
    const DistributionRow &r = m_rows.at(index.row());
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        switch (column) {
        case BreedColumn:
            return r.breed;
        case SexColumn:
            return choiceText(sexChoices(), r.sex);
        case NameColumn:
            return r.name;
        case StatusColumn:
            return r.status;
        case PositionColumn:
            return choiceText(positionChoices(), int(r.position));
        case CageColumn:
            return r.cage;
        default:
            return {};
        }
    }
    // The edit role gives the ids and values that ChoiceDelegate looks up with findData; status
    // and cage fall back to their display text.
    if (role == Qt::EditRole) {
        switch (column) {
        case BreedColumn:
            return r.breedId;
        case SexColumn:
            return r.sex;
        case NameColumn:
            return r.name;
        case PositionColumn:
            return int(r.position);
        default:
            return data(index, Qt::DisplayRole);
        }
    }
    // The write-off column has no text, only a check state.
    if (role == Qt::CheckStateRole && column == WriteOffColumn)
        return r.writeOff ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::BackgroundRole && column == BreedColumn && m_offer.fixed)
        return kFixedColour;
    return {};
}

bool DistributionModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    DistributionRow &r = m_rows[index.row()];
    const int column = index.column();
    if (role == Qt::CheckStateRole && column == WriteOffColumn) {
        // The check box sends the check state as an int, compared here with Qt::Checked.
        r.writeOff = value.toInt() == Qt::Checked;
    } else if (role != Qt::EditRole) {
        return false;
    } else if (column == BreedColumn) {
        // The id is looked up in the offer; an unknown id leaves breedId 0 and an empty breed
        // name, and with duplicate ids the last entry wins.
        const int id = value.toInt();
        r.breedId = 0;
        r.breed.clear();
        for (const BreedEntry &e : m_offer.entries) {
            if (e.id == id) {
                r.breedId = id;
                r.breed = e.name;
            }
        }
    } else if (column == SexColumn) {
        setRowSex(r, value.toInt());
    } else if (column == NameColumn) {
        // A typed name drops any link to a stored name, so nameId and nameNumber are reset to 0.
        r.name = value.toString().trimmed();
        r.nameId = 0;
        r.nameNumber = 0;
    } else if (column == PositionColumn) {
        const int position = value.toInt();
        // Only 1 and 2 are kept; any other value, such as 0 or 3, becomes NotSet.
        r.position = (position == 1 || position == 2) ? Position(position) : Position::NotSet;
    } else {
        return false;
    }
    // A new sex may clear the status beside it.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

Qt::ItemFlags DistributionModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    switch (index.column()) {
    case BreedColumn:
        // Breed is editable only when the offer does not fix it.
        if (!m_offer.fixed)
            f |= Qt::ItemIsEditable;
        break;
    case SexColumn:
    case NameColumn:
    case PositionColumn:
        f |= Qt::ItemIsEditable;
        break;
    case WriteOffColumn:
        // Write-off is toggled through its check box, never edited as text.
        f |= Qt::ItemIsUserCheckable;
        break;
    default:
        break;
    }
    return f;
}

QVariant DistributionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titles{u"Порода"_s,    u"Пол"_s,    u"Имя"_s,    u"Статус"_s,
                                    u"Положение"_s, u"Клетка"_s, u"Списать"_s};
    // value() gives an empty string for a section outside the titles.
    return titles.value(section);
}

QWidget *ChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    // Each choice's value is stored as item data, with its text shown.
    for (const auto &[value, text] : m_choices)
        box->addItem(text, value);
    return box;
}

void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // findData gives -1 when the cell's value is not among the choices, which leaves the box with
    // no selection.
    box->setCurrentIndex(box->findData(index.data(Qt::EditRole)));
}

void ChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                  const QModelIndex &index) const
{
    const auto *box = static_cast<const QComboBox *>(editor);
    // With nothing selected the model is left unchanged.
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentData(), Qt::EditRole);
}

} // namespace hutch
