// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "frozen_column.h"

#include "common/list_header.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace hutch {

FrozenColumn *FrozenColumn::install(QTableView *view)
{
    return new FrozenColumn(view);
}

// The order matters: the model, selection model and delegate are shared before any signal is
// connected, and the first showOnlyFirstColumn and place run last, once every connection is in
// place.
FrozenColumn::FrozenColumn(QTableView *view) : QObject(view), m_view(view)
{
    setObjectName(u"frozenColumn"_s);
    // The frozen view is a child of the list itself, not of its viewport, so it lies over the
    // list's header and viewport and does not move when the content scrolls.
    m_frozen = new QTableView(view);
    m_frozen->setObjectName(view->objectName() + u"Frozen"_s);
    m_header = new ListHeader(m_frozen);
    m_frozen->setHorizontalHeader(m_header);
    m_frozen->setModel(view->model());
    // Sharing the selection model means a row selected in either view is highlighted in both.
    m_frozen->setSelectionModel(view->selectionModel());
    m_frozen->setItemDelegate(view->itemDelegate());
    m_frozen->setSelectionBehavior(view->selectionBehavior());
    m_frozen->setSelectionMode(view->selectionMode());
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setWordWrap(view->wordWrap());
    // Without focus the keyboard stays on the list, and the current index both views share is
    // moved only there.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setContextMenuPolicy(Qt::NoContextMenu);
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setDefaultSectionSize(view->verticalHeader()->defaultSectionSize());
    // Its width is always copied from the list's column 0, so it must not be dragged on its own.
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(view->verticalScrollMode());
    m_frozen->setFrameShape(QFrame::NoFrame);
    // A thin line at its right edge shows where the list slides under it.
    m_frozen->setStyleSheet(u"QTableView { border: none; border-right: 1px solid palette(mid); }"_s);
    // The list's viewport is put under the frozen view, so the frozen cells paint over the list's
    // own column 0.
    view->viewport()->stackUnder(m_frozen);
    // Per pixel, so the two views never stand half a row apart.
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Each scroll bar drives the other; the loop ends because setValue emits valueChanged only
    // when the value really changes.
    connect(view->verticalScrollBar(), &QAbstractSlider::valueChanged,
            m_frozen->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged,
            view->verticalScrollBar(), &QAbstractSlider::setValue);
    // Only the width of column 0 matters to the frozen view; resizes of other columns are ignored.
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) {
                if (logical == 0) {
                    m_frozen->setColumnWidth(0, size);
                    place();
                }
            });
    // Heights are copied row by row, so a row resized in the list stays level with its frozen
    // twin.
    connect(view->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { m_frozen->setRowHeight(logical, size); });
    connect(view->verticalHeader(), &QHeaderView::geometriesChanged, this, &FrozenColumn::place);
    connect(view->horizontalHeader(), &QHeaderView::geometriesChanged, this, &FrozenColumn::place);
    // A reset or new columns can show more than column 0 in the frozen view; each time, all but
    // column 0 are hidden again.
    connect(view->model(), &QAbstractItemModel::modelReset, this, &FrozenColumn::showOnlyFirstColumn);
    connect(view->model(), &QAbstractItemModel::columnsInserted, this,
            &FrozenColumn::showOnlyFirstColumn);
    // The frozen title sorts as the list's own does; the list's marks show on both.
    if (auto *listHeader = qobject_cast<ListHeader *>(view->horizontalHeader())) {
        // The list's keys are pushed to the frozen header, and a click on the frozen title is
        // passed on as a click on the list's header, so sorting is handled in one place.
        connect(listHeader, &ListHeader::sortKeysChanged, m_header, &ListHeader::setSortKeys);
        connect(m_header, &QHeaderView::sectionClicked, listHeader, &QHeaderView::sectionClicked);
        m_header->setSortKeys(listHeader->sortKeys());
    }
    connect(m_frozen, &QAbstractItemView::doubleClicked, view, &QAbstractItemView::doubleClicked);
    connect(m_frozen, &QAbstractItemView::clicked, view, [view] { view->setFocus(); });
    view->installEventFilter(this);
    view->horizontalHeader()->installEventFilter(this);
    // Row numbers shown or hidden move the list's area sideways: the column moves with it.
    view->viewport()->installEventFilter(this);

    showOnlyFirstColumn();
    m_frozen->show();
    place();
}

void FrozenColumn::showOnlyFirstColumn()
{
    // Without a model the loop hides nothing and only column 0's width is copied.
    const int columns = m_view->model() ? m_view->model()->columnCount() : 0;
    for (int c = 1; c < columns; ++c)
        m_frozen->setColumnHidden(c, true);
    m_frozen->setColumnWidth(0, m_view->columnWidth(0));
    place();
}

void FrozenColumn::place()
{
    // The frozen view starts at the viewport's left edge, right of any row numbers, and one frame
    // width down: with frame 1, viewport x 1, column width 120, header 24 and viewport height 400
    // it gets (1, 1, 121, 424), the extra pixel holding the border line.
    const int frame = m_view->frameWidth();
    const int left = m_view->viewport()->x();
    const int headerHeight = m_view->horizontalHeader()->height();
    m_frozen->horizontalHeader()->setFixedHeight(headerHeight);
    m_frozen->setGeometry(left, frame, m_view->columnWidth(0) + 1,
                          m_view->viewport()->height() + headerHeight);
    // A new geometry can change the frozen view's scroll range, so its offset is set from the list
    // again.
    m_frozen->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value());
}

bool FrozenColumn::eventFilter(QObject *watched, QEvent *event)
{
    // These events on the list, its header or its viewport can shift column 0, so the frozen view
    // is placed again; the event is never consumed.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
        event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace hutch
