// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "kindling_window.h"

#include "common/number_input.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/date_rules.h"
#include "help/help.h"

#include "ui_kindling_window.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Used twice: for the help installed on the dialog and for btHelp.
constexpr int kHelpTopic = 90;

} // namespace

// Starts on today's date with the losses group set for 0 born, before setMating fills in a real
// mating. lbProhol stays hidden unless that mating turns out to be barren.
KindlingWindow::KindlingWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::KindlingWindow>())
{
    m_ui->setupUi(this);
    setObjectName(u"KindlingWindow"_s);
    installHelp(this, kHelpTopic);
    m_ui->lbProhol->hide();
    m_ui->dtOkrol->setDate(QDate::currentDate());
    updateLosses();

    // A change in the born count enables or disables the losses group. A change in either loss
    // count runs lossesChanged.
    connect(m_ui->nDeti, &QSpinBox::valueChanged, this, &KindlingWindow::updateLosses);
    connect(m_ui->nDead, &QSpinBox::valueChanged, this, &KindlingWindow::lossesChanged);
    connect(m_ui->nProp, &QSpinBox::valueChanged, this, &KindlingWindow::lossesChanged);
    connect(m_ui->btOkrol, &QPushButton::clicked, this, &KindlingWindow::saveKindling);
    connect(m_ui->btProh, &QPushButton::clicked, this, &KindlingWindow::saveBarren);
    // done makes exec() return kNothingSaved, which the callers take to mean there is nothing to
    // refresh.
    connect(m_ui->btExit, &QPushButton::clicked, this, [this] { done(kNothingSaved); });
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });
}

KindlingWindow::~KindlingWindow() = default;

// The date shown is the stored result date if there is one. Otherwise it is expected from the
// mating date and options().waitOkrol and passed through pastOnlyStart.
bool KindlingWindow::setMating(int matingId, const QString &doeName)
{
    const Result<MatingOutcome> mating = readMatingOutcome(m_dm, matingId);
    if (!mating) {
        prompt().error(this, mating.error());
        return false;
    }
    m_mating = *mating;
    m_ui->lblName->setText(doeName);
    m_ui->dtOkrol->setDate(m_mating.resultDate.isValid()
                               ? m_mating.resultDate
                               : pastOnlyStart(expectedKindling(m_mating.matingDate,
                                                                m_dm.options().waitOkrol)));
    {
        // Shown as stored: a barren result keeps the losses it had.
        const QSignalBlocker dead(m_ui->nDead);
        const QSignalBlocker lost(m_ui->nProp);
        // nDeti is not blocked, so updateLosses still enables the group to match the stored born
        // count.
        m_ui->nDeti->setValue(m_mating.born);
        m_ui->nDead->setValue(m_mating.dead);
        m_ui->nProp->setValue(m_mating.lost);
    }
    m_ui->lbProhol->setVisible(m_mating.isBarren());
    return true;
}

KindlingEntry KindlingWindow::entry() const
{
    return {m_mating.id, m_ui->dtOkrol->date(), m_ui->nDeti->value(), m_ui->nDead->value(),
            m_ui->nProp->value()};
}

// Losses only make sense with kits born, so 0 born disables the group.
void KindlingWindow::updateLosses()
{
    m_ui->grpLosses->setEnabled(m_ui->nDeti->value() > 0);
}

// For example, with 5 born and 3 dead, typing 3 lost gives 6 > 5, so both loss counts go back to
// 0. The blockers stop those resets from calling this method again.
void KindlingWindow::lossesChanged()
{
    // Fewer born than lost after the fact is caught on saving.
    if (m_ui->nDead->value() + m_ui->nProp->value() > m_ui->nDeti->value()) {
        const QSignalBlocker dead(m_ui->nDead);
        const QSignalBlocker lost(m_ui->nProp);
        m_ui->nDead->setValue(0);
        m_ui->nProp->setValue(0);
    }
}

// The checks run in order: the typed numbers, then checkKindling against the mating and waitOkrol,
// then the write. A failure at any step returns and leaves the entries in place.
void KindlingWindow::saveKindling()
{
    if (!checkTypedNumbers(this))
        return;
    const KindlingEntry e = entry();
    if (Status allowed = checkKindling(m_mating, e, m_dm.options().waitOkrol); !allowed) {
        prompt().warn(this, allowed.error());
        return;
    }
    if (Status saved = hutch::saveKindling(m_dm, e); !saved) {
        prompt().error(this, u"Окрол не сохранён.\n"_s + saved.error());
        return;
    }
    done(kKindlingSaved);
}

// Only the date is checked and saved. The born and loss counts on screen are not passed on.
void KindlingWindow::saveBarren()
{
    const QDate date = m_ui->dtOkrol->date();
    if (Status allowed = checkBarren(m_mating, date); !allowed) {
        prompt().warn(this, allowed.error());
        return;
    }
    if (Status saved = hutch::saveBarren(m_dm, m_mating.id, date); !saved) {
        prompt().error(this, u"Прохолост не сохранён.\n"_s + saved.error());
        return;
    }
    done(kBarrenSaved);
}

} // namespace hutch
