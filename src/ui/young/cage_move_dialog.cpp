// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "cage_move_dialog.h"

#include "cage_picker_dialog.h"
#include "help/help.h"

#include "ui_cage_move_dialog.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

constexpr int kHelpTopic = 130;
// Minus one stands for "no cage", both as the old cage and as the new choice made by makeHomeless;
// newCageId() turns it into an empty optional.
constexpr int kNoCage = -1;

} // namespace

QString homelessText()
{
    return u"\"Бомж\""_s;
}

CageMoveDialog::CageMoveDialog(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::CageMoveDialog>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    m_ui->DT->setDate(QDate::currentDate());
    connect(m_ui->btSelectCage, &QToolButton::clicked, this, &CageMoveDialog::chooseCage);
    connect(m_ui->btHomeless, &QToolButton::clicked, this, &CageMoveDialog::makeHomeless);
    connect(m_ui->btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    updateOk();
}

CageMoveDialog::~CageMoveDialog() = default;

void CageMoveDialog::setSingle(int oldCageId, const QString &oldAddress, const QString &animalName)
{
    // Any id of 0 or below counts as no cage: 0 becomes -1, so the old field shows the homeless
    // text and a homeless choice keeps OK disabled.
    m_oldId = oldCageId > 0 ? oldCageId : kNoCage;
    m_ui->edOld->setText(m_oldId == kNoCage ? homelessText() : oldAddress);
    m_ui->Label3->setText(animalName);
    updateOk();
}

void CageMoveDialog::setMultiple(int count)
{
    // Zero matches neither kNoCage nor a picked cage, because picks of 0 are ignored, so after
    // setMultiple any choice enables OK.
    m_oldId = 0;
    m_ui->edOld->setText(u"Множественная пересадка. Выбрано "_s + QString::number(count));
    m_ui->Label3->setText(u"Пересадка выбранных животных"_s);
    updateOk();
}

std::optional<int> CageMoveDialog::newCageId() const
{
    // Empty both before a choice and for the homeless choice; OK stays disabled until a choice
    // exists.
    if (!m_newId || *m_newId == kNoCage)
        return std::nullopt;
    return m_newId;
}

QDate CageMoveDialog::date() const
{
    return m_ui->DT->date();
}

void CageMoveDialog::chooseCage()
{
    CagePickerDialog picker(m_dm, this);
    // Only a real old cage positions the picker; 0 and -1 leave it on its first row.
    if (m_oldId > 0)
        picker.positionOn(m_oldId);
    // A picked id of 0 means nothing was picked, so cancelling the picker keeps the earlier
    // choice.
    if (picker.exec() == QDialog::Accepted && picker.pickedId() != 0)
        setNew(picker.pickedId(), picker.pickedAddress());
}

void CageMoveDialog::makeHomeless()
{
    setNew(kNoCage, homelessText());
}

void CageMoveDialog::setNew(int id, const QString &text)
{
    m_newId = id;
    m_ui->edNew->setText(text);
    updateOk();
}

void CageMoveDialog::updateOk()
{
    // OK needs a choice that differs from the old id: with old cage 12, picking 12 leaves it
    // disabled, and an animal without a cage (-1) made homeless (-1) does too.
    m_ui->btOk->setEnabled(m_newId.has_value() && *m_newId != m_oldId);
}

} // namespace hutch
