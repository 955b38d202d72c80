// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "mass_vaccination_window.h"

#include "common/number_input.h"
#include "common/list_setup.h"
#include "common/tick_list_model.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/herd_candidates.h"
#include "help/help.h"
#include "young/mass_vaccination.h"

#include "ui_mass_vaccination_window.h"

#include <QGuiApplication>

#include <utility>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

constexpr int kHelpTopic = 220;
// Background that TickListModel gives to ticked rows.
const QColor kTickedColour{170, 213, 255};
// Text shown in place of a next date when none is due.
const QString kNoNextDate = u"__"_s;

} // namespace

MassVaccinationWindow::MassVaccinationWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::MassVaccinationWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    m_model = new TickListModel(this);
    m_model->setTickedBackground(kTickedColour);
    setUpCandidateList(*m_ui->DBGridEh1, *m_model, u"Лечение"_s);
    // Label6 shows only while the remNextVakc option is off.
    m_ui->Label6->setVisible(!m_dm.options().remNextVakc);
    // Add and delete wait until a past vaccination is chosen in the list.
    m_ui->btAdd->setEnabled(false);
    m_ui->btDel->setEnabled(false);

    // m_settling makes recomputeNext ignore the date and list changes made while loading.
    // vaccineChosen then sets the days and the next date once.
    m_settling = true;
    m_ui->dtSp->setDate(QDate::currentDate());
    loadVaccines();
    loadPast();
    m_settling = false;
    vaccineChosen();
    loadCandidates();

    // The signals are connected only after loading, so filling the combos does not reach these
    // slots.
    connect(m_ui->lupVidVakc, &QComboBox::currentIndexChanged, this,
            &MassVaccinationWindow::vaccineChosen);
    connect(m_ui->numDn, &QSpinBox::valueChanged, this, &MassVaccinationWindow::recomputeNext);
    connect(m_ui->dtSp, &QDateEdit::dateChanged, this, &MassVaccinationWindow::recomputeNext);
    connect(m_ui->lupListMassVakc, &QComboBox::currentIndexChanged, this,
            &MassVaccinationWindow::pastChosen);
    connect(m_ui->btAdd, &QPushButton::clicked, this, &MassVaccinationWindow::startNew);
    connect(m_ui->btDel, &QPushButton::clicked, this, &MassVaccinationWindow::deletePast);
    connect(m_ui->Button1, &QPushButton::clicked, this, [this] { m_model->setAllTicked(false); });
    connect(m_ui->Button4, &QPushButton::clicked, this, [this] { m_model->setAllTicked(true); });
    connect(m_ui->Button3, &QPushButton::clicked, this, &MassVaccinationWindow::save);
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });
}

MassVaccinationWindow::~MassVaccinationWindow() = default;

void MassVaccinationWindow::loadCandidates()
{
    loadCandidateList(this, *m_ui->DBGridEh1, *m_model,
                      [this] { return readHerdCandidates(m_dm); });
}

void MassVaccinationWindow::loadVaccines()
{
    const Result<QList<Vaccine>> vaccines = readVaccines(m_dm);
    if (!vaccines) {
        prompt().error(this, vaccines.error());
        return;
    }
    // Combo items are added in list order, so a combo index is also an index into m_vaccines,
    // which chosenVaccineDays relies on. On a read error both stay empty.
    m_vaccines = *vaccines;
    for (const Vaccine &vaccine : std::as_const(m_vaccines))
        m_ui->lupVidVakc->addItem(vaccine.name, vaccine.id);
    m_ui->lupVidVakc->setCurrentIndex(m_vaccines.isEmpty() ? -1 : 0);
}

void MassVaccinationWindow::loadPast()
{
    // Signals are blocked so clearing and refilling does not call pastChosen. This matters again
    // when the list is reloaded after a delete.
    const QSignalBlocker blocker(m_ui->lupListMassVakc);
    m_ui->lupListMassVakc->clear();
    Result<RowSet> past = readMassVaccinations(m_dm);
    if (!past) {
        prompt().error(this, past.error());
        return;
    }
    m_past = std::move(past.value());
    for (int i = 0; i < m_past.size(); ++i) {
        // Each item reads as the date, three spaces, then the trimmed vaccine name. Its data is
        // the ID_MASS id.
        m_ui->lupListMassVakc->addItem(m_past.value(i, u"DT"_s).toDate().toString(u"dd.MM.yyyy"_s) +
                                           u"   "_s +
                                           m_past.value(i, u"VAKCINA"_s).toString().trimmed(),
                                       m_past.value(i, u"ID_MASS"_s));
    }
    // No entry is chosen, so the form starts as a new vaccination.
    m_ui->lupListMassVakc->setCurrentIndex(-1);
}

std::optional<int> MassVaccinationWindow::chosenVaccineDays() const
{
    const int index = m_ui->lupVidVakc->currentIndex();
    if (index < 0 || index >= m_vaccines.size())
        return std::nullopt;
    const std::optional<int> days = m_vaccines.at(index).days;
    // No vaccine, no days, or zero or negative days all count as no next dose.
    return days && *days > 0 ? days : std::nullopt;
}

std::optional<int> MassVaccinationWindow::chosenPast() const
{
    const int index = m_ui->lupListMassVakc->currentIndex();
    if (index < 0)
        return std::nullopt;
    return m_ui->lupListMassVakc->itemData(index).toInt();
}

void MassVaccinationWindow::vaccineChosen()
{
    // Only a vaccine with default days has a next dose; without them nothing is due.
    const std::optional<int> days = chosenVaccineDays();
    m_ui->numDn->setEnabled(days.has_value());
    if (days) {
        // Blocking numDn keeps setValue from running recomputeNext here, so it runs once, just
        // below.
        const QSignalBlocker blocker(m_ui->numDn);
        m_ui->numDn->setValue(*days);
    }
    recomputeNext();
}

void MassVaccinationWindow::recomputeNext()
{
    if (m_settling)
        return;
    // The next date is the vaccination date plus the days box. The 1st plus 21 days gives the
    // 22nd. Without vaccine days no next date is set.
    if (chosenVaccineDays())
        m_next = m_ui->dtSp->date().addDays(m_ui->numDn->value());
    else
        m_next.reset();
    showNext();
}

void MassVaccinationWindow::showNext()
{
    m_ui->lblNextD->setText(m_next ? m_next->toString(u"dd.MM.yyyy"_s) : kNoNextDate);
}

void MassVaccinationWindow::pastChosen(int index)
{
    // The -1 sent by startNew stops here and leaves the fields as they are, ready for a new entry.
    if (index < 0 || index >= m_past.size())
        return;
    m_ui->btAdd->setEnabled(true);
    m_ui->btDel->setEnabled(true);

    const QDate date = m_past.value(index, u"DT"_s).toDate();
    const QVariant next = m_past.value(index, u"DTNEXT"_s);
    // With m_settling on, changing the date and the vaccine does not compute a next date from the
    // days. vaccineChosen then does that, and the stored date overrides it below.
    m_settling = true;
    m_ui->dtSp->setDate(date);
    m_ui->lupVidVakc->setCurrentIndex(
        m_ui->lupVidVakc->findData(m_past.value(index, u"ID_VAKCINA"_s)));
    m_settling = false;
    vaccineChosen();
    // What was stored is shown as it was stored, not as the vaccine's days would give it.
    if (next.isNull()) {
        m_next.reset();
    } else {
        m_next = next.toDate();
        const QSignalBlocker blocker(m_ui->numDn);
        // The days box shows the stored gap. A dose on the 1st with a next date on the 22nd shows
        // 21.
        m_ui->numDn->setValue(int(date.daysTo(*m_next)));
    }
    showNext();

    const Result<MassMembers> members =
        readMassMembers(m_dm, m_past.value(index, u"ID_MASS"_s).toInt());
    if (!members) {
        prompt().error(this, members.error());
        return;
    }
    // All ticks are cleared, then a row is ticked when its ID is among the stored groups (MLD 1)
    // or animals. The previously current row is restored afterwards.
    const int current = m_ui->DBGridEh1->currentIndex().row();
    m_model->setAllTicked(false);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int id = m_model->value(row, u"ID"_s).toInt();
        const bool group = m_model->value(row, u"MLD"_s).toInt() == 1;
        if (group ? members->groups.contains(id) : members->animals.contains(id))
            m_model->setTicked(row, true);
    }
    makeCurrent(*m_ui->DBGridEh1, current);
}

void MassVaccinationWindow::startNew()
{
    // With nothing chosen, chosenPast gives nullopt, so the next save writes a new vaccination
    // rather than replacing one.
    m_ui->lupListMassVakc->setCurrentIndex(-1);
    m_ui->btAdd->setEnabled(false);
    m_ui->btDel->setEnabled(false);
}

void MassVaccinationWindow::deletePast()
{
    const std::optional<int> mass = chosenPast();
    // Nothing is deleted without a chosen vaccination and the user's confirmation.
    if (!mass || !prompt().confirm(this, u"Уверены в удалении?"_s))
        return;
    if (Status deleted = deleteMassVaccination(m_dm, *mass); !deleted) {
        prompt().error(this, u"Вакцинация не удалена.\n"_s + deleted.error());
        return;
    }
    m_changed = true;
    // The list is reloaded without the deleted entry, then the form returns to a new vaccination.
    loadPast();
    startNew();
}

void MassVaccinationWindow::save()
{
    // An empty candidate list, or a number still typed wrongly, stops the save silently.
    if (m_model->rowCount() == 0 || !checkTypedNumbers(this))
        return;
    // replaces holds the chosen past vaccination, whose record this save takes over. It is empty
    // for a new one.
    MassVaccination mass{.replaces = chosenPast(), .date = m_ui->dtSp->date(), .next = m_next};
    if (m_ui->lupVidVakc->currentIndex() >= 0)
        mass.vaccineId = m_ui->lupVidVakc->currentData().toInt();
    for (const int row : m_model->tickedRows()) {
        const int id = m_model->value(row, u"ID"_s).toInt();
        (m_model->value(row, u"MLD"_s).toInt() == 0 ? mass.animals : mass.groups).append(id);
    }
    // The vaccine check comes after collecting, so the missing-medicine warning comes before the
    // nobody-treated one.
    if (mass.vaccineId <= 0) {
        prompt().warn(this, kNoMedicineChosen);
        return;
    }
    if (mass.animals.isEmpty() && mass.groups.isEmpty()) {
        prompt().warn(this, kNobodyTreated);
        return;
    }
    // The wait cursor is restored before any message appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // remNextVakc is passed on, so the save knows whether next-dose reminders are kept.
    const Result<int> saved = saveMassVaccination(m_dm, mass, m_dm.options().remNextVakc);
    QGuiApplication::restoreOverrideCursor();
    if (!saved) {
        prompt().error(this, u"Вакцинация не сохранена.\n"_s + saved.error());
        return;
    }
    m_changed = true;
    accept();
}

} // namespace hutch
