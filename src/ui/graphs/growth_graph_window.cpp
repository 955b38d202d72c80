// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "growth_graph_window.h"

#include "common/user_prompt.h"
#include "graph_control.h"
#include "graph_printing.h"
#include "graphs/herd_graphs.h"

#include "ui_growth_graph_window.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Starting bounds: the first month and half a kilogram, widened by the data.
constexpr double kFirstDays = 30;
constexpr double kFirstGrams = 500;

// Curves take these colours in turn by animal index modulo six, so a seventh animal gets the first
// animal's colour again.
const QColor kAnimalColors[] = {QColor(220, 30, 30),  QColor(30, 140, 40), QColor(200, 120, 0),
                                QColor(150, 40, 180), QColor(0, 150, 160), QColor(120, 80, 40)};

} // namespace

// The graph starts on the first month and half a kilogram, with captions and a legend. The note
// label stays hidden until show() has text for it. The buttons copy the graph's picture to the
// clipboard, open a print preview of it, or close the dialog.
GrowthGraphWindow::GrowthGraphWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::GrowthGraphWindow>())
{
    m_ui->setupUi(this);
    GraphControl &gr = *m_ui->GR;
    gr.setDecimalHint(0);
    gr.setPrecision(0);
    gr.setShowLegend(true);
    gr.setCaptionY(u"Вес, г"_s);
    gr.setCaptionX(u"Возраст, дней"_s);
    gr.setBounds({0, kFirstDays}, {0, kFirstGrams});
    m_ui->lblNote->hide();
    connect(m_ui->btCopy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setImage(m_ui->GR->picture()); });
    connect(m_ui->btPrint, &QPushButton::clicked, this, [this] { previewGraph(*this, *m_ui->GR); });
    connect(m_ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
}

GrowthGraphWindow::~GrowthGraphWindow() = default;

GraphControl &GrowthGraphWindow::graph()
{
    return *m_ui->GR;
}

bool GrowthGraphWindow::showAnimal(int passportId)
{
    const Result<Growth> growth = readAnimalGrowth(m_dm, passportId);
    if (!growth) {
        // When this runs from openForAnimal() the window is not yet on screen, so the message goes
        // to the caller's widget whenever there is one.
        prompt().error(parentWidget() ? parentWidget() : this, growth.error());
        return false;
    }
    return show(*growth);
}

bool GrowthGraphWindow::showGroup(int groupId)
{
    const Result<Growth> growth = readGroupGrowth(m_dm, groupId);
    if (!growth) {
        prompt().error(parentWidget() ? parentWidget() : this, growth.error());
        return false;
    }
    return show(*growth);
}

// A non-empty problem text is shown as information and nothing is drawn. Otherwise every earlier
// curve is cleared, one curve is added per animal in list order, and the average curve is added
// last.
bool GrowthGraphWindow::show(const Growth &growth)
{
    if (!growth.problem.isEmpty()) {
        prompt().info(parentWidget() ? parentWidget() : this, growth.problem);
        return false;
    }
    GraphControl &gr = *m_ui->GR;
    gr.clearCurves();
    QStringList single;
    for (int i = 0; i < growth.animals.size(); ++i) {
        const GrowthLine &line = growth.animals.at(i);
        // A thin line with square markers: weighings are weeks apart and each one shows.
        const int c =
            gr.addCurve(kAnimalColors[i % int(std::size(kAnimalColors))], line.name, 1, true);
        gr.setPoints(c, {line.ages, line.grams});
        // An animal with fewer than two weighings still gets its curve, but its name is collected
        // for the note.
        if (line.ages.size() < 2)
            single.append(line.name);
    }
    const int average = gr.addCurve(Qt::blue, growth.average.name, 1);
    gr.setPoints(average, {growth.average.ages, growth.average.grams});
    QString note;
    if (!single.isEmpty())
        note = u"Одно взвешивание, кривой нет: "_s + single.join(u", "_s) + u"."_s;
    // The average's remark is joined to the animals' remark by a space; with no single-weighing
    // animal the note is this remark alone.
    if (growth.average.ages.size() < 2)
        note += (note.isEmpty() ? QString() : u" "_s) +
                u"Взвешиваний животных той же породы и пола мало для средней кривой."_s;
    m_ui->lblNote->setText(note);
    // An empty note hides the label, so an earlier note never lingers after a reload.
    m_ui->lblNote->setVisible(!note.isEmpty());
    return true;
}

// The dialog lives on the stack, and exec() runs only when loading succeeded, so a failed load
// ends with the message alone.
void GrowthGraphWindow::openForAnimal(DataModule &dm, int passportId, QWidget *parent)
{
    GrowthGraphWindow window(dm, parent);
    if (window.showAnimal(passportId))
        window.exec();
}

void GrowthGraphWindow::openForGroup(DataModule &dm, int groupId, QWidget *parent)
{
    GrowthGraphWindow window(dm, parent);
    if (window.showGroup(groupId))
        window.exec();
}

} // namespace hutch
