// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "graph_menu_window.h"

#include "common/user_prompt.h"
#include "core/herd_list.h"
#include "graph_printing.h"
#include "graphs/herd_graphs.h"
#include "herd_graph_window.h"

#include "ui_graph_menu_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Rows of the list LB, as entryChosen reads them; a row other than these two does nothing.
constexpr int kPieEntry = 0;
constexpr int kHerdOverTimeEntry = 1;

} // namespace

GraphMenuWindow::GraphMenuWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::GraphMenuWindow>())
{
    // The UI must be built before any m_ui member is touched. The pie, its total and the copy and
    // print buttons stay hidden or disabled until showHerdPie succeeds, so copy and print never
    // act on an empty pie.
    m_ui->setupUi(this);
    QFont list(u"Arial"_s);
    list.setPixelSize(15);
    m_ui->LB->setFont(list);
    m_ui->ChPog->hide();
    m_ui->lblTotal->hide();
    m_ui->btCopy->setEnabled(false);
    m_ui->btPrint->setEnabled(false);
    connect(m_ui->LB, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { entryChosen(m_ui->LB->row(item)); });
    // Enter chooses from the keyboard; a double click must not open a window twice.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // WidgetShortcut makes Enter act only while the list has focus, and on its current row
        // rather than a clicked item.
        auto *shortcut = new QShortcut(key, m_ui->LB, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this] { entryChosen(m_ui->LB->currentRow()); });
    }
    // Copies the pie as it is drawn now, at screen resolution; printing goes through previewGraph
    // for a sharper picture.
    connect(m_ui->btCopy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setImage(m_ui->ChPog->grab().toImage()); });
    connect(m_ui->btPrint, &QPushButton::clicked, this,
            [this] { previewGraph(*this, *m_ui->ChPog); });
    connect(m_ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
}

GraphMenuWindow::~GraphMenuWindow() = default;

void GraphMenuWindow::entryChosen(int row)
{
    if (row == kPieEntry)
        showHerdPie();
    else if (row == kHerdOverTimeEntry)
        openHerdOverTime();
}

bool GraphMenuWindow::showHerdPie()
{
    // On a failed read the error is shown and the pie already on screen, if any, stays as it was.
    const Result<HerdToday> herd = readHerdToday(m_dm);
    if (!herd) {
        prompt().error(this, herd.error());
        return false;
    }
    const QList<PieSlice> slices = herdSlices(*herd);
    if (slices.isEmpty()) {
        prompt().info(this, u"Нет поголовья!"_s);
        return false;
    }
    m_ui->ChPog->setSlices(slices);
    // The count line gets the adults, which are the herd total less the young, and the young
    // apart; nursing animals are added only when there are any.
    QString total = herdCountLine(herd->herdTotal() - herd->young, herd->young);
    if (herd->nursing > 0)
        total +=
            u"; подсосных: "_s + QLocale(QLocale::Russian, QLocale::Russia).toString(herd->nursing);
    m_ui->lblTotal->setText(total);
    m_ui->ChPog->show();
    m_ui->lblTotal->show();
    m_ui->btCopy->setEnabled(true);
    m_ui->btPrint->setEnabled(true);
    return true;
}

void GraphMenuWindow::openHerdOverTime()
{
    // The window lives on the stack and is shown only when load succeeds; exec blocks until it is
    // closed.
    HerdGraphWindow window(m_dm, this);
    if (window.load())
        window.exec();
}

} // namespace hutch
