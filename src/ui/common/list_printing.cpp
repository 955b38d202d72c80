// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "common/list_printing.h"

#include "common/print_preview_window.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

print::TextFormat formatOf(const QVariant &alignment)
{
    const Qt::Alignment a = Qt::Alignment(alignment.toInt());
    // Right alignment wins over centring; any other alignment, or none, prints wrapped.
    if (a & Qt::AlignRight)
        return print::TextFormat::Right;
    if (a & Qt::AlignHCenter)
        return print::TextFormat::Centred;
    return print::TextFormat::Wrapped;
}

QString cellText(const QAbstractItemModel &model, const QModelIndex &index)
{
    const QString text = model.data(index, Qt::DisplayRole).toString();
    if (!text.isEmpty())
        return text;
    // An empty cell with a check state prints "да" when ticked and stays empty otherwise, so tick
    // columns can be read on paper.
    const QVariant check = model.data(index, Qt::CheckStateRole);
    if (check.isValid())
        return Qt::CheckState(check.toInt()) == Qt::Checked ? u"да"_s : QString();
    return text;
}

} // namespace

print::ListPrintout listPrintout(const QTableView &view, const QString &title)
{
    print::ListPrintout list;
    list.title = title;
    QAbstractItemModel *model = view.model();
    if (!model)
        return list;
    // Every pending batch is fetched first, so the printout holds all rows, not only those loaded
    // so far.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    const QHeaderView *header = view.horizontalHeader();
    QList<int> shown;
    // Columns go in visual order, skipping hidden and zero-width ones; the shown list keeps each
    // row's cells in the same order as the titles.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (view.isColumnHidden(column) || view.columnWidth(column) <= 0)
            continue;
        shown.append(column);
        QString caption = model->headerData(column, Qt::Horizontal).toString();
        // Two-level and broken titles become one line: "Weight|Live" prints as "Weight Live" after
        // simplified().
        caption.replace(u'|', u' ');
        caption.replace(u'\n', u' ');
        // The whole column's alignment is read from row 0; an empty model gives none, so the
        // column prints wrapped.
        const QVariant alignment =
            model->rowCount() > 0 ? model->data(model->index(0, column), Qt::TextAlignmentRole)
                                  : QVariant();
        list.columns.append({caption.simplified(), view.columnWidth(column), formatOf(alignment)});
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column : std::as_const(shown))
            cells.append(cellText(*model, model->index(row, column)));
        list.rows.append(cells);
    }
    return list;
}

void previewList(QWidget *parent, const print::ListPrintout &list)
{
    PrintPreviewWindow::preview(parent, print::buildListPrintout(list));
}

} // namespace hutch
