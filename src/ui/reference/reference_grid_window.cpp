// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "reference_grid_window.h"

#include "common/list_view.h"
#include "common/user_prompt.h"
#include "help/help.h"
#include "reference/reference_table.h"
#include "ui_reference_grid_window.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace hutch {

// The base lines of the hint box. LookupsWindow appends its own lines to them through
// setHintLines.
QStringList referenceHintLines()
{
    return {u"  Добавить пустую строку - Insert"_s, u"  Изменения непосредственно в ячейках"_s,
            u"  Удалить строку - Ctr+Delete"_s, u"  (правая кнопка мыши - меню)"_s};
}

ReferenceGridWindow::ReferenceGridWindow(DataModule &dm, ReferenceBook book,
                                         const QString &helpButtonHint, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ReferenceGridWindow>())
{
    m_ui->setupUi(this);
    // The caption is read before the book is moved into the table, which holds it from then on.
    setWindowTitle(book.caption);
    m_table = new ReferenceTable(dm, std::move(book), this);
    // When the table refuses a typed value, the user is warned and the refused cell is made
    // current again.
    connect(m_table, &ReferenceTable::valueRefused, this,
            [this](const QModelIndex &index, const QString &message) {
                prompt().warn(this, message);
                grid()->setCurrentIndex(index);
            });

    QTableView *view = m_ui->DBGrid1;
    view->setModel(m_table);
    // Row height follows the font: text height plus 6 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setStretchLastSection(true);
    QFont titleFont = view->horizontalHeader()->font();
    titleFont.setBold(true);
    view->horizontalHeader()->setFont(titleFont);

    // The same two actions carry the Insert and Ctrl+Delete shortcuts and form the grid's
    // right-click menu, through ActionsContextMenu.
    m_actNew = new QAction(u"Новая запись"_s, this);
    m_actNew->setObjectName(u"actNew"_s);
    m_actNew->setShortcut(QKeySequence(Qt::Key_Insert));
    m_actDel = new QAction(u"Удалить запись"_s, this);
    m_actDel->setObjectName(u"actDel"_s);
    m_actDel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    view->addAction(m_actNew);
    view->addAction(m_actDel);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_actNew, &QAction::triggered, this, &ReferenceGridWindow::addRecord);
    connect(m_actDel, &QAction::triggered, this, &ReferenceGridWindow::deleteRecord);

    m_ui->btHelp->setToolTip(helpButtonHint);
    // The hint box starts hidden. btHelp toggles it, and the event filter hides it again when it
    // is clicked.
    m_ui->lblHint->setText(referenceHintLines().join(u'\n'));
    m_ui->lblHint->hide();
    m_ui->lblHint->installEventFilter(this);
    connect(m_ui->btHelp, &QToolButton::clicked, this,
            [this] { m_ui->lblHint->setVisible(!m_ui->lblHint->isVisible()); });
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    installHelp(this, kReferenceHelpTopic);

    // A failed load is reported, but the window still opens, possibly with an empty grid.
    const Status loaded = m_table->load();
    if (!loaded)
        prompt().error(this, loaded.error());
    if (m_table->rowCount() > 0)
        view->setCurrentIndex(m_table->index(0, 0));
    fitColumnsToTexts(view);
    view->setFocus();
}

ReferenceGridWindow::~ReferenceGridWindow() = default;

QTableView *ReferenceGridWindow::grid() const
{
    return m_ui->DBGrid1;
}

void ReferenceGridWindow::setHintLines(const QStringList &lines)
{
    m_ui->lblHint->setText(lines.join(u'\n'));
}

bool ReferenceGridWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the visible hint box hides it. The event is still passed on to the base filter.
    if (watched == m_ui->lblHint && event->type() == QEvent::MouseButtonPress)
        m_ui->lblHint->hide();
    return QDialog::eventFilter(watched, event);
}

void ReferenceGridWindow::addRecord()
{
    // A value still open in an editor is written first, so it is not lost when rows shift.
    commitPendingEdit();
    const int current = grid()->currentIndex().row();
    // The new row goes before the current row. With no current row, it is appended; for example,
    // an empty table gets row 0.
    const Result<int> row = m_table->addRow(current < 0 ? m_table->rowCount() : current);
    if (!row) {
        prompt().error(this, row.error());
        return;
    }
    const QModelIndex cell = m_table->index(*row, 0);
    grid()->setCurrentIndex(cell);
    grid()->edit(cell);
}

void ReferenceGridWindow::deleteRecord()
{
    commitPendingEdit();
    const int row = grid()->currentIndex().row();
    if (row < 0)
        return;
    // The book's guard runs before any question. The confirmation is asked only when the book sets
    // confirmDelete.
    const Status guard = m_table->checkDelete(row);
    if (!guard) {
        prompt().warn(this, guard.error());
        return;
    }
    if (m_table->book().confirmDelete && !prompt().confirm(this, u"Уверены в удалении?"_s))
        return;
    m_table->removeRow(row);
}

void ReferenceGridWindow::commitPendingEdit()
{
    QTableView *view = grid();
    // indexWidget returns the editor open on the current cell, if any. commitData writes its text
    // to the model, and closeEditor then closes it.
    if (QWidget *editor = view->indexWidget(view->currentIndex())) {
        emit view->itemDelegate()->commitData(editor);
        emit view->itemDelegate()->closeEditor(editor);
    }
}

bool ReferenceGridWindow::saveBeforeClose()
{
    commitPendingEdit();
    // The first refused cell is reported and made current, so the user lands where the fix is
    // needed. Nothing is saved in that case.
    if (const auto refusal = m_table->checkBeforeSave()) {
        prompt().warn(this, refusal->message);
        grid()->setCurrentIndex(m_table->index(refusal->row, refusal->column));
        grid()->setFocus();
        return false;
    }
    const Status saved = m_table->save();
    if (!saved) {
        prompt().error(this, u"Изменения не сохранены.\n"_s + saved.error());
        return false;
    }
    return true;
}

// Accept, reject and closing the window all pass through done, so every way out saves first. A
// refused or failed save returns without closing.
void ReferenceGridWindow::done(int result)
{
    if (!saveBeforeClose())
        return;
    QDialog::done(result);
}

} // namespace hutch
