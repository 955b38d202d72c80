// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/work_types.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace hutch {

/** One column of a reference book edited in place. */
struct ReferenceColumn
{
    enum class Kind
    {
        Text,
        Integer
    };

    QString field;
    QString title;
    Kind kind = Kind::Text;
    /** Characters the column holds; texts only. */
    int maxLength = 0;
    /** False for values the statement computes (never written). */
    bool stored = true;
    /** Written in place of an empty value (a work type without days gets 1). */
    QVariant defaultWhenEmpty = {};
};

/** What keeps a row from being deleted: a table whose column names it. */
struct ReferenceUsage
{
    QString table;
    QString field;
};

/**
 * The description of one reference book: its table, the statement that
 * lists it, its columns after the key `ID`, what refers to it, and its
 * rules at delete and at close.
 */
struct ReferenceBook
{
    enum class NameRule
    {
        None,        ///< any name, even none
        RefuseEmpty, ///< "Пустая строка не допускается"
        RefuseNull,  ///< "Наименование не может быть пустым"
    };

    QString table;
    QString selectSql;
    QList<ReferenceColumn> columns;
    QList<ReferenceUsage> usages;
    /** Ids the program keeps for itself; never drawn for a new row. */
    QList<int> reservedIds;
    /** The generator a new row's id is drawn from. */
    QString idGenerator = QStringLiteral("GEN_DICT_ID");
    NameRule nameRule = NameRule::None;
    bool confirmDelete = false;
    QString caption;
};

/** Lookup kinds as the main window's actions pass them. */
namespace lookup {
constexpr int kOrigins = 0;
constexpr int kCageTypes = 2;
constexpr int kWriteOffReasons = 3;
constexpr int kWorkTypes = 4;
} // namespace lookup

/** Breeds: PORODY. */
ReferenceBook breedsBook();
/** Origins, cage types, write-off reasons or work types; any other kind is origins. */
ReferenceBook lookupBook(int kind);
/** Vaccines: VAKCINY. */
ReferenceBook vaccinesBook();

/** Work types the breeding and health operations write themselves. */
inline const QList<int> kReservedWorkTypes = {worktype::kKindlingDue, worktype::kNextVaccination,
                                              worktype::kWeaningDue};

} // namespace hutch
