// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "passport_window.h"

#include "common/optional_date.h"
#include "common/user_prompt.h"
#include "core/age_format.h"
#include "core/data_module.h"
#include "grading_dialog.h"
#include "help/help.h"
#include "herd/kindling_window.h"
#include "herd/transfer_history.h"
#include "lookup_combo.h"
#include "passport_breeding_tabs.h"
#include "passport_picture.h"
#include "reference/names_window.h"
#include "reference/statuses_book.h"
#include "reports/certificate_printing.h"
#include "transfer_history_dialog.h"
#include "young/cage_picker_dialog.h"

#include "ui_passport_window.h"

#include <QButtonGroup>
#include <QRandomGenerator>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// A function-local static shared by every PassportWindow. It stays empty until setGrowthOpener is
// called, and while empty btGrowth is hidden.
std::function<void(DataModule &, int, QWidget *)> &growthOpener()
{
    static std::function<void(DataModule &, int, QWidget *)> opener;
    return opener;
}

constexpr int kHelpTopic = 50;
// The picture bobs once per half second.
constexpr int kPictureMilliseconds = 500;

// Indexes of PageControl1's pages, in page order; PassportBreedingTabs uses the same numbers for
// the last two.
enum Tab
{
    MainTab,
    BuckTab,
    DoeTab,
    MatingsTab,
    SucklingTab
};

// Days from birth to today; a birth date in the future gives a negative count.
QString daysText(const QDate &born)
{
    return QString::number(born.daysTo(QDate::currentDate())) + u" дн"_s;
}

} // namespace

// Sets up the widgets, the lookups and the wiring, then starts with no sex chosen (setSex(2)): the
// sex tabs are hidden and the status lookup is disabled until a sex is set.
PassportWindow::PassportWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::PassportWindow>())
{
    m_ui->setupUi(this);
    installHelp(this, kHelpTopic);
    // Created after setupUi because the breeding tabs connect to these widgets in their
    // constructor.
    m_breeding = std::make_unique<PassportBreedingTabs>(dm, *m_ui, this);

    m_ui->cbPol->addItems({u"Самец"_s, u"Самка"_s});
    m_ui->cbPol->setCurrentIndex(-1);
    // activated fires only on a user's choice, not on setCurrentIndex, so setSex and loadPassport
    // never reach sexChosen.
    connect(m_ui->cbPol, &QComboBox::activated, this, &PassportWindow::sexChosen);

    setUpLookup(m_ui->lupStatus, {{u"STATUS"_s, u"Статус"_s}}, u"STATUS"_s);
    setUpLookup(m_ui->lupPoroda, {{u"PORODA"_s, u"Порода"_s}, {u"SOCR"_s, u"Сокр."_s}},
                u"PORODA"_s);
    for (QComboBox *parentBox : {m_ui->lupM, m_ui->lupF})
        setUpLookup(parentBox, {{u"IMYACODE"_s, u"Имя"_s}, {u"PORODA"_s, u"Порода"_s}},
                    u"IMYACODE"_s);
    // A failed read is shown and leaves m_breeds empty. showBreeds({}) then offers every breed
    // that was read.
    if (Result<RowSet> breeds = readBreedChoices(dm); breeds)
        m_breeds = std::move(breeds.value());
    else
        prompt().error(this, breeds.error());
    showBreeds({});
    // All statuses are kept; setSex offers only those of the chosen sex.
    if (Result<RowSet> statuses = StatusesBook(dm).list(); statuses)
        m_statuses = std::move(statuses.value());
    else
        prompt().error(this, statuses.error());

    makeOptionalDate(m_ui->dtBDay);
    setOptionalDate(m_ui->dtBDay, {});
    m_ui->DTKletki->setDate(QDate::currentDate());

    // Button ids 0 to 3 are the Position values read by input() and set by loadPassport.
    auto *positions = new QButtonGroup(this);
    positions->setObjectName(u"rgRealizButtons"_s);
    const QList<QRadioButton *> radios{m_ui->rbRealiz0, m_ui->rbRealiz1, m_ui->rbRealiz2,
                                       m_ui->rbRealiz3};
    for (int i = 0; i < radios.size(); ++i)
        positions->addButton(radios.at(i), i);
    m_ui->rbRealiz0->setChecked(true);

    connect(m_ui->CheckBox4, &QCheckBox::toggled, this, &PassportWindow::setEditing);
    // A typed name is no longer the name picked in NamesWindow, so its id is dropped.
    connect(m_ui->edName, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_nameId = 0;
        m_ui->lbImya->setText(text);
    });
    connect(m_ui->btImena, &QToolButton::clicked, this, &PassportWindow::pickName);
    connect(m_ui->lupPoroda, &QComboBox::activated, this, &PassportWindow::breedChosen);
    // Clearing the breed lets suggestBreed fill it again from the two parents.
    connect(m_ui->btClearPoroda, &QToolButton::clicked, this, [this] {
        m_ui->lupPoroda->setCurrentIndex(-1);
        breedChosen();
        suggestBreed();
    });
    connect(m_ui->lupM, &QComboBox::activated, this, [this] { parentPicked(true); });
    connect(m_ui->lupF, &QComboBox::activated, this, [this] { parentPicked(false); });
    connect(m_ui->btClearM, &QToolButton::clicked, this, [this] { clearParent(true); });
    connect(m_ui->btClearF, &QToolButton::clicked, this, [this] { clearParent(false); });
    // The age label changes only for a valid date. The parent lists are refiltered by the new date
    // once they have been loaded.
    connect(m_ui->dtBDay, &QDateEdit::dateChanged, this, [this] {
        const QDate born = optionalDate(m_ui->dtBDay);
        if (born.isValid())
            m_ui->lbVozrast->setText(daysText(born));
        if (m_parentsLoaded)
            showParentLists();
    });
    connect(m_ui->btSelAdr, &QPushButton::clicked, this, &PassportWindow::pickCage);
    connect(m_ui->btHistory, &QPushButton::clicked, this, &PassportWindow::showHistory);
    // Visible only if setGrowthOpener ran before this window was built; enabled once a stored
    // animal is loaded.
    m_ui->btGrowth->setVisible(bool(growthOpener()));
    m_ui->btGrowth->setEnabled(false);
    connect(m_ui->btGrowth, &QPushButton::clicked, this, [this] {
        // m_id > 0 keeps an unsaved passport from opening growth.
        if (m_id > 0 && growthOpener())
            growthOpener()(m_dm, m_id, this);
    });
    connect(m_ui->btBonit, &QPushButton::clicked, this, &PassportWindow::grade);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &PassportWindow::save);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The certificate prints the animal as stored, so a new passport has none yet.
    m_ui->PlSv->setEnabled(false);
    connect(m_ui->PlSv, &QPushButton::clicked, this, [this] { printCertificate(this, m_dm, m_id); });

    // Picks picture 0 or 1 at random.
    const int picture = int(QRandomGenerator::global()->bounded(kPassportPictures));
    m_ui->Image1->setPixmap(passportPicture(picture));
    // The natural height is kept for bobPicture to alternate against.
    m_pictureHeight = m_ui->Image1->pixmap().height();
    m_ui->Image1->setFixedSize(m_ui->Image1->pixmap().size());
    m_pictureTimer.setInterval(kPictureMilliseconds);
    connect(&m_pictureTimer, &QTimer::timeout, this, &PassportWindow::bobPicture);
    m_pictureTimer.start();

    // Enabled by loadPassport when the animal has a cage history.
    m_ui->btHistory->setEnabled(false);
    m_ui->PageControl1->setCurrentIndex(MainTab);
    setSex(2);
}

PassportWindow::~PassportWindow() = default;

// Affects windows built afterwards; one already open keeps its button's visibility.
void PassportWindow::setGrowthOpener(std::function<void(DataModule &, int, QWidget *)> opener)
{
    growthOpener() = std::move(opener);
}

void PassportWindow::openKindling(int matingId)
{
    // setMating false means the kindling window cannot be shown, and nothing changes.
    KindlingWindow kindling(m_dm, this);
    if (!kindling.setMating(matingId, m_ui->edName->text()))
        return;
    // Any outcome other than kNothingSaved flags the herd as changed and reloads the breeding tabs
    // on the same mating.
    if (kindling.exec() != KindlingWindow::kNothingSaved) {
        m_dm.setHerdChanged(true);
        m_breeding->reload(matingId);
        m_ui->grdMatings->setFocus();
    }
}

// Alternates the label height between the stored height and one pixel less on each tick, e.g. 72,
// 71, 72.
void PassportWindow::bobPicture()
{
    QLabel *picture = m_ui->Image1;
    picture->setFixedHeight(picture->height() == m_pictureHeight ? m_pictureHeight - 1
                                                                 : m_pictureHeight);
}

// --- configuring ---------------------------------------------------------------

void PassportWindow::setArrival(int arrivalId)
{
    // The id is kept even when the caption fails; it goes into the saved input and into the parent
    // choices' arrival flag.
    m_arrival = arrivalId;
    const Result<QString> caption = arrivalCaption(m_dm, arrivalId);
    if (!caption)
        prompt().error(this, caption.error());
    m_ui->lbPrivoz->setText(caption.valueOr(QString()));
}

// Sex 0 is a buck, 1 a doe and any other value none: the combo then shows no entry and the status
// lookup is disabled.
void PassportWindow::setSex(int sex)
{
    m_sex = sex;
    {
        // Signals stay blocked while the combo is set to match, so no handler reacts to the
        // change.
        const QSignalBlocker blocker(m_ui->cbPol);
        m_ui->cbPol->setCurrentIndex(sex == 0 || sex == 1 ? sex : -1);
    }
    QTabWidget *tabs = m_ui->PageControl1;
    tabs->setTabVisible(BuckTab, sex == 0);
    for (int tab : {DoeTab, MatingsTab, SucklingTab})
        tabs->setTabVisible(tab, sex == 1);

    // Every status belongs to one sex: another sex starts without one.
    RowSet offered;
    offered.setFields(m_statuses.fields());
    for (int i = 0; i < m_statuses.size(); ++i) {
        // Statuses with a null POL are never offered.
        if (!m_statuses.value(i, u"POL"_s).isNull() && m_statuses.value(i, u"POL"_s).toInt() == sex)
            offered.appendRow(m_statuses.row(i));
    }
    setLookupRows(m_ui->lupStatus, std::move(offered));
    // With no sex the status lookup is disabled, and input() saves status 0.
    m_ui->lupStatus->setEnabled(sex != 2);
}

void PassportWindow::sexChosen(int index)
{
    // Picking the sex already set changes nothing.
    if (index == m_sex)
        return;
    if (m_id != 0) {
        // A stored animal's sex changes only if checkSexChange allows it. A refusal puts the old
        // sex back in the combo without signals.
        if (Status allowed = checkSexChange(m_dm, m_id); !allowed) {
            prompt().warn(this, allowed.error());
            const QSignalBlocker blocker(m_ui->cbPol);
            m_ui->cbPol->setCurrentIndex(m_sex == 2 ? -1 : m_sex);
            return;
        }
    }
    setSex(index);
}

// Uses m_sex for the breeding tabs and never sets it, so setSex must run first. Id 0 starts a new
// passport: today's birth date, editing on and empty breeding tabs. A stored animal is filled from
// readPassport, and editing ends off.
bool PassportWindow::loadPassport(int id)
{
    m_id = id;
    // Only a stored animal can print a certificate.
    m_ui->PlSv->setEnabled(m_id != 0);
    if (id == 0) {
        setOptionalDate(m_ui->dtBDay, QDate::currentDate());
        m_ui->CheckBox4->setChecked(true);
        setEditing(true);
        m_breeding->load(0, m_sex);
        return true;
    }
    const Result<PassportRecord> read = readPassport(m_dm, id);
    if (!read) {
        prompt().error(this, read.error());
        return false;
    }
    const PassportRecord &p = *read;
    m_ui->edName->setText(p.name);
    m_ui->lbImya->setText(p.name);
    setOptionalDate(m_ui->dtBDay, p.born);
    chooseLookupId(m_ui->lupPoroda, p.breedId);
    // Called directly because chooseLookupId does not emit activated, so the breed's colour label
    // would stay stale.
    breedChosen();
    m_ui->mmZametki->setPlainText(p.notes);
    m_ui->lbMat->setText(p.motherLabel);
    m_ui->lbOtec->setText(p.fatherLabel);
    m_motherId = p.motherId;
    m_fatherId = p.fatherId;
    m_motherBreed = p.motherBreedId;
    m_fatherBreed = p.fatherBreedId;
    m_ui->lbVozrast->setText(formatAge(p.ageCode));
    m_ui->lbVes->setText(p.lastWeight.isNull() ? QString() : p.lastWeight.toString() + u" гр."_s);
    m_cageId = p.cageId;
    m_ui->edAdres->setText(p.cageAddress);
    m_ui->edCode->setText(p.code);
    showGrading(p.grading);
    // Checks the radio whose id is the stored position; a position with no button leaves the check
    // unchanged.
    if (auto *radio = findChild<QButtonGroup *>(u"rgRealizButtons"_s)->button(int(p.position)))
        radio->setChecked(true);
    // A status id of 0 or less chooses no status.
    if (p.statusId > 0)
        chooseLookupId(m_ui->lupStatus, p.statusId);
    m_fromYoungGroup = p.fromYoungGroup;
    m_breeding->load(id, m_sex);

    // The history button is enabled only when startCageHistory returns a positive result. A
    // failure is shown and leaves it disabled.
    const Result<int> history = startCageHistory(m_dm, id, m_cageId, QDate::currentDate());
    if (!history)
        prompt().error(this, history.error());
    m_ui->btHistory->setEnabled(history.valueOr(0) > 0);
    m_ui->btGrowth->setEnabled(true);

    // setEditing is called as well, because toggled does not fire when the box is already
    // unchecked.
    m_ui->CheckBox4->setChecked(false);
    setEditing(false);
    return true;
}

// --- the editing box and the parents -----------------------------------------------

void PassportWindow::setEditing(bool editing)
{
    // Enables or disables the listed editors. Turning editing on loads the parent lists the first
    // time, and for a stored animal shows the recorded parents.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_ui->edName, m_ui->btImena, m_ui->edCode, m_ui->lupPoroda, m_ui->btClearPoroda,
             m_ui->dtBDay, m_ui->lblHint, m_ui->gbParents})
        w->setEnabled(editing);
    if (!editing)
        return;
    loadParentLists();
    if (m_id == 0)
        return;
    // The recorded parents always show, so an empty box never reads as a lost parent; outside
    // a young-stock group they count as picked: their names and breeds as they are now.
    const bool mother = chooseLookupId(m_ui->lupM, m_motherId);
    const bool father = chooseLookupId(m_ui->lupF, m_fatherId);
    if (m_fromYoungGroup)
        return;
    if (mother)
        parentPicked(true);
    if (father)
        parentPicked(false);
}

void PassportWindow::loadParentLists()
{
    // Read once per window; m_parentsLoaded is set only after a successful read, so a failure is
    // retried on the next edit.
    if (m_parentsLoaded)
        return;
    m_recordedParents = {m_motherId, m_fatherId};
    // The recorded parents are passed both here and to parentsBornBy. The arrival flag is whether
    // setArrival gave a non-zero id.
    Result<ParentChoices> choices = readParentChoices(m_dm, m_id, m_arrival != 0, m_recordedParents);
    if (!choices) {
        prompt().error(this, choices.error());
        return;
    }
    m_parentChoices = std::move(choices.value());
    m_parentsLoaded = true;
    showParentLists();
}

void PassportWindow::showParentLists()
{
    // The full choices are refiltered by the birth date each time. The picked ids are remembered
    // first, because refilling the lookups replaces their rows.
    const ParentChoices shown =
        parentsBornBy(m_parentChoices, optionalDate(m_ui->dtBDay), m_recordedParents);
    const int mother = lookupId(m_ui->lupM), father = lookupId(m_ui->lupF);
    setLookupRows(m_ui->lupM, shown.mothers);
    setLookupRows(m_ui->lupF, shown.fathers);
    // A parent picked before the date changed stays while the new date allows it.
    if (!chooseLookupId(m_ui->lupM, mother) && mother != 0)
        clearParent(true);
    if (!chooseLookupId(m_ui->lupF, father) && father != 0)
        clearParent(false);
}

// With no parent chosen nothing changes. Otherwise the parent's name and breed are read, a missing
// breed counts as 0, and a breed is suggested.
void PassportWindow::parentPicked(bool mother)
{
    QComboBox *box = mother ? m_ui->lupM : m_ui->lupF;
    const int id = lookupId(box);
    if (id == 0)
        return;
    const Result<ParentNameBreed> parent = m_dm.parentNameAndBreed(id);
    if (!parent) {
        prompt().error(this, parent.error());
        return;
    }
    (mother ? m_ui->lbMat : m_ui->lbOtec)->setText(parent->name);
    (mother ? m_motherBreed : m_fatherBreed) = parent->breedId.value_or(0);
    (mother ? m_motherId : m_fatherId) = id;
    suggestBreed();
}

void PassportWindow::clearParent(bool mother)
{
    (mother ? m_ui->lupM : m_ui->lupF)->setCurrentIndex(-1);
    (mother ? m_ui->lbMat : m_ui->lbOtec)->clear();
    (mother ? m_motherBreed : m_fatherBreed) = 0;
    (mother ? m_motherId : m_fatherId) = 0;
    // One parent alone restricts nothing.
    showBreeds({});
}

void PassportWindow::suggestBreed()
{
    // A suggestion needs both parents and no breed chosen yet.
    if (lookupId(m_ui->lupM) == 0 || lookupId(m_ui->lupF) == 0 || lookupId(m_ui->lupPoroda) != 0)
        return;
    const BreedSuggestion suggestion = hutch::suggestBreed(m_breeds, m_fatherBreed, m_motherBreed);
    // Restricts the breed list to the allowed breeds; when a single breed is suggested, it is also
    // chosen and its colour shown.
    showBreeds(suggestion.allowed);
    if (suggestion.breedId) {
        chooseLookupId(m_ui->lupPoroda, *suggestion.breedId);
        breedChosen();
    }
}

// An empty allowed list offers every breed. The chosen breed is chosen again after the rows are
// replaced, if it is still among them.
void PassportWindow::showBreeds(const QList<int> &allowed)
{
    const int chosen = lookupId(m_ui->lupPoroda);
    RowSet rows;
    rows.setFields(m_breeds.fields());
    for (int i = 0; i < m_breeds.size(); ++i) {
        if (allowed.isEmpty() || allowed.contains(m_breeds.value(i, u"ID"_s).toInt()))
            rows.appendRow(m_breeds.row(i));
    }
    setLookupRows(m_ui->lupPoroda, std::move(rows));
    chooseLookupId(m_ui->lupPoroda, chosen);
}

void PassportWindow::breedChosen()
{
    // Shows the trimmed CVET of the chosen breed row.
    m_ui->lbCvet->setText(lookupValue(m_ui->lupPoroda, u"CVET"_s).toString().trimmed());
}

// --- pickers and dialogs ------------------------------------------------------------

void PassportWindow::pickName()
{
    NamesWindow names(m_dm, this);
    // Only names for the current sex are offered. Cancelling, or accepting without a pick, keeps
    // the typed name and its id.
    names.restrictToSex(m_sex);
    if (names.exec() != QDialog::Accepted || !names.picked())
        return;
    m_ui->edName->setText(names.issuedName());
    m_ui->lbImya->setText(names.issuedName());
    m_nameId = names.nameId();
}

void PassportWindow::pickCage()
{
    CagePickerDialog picker(m_dm, this);
    // Opens on the current cage when there is one; a picked id of 0 or less is ignored.
    if (m_cageId != 0)
        picker.positionOn(m_cageId);
    if (picker.exec() != QDialog::Accepted || picker.pickedId() <= 0)
        return;
    m_cageId = picker.pickedId();
    m_ui->edAdres->setText(picker.pickedAddress());
}

void PassportWindow::showHistory()
{
    // The heading uses the name and code as typed now, not as stored.
    TransferHistoryDialog history(
        m_dm, m_id, TransferHistory::heading(m_ui->edName->text(), m_ui->edCode->text()), this);
    history.exec();
}

void PassportWindow::grade()
{
    // The dialog starts from the grades on the labels. Accepted grades only go back to the labels;
    // they are written when the passport is saved.
    GradingDialog dialog(m_ui->lbImya->text(), shownGrading(), this);
    if (dialog.exec() == QDialog::Accepted)
        showGrading(dialog.grading());
}

void PassportWindow::showGrading(const Grading &grading)
{
    const QList<QLabel *> labels{m_ui->lbBonVes, m_ui->lbBonTelo, m_ui->lbBonShkura,
                                 m_ui->lbBonOkras};
    // grades[0..3] go to lbBonVes, lbBonTelo, lbBonShkura and lbBonOkras in that order, the same
    // order shownGrading reads them back.
    for (int i = 0; i < labels.size(); ++i)
        labels.at(i)->setText(grading.grades[i]);
}

Grading PassportWindow::shownGrading() const
{
    Grading g;
    g.grades = {m_ui->lbBonVes->text(), m_ui->lbBonTelo->text(), m_ui->lbBonShkura->text(),
                m_ui->lbBonOkras->text()};
    return g;
}

// --- saving -----------------------------------------------------------------------

PassportInput PassportWindow::input() const
{
    // Parent, cage and name ids come from members set by the pickers, not from the text fields.
    PassportInput in;
    in.id = m_id;
    in.name = m_ui->edName->text();
    in.nameId = m_nameId;
    in.sex = m_sex;
    in.born = optionalDate(m_ui->dtBDay);
    in.fatherId = m_fatherId;
    in.motherId = m_motherId;
    in.breedId = lookupId(m_ui->lupPoroda);
    // A disabled status lookup (no sex chosen) saves status 0.
    in.statusId = m_ui->lupStatus->isEnabled() ? lookupId(m_ui->lupStatus) : 0;
    in.grading = shownGrading();
    in.notes = m_ui->mmZametki->toPlainText();
    in.arrivalId = m_arrival;
    in.cageId = m_cageId;
    in.moveDate = m_ui->DTKletki->date();
    // The checked radio's id, 0 to 3, is cast straight to Position.
    in.position = Position(findChild<QButtonGroup *>(u"rgRealizButtons"_s)->checkedId());
    in.code = m_ui->edCode->text();
    return in;
}

bool PassportWindow::save()
{
    const PassportInput entered = input();
    // Nothing is written unless checkPassport accepts the input. A refusal or a failed save warns
    // and keeps the window open.
    if (Status complete = checkPassport(entered); !complete) {
        prompt().warn(this, complete.error());
        return false;
    }
    const Result<int> saved = savePassport(m_dm, entered);
    if (!saved) {
        prompt().warn(this, u"Паспорт не сохранён.\n"_s + saved.error());
        return false;
    }
    // m_id takes the id savePassport returned before accept() closes the window.
    m_id = *saved;
    accept();
    return true;
}

} // namespace hutch
