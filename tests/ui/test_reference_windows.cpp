// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_builder.h"
#include "help/help.h"
#include "reference/breeds_window.h"
#include "reference/lookups_window.h"
#include "reference/names_window.h"
#include "reference/reference_table.h"
#include "reference/statuses_window.h"
#include "reference/vaccines_window.h"
#include "scripted_prompt.h"
#include "test_farm.h"
#include "widget_driver.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using namespace hutch;
using namespace hutch::test;

namespace {

// "breeds" and "vaccines" pick their own windows. Any other string becomes a LookupsWindow whose
// kind is which.toInt(). The data rows show that kind "7" gets the same caption and columns as
// "0".
std::unique_ptr<ReferenceGridWindow> openGrid(DataModule &dm, const QString &which)
{
    if (which == u"breeds")
        return std::make_unique<BreedsWindow>(dm);
    if (which == u"vaccines")
        return std::make_unique<VaccinesWindow>(dm);
    return std::make_unique<LookupsWindow>(dm, which.toInt());
}

// Finds the action by object name and triggers it directly, so no menu or key is involved.
void trigger(QWidget &window, const QString &action)
{
    child<QAction>(window, action)->trigger();
}

// Collects the display text of one column for every row, top to bottom.
QStringList columnTexts(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts.append(model->index(r, column).data().toString());
    return texts;
}

// Returns the first row whose column 0 exactly equals text, or -1 when there is none, as
// QStringList::indexOf does.
int rowOf(const QAbstractItemModel *model, const QString &text)
{
    return columnTexts(model, 0).indexOf(text);
}

// Clicks the centre of the cell's rectangle on the viewport, which is where an item view receives
// mouse events. The view must be shown for the rectangle to be meaningful.
void clickCell(QTableView *view, int row, int column)
{
    const QRect rect = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TestReferenceWindows : public QObject
{
    Q_OBJECT

private slots:
    // The columns are: which window to open, its caption, its header titles, and the number of
    // lines in the help hint. Work types has 9 lines and every other book has 4.
    void gridWindowsShowTheirBook_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("hintLines");
        QTest::newRow("breeds") << u"breeds"_s << u"Порода"_s
                                << QStringList{u"Порода"_s, u"Сокращенно"_s, u"Цвет"_s} << 4;
        QTest::newRow("origins") << u"0"_s << u"Справочник зон (откуда прибыл)"_s
                                 << QStringList{u"Откуда прибыл"_s} << 4;
        QTest::newRow("unknown kind") << u"7"_s << u"Справочник зон (откуда прибыл)"_s
                                      << QStringList{u"Откуда прибыл"_s} << 4;
        QTest::newRow("cage types")
            << u"2"_s << u" Виды клеток"_s << QStringList{u"Назначение"_s, u"Кол-во"_s} << 4;
        QTest::newRow("reasons") << u"3"_s << u" Причины списания"_s << QStringList{u"Причина"_s}
                                 << 4;
        QTest::newRow("work types")
            << u"4"_s << u" Виды работ на ферме"_s << QStringList{u"Вид работы"_s, u"Дней"_s} << 9;
        QTest::newRow("vaccines") << u"vaccines"_s << u"Вакцины"_s
                                  << QStringList{u"Наименование"_s, u"Периодичность в днях"_s} << 4;
    }

    // Checks one book's caption, column titles, non-empty rows, button and action texts, and help
    // hint. The hint starts hidden, opens from btHelp, closes on a click, and no message appears
    // at any point.
    void gridWindowsShowTheirBook()
    {
        QFETCH(QString, which);
        QFETCH(QString, caption);
        QFETCH(QStringList, titles);
        QFETCH(int, hintLines);
        TestFarm farm;
        ScriptedPrompt prompt;
        auto window = openGrid(farm.dm(), which);
        QCOMPARE(window->windowTitle(), caption);
        auto *grid = child<QTableView>(*window, u"DBGrid1"_s);
        QStringList shown;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            shown.append(grid->model()->headerData(c, Qt::Horizontal).toString());
        QCOMPARE(shown, titles);
        QVERIFY(grid->model()->rowCount() > 0);
        QCOMPARE(child<QPushButton>(*window, u"BitBtn1"_s)->text(), u"Закрыть"_s);
        QCOMPARE(child<QAction>(*window, u"actNew"_s)->text(), u"Новая запись"_s);
        QCOMPARE(child<QAction>(*window, u"actDel"_s)->text(), u"Удалить запись"_s);

        // isVisible is only true for widgets of a shown window, so the hint checks need show()
        // first.
        window->show();
        auto *hint = child<QLabel>(*window, u"lblHint"_s);
        QVERIFY(!hint->isVisible());
        child<QToolButton>(*window, u"btHelp"_s)->click();
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text().split(u'\n').size(), hintLines);
        QCOMPARE(hint->text().split(u'\n').first(), u"  Добавить пустую строку - Insert"_s);
        QTest::mouseClick(hint, Qt::LeftButton);
        QVERIFY(!hint->isVisible());
        window->close();
        QVERIFY(prompt.texts().isEmpty());
    }

    // A new empty row blocks closing. Close shows one message, keeps the window open, moves the
    // cursor back to the empty row, and writes nothing to ZONY. Once the row is filled, Close
    // accepts the dialog and stores the row.
    void emptyNameKeepsTheWindowOpenOnThatRow()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        LookupsWindow window(farm.dm(), lookup::kOrigins);
        window.show();
        auto *grid = child<QTableView>(window, u"DBGrid1"_s);
        // The count comes from the database itself, so the later count checks show whether
        // anything reached ZONY.
        const int before = int(farm.value(u"select count(*) from ZONY"_s).toInt());
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
        trigger(window, u"actNew"_s);
        const int row = grid->currentIndex().row();
        QCOMPARE(grid->model()->rowCount(), before + 1);

        // The cursor is moved away from the empty row so the test can see that Close moves it
        // back.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        child<QPushButton>(window, u"BitBtn1"_s)->click();
        QCOMPARE(prompt.texts(), QStringList{u"Пустая строка не допускается"_s});
        QVERIFY(window.isVisible());
        QCOMPARE(grid->currentIndex().row(), row);
        QCOMPARE(farm.value(u"select count(*) from ZONY"_s).toInt(), before);

        // The name contains a single quote. The database check therefore binds it as a parameter
        // instead of writing it into the SQL text.
        QVERIFY(grid->model()->setData(grid->model()->index(row, 0), u"Выставка 'Кролик'"_s));
        child<QPushButton>(window, u"BitBtn1"_s)->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(farm.value(u"select count(*) from ZONY where ZONA = ?"_s, {u"Выставка 'Кролик'"_s})
                     .toInt(),
                 1);
    }

    // Rejecting the dialog validates every pending change. One bad name, holding an emoji or
    // empty, keeps the window open and saves nothing: even the separate edit to row 0 (45 days) is
    // not written. Once the name is valid, reject closes the window and both changes are stored.
    void refusedTextIsExplainedAndNothingIsSaved()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        VaccinesWindow window(farm.dm());
        window.show();
        auto *grid = child<QTableView>(window, u"DBGrid1"_s);
        // The edit to an existing row shows that one bad row holds back the saving of every other
        // change.
        QVERIFY(grid->model()->setData(grid->model()->index(0, 1), u"45"_s));
        trigger(window, u"actNew"_s);
        const int row = grid->currentIndex().row();
        QVERIFY(grid->model()->setData(grid->model()->index(row, 0), u"Вакцина 😷"_s));
        window.reject();
        QCOMPARE(prompt.lastText(),
                 u"Поле «Наименование» содержит символы, которые нельзя сохранить в базе данных "
                 "(например, эмодзи или знаки других алфавитов). "
                 "Используйте русские и латинские буквы, цифры и обычные знаки."_s);
        QVERIFY(window.isVisible());
        QCOMPARE(farm.value(u"select count(*) from VAKCINY where DNEY = 45"_s).toInt(), 0);

        QVERIFY(grid->model()->setData(grid->model()->index(row, 0), QString()));
        window.reject();
        QCOMPARE(prompt.lastText(), u"Наименование не может быть пустым"_s);
        QVERIFY(window.isVisible());

        QVERIFY(grid->model()->setData(grid->model()->index(row, 0), u"Вакцина"_s));
        window.reject();
        QVERIFY(!window.isVisible());
        QCOMPARE(farm.value(u"select count(*) from VAKCINY where DNEY = 45"_s).toInt(), 1);
        QCOMPARE(farm.value(u"select count(*) from VAKCINY where VAKCINA = 'Вакцина'"_s).toInt(),
                 1);
    }

    // A breed in use can't be deleted and produces exactly one message. An unused breed disappears
    // from the grid without a question, but it leaves PORODY only when the window is accepted. For
    // vaccines, a question is asked first, and answering no keeps the row.
    void deleteGuardAndQuestion()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        ScriptedPrompt prompt;
        const int breed = b.breed(u"Аа Ангора"_s);
        const int doe = b.animal({.name = u"Мать"_s});
        const int group = b.youngGroup(b.mating(doe, 0, QDate(2026, 1, 1), QDate(2026, 2, 1), 5),
                                       doe, QDate(2026, 3, 15), 5);
        // Linking the young group to the new breed through SQL is what makes the breed count as
        // used.
        farm.exec(u"update MOLODYE set ID_PORODA = ? where ID = ?"_s, {breed, group});

        {
            BreedsWindow breeds(farm.dm());
            auto *grid = child<QTableView>(breeds, u"DBGrid1"_s);
            grid->setCurrentIndex(grid->model()->index(rowOf(grid->model(), u"Аа Ангора"_s), 0));
            trigger(breeds, u"actDel"_s);
            QCOMPARE(prompt.texts(), QStringList{u"Используется"_s});
            QVERIFY(rowOf(grid->model(), u"Аа Ангора"_s) >= 0);

            // An unused breed goes without a question.
            prompt.clear();
            const int count = grid->model()->rowCount();
            grid->setCurrentIndex(grid->model()->index(rowOf(grid->model(), u"Рекс"_s), 0));
            trigger(breeds, u"actDel"_s);
            QVERIFY(prompt.texts().isEmpty());
            QCOMPARE(grid->model()->rowCount(), count - 1);
            QCOMPARE(farm.value(u"select count(*) from PORODY where PORODA = 'Рекс'"_s).toInt(), 1);
            breeds.accept();
            QCOMPARE(farm.value(u"select count(*) from PORODY where PORODA = 'Рекс'"_s).toInt(), 0);
        }

        prompt.clear();
        // The test expects "Аа Лишняя" to sort to row 0, so selecting row 0 selects it.
        b.vaccine(u"Аа Лишняя"_s);
        VaccinesWindow vaccines(farm.dm());
        auto *grid = child<QTableView>(vaccines, u"DBGrid1"_s);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        prompt.answerConfirm(false);
        trigger(vaccines, u"actDel"_s);
        QCOMPARE(prompt.texts(), QStringList{u"Уверены в удалении?"_s});
        QCOMPARE(rowOf(grid->model(), u"Аа Лишняя"_s), 0);
        prompt.answerConfirm(true);
        trigger(vaccines, u"actDel"_s);
        QCOMPARE(rowOf(grid->model(), u"Аа Лишняя"_s), -1);
    }

    // book is a lookup kind, or -1 for the vaccines window; title is the name of column 1 as it
    // appears in the message.
    void integerCellRefusesText_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("title");
        QTest::newRow("work types") << lookup::kWorkTypes << u"Дней"_s;
        QTest::newRow("vaccines") << -1 << u"Периодичность в днях"_s;
    }

    // Types a non-integer into column 1 through the real editor. The grid must reject it with a
    // message naming the column, keep the old value, and leave the row in the Unchanged state.
    void integerCellRefusesText()
    {
        QFETCH(int, book);
        QFETCH(QString, title);
        TestFarm farm;
        ScriptedPrompt prompt;
        std::unique_ptr<ReferenceGridWindow> window =
            book < 0 ? openGrid(farm.dm(), u"vaccines"_s) : openGrid(farm.dm(), QString::number(book));
        window->show();
        auto *grid = child<QTableView>(*window, u"DBGrid1"_s);
        const QModelIndex cell = grid->model()->index(0, 1);
        const QVariant before = cell.data();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // The test expects the open editor to be reachable through indexWidget for that cell.
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
        QVERIFY(editor);
        editor->setText(u"две недели"_s);
        QTest::keyClick(editor, Qt::Key_Return); // the grid takes the value a moment later
        // The message appears only after the grid takes the value, so QTRY_COMPARE polls for it.
        QTRY_COMPARE(prompt.texts(),
                 QStringList{u"В колонке «%1» должно быть целое число, а «две недели» — не целое число."_s
                                 .arg(title)});
        QCOMPARE(cell.data(), before);
        QCOMPARE(window->table().stateAt(0), ReferenceTable::RowState::Unchanged);
    }

    // Text still in an open editor is stored when the window is closed. The new work type is saved
    // with DELAY 1 and without any message.
    void cellStillInEditIsStoredOnClose()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        LookupsWindow window(farm.dm(), lookup::kWorkTypes);
        window.show();
        auto *grid = child<QTableView>(window, u"DBGrid1"_s);
        trigger(window, u"actNew"_s);
        const QModelIndex cell = grid->currentIndex();
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
        QVERIFY(editor);
        editor->setText(u"Покос травы"_s);
        window.reject();
        QVERIFY(prompt.texts().isEmpty());
        QVERIFY(!window.isVisible());
        QCOMPARE(farm.value(u"select DELAY from VID_RABOT where RABOTA = ?"_s, {u"Покос травы"_s})
                     .toInt(),
                 1);
    }

    // In editing mode the edit panel is visible and Label3 is hidden, and edName follows the
    // current row. Adding is refused for an empty name and for a name that differs from an
    // existing one only in case. Add, edit and delete write to IMENA at once, and delete asks no
    // question.
    void namesAsReferenceBook()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        NamesWindow window(farm.dm());
        window.setEditing(true);
        window.show();
        QVERIFY(child<QGroupBox>(window, u"pnlEdit"_s)->isVisible());
        QVERIFY(!child<QLabel>(window, u"Label3"_s)->isVisible());
        auto *grid = child<QTableView>(window, u"DBGrid1"_s);
        auto *name = child<QLineEdit>(window, u"edName"_s);
        auto *sex = child<QComboBox>(window, u"cbPol"_s);
        QCOMPARE(name->text(), grid->model()->index(0, 0).data().toString());

        name->clear();
        child<QPushButton>(window, u"btnAdd"_s)->click();
        name->setText(u"зОРЬКА"_s);
        child<QPushButton>(window, u"btnAdd"_s)->click();
        QCOMPARE(prompt.texts(), (QStringList{u"Пустое имя"_s, u"Такое имя в списке есть"_s}));

        name->setText(u"Снежана"_s);
        // The sex combo index is stored as POL: 1 on add here, and 2 after the edit, where column
        // 1 reads "любой".
        sex->setCurrentIndex(1);
        child<QPushButton>(window, u"btnAdd"_s)->click();
        QCOMPARE(grid->currentIndex().data().toString(), u"Снежана"_s);
        QCOMPARE(farm.value(u"select POL from IMENA where IMYA = 'Снежана'"_s).toInt(), 1);

        sex->setCurrentIndex(2);
        child<QPushButton>(window, u"btnEdit"_s)->click();
        QCOMPARE(grid->currentIndex().data().toString(), u"Снежана"_s);
        QCOMPARE(grid->model()->index(grid->currentIndex().row(), 1).data().toString(), u"любой"_s);
        QCOMPARE(farm.value(u"select POL from IMENA where IMYA = 'Снежана'"_s).toInt(), 2);

        child<QPushButton>(window, u"btnDel"_s)->click();
        QCOMPARE(rowOf(grid->model(), u"Снежана"_s), -1);
        QCOMPARE(farm.value(u"select count(*) from IMENA where IMYA = 'Снежана'"_s).toInt(), 0);
        // Still only the two refusal messages, so deleting asked nothing.
        QCOMPARE(prompt.texts().size(), 2);

        // Even here a double click closes the window.
        const QRect rect = grid->visualRect(grid->model()->index(0, 0));
        // The press selects the cell first; the double click then closes the window even in
        // editing mode.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(!window.isVisible());
    }

    // In picking mode, restricted to sex 1, the edit panel is hidden and only rows reading "самка"
    // are listed. Return picks the current name: the issued name is the name plus "-" and the
    // TEK_IND value, here 5, giving "Зорька-5". Escape on another window picks nothing and
    // rejects.
    void namesAsPickerOfOneSex()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        // TEK_IND is set to 5 so that the expected running number and issued name are known.
        farm.exec(u"update IMENA set TEK_IND = 5 where IMYA = 'Зорька'"_s);
        NamesWindow window(farm.dm());
        window.restrictToSex(1);
        window.show();
        QVERIFY(!child<QGroupBox>(window, u"pnlEdit"_s)->isVisible());
        QVERIFY(child<QLabel>(window, u"Label3"_s)->isVisible());
        auto *grid = child<QTableView>(window, u"DBGrid1"_s);
        QCOMPARE(columnTexts(grid->model(), 1), QStringList(grid->model()->rowCount(), u"самка"_s));
        const int row = rowOf(grid->model(), u"Зорька"_s);
        QVERIFY(row >= 0);
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(window.picked());
        QCOMPARE(window.issuedName(), u"Зорька-5"_s);
        QCOMPARE(window.runningNumber(), 5);
        QCOMPARE(window.nameId(),
                 farm.value(u"select ID from IMENA where IMYA = 'Зорька'"_s).toInt());

        NamesWindow closed(farm.dm());
        closed.show();
        QTest::keyClick(&closed, Qt::Key_Escape);
        QVERIFY(!closed.picked());
        QCOMPARE(closed.result(), int(QDialog::Rejected));
    }

    // A written-off animal still keeps Основная in use. Adding checks for an empty name and for a
    // duplicate of the same sex, ignoring case: "ПРОИЗВОДИТЕЛЬ" with sex 0 is refused, but with
    // sex 1 it is added. Deleting a status in use is refused, while an unused one is deleted after
    // a confirmation.
    void statusesAsReferenceBook()
    {
        TestFarm farm;
        FarmBuilder b(farm);
        ScriptedPrompt prompt;
        b.animal(
            {.name = u"Старая"_s,
             .statusId = farm.value(u"select ID from STATUSY where STATUS = 'Основная'"_s).toInt(),
             .writtenOff = QDate(2026, 1, 5)});
        StatusesWindow window(farm.dm());
        window.show();
        auto *grid = child<QTableView>(window, u"DBGridEh1"_s);
        auto *name = child<QLineEdit>(window, u"edName"_s);
        auto *sex = child<QComboBox>(window, u"cbPol"_s);
        const auto click = [&](const QString &button) {
            child<QPushButton>(window, button)->click();
        };

        const int doeRow = rowOf(grid->model(), u"Основная"_s);
        // Only some rows carry a background colour: Основная has one and Производитель has none.
        QCOMPARE(grid->model()->index(doeRow, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(236, 245, 255));
        QVERIFY(!grid->model()
                     ->index(rowOf(grid->model(), u"Производитель"_s), 0)
                     .data(Qt::BackgroundRole)
                     .isValid());

        name->clear();
        click(u"btnAdd"_s);
        name->setText(u"ПРОИЗВОДИТЕЛЬ"_s);
        sex->setCurrentIndex(0);
        click(u"btnAdd"_s);
        QCOMPARE(prompt.texts(), (QStringList{u"Пустое имя"_s, u"Такой статус в списке есть"_s}));
        sex->setCurrentIndex(1);
        click(u"btnAdd"_s);
        QCOMPARE(grid->currentIndex().data().toString(), u"ПРОИЗВОДИТЕЛЬ"_s);
        QCOMPARE(prompt.texts().size(), 2);

        prompt.clear();
        name->clear();
        click(u"btnEdit"_s);
        QCOMPARE(prompt.texts(), QStringList{u"Пустой статус"_s});

        prompt.clear();
        // Selecting a row fills the name field and the sex combo from that row.
        grid->setCurrentIndex(grid->model()->index(rowOf(grid->model(), u"Основная"_s), 0));
        QCOMPARE(name->text(), u"Основная"_s);
        QCOMPARE(sex->currentIndex(), 1);
        click(u"btDel"_s);
        QCOMPARE(prompt.texts(), QStringList{u"Удалять нельзя! Статус используется!"_s});

        prompt.clear();
        grid->setCurrentIndex(grid->model()->index(rowOf(grid->model(), u"Ремонтная"_s), 0));
        prompt.answerConfirm(true);
        click(u"btDel"_s);
        QCOMPARE(prompt.texts(), QStringList{u"Удалить статус Ремонтная?"_s});
        QCOMPARE(rowOf(grid->model(), u"Ремонтная"_s), -1);
        QCOMPARE(farm.value(u"select count(*) from STATUSY where STATUS = 'Ремонтная'"_s).toInt(),
                 0);

        // Emitting sectionClicked on column 1 sorts by that column. The first emit puts "самец"
        // first and the second puts "самка" first.
        grid->horizontalHeader()->sectionClicked(1);
        QCOMPARE(columnTexts(grid->model(), 1).first(), u"самец"_s);
        grid->horizontalHeader()->sectionClicked(1);
        QCOMPARE(columnTexts(grid->model(), 1).first(), u"самка"_s);
    }

    // Filtering by sex 1 hides both panels and lists only rows reading "самка". A single click on
    // a cell picks that status and closes the window. Escape picks nothing, and statusSex still
    // reports the sex given to the filter.
    void statusesAsPickerOfOneSex()
    {
        TestFarm farm;
        ScriptedPrompt prompt;
        StatusesWindow window(farm.dm());
        window.filterBySex(1);
        window.show();
        QVERIFY(!child<QGroupBox>(window, u"Panel1"_s)->isVisible());
        QVERIFY(!child<QWidget>(window, u"Panel2"_s)->isVisible());
        auto *grid = child<QTableView>(window, u"DBGridEh1"_s);
        QCOMPARE(columnTexts(grid->model(), 1), QStringList(grid->model()->rowCount(), u"самка"_s));
        const int row = rowOf(grid->model(), u"Проверяемая"_s);
        clickCell(grid, row, 1);
        QVERIFY(!window.isVisible());
        QVERIFY(window.picked());
        QCOMPARE(window.statusName(), u"Проверяемая"_s);
        QCOMPARE(window.statusSex(), 1);
        QCOMPARE(window.statusId(),
                 farm.value(u"select ID from STATUSY where STATUS = 'Проверяемая'"_s).toInt());

        StatusesWindow escaped(farm.dm());
        escaped.filterBySex(0);
        escaped.show();
        QTest::keyClick(&escaped, Qt::Key_Escape);
        QVERIFY(!escaped.picked());
        QCOMPARE(escaped.statusSex(), 0);
    }

    // The reference help topic maps to a resource page, and that page must exist in the
    // application's resources.
    void helpPageExists()
    {
        QCOMPARE(helpPage(kReferenceHelpTopic), u":/help/topic-60.html"_s);
        QVERIFY(QFile::exists(helpPage(kReferenceHelpTopic)));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is declared in
// this file.
QTEST_MAIN(TestReferenceWindows)
#include "test_reference_windows.moc"
