// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "young_move_window.h"

#include "cage_move_dialog.h"
#include "common/user_prompt.h"
#include "help/help.h"
#include "litter_widgets.h"
#include "young/young_group_moves.h"

#include "ui_young_move_window.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Help topic given both to installHelp and to the Help button, so both open the same page; the
// vaccination dates window uses the same number for the same reason.
constexpr int kHelpTopic = 130;
// Id meaning "no cage": m_oldId holds it for a group without a cage, and makeHomeless puts it in
// m_newId; move() turns it into an empty optional before saving.
constexpr int kNoCage = -1;

} // namespace

YoungMoveWindow::YoungMoveWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::YoungMoveWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    connect(m_ui->btSelectCage, &QToolButton::clicked, this, &YoungMoveWindow::chooseCage);
    connect(m_ui->btHomeless, &QToolButton::clicked, this, &YoungMoveWindow::makeHomeless);
    connect(m_ui->btOk, &QPushButton::clicked, this, &YoungMoveWindow::move);
    connect(m_ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });
    // Starts disabled because m_newId is empty until the farmer picks a cage or "homeless"; setNew
    // decides from then on.
    m_ui->btOk->setEnabled(false);
}

YoungMoveWindow::~YoungMoveWindow() = default;

bool YoungMoveWindow::initForGroup(int groupId)
{
    m_groupId = groupId;
    const Result<GroupPlace> place = readGroupPlace(m_dm, groupId);
    if (!place) {
        prompt().error(this, place.error());
        return false;
    }
    m_ui->Label3->setText(u"Молодняк, количество: "_s + QString::number(place->size));
    // A group with no cage becomes -1 here, so choosing "homeless" for it compares equal and keeps
    // "Пересадить" disabled.
    m_oldId = place->cageId.value_or(kNoCage);
    m_ui->edOld->setText(place->cageId ? place->address : u"\"Бомжи\""_s);
    return true;
}

void YoungMoveWindow::chooseCage()
{
    if (const std::optional<PickedCage> cage = pickCage(m_dm, this, m_oldId))
        setNew(cage->id, cage->address);
}

void YoungMoveWindow::makeHomeless()
{
    setNew(kNoCage, homelessText());
}

void YoungMoveWindow::setNew(int id, const QString &text)
{
    m_newId = id;
    m_ui->edNew->setText(text);
    // Example: old cage 12, cage 12 picked again gives 12 == 12 and the button stays off; old -1,
    // homeless picked gives -1 == -1, also off.
    m_ui->btOk->setEnabled(*m_newId != m_oldId);
}

bool YoungMoveWindow::move()
{
    // Repeats the button's rule because move() is public and can be called with no choice made or
    // with the same address.
    if (!m_newId || *m_newId == m_oldId)
        return false;
    const std::optional<int> cage =
        *m_newId == kNoCage ? std::nullopt : std::optional<int>(*m_newId);
    if (Status moved = saveGroupMove(m_dm, m_groupId, cage); !moved) {
        prompt().warn(this, moved.error());
        return false;
    }
    // Accepted is reached only after saveGroupMove succeeded, so a caller's exec() returning
    // Accepted means the move was written.
    accept();
    return true;
}

} // namespace hutch
