// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "main_window.h"
#include "ui_main_window.h"

#include "common/elided_button.h"
#include "common/find_bar.h"
#include "common/frozen_column.h"
#include "common/hint_duration.h"
#include "common/list_header.h"
#include "common/list_view.h"
#include "common/row_set_model.h"
#include "common/shrink_to_fit.h"
#include "common/user_prompt.h"
#include "core/data_module.h"
#include "core/ini_file.h"
#include "core/options.h"
#include "core/quick_search.h"
#include "core/status_filter_dialog.h"
#include "core/todays_works.h"
#include "core/window_wiring.h"
#include "core/young_stock_page.h"
#include "help/help.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// F1 opens this help topic while the young-stock page is shown; on any other page it opens the
// main window's topic.
constexpr int kYoungStockHelpTopic = 70;
// Tab indexes of PCMain that pageChanged() compares against; switching to any other tab leaves the
// herd/young-stock state as it was.
constexpr int kHerdPage = 0;
constexpr int kYoungPage = 3;
// The "ws" value in the settings file that means maximised; any other stored value makes the
// window restore its normal geometry.
constexpr int kMaximised = 2;
// Default normal position, used when no settings file exists; showPlaced() also adds it as an
// offset when a saved placement lies off every screen.
constexpr int kDefaultLeft = 100;
constexpr int kDefaultTop = 100;
// Also lower bounds: readPlacement() raises a stored width or height below these to them.
constexpr int kMinWidth = 1024;
constexpr int kMinHeight = 612;
// The reminder is as wide as its text and this much more.
constexpr int kNotePadding = 12;
/** A role the grid's delegate reads: the cell keeps its colours when its row is selected. */
constexpr int kKeepColoursRole = Qt::UserRole + 1;

// Unpacks a colour stored with red in the lowest byte and blue in the third, the layout kept in
// the options' "clrs"; e.g. 0x123456 gives red 0x56, green 0x34, blue 0x12, and bits above the
// third byte are dropped.
QColor fromWindowsColour(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Inverse of fromWindowsColour(); alpha is not stored, so only the three channels survive a round
// trip.
int toWindowsColour(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// Each entry gives the field read from the store, the header title and, for some, a header tip.
// The position of an entry is the logical column number used by kOptionalHerdColumns,
// kHerdColumnOrder, kLastVaccinationDate and the saved visible-column settings, so inserting an
// entry shifts all of them.
const QList<ListColumn> &herdColumns()
{
    // Built once; setUpHerdGrid() changes titles only on its own copy, so herdCell() and
    // sortByColumn() read fields from this unchanged list.
    static const QList<ListColumn> columns{
        {u"IMYACODE"_s, u"Имя (код)"_s},
        {u"M"_s, u"Мать / Откуда привоз"_s},
        {u"O"_s, u"Отец / Дата привоза"_s},
        {u"STRPOL"_s, u"Пол"_s},
        {u"PORODA"_s, u"Порода"_s},
        {u"STATUS"_s, u"Статус"_s},
        {u"BONITIROVKA"_s, u"Бонитировка"_s, u"1-вес; 2-телосложение; 3-шкура; 4-окраска"_s},
        {u"DR"_s, u"Дата рожд."_s},
        {u"VOZRAST"_s, u"Возраст"_s},
        {u"LASTVES"_s, u"Вес, гр."_s, u"Показываются результаты последнего взвешивания"_s},
        {u"KLETKA"_s, u"Адрес (клетка)"_s},
        {u"SLUCH_OKROL"_s, u"Состояние самки"_s},
        {u"CNTPODSOS"_s, u"Подсос-\nных"_s},
        {u"FLAG"_s, u"Положение"_s},
        {u"LASTVAKCDT"_s, u"посл.прив. дата"_s},
        {u"LASTVAKC"_s, u"посл.прив. вакцина"_s},
        {u"NEXTVAKC"_s, u"След. прививка"_s},
        {u"ZAMETKI"_s, u"Заметки"_s},
    };
    return columns;
}

// Logical columns the user may hide (BONITIROVKA, LASTVES, FLAG and the four from LASTVAKCDT to
// ZAMETKI); setUpHerdGrid() fetches their fields only when they are shown.
const QList<int> kOptionalHerdColumns{6, 9, 13, 14, 15, 16, 17};
/**
 * The columns left to right: what the farmer reads every day (the doe's state, her kits, the
 * cage) beside the name, where a laptop's screen shows it without scrolling; the pedigree and
 * the optional columns after.  The model keeps its column numbers, which the settings name.
 */
const QList<int> kHerdColumnOrder{0, 11, 12, 10, 3, 4, 5, 7, 8, 1, 2, 6, 9, 13, 14, 15, 16, 17};
// Logical numbers of LASTVAKCDT and LASTVAKC; setUpHerdGrid() retitles them depending on whether
// one or both are shown.
constexpr int kLastVaccinationDate = 14;
constexpr int kLastVaccine = 15;

/**
 * Paints a cell of the herd list: its background (the row's or the
 * selection's; a cell that keeps its colours paints as if unselected) and
 * its one line of text, elided when it does not fit.  Leaner than the
 * general item painting, which lays out rich text for every cell: the list
 * is painted again after every sort and filter.
 */
class HerdCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Works on a copy of the option so that clearing the selected flag does not touch the view's
    // own state.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // With State_Selected cleared, both the panel and the pen below use the unselected
        // colours, so the background from BackgroundRole stays visible on a selected row.
        if (index.data(kKeepColoursRole).toBool())
            opt.state &= ~QStyle::State_Selected;
        const QWidget *widget = opt.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        painter->save();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        // Disabled widgets take the disabled colours; otherwise a window with focus takes Normal
        // and one without takes Inactive, as the standard painting does.
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (opt.state & QStyle::State_Active)
                                               ? QPalette::Normal
                                               : QPalette::Inactive;
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected)
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        painter->setFont(opt.font);
        // Inset by the style's focus-frame margin plus one pixel on each side, so the text clears
        // the focus rectangle drawn below.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                               .adjusted(margin, 0, -margin, 0);
        // TextSingleLine prints any newline in the value as a space; the text is elided on the
        // right to the inset width.
        painter->drawText(text, int(opt.displayAlignment) | Qt::TextSingleLine,
                          opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, text.width()));
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies only the base QStyleOption part (rect, state, palette, widget direction) into
            // the focus option; the item-specific fields are not needed for the frame.
            focus.QStyleOption::operator=(opt);
            focus.backgroundColor =
                opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::Highlight
                                                                              : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        // Undoes the pen and font set above, so the next cell starts from the view's painter
        // state.
        painter->restore();
    }
};

// One row of the table that createActions() turns into a QAction.
struct ActionSpec
{
    const char16_t *name;
    const char16_t *caption;
    QKeySequence shortcut;
    // Empty means the tooltip falls back to the caption while the status tip stays empty;
    // updateActions() relies on the same fallback.
    const char16_t *hint;
    // Stored as the action's "category" property.
    const char16_t *category;
    // Stored as the action's data; for the four lookup actions it is the kind handed to
    // openLookups(), and it is 0 for the rest.
    int tag;
};

} // namespace

/** The does' colour swatch of the status bar; a click changes the colour. */
class DoeColourLegend : public QWidget
{
public:
    // The object name lets it be found like the three label panels beside it.
    explicit DoeColourLegend(QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"StatusPanel3"_s);
        setFixedWidth(120);
        setCursor(Qt::PointingHandCursor);
    }

    void setColour(const QColor &colour)
    {
        m_colour = colour;
        update();
    }
    // While inactive the swatch and its tooltip are hidden and clicks are ignored; pageChanged()
    // switches this with the page.
    void setActive(bool active)
    {
        m_active = active;
        setToolTip(active ? u"Изменить цвет"_s : QString());
        update();
    }
    bool isActive() const { return m_active; }
    QColor colour() const { return m_colour; }
    // Set by setUpStatusBar(); while it is empty, a click does nothing.
    std::function<void()> onClick;

protected:
    // The button-coloured background is painted first in both states, so an inactive legend is
    // just an empty panel of the same width.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        if (!m_active)
            return;
        // A 24-pixel swatch starting 2 pixels in, one pixel short of the bar's height at the top
        // and two at the bottom, outlined in grey.
        const QRect swatch(2, 1, 24, height() - 3);
        painter.fillRect(swatch, m_colour);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        // The label begins 5 pixels right of the swatch; the rectangle is raised 2 pixels to
        // centre the text against the swatch.
        painter.drawText(QRect(swatch.right() + 5, -2, width(), height()),
                         Qt::AlignLeft | Qt::AlignVCenter, u"- самки"_s);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_active && event->button() == Qt::LeftButton && onClick)
            onClick();
    }

private:
    QColor m_colour;
    // Starts active because the window opens on the herd page.
    bool m_active = true;
};

// Construction order matters: the actions and buttons must exist before wireSubsystems() provides
// handlers by name, and the herd grid must exist before the young-stock page and the first
// refreshHerd().
MainWindow::MainWindow(DataModule &dm, const QString &iniPath, QWidget *parent)
    : QMainWindow(parent), m_dm(dm), m_ui(std::make_unique<Ui::MainWindow>())
{
    m_ui->setupUi(this);
    m_iniPath = iniPath;
    // Without an explicit path, the settings file of the data module's home folder is used; with
    // neither, m_iniPath stays empty and placement and settings are neither read nor written.
    if (m_iniPath.isEmpty() && !m_dm.home().folder().isEmpty())
        m_iniPath = m_dm.home().iniPath();

    // QToolTip::setPalette() is application-wide, so every tooltip in the program takes this
    // background.
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, fromWindowsColour(0xCEFFFF));
    QToolTip::setPalette(hints);
    keepHintsLonger(this);

    // Runs first because it fills m_startId for the refreshHerd() below; the geometry it reads is
    // applied only later, by showPlaced().
    readPlacement();
    createActions();
    bindButtons();
    // Must follow createActions() and bindButtons(): provide() and provideButton() look their
    // targets up by name and assert that they exist.
    wireSubsystems(*this);
    // Connects the grid's currentRowChanged to updateActions() while m_young is still null;
    // updateActions() returns early until the page exists.
    setUpHerdGrid();
    setUpStatusBar();

    m_young = std::make_unique<YoungStockPage>(m_dm, *m_ui, this);
    // A change made from the young-stock page (e.g. moving a group into the herd) reloads the herd
    // list on the given animal and updates the counts.
    connect(m_young.get(), &YoungStockPage::herdChanged, this, [this](int id) {
        refreshHerd(id);
        refreshStatusPanels();
    });
    connect(m_young.get(), &YoungStockPage::stateChanged, this, &MainWindow::updateActions);

    // The herd page comes first; GridM and GridVakc stay hidden until pageChanged() shows the
    // young stock.
    m_ui->PCMain->setCurrentIndex(kHerdPage);
    m_ui->GridM->hide();
    m_ui->GridVakc->hide();
    connect(m_ui->PCMain, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);

    // The nine radio buttons get ids herdfilter::kFirst to kFirst + 8 in the order listed, and
    // applyFilter() receives that id.
    auto *filters = new QButtonGroup(this);
    filters->setObjectName(u"herdFilters"_s);
    const QList<QRadioButton *> buttons{m_ui->RB1, m_ui->RB2, m_ui->RB3, m_ui->RB4, m_ui->RB5,
                                        m_ui->RB6, m_ui->RB7, m_ui->RB8, m_ui->RB9};
    for (int i = 0; i < buttons.size(); ++i)
        filters->addButton(buttons.at(i), herdfilter::kFirst + i);
    connect(filters, &QButtonGroup::idClicked, this, &MainWindow::applyFilter);

    // m_startId is the animal current at the last close, or 0 when no settings were read.
    refreshHerd(m_startId);
    m_ui->GridP->setFocus();
    showCounts();
    // The young stock waits on a page of its own: read just after the window first shows, it
    // does not keep the herd from the screen.
    QTimer::singleShot(0, this, [this] {
        if (m_young->isStale())
            m_young->refresh(m_young->currentId());
        showCounts();
    });
    // The "first arrival" button appears only for an empty herd, and only when a subsystem has
    // provided actPrivoz.
    m_ui->Button1->setVisible(m_herdModel->rowCount() == 0 && action(u"actPrivoz"_s)->isVisible());
    connect(m_ui->Button1, &QPushButton::clicked, this, [this] {
        m_ui->Button1->hide();
        action(u"actPrivoz"_s)->trigger();
    });
    m_ui->pnlPolMolod->setFixedHeight(120);
    // Elides the reminder text to the button's width, keeping kNotePadding pixels beyond the text.
    m_noteText = new ElidedButtonText(m_ui->btnNote, kNotePadding);
    shrinkToFit(m_ui->Panel2);
    refreshReminder();

    // Without a farm name the title set in the form stays.
    if (!m_dm.options().nameHoz.isEmpty())
        setWindowTitle(m_dm.options().nameHoz);

    m_quickSearch = new QuickSearch(this);
    // Typing in the herd grid searches the first column, the name and code.
    m_quickSearch->attach(this, m_ui->GridP, 0);
    FindBar::install(m_ui->GridP);
    FindBar::install(m_ui->GridM);
    connect(m_ui->BitBtn1, &QToolButton::clicked, this, [this] {
        m_ui->GridP->setFocus();
        FindBar::of(m_ui->GridP)->open();
    });
    m_ui->BitBtn1->setToolTip(u"Клавиши вызова окна поиска (Ctrl+F) действуют во всех таблицах "
                              "программы\nДля быстрого поиска по имени достаточно ввести на "
                              "клавиатуре несколько начальных символов"_s);

    // F1 picks the help topic by the page shown; the help button opens the contents.
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this,
            [this] { showHelp(this, m_youngShown ? kYoungStockHelpTopic : help::kMainWindow); });
    connect(m_ui->btHelp, &QToolButton::clicked, this, [this] { showHelp(this, help::kContents); });
    // Sets the first enabled states now that the herd and young stock are loaded.
    updateActions();
}

MainWindow::~MainWindow() = default;

// Looks only at the window's direct children, where createActions() put every action; an unknown
// name gives null.
QAction *MainWindow::action(const QString &name) const
{
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

// Makes an action visible with its handler; the assert catches a misspelt name in debug builds.
void MainWindow::provide(const QString &actionName, std::function<void()> handler)
{
    QAction *act = action(actionName);
    Q_ASSERT(act);
    // Connected after the quick-search close set up in createActions(), so Qt runs that close
    // first and the handler second.
    connect(act, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    act->setVisible(true);
}

// Unlike action(), searches all descendants, since the page buttons sit inside the form's panels.
void MainWindow::provideButton(const QString &buttonName, std::function<void()> handler)
{
    // The button is hidden by bindButtons() until this call shows it.
    auto *button = findChild<QAbstractButton *>(buttonName);
    Q_ASSERT(button);
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] {
        m_quickSearch->close();
        handler();
    });
    button->show();
}

// Actions are named children of the window, so provide(), bindButtons() and updateActions() find
// them by name.
void MainWindow::createActions()
{
    const ActionSpec specs[] = {
        {u"actPrivoz", u"Поступление", QKeySequence(u"Ctrl+H"_s),
         u"Поступление животных извне или рожденных на ферме", u"Кролики", 0},
        {u"actPassport", u"Паспорт", QKeySequence(Qt::Key_Return),
         u"Паспорт отмеченного в таблице животного", u"Кролики", 0},
        {u"actSluchka", u"Случка/Вязка", QKeySequence(u"Ctrl+E"_s),
         u"Случка, выбранной в таблице самки", u"Кролики", 0},
        {u"actOkrolProh", u"Окрол/Прохолост", QKeySequence(u"Ctrl+Alt+O"_s),
         u"Отметка окрола или прохолоста самки", u"Кролики", 0},
        {u"actOtsadkaKDrugoi", u"Отсадка к другой крольчихе", QKeySequence(u"Ctrl+B"_s),
         u"Пересадка подсосных к другой крольчихе", u"Кролики", 0},
        {u"actOtsadkaKMol", u"Отсадка подсосных к молодняку", QKeySequence(u"Ctrl+R"_s),
         u"Отсадка подсосных от самки к молодняку", u"Кролики", 0},
        {u"actSpis", u"Списание", QKeySequence(u"Ctrl+J"_s), u"", u"Действия", 0},
        {u"actPeresadka", u"Пересадка", QKeySequence(u"Ctrl+Alt+P"_s), u"Пересадка в другую клетку",
         u"Действия", 0},
        {u"actVesVakc", u"Вакцинации/Взвешивание", QKeySequence(u"Ctrl+Alt+V"_s),
         u"Взвешивание и вакцинация, в т.ч. и подсосных", u"Кролики", 0},
        {u"actPlemSvid", u"Племенное свидетельство", QKeySequence(u"Ctrl+Alt+S"_s),
         u"Печать племенного свидетельства", u"Действия", 0},
        {u"actMassVakc", u"Массовая вакцинация", QKeySequence(), u"", u"Действия", 0},
        {u"actFilterStatus", u"Фильтр по статусу", QKeySequence(), u"", u"Кролики", 0},
        {u"actPoroda", u"Породы", QKeySequence(u"Ctrl+K"_s), u"Список возможных пород кроликов",
         u"Справочники", 0},
        {u"actZona", u"Родина", QKeySequence(u"Ctrl+L"_s), u"", u"Справочники", 0},
        {u"actPrichSpis", u"Причины списания", QKeySequence(u"Ctrl+M"_s), u"", u"Справочники", 3},
        {u"actVid_Kletok", u"Виды клеток", QKeySequence(), u"", u"Справочники", 2},
        {u"actVid_works", u"Виды работ на ферме", QKeySequence(), u"", u"Справочники", 4},
        {u"actNames", u"Имена", QKeySequence(u"Ctrl+N"_s), u"", u"Справочники", 0},
        {u"actVakc", u"Вакцины", QKeySequence(u"Ctrl+O"_s), u"", u"Справочники", 0},
        {u"actStatus", u"Статусы", QKeySequence(u"Ctrl+Q"_s), u"", u"Справочники", 0},
        {u"actKletki", u"Клетки", QKeySequence(u"Ctrl+P"_s), u"", u"Справочники", 0},
        {u"actRaspredMolodyh", u"Распределение молодняка", QKeySequence(u"Ctrl+Alt+M"_s),
         u"Распределение в основное стадо или списание", u"Молодняк", 0},
        {u"actDelMolodyh", u"Удалить отсадку", QKeySequence(u"Ctrl+Alt+D"_s),
         u"Возврат молодняка к кормилице", u"Молодняк", 0},
        {u"actPeres_molodyh", u"Пересадка в другие клетки", QKeySequence(), u"", u"Молодняк", 0},
        {u"actPolMolod", u"Установить пол группы", QKeySequence(), u"", u"Молодняк", 0},
        {u"actPorodaMol", u"Установить породу группы", QKeySequence(), u"", u"Молодняк", 0},
        {u"actUpdVakcMolod", u"Изменить дату прививки", QKeySequence(), u"", u"Молодняк", 0},
        {u"actCodeMol", u"Ушной код", QKeySequence(), u"", u"Молодняк", 0},
        {u"actListPods", u"Список подсосных", QKeySequence(), u"", u"Молодняк", 0},
    };
    // Every action starts hidden; only those given a handler by provide() become visible, and
    // their bound buttons follow.
    for (const ActionSpec &spec : specs) {
        auto *act = new QAction(QString::fromUtf16(spec.caption), this);
        act->setObjectName(QString::fromUtf16(spec.name));
        act->setShortcut(spec.shortcut);
        const QString hint = QString::fromUtf16(spec.hint);
        act->setToolTip(hint.isEmpty() ? act->text() : hint);
        act->setStatusTip(hint);
        act->setProperty("category", QString::fromUtf16(spec.category));
        act->setData(spec.tag);
        // Shown once a subsystem provides what it does (provide()).
        act->setVisible(false);
        // Whatever runs, an open quick search ends first.
        connect(act, &QAction::triggered, this, [this] { m_quickSearch->close(); });
        // Added to the window so that the shortcuts work while focus is anywhere in it.
        addAction(act);
    }
    // Enter opens the passport only from the list, never from an edit or a dialog.
    action(u"actPassport"_s)->setShortcutContext(Qt::WidgetShortcut);
    // Added to the grid itself, so with the widget context Enter fires only while the grid has
    // focus.
    m_ui->GridP->addAction(action(u"actPassport"_s));

    // Handlers that live in this window; the other actions are provided by wireSubsystems() or
    // stay hidden.
    provide(u"actFilterStatus"_s, [this] { applyStatusFilter(); });
    provide(u"actPoroda"_s, [this] { openBreeds(); });
    for (const QString &lookup :
         {u"actZona"_s, u"actPrichSpis"_s, u"actVid_Kletok"_s, u"actVid_works"_s}) {
        // Reads the tag stored from the table, e.g. 3 for actPrichSpis, so each lookup action
        // opens its own lookup kind.
        const int kind = action(lookup)->data().toInt();
        provide(lookup, [this, kind] { openLookups(kind); });
    }
    provide(u"actNames"_s, [this] { openNames(); });
    provide(u"actVakc"_s, [this] { openVaccines(); });
    provide(u"actStatus"_s, [this] { openStatuses(); });
    provide(u"actKletki"_s, [this] { openCages(); });
    provide(u"actPeresadka"_s, [this] { moveToCage(); });

    provide(u"actDelMolodyh"_s, [this] { m_young->undoWeaning(); });
    provide(u"actPolMolod"_s, [this] { m_young->openSexPanel(); });
    provide(u"actPorodaMol"_s, [this] { m_young->openBreedPanel(); });
    provide(u"actCodeMol"_s, [this] { m_young->editEarCode(); });

    // The grid's context menu shares the actions, so hidden or disabled actions are hidden or
    // greyed there as well.
    m_herdMenu = new QMenu(this);
    m_herdMenu->setObjectName(u"pmGridP"_s);
    for (const QString &name :
         {u"actPassport"_s, u"actPeresadka"_s, QString(), u"actSluchka"_s, u"actOkrolProh"_s,
          u"actOtsadkaKDrugoi"_s, u"actOtsadkaKMol"_s, QString(), u"actPrivoz"_s, u"actSpis"_s,
          QString(), u"actPlemSvid"_s}) {
        // An empty name in the list marks a separator.
        if (name.isEmpty())
            m_herdMenu->addSeparator();
        else
            m_herdMenu->addAction(action(name));
    }
}

// Each bound button mirrors its action; clicking the button triggers the action, so the
// quick-search close and the handler both run.
void MainWindow::bindButtons()
{
    const QList<std::pair<QAbstractButton *, QString>> bound{
        {m_ui->btPrivoz, u"actPrivoz"_s},
        {m_ui->btOtsadkaKDrugoi, u"actOtsadkaKDrugoi"_s},
        {m_ui->btPeresadka, u"actPeresadka"_s},
        {m_ui->btSluchka, u"actSluchka"_s},
        {m_ui->btOkrolProh, u"actOkrolProh"_s},
        {m_ui->btPassport, u"actPassport"_s},
        {m_ui->btOtsadkaKMol, u"actOtsadkaKMol"_s},
        {m_ui->btVesVakc, u"actVesVakc"_s},
        {m_ui->btPlemSvid, u"actPlemSvid"_s},
        {m_ui->btSpis, u"actSpis"_s},
        {m_ui->btMassVakc, u"actMassVakc"_s},
        {m_ui->btListPods, u"actListPods"_s},
        {m_ui->btPoroda, u"actPoroda"_s},
        {m_ui->btZona, u"actZona"_s},
        {m_ui->btNames, u"actNames"_s},
        {m_ui->btVakc, u"actVakc"_s},
        {m_ui->btPrichSpis, u"actPrichSpis"_s},
        {m_ui->btStatus, u"actStatus"_s},
        {m_ui->btKletki, u"actKletki"_s},
        {m_ui->btVid_Kletok, u"actVid_Kletok"_s},
        {m_ui->btVid_works, u"actVid_works"_s},
        {m_ui->btRaspredMolodyh, u"actRaspredMolodyh"_s},
        {m_ui->btDelMolodyh, u"actDelMolodyh"_s},
        {m_ui->btPeres_molodyh, u"actPeres_molodyh"_s},
        {m_ui->btPolMolod, u"actPolMolod"_s},
        {m_ui->btPorodaMol, u"actPorodaMol"_s},
        {m_ui->btUpdVakcMolod, u"actUpdVakcMolod"_s},
        {m_ui->btCodeMol, u"actCodeMol"_s},
        {m_ui->btFilterStatus, u"actFilterStatus"_s},
    };
    // action() must find each name, since createActions() created them all before this runs.
    for (const auto &[button, name] : bound) {
        QAction *act = action(name);
        button->setToolTip(act->toolTip());
        connect(button, &QAbstractButton::clicked, act, &QAction::trigger);
        // QAction::changed fires on enable, visibility and tooltip changes, so updateActions() and
        // provide() reach the buttons through this.
        auto follow = [button, act] {
            button->setEnabled(act->isEnabled());
            button->setToolTip(act->toolTip());
            button->setVisible(act->isVisible());
        };
        connect(act, &QAction::changed, button, follow);
        // Applies the action's current state at once; at this point that hides every button whose
        // action was not provided yet.
        follow();
    }
    // Page buttons without an action wait hidden until a subsystem provides them (provideButton()).
    for (QToolButton *waiting :
         {m_ui->btPrintHerd, m_ui->btLabels, m_ui->btFeed, m_ui->btWriteOffArchive,
          m_ui->btSaleCandidates, m_ui->btMatingList, m_ui->sbHozplan, m_ui->btGraphs,
          m_ui->btCashBook, m_ui->btPrintYoung})
        waiting->hide();
    // About, settings and numbering buttons work without actions and stay visible.
    connect(m_ui->btAbout, &QToolButton::clicked, this, &MainWindow::openAbout);
    connect(m_ui->btSettings, &QToolButton::clicked, this, &MainWindow::openSettings);
    // Toggled, not clicked, so setNumbering() gets the new checked state.
    connect(m_ui->sbNums, &QToolButton::toggled, this, &MainWindow::setNumbering);
}

// Builds the herd model's columns, the fields to read, the column order, painting, fitting and the
// grid's signals.
void MainWindow::setUpHerdGrid()
{
    QTableView *grid = m_ui->GridP;
    m_herdModel = new RowSetModel(this);
    m_herdModel->setObjectName(u"qrMain"_s);
    QList<ListColumn> columns = herdColumns();
    QList<int> shown;
    // Each saved value that is a column number in range counts as shown; unparsable or
    // out-of-range values are skipped.
    for (const auto &[item, value] : m_dm.visibleColumns()) {
        bool ok = false;
        const int column = value.toInt(&ok);
        if (ok && column >= 0 && column < columns.size())
            shown.append(column);
    }
    // Both shown: the two titles share the text before the bar. One shown: it alone is titled
    // "Посл. прививка".
    const bool date = shown.contains(kLastVaccinationDate);
    const bool vaccine = shown.contains(kLastVaccine);
    if (date && vaccine) {
        columns[kLastVaccinationDate].title = u"Посл. прививка|дата"_s;
        columns[kLastVaccine].title = u"Посл. прививка|вакцина"_s;
    } else if (date) {
        columns[kLastVaccinationDate].title = u"Посл. прививка"_s;
    } else if (vaccine) {
        columns[kLastVaccine].title = u"Посл. прививка"_s;
    }
    // Takes the local copy with the adjusted titles; herdColumns() keeps the plain ones.
    m_herdModel->setColumns(columns);
    // Optional columns left hidden are not read: the herd view computes each per animal.
    m_herdFields = QStringList{u"ID_PRIVOZ"_s, u"ID_KLETKI"_s, u"IDSLUCH"_s, u"CODE"_s};
    // Four key fields come first; each column's field then follows unless it is optional and
    // hidden.
    for (int c = 0; c < columns.size(); ++c) {
        if (!kOptionalHerdColumns.contains(c) || shown.contains(c))
            m_herdFields.append(columns.at(c).field);
    }
    // Every cell the model is asked for is computed by herdCell().
    m_herdModel->setCellHook([this](const RowSet &rows, int row, int column, int role) {
        return herdCell(rows, row, column, role);
    });
    m_herdHeader = ListHeader::install(grid);
    grid->setModel(m_herdModel);
    // Moves each logical column in turn to its visual slot; earlier slots are settled first, so
    // after the loop visual i holds logical kHerdColumnOrder[i], e.g. slot 1 holds SLUCH_OKROL.
    for (int visual = 0; visual < kHerdColumnOrder.size(); ++visual)
        m_herdHeader->moveSection(m_herdHeader->visualIndex(kHerdColumnOrder.at(visual)), visual);
    grid->setItemDelegate(new HerdCellDelegate(grid));
    // Hides the optional columns that were not chosen; all other columns stay visible.
    for (int c : kOptionalHerdColumns)
        grid->setColumnHidden(c, !shown.contains(c));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    // Rows are one text line high plus 6 pixels, matching the single-line painting of the
    // delegate.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // Fits the column widths to the data just set; refreshHerd() refits after each full read.
    m_herdFitter = new ColumnFitter(grid, m_herdModel);
    m_herdFitter->fit();
    // Whose row it is stays in sight while the optional columns scroll by.
    FrozenColumn::install(grid);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_herdMenu->popup(m_ui->GridP->viewport()->mapToGlobal(at));
    });
    // A header click re-sorts by that column; with Ctrl held it adds to or flips within the
    // current sort keys.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        sortByColumn(column, QApplication::keyboardModifiers() & Qt::ControlModifier);
    });
    // Double-click follows the same enabled and visible rules as the passport button.
    connect(grid, &QTableView::doubleClicked, this, [this] {
        QAction *passport = action(u"actPassport"_s);
        if (passport->isVisible() && passport->isEnabled())
            passport->trigger();
    });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MainWindow::updateActions);
}

// Three text panels, then the doe colour legend, added left to right.
void MainWindow::setUpStatusBar()
{
    QStatusBar *bar = m_ui->StatusBar1;
    const QList<std::pair<QString, int>> panels{
        {u"StatusPanel0"_s, 80}, {u"StatusPanel1"_s, 300}, {u"StatusPanel2"_s, 190}};
    // showCounts() finds panels 1 and 2 by these names.
    for (const auto &[name, width] : panels) {
        auto *label = new QLabel(bar);
        label->setObjectName(name);
        label->setMinimumWidth(width);
        // Grows with its text but never below it: a count cut in half reads as a wrong count.
        label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        bar->addWidget(label);
    }
    // The legend shows the doe colour from the options.
    m_legend = new DoeColourLegend(bar);
    m_legend->setColour(fromWindowsColour(m_dm.options().clrs));
    m_legend->onClick = [this] { chooseDoeColour(); };
    bar->addWidget(m_legend);
    // Panel 0 shows the date when the window was built.
    bar->findChild<QLabel *>(u"StatusPanel0"_s)
        ->setText(u" "_s + QDate::currentDate().toString(u"dd.MM.yyyy"_s));
}

// Defaults to maximised at the default normal geometry; the stored values replace them only when a
// settings file exists at m_iniPath.
void MainWindow::readPlacement()
{
    m_maximized = true;
    m_normalGeometry = QRect(kDefaultLeft, kDefaultTop, kMinWidth, kMinHeight);
    if (m_iniPath.isEmpty())
        return;
    const IniFile ini(m_iniPath);
    if (!ini.existed())
        return;
    // A missing "ws" key counts as maximised; any other value restores the stored geometry.
    m_maximized = ini.readInteger(ini::mainWnd, u"ws"_s, kMaximised) == kMaximised;
    if (!m_maximized) {
        // Width and height are raised to the minimum, e.g. a stored width of 800 becomes 1024;
        // left and top are taken as stored.
        m_normalGeometry =
            QRect(ini.readInteger(ini::mainWnd, u"Left"_s, kDefaultLeft),
                  ini.readInteger(ini::mainWnd, u"Top"_s, kDefaultTop),
                  qMax(kMinWidth, ini.readInteger(ini::mainWnd, u"Width"_s, kMinWidth)),
                  qMax(kMinHeight, ini.readInteger(ini::mainWnd, u"Height"_s, kMinHeight)));
    }
    // The animal to select at start; 0 when the key is absent.
    m_startId = ini.readInteger(ini::mainWnd, u"ID"_s, 0);
}

// Shows the window as placed by readPlacement().
void MainWindow::showPlaced()
{
    if (m_maximized) {
        showMaximized();
        return;
    }
    // A placement left on a screen that is gone would hide the window.
    QRect placed = m_normalGeometry;
    // Without a primary screen the stored rectangle is used as it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Only a placement that misses the whole desktop is moved: to the primary screen's
        // top-left plus the default offset, keeping its size.
        if (!screen->availableVirtualGeometry().intersects(placed))
            placed.moveTopLeft(screen->availableGeometry().topLeft() +
                               QPoint(kDefaultLeft, kDefaultTop));
    }
    setGeometry(placed);
    show();
}

// Writes placement, current animal and doe colour back to the settings file read at start.
void MainWindow::saveSettings()
{
    if (m_iniPath.isEmpty())
        return;
    IniFile ini(m_iniPath);
    // The start-up said once that this file could not be read; it is left as it is.
    if (!ini.readWhole())
        return;
    // A window that was never shown writes back the placement it read rather than the geometry of
    // an unshown widget.
    const QRect normal = isVisible() ? normalGeometry() : m_normalGeometry;
    const bool maximised = isVisible() ? isMaximized() : m_maximized;
    ini.writeInteger(ini::mainWnd, u"ws"_s, maximised ? kMaximised : 0);
    ini.writeInteger(ini::mainWnd, u"Left"_s, normal.x());
    ini.writeInteger(ini::mainWnd, u"Top"_s, normal.y());
    ini.writeInteger(ini::mainWnd, u"Width"_s, normal.width());
    ini.writeInteger(ini::mainWnd, u"Height"_s, normal.height());
    // With no current row, currentAnimalId() is 0 and the stored ID is left as it was.
    if (const int id = currentAnimalId(); id > 0)
        ini.writeInteger(ini::mainWnd, u"ID"_s, id);
    // The doe colour is written here, so a colour chosen in chooseDoeColour() persists only
    // through this save.
    ini.writeInteger(ini::options, u"clrs"_s, m_dm.options().clrs);
    // A failed save is reported, and the close still goes on.
    if (Status saved = ini.save(); !saved)
        prompt().error(this, saved.error());
}

// The quick search is closed before the settings are saved and the window closes.
void MainWindow::closeEvent(QCloseEvent *event)
{
    m_quickSearch->close();
    saveSettings();
    QMainWindow::closeEvent(event);
}

// --- the herd list -------------------------------------------------------------

QVariant MainWindow::herdCell(const RowSet &rows, int row, int column, int role) const
{
    // Other roles return no value, so the model and delegate use their defaults for them.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::BackgroundRole &&
        role != Qt::ForegroundRole && role != kKeepColoursRole)
        return {};
    const QString &field = herdColumns().at(column).field;
    // Every painted cell asks several times; the clock is asked once a second at most.
    if (!m_todayRead.isValid() || m_todayRead.hasExpired(1000)) {
        // Kept in m_paint so that herdCellStyle() sees one date for all cells painted within the
        // same second.
        m_paint.today = QDate::currentDate();
        m_todayRead.start();
    }
    // Read on every call, so a colour chosen in chooseDoeColour() shows at the next repaint.
    m_paint.doeColour = m_dm.options().clrs;
    m_paint.waitOkrol = m_dm.options().waitOkrol;
    const HerdCellStyle style = herdCellStyle(rows, row, field, m_paint);
    switch (role) {
    case Qt::BackgroundRole:
        // The style's background is in the stored byte layout, hence fromWindowsColour().
        return style.background ? QVariant(fromWindowsColour(*style.background)) : QVariant();
    case Qt::ForegroundRole:
        return style.redText ? QVariant(QColor(Qt::red)) : QVariant();
    case kKeepColoursRole:
        return style.keepWhenSelected;
    default:
        break;
    }
    // Display and tooltip share the text: the style's own text when it gives one, otherwise the
    // stored value formatted by the model.
    QString text = style.text ? *style.text : RowSetModel::displayText(rows.value(row, field));
    // Numbering only prefixes the displayed name, e.g. row 0 shows "1) " before it; tooltips keep
    // the plain text.
    if (column == 0 && m_numbering && role == Qt::DisplayRole)
        text = QString::number(row + 1) + u") "_s + text;
    return text;
}

// Returns -1 when the grid has no current index, which locateHerdRow() ignores and
// currentAnimalId() turns into 0.
int MainWindow::currentHerdRow() const
{
    const QModelIndex current = m_ui->GridP->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Out-of-range rows, including -1 from an empty list, leave the selection unchanged.
void MainWindow::locateHerdRow(int row)
{
    QTableView *grid = m_ui->GridP;
    if (row < 0 || row >= m_herdModel->rowCount())
        return;
    const QModelIndex index = m_herdModel->index(row, 0);
    // Makes the row current and its only selection, so an earlier multiple selection ends.
    grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    grid->scrollTo(index);
}

// Returns 0 with no current row; saveSettings() and refreshAnimals() treat 0 as "no animal".
int MainWindow::currentAnimalId() const
{
    const int row = currentHerdRow();
    return row < 0 ? 0 : m_herdModel->value(row, u"ID"_s).toInt();
}

// IDs come in row order of the list shown.
QList<int> MainWindow::selectedAnimalIds() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_ui->GridP->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    // With one or no selected rows the current row alone counts, even if it differs from the
    // selected one; an empty list results only when there is no current row.
    if (rows.size() <= 1) {
        const int row = currentHerdRow();
        rows = row < 0 ? QList<int>() : QList<int>{row};
    }
    QList<int> ids;
    for (int row : rows)
        ids.append(m_herdModel->value(row, u"ID"_s).toInt());
    return ids;
}

int MainWindow::currentGroupId() const
{
    return m_young->currentId();
}

// Reads the store only when it is stale; otherwise it only reshows the list with the current
// query.
void MainWindow::refreshHerd(int locateId)
{
    const bool read = m_store.isStale(m_dm);
    if (read) {
        // A failed read is reported, and the list is still shown from what the store holds.
        if (Status loaded = m_store.load(m_dm, m_herdFields); !loaded)
            prompt().error(this, loaded.error());
    }
    showHerd(locateId);
    if (read)
        m_herdFitter->fit();
}

// Rereads only the given animals; the current animal is remembered first, because showHerd()
// resets the rows.
void MainWindow::refreshAnimals(const QList<int> &ids, int locateId)
{
    const int current = currentAnimalId();
    if (const Result<QList<int>> read = m_store.reload(m_dm, ids); !read)
        prompt().error(this, read.error());
    // A positive locateId wins; otherwise the animal that was current stays current.
    showHerd(locateId > 0 ? locateId : current);
    // Widens columns for the new values instead of refitting the whole list.
    m_herdFitter->widen();
    showCounts();
}

// Applies the query to the store, shows the sort marks, selects the animal and recomputes the
// actions.
void MainWindow::showHerd(int locateId)
{
    // select() picks the rows matching the filter in sort order; pick() builds the row set shown.
    m_herdModel->setRows(m_store.rows().pick(m_store.select(m_query)));
    showSortMark();
    locateHerdRow(m_herdModel->rowOfIdOrFirst(locateId));
    updateActions();
}

// A fresh page only moves its cursor to the group; a stale one reloads first.
void MainWindow::refreshYoungStock(int locateId)
{
    if (m_young->isStale())
        m_young->refresh(locateId);
    else
        m_young->locate(locateId);
}

// The id comes from the radio buttons' group ids.
void MainWindow::applyFilter(int filter)
{
    m_query.setFilter(filter);
    // Each filter change resets the sort to the name ascending.
    m_query.setSort({{u"IMYACODE"_s, false}});
    refreshHerd();
}

// The animal is remembered before the dialog, because the new filter may drop it.
void MainWindow::applyStatusFilter()
{
    const int id = currentAnimalId();
    const QList<int> before = m_query.statusIds();
    StatusFilterDialog dialog(m_dm, this);
    // A load error is reported and the dialog still opens.
    if (!dialog.loadError().isEmpty())
        prompt().error(this, dialog.loadError());
    dialog.exec();
    m_query.setStatusFilter(dialog.chosenIds());
    // Only the very same statuses keep the animal; another choice starts at the top, even one
    // of as many statuses (the statement's text alone would not tell them apart).
    refreshHerd(m_query.statusIds() == before ? id : 0);
    m_ui->GridP->setFocus();
}

// Plain click: sorting only by this column flips it; otherwise the sort becomes this column
// ascending. Ctrl-click: a key already present flips, a new one is appended ascending. E.g. [name
// asc], click name gives [name desc]; then Ctrl-click breed gives [name desc, breed asc].
void MainWindow::sortByColumn(int column, bool addToSort)
{
    // Guards against clicks on columns the model does not define.
    if (column < 0 || column >= herdColumns().size())
        return;
    const QString field = herdColumns().at(column).field;
    QList<SortKey> keys = m_query.sort();
    const auto found =
        std::find_if(keys.begin(), keys.end(), [&](const SortKey &k) { return k.field == field; });
    if (addToSort) {
        if (found != keys.end())
            found->descending = !found->descending;
        else
            keys.append({field, false});
    } else {
        const bool onlyThis = keys.size() == 1 && found != keys.end();
        keys = {{field, onlyThis ? !found->descending : false}};
    }
    m_query.setSort(keys);
    // Reshows without rereading, keeping the current animal.
    showHerd(currentAnimalId());
}

// Sort keys whose field has no column in the model are left without a mark.
void MainWindow::showSortMark()
{
    QList<std::pair<int, Qt::SortOrder>> marks;
    for (const SortKey &key : m_query.sort()) {
        if (const int column = m_herdModel->columnOf(key.field); column >= 0)
            marks.append({column, key.descending ? Qt::DescendingOrder : Qt::AscendingOrder});
    }
    m_herdHeader->setSortKeys(marks);
}

// The row header is hidden while numbers are in the text, so a row is not numbered twice.
void MainWindow::setNumbering(bool on)
{
    m_numbering = on;
    m_ui->GridP->verticalHeader()->setVisible(!on);
    m_ui->GridM->verticalHeader()->setVisible(!on);
    // The numbering lives in herdCell(), so every cell is asked again.
    m_herdModel->refreshAll();
    m_young->setNumbering(on);
}

// --- pages, status bar, reminder ---------------------------------------------------

void MainWindow::pageChanged(int page)
{
    // The reminder beside them stays: today's work concerns the young stock as well.
    const QList<QWidget *> filterBar{m_ui->lblFilter,      m_ui->RB1, m_ui->RB2, m_ui->RB3,
                                     m_ui->lblSostSamok,   m_ui->RB4, m_ui->RB5, m_ui->RB6,
                                     m_ui->lblPolozhenie,  m_ui->RB7, m_ui->RB8, m_ui->RB9,
                                     m_ui->btFilterStatus};
    // The group panel changes the group in the young-stock list: it goes with that page.
    if (page != kYoungPage && m_young->panelOpen())
        m_young->closePanel();
    // Only the herd and young-stock tabs switch the grids; on other tabs m_youngShown keeps its
    // value.
    if (page == kHerdPage || page == kYoungPage) {
        m_youngShown = page == kYoungPage;
        m_ui->GridP->setVisible(!m_youngShown);
        m_ui->GridM->setVisible(m_youngShown);
        for (QWidget *w : filterBar)
            w->setVisible(!m_youngShown);
        // The young-stock list is loaded only when it is stale, so repeated switching does not
        // reread it.
        if (m_youngShown) {
            if (m_young->isStale())
                m_young->refresh(m_young->currentId());
            m_ui->GridM->setFocus();
        } else {
            // The vaccination grid belongs to the young-stock page and is hidden when leaving it.
            m_ui->GridVakc->hide();
            m_ui->GridP->setFocus();
        }
    }
    // The doe colour swatch works only while the herd is shown.
    m_legend->setActive(!m_youngShown);
    m_ui->StatusBar1->update();
    updateActions();
}

// Reloads whichever list is stale, keeping the current animal and group, then updates the counts.
void MainWindow::refreshStatusPanels()
{
    if (m_store.isStale(m_dm))
        refreshHerd(currentAnimalId());
    if (m_young->isStale())
        m_young->refresh(m_young->currentId());
    showCounts();
}

// Until the young stock is loaded, panel 1 shows only the herd count.
void MainWindow::showCounts()
{
    // Kept for updateActions(), which hands it to youngActionRules().
    m_nursingKits = m_store.nursingKits();
    m_ui->StatusBar1->findChild<QLabel *>(u"StatusPanel1"_s)
        ->setText(m_young->isLoaded()
                      ? herdCountLine(m_store.size(), m_young->total())
                      : u"Количество кроликов: "_s + QString::number(m_store.size()));
    m_ui->StatusBar1->findChild<QLabel *>(u"StatusPanel2"_s)
        ->setText(u"Количество подсосных: "_s + QString::number(m_nursingKits));
    updateActions();
}

// Reads today's work; if the read fails, the error text is shown in its place.
void MainWindow::refreshReminder()
{
    const Result<TodaysWorks> works = readTodaysWorks(m_dm);
    const QString text = works ? todaysWorksText(*works) : works.error();
    QPushButton *note = m_ui->btnNote;
    QPalette palette = note->palette();
    // A failed read counts as overdue, so the error shows in red like overdue work.
    const bool overdue = !works || works->overdue > 0;
    palette.setColor(QPalette::ButtonText, overdue ? QColor(Qt::red) : QColor(Qt::darkGreen));
    note->setPalette(palette);
    m_noteText->setText(text);
}

// Does nothing on the young-stock page, matching the inactive legend.
void MainWindow::chooseDoeColour()
{
    if (m_youngShown)
        return;
    const std::optional<QColor> chosen =
        prompt().chooseColor(this, fromWindowsColour(m_dm.options().clrs));
    // A cancelled or invalid choice leaves the colour unchanged.
    if (!chosen || !chosen->isValid())
        return;
    // Changes the options in memory only; saveSettings() writes "clrs" at close.
    m_dm.options().clrs = toWindowsColour(*chosen);
    m_legend->setColour(*chosen);
    // Repaints every cell so that does take the new colour.
    m_herdModel->refreshAll();
    m_ui->StatusBar1->update();
}

// --- the rules ---------------------------------------------------------------------

void MainWindow::updateActions()
{
    // Can be reached during construction before the herd model or the young-stock page exists, for
    // instance through the grid's currentRowChanged; it returns until both exist.
    if (!m_young || !m_herdModel)
        return;
    const RowSet &rows = m_herdModel->rows();
    HerdListState state;
    state.herdVisible = !m_youngShown;
    state.herdEmpty = rows.isEmpty();
    state.youngEmpty = m_young->isEmpty();
    state.doeAgeLimitDate = m_dm.doeAgeLimitDate();
    // The rules see the facts of the current row only, not of a multiple selection.
    const HerdActionRules herd = herdActionRules(herdRowFacts(rows, currentHerdRow()), state);
    action(u"actPassport"_s)->setEnabled(herd.passport);
    const std::pair<const char16_t *, std::pair<bool, QString>> breeding[] = {
        {u"actSluchka", {herd.mating, herd.matingWhyNot}},
        {u"actOkrolProh", {herd.kindling, herd.kindlingWhyNot}},
        {u"actOtsadkaKDrugoi", {herd.fostering, herd.fosteringWhyNot}},
        {u"actOtsadkaKMol", {herd.weaning, herd.weaningWhyNot}},
    };
    // Breeding actions also say why they are off: the reason is added under the action's hint.
    for (const auto &[name, rule] : breeding) {
        QAction *act = action(QString::fromUtf16(name));
        act->setEnabled(rule.first);
        // A greyed button tells why, so the farmer need not guess the rule.
        const QString hint = act->statusTip().isEmpty() ? act->text() : act->statusTip();
        // E.g. a disabled actSluchka with a reason gets its hint, a newline and the reason; an
        // enabled one, or one without a reason, keeps its hint alone.
        act->setToolTip(rule.first || rule.second.isEmpty() ? hint : hint + u"\n"_s + rule.second);
    }
    action(u"actSpis"_s)->setEnabled(herd.writeOff);
    action(u"actPeresadka"_s)->setEnabled(herd.cageMove);
    action(u"actVesVakc"_s)->setEnabled(herd.weighing);
    action(u"actPlemSvid"_s)->setEnabled(herd.certificate);
    action(u"actMassVakc"_s)->setEnabled(herd.massVaccination);
    action(u"actFilterStatus"_s)->setEnabled(herd.statusFilter);

    // Uses the open group panel and the nursing-kit count cached by showCounts().
    const YoungActionRules young =
        youngActionRules(m_young->currentFacts(), m_young->panelOpen(), m_nursingKits);
    action(u"actRaspredMolodyh"_s)->setEnabled(young.distribute);
    action(u"actDelMolodyh"_s)->setEnabled(young.undoWeaning);
    action(u"actPeres_molodyh"_s)->setEnabled(young.move);
    action(u"actPolMolod"_s)->setEnabled(young.setSex);
    action(u"actPorodaMol"_s)->setEnabled(young.setBreed);
    action(u"actUpdVakcMolod"_s)->setEnabled(young.vaccinationDates);
    action(u"actCodeMol"_s)->setEnabled(young.earCode);
    action(u"actListPods"_s)->setEnabled(young.sucklingList);
}

} // namespace hutch
