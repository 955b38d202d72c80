// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "herd_graph_window.h"

#include "common/user_prompt.h"
#include "graph_control.h"
#include "graph_printing.h"
#include "graphs/herd_graphs.h"

#include "ui_herd_graph_window.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Builds one curve from two parallel lists: X is each date turned into a date-axis value and Y is
// the total for that date. The loop runs over the dates' length, so totals must hold at least as
// many entries.
graph::Points points(const QList<QDate> &dates, const QList<qint64> &totals)
{
    graph::Points p;
    p.x.reserve(dates.size());
    p.y.reserve(dates.size());
    for (qsizetype i = 0; i < dates.size(); ++i) {
        p.x.append(graph::dateValue(dates.at(i)));
        p.y.append(double(totals.at(i)));
    }
    return p;
}

} // namespace

// The curves are added in a fixed order: all animals, does, then bucks. load() fills them by the
// indexes 0, 1 and 2, so this order and those indexes must stay matched.
HerdGraphWindow::HerdGraphWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::HerdGraphWindow>())
{
    m_ui->setupUi(this);
    GraphControl &gr = *m_ui->GR;
    gr.setColorAxis(Qt::black);
    gr.setGrid(true, true);
    gr.setBackground(Qt::white);
    gr.setColorGrid(QColor(192, 192, 192));
    gr.setStepScale(100);
    gr.setDecimalHint(0);
    gr.setShowTextScale(true);
    gr.setPrecision(0);
    gr.setDetails(true);
    gr.setShowLegend(true);
    gr.setCaptionY(u"Количество животных"_s);
    gr.setDateAxis(true);
    gr.addCurve(Qt::red, u"Всего кроликов"_s);
    gr.addCurve(Qt::green, u"Самки"_s);
    gr.addCurve(Qt::blue, u"Самцы"_s);
    m_ui->lblUndated->hide();
    connect(m_ui->btCopy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setImage(m_ui->GR->picture()); });
    connect(m_ui->btPrint, &QPushButton::clicked, this, [this] { previewGraph(*this, *m_ui->GR); });
    connect(m_ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
}

HerdGraphWindow::~HerdGraphWindow() = default;

GraphControl &HerdGraphWindow::graph()
{
    return *m_ui->GR;
}

bool HerdGraphWindow::load()
{
    // The wait cursor covers only the read and is restored before any error message appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<HerdOverTime> herd = readHerdOverTime(m_dm);
    QGuiApplication::restoreOverrideCursor();
    if (!herd) {
        prompt().error(parentWidget() ? parentWidget() : this, herd.error());
        return false;
    }
    GraphControl &gr = *m_ui->GR;
    // The axis starts today when every event lies after it; otherwise it
    // runs from the first event to the last.
    const double today = graph::dateValue(QDate::currentDate());
    // With no dates the first value is today, so both X ends are today. Example: if today's value
    // is 100 and the first event is 90, the bounds are {90, 90}; if the first event is 110, they
    // are {100, 110}. Y starts at 0 to 5.
    const double first = herd->dates.isEmpty() ? today : graph::dateValue(herd->dates.first());
    gr.setBounds({std::min(today, first), first}, {0, 5});
    gr.setPoints(0, points(herd->dates, herd->all));
    gr.setPoints(1, points(herd->dates, herd->does));
    gr.setPoints(2, points(herd->dates, herd->bucks));
    // An empty note hides the label.
    const QString note = undatedNote(herd->undated);
    m_ui->lblUndated->setText(note);
    m_ui->lblUndated->setVisible(!note.isEmpty());
    return true;
}

} // namespace hutch
