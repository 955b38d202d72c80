// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "list_setup.h"

#include "common/find_bar.h"
#include "common/list_view.h"
#include "common/tick_list_model.h"
#include "common/user_prompt.h"
#include "core/herd_candidates.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>

#include <iterator>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

constexpr int kSortableColumns = 6;

/** What every list of these windows shares: a list to pick from, searchable. */
void setUpView(QTableView &view)
{
    setUpRowList(&view);
    FindBar::install(&view);
}

/**
 * The tick cell: a click anywhere in it ticks or clears it, not only a click on the box
 * itself, which on a wide column is a small target at its left edge.
 */
class TickCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The release ticks; a double click must not tick twice.
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton ||
                !option.rect.contains(mouse->position().toPoint()))
                return false;
            const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        default:
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        }
    }
};

} // namespace

void setUpCandidateList(QTableView &view, TickListModel &model, const QString &tickTitle)
{
    model.setColumns({{u"IMYA"_s, u"Имя"_s},
                      {u"STRPOL"_s, u"Пол"_s},
                      {u"PORODA"_s, u"Порода"_s},
                      {u"STATUS"_s, u"Статус"_s},
                      {u"VOZRAST"_s, u"Возраст"_s},
                      {u"KLETKA"_s, u"Клетка"_s},
                      {u"CNT"_s, u"Кол."_s}},
                     tickTitle);
    model.setSortableColumns(kSortableColumns);
    const int age = 4;
    model.setCellHook([age](const RowSet &rows, int row, int column, int role) -> QVariant {
        if (column == age && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
            return candidateAgeText(rows.value(row, u"VOZRAST"_s));
        return {};
    });
    model.setSortKey([age](const RowSet &rows, int row, int column) -> QVariant {
        if (column == age)
            return ageCodeDays(rows.value(row, u"VOZRAST"_s));
        return {};
    });
    view.setModel(&model);
    setUpView(view);
    view.setItemDelegateForColumn(model.tickColumn(), new TickCellDelegate(&view));
    view.setSortingEnabled(true);
    // The list opens in the order it was read, not sorted by a column.
    view.horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view.horizontalHeader()->setStretchLastSection(false);
    // Fixed widths: measuring two thousand rows would cost more than the list itself.
    const int widths[] = {200, 70, 140, 120, 170, 120, 50, 80};
    for (int column = 0; column < model.columnCount(); ++column)
        view.setColumnWidth(column, widths[qMin(column, int(std::size(widths)) - 1)]);
}

void setUpRecordList(QTableView &view, RowSetModel &model, QList<ListColumn> columns)
{
    model.setColumns(std::move(columns));
    view.setModel(&model);
    setUpView(view);
    view.horizontalHeader()->setStretchLastSection(true);
}

void loadCandidateList(QWidget *window, QTableView &view, TickListModel &model,
                       const std::function<Result<RowSet>()> &read)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Result<RowSet> rows = read();
    QGuiApplication::restoreOverrideCursor();
    if (!rows) {
        prompt().error(window, rows.error());
        return;
    }
    model.setRows(std::move(rows.value()));
    // The tick column at the right end must stay in sight: every column starts from its title
    // and grows only as far as its texts need.
    QHeaderView *header = view.horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(column, header->sectionSizeHint(column));
    fitColumnsToTexts(&view);
    makeCurrent(view, 0);
}

void makeCurrent(QTableView &view, int row)
{
    if (!view.model() || row < 0 || row >= view.model()->rowCount())
        return;
    const QModelIndex index = view.model()->index(row, 0);
    view.setCurrentIndex(index);
    view.scrollTo(index);
}

} // namespace hutch
