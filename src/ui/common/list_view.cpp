// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "list_view.h"

#include "row_set_model.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace hutch {

namespace {

/** Lives as a child of its list and takes Enter from it. */
class EnterKeyFilter : public QObject
{
public:
    // The view becomes the filter's parent, so the filter and the handler it owns are deleted with
    // the view and need no other owner.
    EnterKeyFilter(QTableView *view, std::function<void()> handler)
        : QObject(view), m_handler(std::move(handler))
    {
        view->installEventFilter(this);
    }

protected:
    // Returning true for Return or Enter consumes the key before the view or its dialog sees it,
    // so a dialog's default button is not pressed. Every other event goes on unchanged through the
    // base class.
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

// Any section resize made while apply() is not running marks that column as sized by hand,
// whatever caused it. A marked column is never unmarked, and fit() and widen() skip it from then
// on.
ColumnFitter::ColumnFitter(QTableView *view, RowSetModel *model)
    : QObject(view), m_view(view), m_model(model)
{
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int) {
                if (!m_sizing)
                    m_byHand.insert(column);
            });
}

void ColumnFitter::fit()
{
    apply(false);
}

void ColumnFitter::widen()
{
    apply(true);
}

// m_sizing is raised around the loop so that the sectionResized signals from resizeSection do not
// mark these columns as sized by hand. Example: a column at 100 px with a title hint of 60 and
// texts of 150 becomes 150. With texts of 80, fit() narrows it to 80, while widen() leaves it at
// 100.
void ColumnFitter::apply(bool growOnly)
{
    QHeaderView *header = m_view->horizontalHeader();
    m_sizing = true;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column) || m_byHand.contains(column))
            continue;
        const int width = std::max(header->sectionSizeHint(column), contentWidth(column));
        if (!growOnly || width > header->sectionSize(column))
            header->resizeSection(column, width);
    }
    m_sizing = false;
}

// At most three longest-text rows are measured, plus every step-th row, where step is rowCount /
// 40 and at least 1. With 2000 rows, step is 50, so rows 0, 50 … 1950 (40 rows) and up to 3 others
// are measured. Below 80 rows, step is 1 and every row is measured.
int ColumnFitter::contentWidth(int column) const
{
    constexpr int kLongest = 3;
    constexpr int kSpread = 40;
    const RowSet &rows = m_model->rows();
    const int rowCount = m_model->rowCount();
    // This is -1 when the rows lack the column's field; then no longest rows are picked and only
    // the evenly spread rows are measured.
    const int field = rows.column(m_model->columns().at(column).field);

    // The rows whose stored texts are longest, kept in a small list sorted longest first.
    QList<std::pair<qsizetype, int>> longest;
    if (field >= 0) {
        for (int row = 0; row < rowCount; ++row) {
            const QVariant &value = rows.value(row, field);
            const qsizetype length = value.typeId() == QMetaType::QString
                                         ? static_cast<const QString *>(value.constData())->size()
                                         : 0;
            // Once three rows are kept, a text no longer than the shortest kept one is skipped, so
            // among equal lengths the earlier row stays. Values that are not strings count as
            // length 0.
            if (longest.size() == kLongest && length <= longest.last().first)
                continue;
            // The new entry goes before the first shorter one, which keeps the list sorted longest
            // first and puts equal lengths after those already kept.
            const auto at = std::find_if(longest.begin(), longest.end(),
                                         [&](const auto &entry) { return entry.first < length; });
            longest.insert(at, {length, row});
            if (longest.size() > kLongest)
                longest.removeLast();
        }
    }
    // A QSet, so a row picked both as longest and by the spread is measured once.
    QSet<int> sample;
    for (const auto &entry : longest)
        sample.insert(entry.second);
    const int step = std::max(1, rowCount / kSpread);
    for (int row = 0; row < rowCount; row += step)
        sample.insert(row);

    const QFontMetrics metrics(m_view->font());
    // The item's own margins on both sides and a little air.
    const int padding = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 8;
    int widest = 0;
    for (int row : sample) {
        // This measures the model's display text, including anything the cell hook returns, not
        // the stored value. So a hook text is only measured on the sampled rows.
        const QString text = m_model->data(m_model->index(row, column)).toString();
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    // A single text of 900 px still yields at most kMaxFittedColumnWidth.
    return std::min(widest + padding, kMaxFittedColumnWidth);
}

// An index in column 0 is made current and scrolled to; a missing model or a row outside 0 …
// rowCount-1 returns before anything changes.
void selectRow(QTableView &view, int row)
{
    if (!view.model() || row < 0 || row >= view.model()->rowCount())
        return;
    const QModelIndex index = view.model()->index(row, 0);
    view.setCurrentIndex(index);
    view.scrollTo(index);
}

// Hidden sections are widened too; a section is never narrowed, because its current size is kept
// when that is larger than the title's hint.
void fitColumnsToTitles(QTableView *view)
{
    QHeaderView *header = view->horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(
            column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
}

void fitColumnsToTexts(QTableView *view)
{
    QHeaderView *header = view->horizontalHeader();
    // The last column of a list that fills its width needs no measuring: it gets the rest.
    const int last = header->stretchLastSection() ? header->logicalIndex(header->count() - 1) : -1;
    for (int column = 0; column < header->count(); ++column) {
        // Hidden sections, the stretched last section and sections whose width the header manages
        // itself (Stretch, ResizeToContents, Fixed) are left alone.
        if (header->isSectionHidden(column) || column == last ||
            header->sectionResizeMode(column) != QHeaderView::Interactive)
            continue;
        // The table's own measure is public only as an item view's.
        const int texts = static_cast<QAbstractItemView *>(view)->sizeHintForColumn(column);
        // Example: a title hint of 70 with texts of 500 gives min(500, 320) = 320. If the column
        // is already 400, it stays 400.
        const int wanted =
            std::max(header->sectionSizeHint(column), std::min(texts, kMaxFittedColumnWidth));
        header->resizeSection(column, std::max(header->sectionSize(column), wanted));
    }
}

// The filter is parented to the view, so nothing leaks. Calling this twice installs two filters;
// the one installed last runs first and consumes the key, so only the newest handler runs.
void onEnterKey(QTableView *view, std::function<void()> handler)
{
    new EnterKeyFilter(view, std::move(handler));
}

void setUpRowList(QTableView *view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    // The row height is the font's line height plus 8 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->horizontalHeader()->setStretchLastSection(true);
}

} // namespace hutch
