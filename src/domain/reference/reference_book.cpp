// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "reference_book.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Builds a text column whose length checkBeforeSave enforces. It is stored and has no default.
ReferenceColumn text(const QString &field, const QString &title, int maxLength)
{
    return {field, title, ReferenceColumn::Kind::Text, maxLength};
}

// Integer columns keep maxLength 0, and checkBeforeSave checks length only for text columns.
ReferenceColumn integer(const QString &field, const QString &title)
{
    return {field, title, ReferenceColumn::Kind::Integer};
}

} // namespace

// Breeds keep NameRule::None and no delete confirmation, so an empty breed name is saved as it is.
ReferenceBook breedsBook()
{
    ReferenceBook book;
    book.table = u"PORODY"_s;
    book.caption = u"Порода"_s;
    book.selectSql = u"select * from PORODY order by PORODA"_s;
    book.columns = {text(u"PORODA"_s, u"Порода"_s, 40), text(u"SOCR"_s, u"Сокращенно"_s, 10),
                    text(u"CVET"_s, u"Цвет"_s, 30)};
    // Young-stock groups name their breed as well; deleting one of those
    // would leave the group with a breed that no longer exists.
    book.usages = {{u"PASPORTA"_s, u"ID_PORODA"_s}, {u"MOLODYE"_s, u"ID_PORODA"_s}};
    return book;
}

// The name rule and delete confirmation set here apply to every kind. The switch fills in the
// table, the statement, the columns and what refers to the rows. Kind 0, and any kind without a
// case of its own, such as 1, falls to origins.
ReferenceBook lookupBook(int kind)
{
    ReferenceBook book;
    book.nameRule = ReferenceBook::NameRule::RefuseEmpty;
    book.confirmDelete = true;
    switch (kind) {
    case lookup::kCageTypes:
        book.table = u"VID_KLETOK"_s;
        book.caption = u" Виды клеток"_s;
        // CNT is counted per row by the subquery over KLETKI. It is marked as not stored at the
        // next line, so it is never written, and the model does not let it be edited.
        book.selectSql = u"select VID_KLETOK.*,\n"
                         "  (select count(id_vid) from kletki where id_vid = VID_KLETOK.id) cnt\n"
                         "from VID_KLETOK order by VID"_s;
        book.columns = {text(u"VID"_s, u"Назначение"_s, 40), integer(u"CNT"_s, u"Кол-во"_s)};
        book.columns[1].stored = false;
        book.usages = {{u"KLETKI"_s, u"ID_VID"_s}};
        break;
    case lookup::kWriteOffReasons:
        book.table = u"VID_SPISANIA"_s;
        book.caption = u" Причины списания"_s;
        book.selectSql = u"select * from VID_SPISANIA order by VID"_s;
        book.columns = {text(u"VID"_s, u"Причина"_s, 40)};
        // Written-off young stock keeps its reason too.
        book.usages = {{u"PASPORTA"_s, u"ID_PR_SPIS"_s}, {u"MOLODYE"_s, u"ID_PR_SPIS"_s}};
        break;
    case lookup::kWorkTypes:
        book.table = u"VID_RABOT"_s;
        book.caption = u" Виды работ на ферме"_s;
        // Three fixed ids are left out of the list. Separately, reservedIds keeps drawId from
        // handing the kReservedWorkTypes ids to a new row.
        book.selectSql = u"select * from VID_RABOT where id not in (319,321,330) ORDER BY RABOTA"_s;
        book.columns = {text(u"RABOTA"_s, u"Вид работы"_s, 50), integer(u"DELAY"_s, u"Дней"_s)};
        // A work type saved with DELAY left empty is written as 1, and the model then shows 1.
        book.columns[1].defaultWhenEmpty = 1;
        book.usages = {{u"JOURNAL"_s, u"ID_WORK"_s}};
        book.reservedIds = kReservedWorkTypes;
        break;
    default:
        book.table = u"ZONY"_s;
        book.caption = u"Справочник зон (откуда прибыл)"_s;
        book.selectSql = u"select * from ZONY order by ZONA"_s;
        book.columns = {text(u"ZONA"_s, u"Откуда прибыл"_s, 40)};
        book.usages = {{u"PRIVOZ"_s, u"ID_ZONA"_s}};
        break;
    }
    return book;
}

// Vaccines refuse an empty name, but DNEY has no default, so an empty period is written as null.
ReferenceBook vaccinesBook()
{
    ReferenceBook book;
    book.table = u"VAKCINY"_s;
    book.caption = u"Вакцины"_s;
    book.selectSql = u"select * from VAKCINY order by VAKCINA"_s;
    book.columns = {text(u"VAKCINA"_s, u"Наименование"_s, 30),
                    integer(u"DNEY"_s, u"Периодичность в днях"_s)};
    book.usages = {{u"VAKCINACII"_s, u"ID_VAKCINA"_s}};
    book.nameRule = ReferenceBook::NameRule::RefuseNull;
    book.confirmDelete = true;
    return book;
}

} // namespace hutch
