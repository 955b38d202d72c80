// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "grading_dialog.h"

#include "help/help.h"

#include "ui_grading_dialog.h"

namespace hutch {

namespace {

// Grading is part of the passport and explained on its page.
constexpr int kHelpTopic = 50;

} // namespace

// The four boxes read current.grades by index 0 to 3 in the order listed. A grade missing from
// kGradeItems gives indexOf -1, which max turns into item 0.
GradingDialog::GradingDialog(const QString &name, const Grading &current, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::GradingDialog>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    m_ui->lbImya->setText(name);
    const QList<QComboBox *> boxes{m_ui->cbVes, m_ui->cbTelo, m_ui->cbShkura, m_ui->cbOkras};
    for (int i = 0; i < boxes.size(); ++i) {
        boxes.at(i)->addItems(Grading::kGradeItems);
        boxes.at(i)->setCurrentIndex(
            std::max(0, int(Grading::kGradeItems.indexOf(current.grades[i]))));
    }
    connect(m_ui->btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

GradingDialog::~GradingDialog() = default;

// The grades are read back in the same box order the constructor used, so each grade returns to
// its own index.
Grading GradingDialog::grading() const
{
    Grading g;
    g.grades = {m_ui->cbVes->currentText(), m_ui->cbTelo->currentText(),
                m_ui->cbShkura->currentText(), m_ui->cbOkras->currentText()};
    return g;
}

} // namespace hutch
