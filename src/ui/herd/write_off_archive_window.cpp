// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "write_off_archive_window.h"

#include "common/list_printing.h"
#include "common/list_setup.h"
#include "common/row_set_model.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/herd_list.h"
#include "help/help.h"
#include "herd/write_off_archive.h"

#include "ui_write_off_archive_window.h"

#include <QEvent>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Used by both installHelp and the help button, so both open the same topic.
constexpr int kHelpTopic = 200;

// Blue links that turn red under the mouse, grey while their list is empty.
const QString kActionStyle =
    u"QLabel { color: rgb(0, 0, 255); } QLabel:hover { color: rgb(255, 0, 0); } "
    "QLabel:disabled { color: palette(mid); }"_s;

void fill(QTableView *view, RowSetModel *model, Result<RowSet> rows, int row)
{
    // A failed read empties the list instead of leaving the previous rows on screen.
    model->setRows(rows ? std::move(rows.value()) : RowSet());
    view->resizeColumnsToContents();
    // The wanted row is clamped to the last row: with row 5 wanted and 3 rows loaded, row 2
    // becomes current.
    makeCurrent(*view, qMin(row, model->rowCount() - 1));
}

} // namespace

WriteOffArchiveWindow::WriteOffArchiveWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::WriteOffArchiveWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    connect(m_ui->btReportHerd, &QPushButton::clicked, this, [this] {
        // The report title carries the date chosen in dtSpis, so the printout says which period it
        // covers.
        previewList(this, listPrintout(*m_ui->GridPasp, u"Отчет по списанию основного стада от "_s
                                                           + m_ui->dtSpis->date().toString(u"dd.MM.yyyy"_s)));
    });
    connect(m_ui->btReportYoung, &QPushButton::clicked, this, [this] {
        previewList(this, listPrintout(*m_ui->GridMolod, u"Отчет по списанию молодняка от "_s
                                                            + m_ui->dtSpis->date().toString(u"dd.MM.yyyy"_s)));
    });

    m_adults = new RowSetModel(this);
    setUpRecordList(*m_ui->GridPasp, *m_adults,
                    {{u"IMYA"_s, u"Имя"_s},
                     {u"DT_SPIS"_s, u"Дата списания"_s},
                     {u"AGE"_s, u"Возраст, дн"_s},
                     {u"REASON"_s, u"Причина списания"_s},
                     {u"PORODA"_s, u"Порода"_s},
                     {u"POL"_s, u"Пол"_s},
                     {u"STATUS"_s, u"Статус"_s},
                     {u"SLUCH_OKROL"_s, u"Положение"_s},
                     {u"ID_PRIVOZ"_s, u"Поступление"_s},
                     {u"KLETKA"_s, u"Адрес до списания"_s}});
    // The column indexes are looked up once and captured by value, so the hook compares plain
    // numbers for each cell.
    const int arrival = m_adults->columnOf(u"ID_PRIVOZ"_s);
    const int state = m_adults->columnOf(u"SLUCH_OKROL"_s);
    m_adults->setCellHook([arrival, state](const RowSet &rows, int row, int column,
                                           int role) -> QVariant {
        // Only the display text and tooltip of the arrival and state columns are replaced; every
        // other role and column gets an empty value from the hook.
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        if (column == arrival)
            return arrivalText(rows, row);
        if (column == state)
            return doeStateText(rows.value(row, u"SLUCH_OKROL"_s).toString());
        return {};
    });
    m_young = new RowSetModel(this);
    setUpRecordList(*m_ui->GridMolod, *m_young,
                    {{u"DT"_s, u"Дата списания"_s},
                     {u"AGE"_s, u"Возраст на дату списания, дн."_s},
                     {u"KOL"_s, u"Кол-во"_s},
                     {u"REASON"_s, u"Причина списания"_s},
                     {u"KLETKA"_s, u"Адрес до списания"_s}});
    // Every column of a young-stock row gets the tooltip "M - F", built from the row's M and F
    // fields.
    m_young->setCellHook([](const RowSet &rows, int row, int, int role) -> QVariant {
        if (role == Qt::ToolTipRole)
            return u"%1 - %2"_s.arg(rows.value(row, u"M"_s).toString(),
                                    rows.value(row, u"F"_s).toString());
        return {};
    });
    m_moved = new RowSetModel(this);
    setUpRecordList(*m_ui->GridPerevod, *m_moved,
                    {{u"DT"_s, u"Дата перевода"_s},
                     {u"AGE"_s, u"Возраст, дн."_s},
                     {u"IMYA"_s, u"Имя"_s},
                     {u"PARENTS"_s, u"Родители"_s}});

    // The three labels act as links: they are styled, hover-aware, show a hand cursor, and their
    // clicks are caught in eventFilter.
    for (QLabel *label : {m_ui->lblUndoAdults, m_ui->lblUndoYoung, m_ui->lblUndoMove}) {
        label->setStyleSheet(kActionStyle);
        label->setAttribute(Qt::WA_Hover);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    // The start date defaults to today minus maxDayAfterSpis from the options; with 30, a window
    // opened on the 31st starts on the 1st.
    m_ui->dtSpis->setDate(QDate::currentDate().addDays(-m_dm.options().maxDayAfterSpis));
    // Each change of the date reads all three lists again.
    connect(m_ui->dtSpis, &QDateEdit::dateChanged, this, &WriteOffArchiveWindow::reload);
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });
    reload();
}

WriteOffArchiveWindow::~WriteOffArchiveWindow() = default;

void WriteOffArchiveWindow::reload()
{
    const QDate since = m_ui->dtSpis->date();
    // All three lists are read before anything is shown, so their errors can be checked together.
    const struct
    {
        QTableView *view;
        RowSetModel *model;
        Result<RowSet> rows;
    } lists[] = {{m_ui->GridPasp, m_adults, readWrittenOffAdults(m_dm, since)},
                 {m_ui->GridMolod, m_young, readWrittenOffYoung(m_dm, since)},
                 {m_ui->GridPerevod, m_moved, readMovedIntoHerd(m_dm, since)}};
    for (const auto &list : lists) {
        // The loop stops at the first failed read, so only one message appears even when several
        // reads fail.
        if (!list.rows) {
            prompt().error(this, list.rows.error());
            break;
        }
    }
    for (const auto &list : lists)
        fill(list.view, list.model, list.rows, qMax(0, list.view->currentIndex().row()));
    // The undo links are greyed out for lists that came back empty.
    updateLabels();
}

void WriteOffArchiveWindow::updateLabels()
{
    m_ui->lblUndoAdults->setEnabled(m_adults->rowCount() > 0);
    m_ui->lblUndoYoung->setEnabled(m_young->rowCount() > 0);
    m_ui->lblUndoMove->setEnabled(m_moved->rowCount() > 0);
}

bool WriteOffArchiveWindow::undo(QTableView *view, RowSetModel *model, const QString &field,
                                 const std::function<Status(int)> &undoRow)
{
    const int row = view->currentIndex().row();
    // Without a current row inside the list, nothing is undone and false is returned.
    if (row < 0 || row >= model->rowCount())
        return false;
    // The id is taken from the named field of the current row; a refused undo is shown as a
    // warning and the lists stay as they were.
    if (Status done = undoRow(model->value(row, field).toInt()); !done) {
        prompt().warn(this, done.error());
        return false;
    }
    // After a successful undo, the lists are read again, so the undone row disappears and the
    // links are updated.
    reload();
    return true;
}

void WriteOffArchiveWindow::undoAdult()
{
    if (undo(m_ui->GridPasp, m_adults, u"ID"_s,
             [this](int id) { return undoAdultWriteOff(m_dm, id); }))
        m_adultsChanged = true;
}

void WriteOffArchiveWindow::undoYoung()
{
    if (undo(m_ui->GridMolod, m_young, u"ID"_s,
             [this](int id) { return undoYoungWriteOff(m_dm, id); }))
        m_youngChanged = true;
}

void WriteOffArchiveWindow::undoMove()
{
    if (undo(m_ui->GridPerevod, m_moved, u"ID"_s,
             [this](int id) { return undoMoveIntoHerd(m_dm, id); })) {
        // Undoing a move into the herd changes both lists, so both flags are set.
        m_adultsChanged = true;
        m_youngChanged = true;
    }
}

bool WriteOffArchiveWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release counts as a click on a link.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *label = qobject_cast<QLabel *>(watched);
        if (label && label->isEnabled()) {
            if (label == m_ui->lblUndoAdults)
                undoAdult();
            else if (label == m_ui->lblUndoYoung)
                undoYoung();
            else if (label == m_ui->lblUndoMove)
                undoMove();
            // The click is consumed whether or not it matched one of the three labels.
            return true;
        }
    }
    // Other events, and clicks on disabled labels, go on to the base filter.
    return QDialog::eventFilter(watched, event);
}

} // namespace hutch
