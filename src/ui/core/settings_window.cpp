// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "settings_window.h"

#include "ui_settings_window.h"

#include "common/number_input.h"
#include "common/fit_screen.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/settings.h"
#include "help/help.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidgetItem>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Each item's position is the index that itemsOfColumnLines returns and that checkedColumnItems
// saves. Reordering these texts therefore changes which column a stored index stands for.
const QStringList &columnItemTexts()
{
    static const QStringList texts{u"Бонитировка"_s,
                                   u"Вес"_s,
                                   u"Положение"_s,
                                   u"Последняя прививка. Дата"_s,
                                   u"Последн.прививка. Вакцина"_s,
                                   u"Следующая прививка. Дата"_s,
                                   u"Заметки"_s};
    return texts;
}

} // namespace

SettingsWindow::SettingsWindow(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_ui(std::make_unique<Ui::SettingsWindow>())
{
    m_ui->setupUi(this);
    // One checkable item per text, all starting unchecked. showOptions then checks those currently
    // visible, so the rest stay unchecked.
    for (const QString &text : columnItemTexts()) {
        auto *item = new QListWidgetItem(text, m_ui->chlbColsGridP);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    connect(m_ui->btSave, &QPushButton::clicked, this, &SettingsWindow::accept);
    connect(m_ui->btClose, &QPushButton::clicked, this, &SettingsWindow::reject);
    // The help button and installHelp both open the same topic.
    connect(m_ui->btHelp, &QPushButton::clicked, this, [this] { showHelp(this, kHelpTopic); });
    connect(m_ui->btResDir, &QPushButton::clicked, this, &SettingsWindow::chooseBackupFolder);
    connect(m_ui->btLogoFile, &QPushButton::clicked, this, &SettingsWindow::chooseLogoFile);
    installHelp(this, kHelpTopic);
    // On a laptop's screen the options scroll; "Сохранить" and "Закрыть" stay in sight.
    scrollAboveButtons(this);
    // Runs last, after setupUi and the column items, because it writes into those controls.
    showOptions();
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::showOptions()
{
    // Each control shows the data module's current value. The column list is rebuilt from the
    // visible columns.
    const Options &o = m_dm.options();
    m_ui->numInbriding->setValue(o.levelInbriding);
    m_ui->numWaitOkrol->setValue(o.waitOkrol);
    m_ui->numAgePodsosInJunior->setValue(o.agePodsosInJunior);
    m_ui->chbAgePodsosInJunior->setChecked(o.remAgePodsosInJunior);
    m_ui->numLactDays->setValue(o.lactDays);
    m_ui->numSluchAfterOkrol->setValue(o.sluchAfterOkrol);
    m_ui->chbSluchAfterOkrol->setChecked(o.remSluchAfterOkrol);
    m_ui->numLactEnd->setValue(o.lactEnd);
    m_ui->chbNextVakc->setChecked(o.remNextVakc);
    m_ui->numAgeSluch->setValue(o.ageSluchD);
    m_ui->numAgeSamki->setValue(o.ageSamkiD);
    m_ui->numMaxDayAfterSpis->setValue(o.maxDayAfterSpis);
    m_ui->numAgeForKill->setValue(o.ageForKill);
    m_ui->chbAgeForKill->setChecked(o.remAgeForKill);
    m_ui->chbTwoPages->setChecked(o.twoPages);
    m_ui->edResDir->setText(o.resCopy);
    m_ui->cbZastavka->setChecked(o.zastShow);
    m_ui->edNameHoz->setText(o.nameHoz);
    m_ui->edNamePlem->setText(o.namePlem);
    m_ui->edAfterNumber->setText(o.afterNumber);
    m_ui->edLogoFile->setText(o.logoFile);
    for (const int item : itemsOfColumnLines(m_dm.visibleColumns()))
        m_ui->chlbColsGridP->item(item)->setCheckState(Qt::Checked);
}

// Starts from the current options, so fields this window does not show keep their values. The
// result is a copy, and nothing is written here.
Options SettingsWindow::editedOptions() const
{
    Options o = m_dm.options();
    o.levelInbriding = m_ui->numInbriding->value();
    o.waitOkrol = m_ui->numWaitOkrol->value();
    o.agePodsosInJunior = m_ui->numAgePodsosInJunior->value();
    o.remAgePodsosInJunior = m_ui->chbAgePodsosInJunior->isChecked();
    o.lactDays = m_ui->numLactDays->value();
    o.sluchAfterOkrol = m_ui->numSluchAfterOkrol->value();
    o.remSluchAfterOkrol = m_ui->chbSluchAfterOkrol->isChecked();
    o.lactEnd = m_ui->numLactEnd->value();
    o.remNextVakc = m_ui->chbNextVakc->isChecked();
    o.ageSluchD = m_ui->numAgeSluch->value();
    o.ageSamkiD = m_ui->numAgeSamki->value();
    o.maxDayAfterSpis = m_ui->numMaxDayAfterSpis->value();
    o.ageForKill = m_ui->numAgeForKill->value();
    o.remAgeForKill = m_ui->chbAgeForKill->isChecked();
    o.twoPages = m_ui->chbTwoPages->isChecked();
    o.resCopy = m_ui->edResDir->text();
    o.zastShow = m_ui->cbZastavka->isChecked();
    o.nameHoz = m_ui->edNameHoz->text();
    o.namePlem = m_ui->edNamePlem->text();
    o.afterNumber = m_ui->edAfterNumber->text();
    o.logoFile = m_ui->edLogoFile->text();
    return o;
}

// Indexes come out in ascending list order, matching the positions in columnItemTexts.
QList<int> SettingsWindow::checkedColumnItems() const
{
    QList<int> items;
    for (int i = 0; i < m_ui->chlbColsGridP->count(); ++i) {
        if (m_ui->chlbColsGridP->item(i)->checkState() == Qt::Checked)
            items.append(i);
    }
    return items;
}

// The checks run in order: typed numbers, then the single-line fields, then the save. Any failure
// keeps the window open. Because QDialog::accept is then not reached, exec() does not report
// Accepted, and openSettings skips its reminder and list refresh.
void SettingsWindow::accept()
{
    if (!checkTypedNumbers(this))
        return;
    if (Status single = checkSingleLineOptions(editedOptions()); !single) {
        prompt().warn(this, single.error());
        return;
    }
    // Options and column choices are saved together to the program folder's settings file.
    const Status saved = saveSettingsWindowOptions(m_dm, m_dm.home().iniPath(), editedOptions(),
                                                   checkedColumnItems());
    if (!saved) {
        // The save's own error text follows the prefix on a new line.
        prompt().error(this, u"Настройки не сохранены.\n"_s + saved.error());
        return;
    }
    QDialog::accept();
}

void SettingsWindow::chooseBackupFolder()
{
    const QString current = m_ui->edResDir->text();
    // The dialog opens on the current folder only when it names an existing directory; otherwise
    // it starts with no folder.
    const QString start = !current.isEmpty() && QFileInfo(current).isDir() ? current : QString();
    const std::optional<QString> chosen =
        prompt().chooseFolder(this, u"Выбор папки для копии БД"_s, start);
    // No value means the dialog was cancelled, and the field stays as it was.
    if (!chosen)
        return;
    // An empty or missing folder is warned about and not stored.
    if (chosen->isEmpty() || !QFileInfo(*chosen).isDir()) {
        prompt().warn(this, u"Каталог не существует!"_s);
        return;
    }
    // Shown with the platform's separators, for example backslashes on Windows.
    m_ui->edResDir->setText(QDir::toNativeSeparators(*chosen));
}

void SettingsWindow::chooseLogoFile()
{
    const ProgramHome &home = m_dm.home();
    // The dialog opens on the stored name as resolved by the program home.
    const std::optional<QString> chosen =
        prompt().chooseFile(this, u"Логотип для племенного свидетельства"_s,
                            home.resolveStoredFileName(m_ui->edLogoFile->text()),
                            u"Рисунки (*.bmp *.jpg *.jpeg *.png *.gif);;Все файлы (*)"_s);
    // A cancelled or empty choice leaves the field as it was.
    if (!chosen || chosen->isEmpty())
        return;
    // The chosen path is kept in the home's stored form, which the dialog can resolve again next
    // time.
    m_ui->edLogoFile->setText(home.storedFileName(*chosen));
}

} // namespace hutch
