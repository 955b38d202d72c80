// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

namespace hutch {

namespace {

/** Lives as a child of its list and takes Enter from it. */
class EnterKeyFilter : public QObject
{
public:
    EnterKeyFilter(QTableView *view, std::function<void()> handler)
        : QObject(view), m_handler(std::move(handler))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_handler();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void fitColumnsToTitles(QTableView *view)
{
    QHeaderView *header = view->horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(
            column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
}

void selectRow(QTableView &view, int row)
{
    if (!view.model() || row < 0 || row >= view.model()->rowCount())
        return;
    const QModelIndex index = view.model()->index(row, 0);
    view.setCurrentIndex(index);
    view.scrollTo(index);
}

void onEnterKey(QTableView *view, std::function<void()> handler)
{
    new EnterKeyFilter(view, std::move(handler));
}

void setUpRowList(QTableView *view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->horizontalHeader()->setStretchLastSection(true);
}

} // namespace hutch
