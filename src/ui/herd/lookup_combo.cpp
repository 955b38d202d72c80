// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "lookup_combo.h"

#include "common/row_set_model.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Returns null if the box's model is not a RowSetModel. Every caller uses the result directly, so
// setUpLookup must have run on the box first.
RowSetModel *modelOf(const QComboBox *box)
{
    return qobject_cast<RowSetModel *>(box->model());
}

} // namespace

RowSetModel *setUpLookup(QComboBox *box, const QList<ListColumn> &columns,
                         const QString &shownField)
{
    // The model is parented to the box, so it lives as long as the box. If shownField is not one
    // of the columns, the box shows column 0.
    auto *model = new RowSetModel(box);
    model->setColumns(columns);
    box->setModel(model);
    box->setModelColumn(std::max(0, model->columnOf(shownField)));
    // Sizing to the contents would measure every row of a long list.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(16);
    box->setMaxVisibleItems(20);
    // A single column keeps the box's own list. Two or more get a table popup so that every column
    // shows side by side.
    if (columns.size() > 1) {
        auto *view = new QTableView(box);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->verticalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        view->setShowGrid(false);
        view->setMinimumWidth(360);
        box->setView(view);
    }
    box->setCurrentIndex(-1);
    return model;
}

void setLookupRows(QComboBox *box, RowSet rows)
{
    modelOf(box)->setRows(std::move(rows));
    // Replacing the rows would otherwise leave a row number that now points at a different record.
    box->setCurrentIndex(-1);
}

int lookupId(const QComboBox *box)
{
    return lookupValue(box, u"ID"_s).toInt();
}

QVariant lookupValue(const QComboBox *box, const QString &field)
{
    // A negative index means nothing is chosen, which gives lookupId its 0 through the null
    // variant.
    const int row = box->currentIndex();
    if (row < 0)
        return {};
    return modelOf(box)->value(row, field);
}

bool chooseLookupId(QComboBox *box, int id)
{
    // Id 0 clears the choice without searching. An id not in the list also leaves the box with
    // nothing chosen.
    const int row = id == 0 ? -1 : modelOf(box)->findRow(u"ID"_s, id);
    box->setCurrentIndex(row);
    return row >= 0;
}

} // namespace hutch
