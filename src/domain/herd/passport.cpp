// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "passport.h"

#include "core/data_module.h"
#include "core/date_rules.h"
#include "core/record_checks.h"
#include "core/natural_order.h"
#include "database/write_transaction.h"
#include "reference/text_rules.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Reads one field as an int; a null or missing value converts to 0, which the callers take to mean
// "none".
int intOf(const RowSet &rows, const QString &field, int row = 0)
{
    return rows.value(row, field).toInt();
}

// Trims the text, because fixed-width text columns can come back padded with trailing spaces.
QString textOf(const RowSet &rows, const QString &field, int row = 0)
{
    return rows.value(row, field).toString().trimmed();
}

// An empty text is bound as a typed null QString, so the column gets NULL rather than an empty
// string; savePassport uses this for the ear code.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// Id 0 means "none" throughout the passport, so a missing father, mother or status is written as a
// typed null int. For example, fatherId 0 stores NULL in ID_F.
QVariant idOrNull(int id)
{
    return id == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(id);
}

/** Every animal that descends from `ancestor`, through mothers and fathers alike. */
Result<QSet<int>> descendantsOf(const DataModule &dm, int ancestor)
{
    // The whole pedigree in one read: a walk of one statement per generation or
    // per animal would cost far more on a farm of many years.
    const Result<RowSet> links = dm.select(
        u"select id, id_m, id_f from pasporta where id_m is not null or id_f is not null"_s);
    // A failed read is passed on as is, and no partial set is returned.
    if (!links)
        return links.status();
    // Maps each parent id to its children. The map is built from both the mother and the father
    // columns, so the walk follows either line.
    QHash<int, QList<int>> children;
    for (int i = 0; i < links->size(); ++i) {
        const int child = links->value(i, 0).toInt();
        for (int parentColumn : {1, 2}) {
            // A null parent column converts to 0, so an unknown parent adds no edge.
            if (const int parent = links->value(i, parentColumn).toInt(); parent != 0)
                children[parent].append(child);
        }
    }
    // Visited animals are never walked twice, so a loop already in the data ends the walk.
    QSet<int> found;
    // Seeded with the ancestor. takeLast makes the walk depth-first, but only the set is returned,
    // so the order does not matter.
    QList<int> queue{ancestor};
    while (!queue.isEmpty()) {
        const int current = queue.takeLast();
        for (int child : children.value(current)) {
            if (!found.contains(child)) {
                found.insert(child);
                queue.append(child);
            }
        }
    }
    // The ancestor itself is in the set only when a loop in the data leads back to it;
    // readParentChoices adds it separately.
    return found;
}

/** The base name of a passport name: the text before its first "-". */
QString baseName(const QString &name)
{
    const qsizetype dash = name.indexOf(u'-');
    // For example, "Ромашка-3 " gives "Ромашка". A name without a dash is returned whole, trimmed.
    return (dash < 0 ? name : name.left(dash)).trimmed();
}

} // namespace

// --- grading and position ---------------------------------------------------

Grading Grading::parse(const QString &stored)
{
    Grading grading;
    const QStringList parts = stored.split(u',');
    // Parts past the fourth are ignored. Empty parts keep the default "Нет", so "I,,II" parses to
    // I, Нет, II, Нет.
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        const QString grade = parts.at(i).trimmed();
        if (!grade.isEmpty())
            grading.grades[i] = grade;
    }
    return grading;
}

QString Grading::text() const
{
    // All four grades are always joined, so a default grading is stored as "Нет,Нет,Нет,Нет".
    return QStringList(grades.begin(), grades.end()).join(u',');
}

// --- reading ------------------------------------------------------------------

Result<PassportRecord> readPassport(const DataModule &dm, int id)
{
    // The subquery picks at most one young-stock row pointing to this passport. Its column is
    // non-null exactly when the animal came out of a young group.
    const Result<RowSet> rows =
        dm.select(u"select v.*, (select first 1 m.id from molodye m where m.id_pasp = v.id) "
                  "young_row from "_s +
                      dm.herdView() + u" v where v.ID = ?"_s,
                  {id});
    if (!rows)
        return rows.status();
    if (rows->isEmpty())
        return Status::failure(u"Животного нет в стаде: возможно, оно списано или удалено."_s);
    const RowSet &r = *rows;
    PassportRecord p;
    p.id = id;
    p.name = r.value(0, u"IMYA"_s).toString();
    // A null POL must become 2 (no sex yet), because intOf would turn it into 0, which means buck.
    p.sex = r.value(0, u"POL"_s).isNull() ? 2 : intOf(r, u"POL"_s);
    p.born = r.value(0, u"DR"_s).toDate();
    p.breedId = intOf(r, u"ID_PORODA"_s);
    p.statusId = intOf(r, u"ID_STATUS"_s);
    p.notes = r.value(0, u"ZAMETKI"_s).toString();
    p.fatherLabel = textOf(r, u"O"_s);
    p.motherLabel = textOf(r, u"M"_s);
    p.fatherId = intOf(r, u"ID_F"_s);
    p.motherId = intOf(r, u"ID_M"_s);
    p.fatherBreedId = intOf(r, u"ID_POR_F"_s);
    p.motherBreedId = intOf(r, u"ID_POR_M"_s);
    p.ageCode = textOf(r, u"VOZRAST"_s);
    p.lastWeight = r.value(0, u"LASTVES"_s);
    p.cageId = intOf(r, u"ID_KLETKI"_s);
    // The cage address is read only when there is a cage, so an animal without one keeps an empty
    // address.
    if (p.cageId != 0)
        p.cageAddress = textOf(r, u"KLETKA"_s);
    p.code = r.value(0, u"CODE"_s).toString();
    p.grading = Grading::parse(r.value(0, u"BONITIROVKA"_s).toString());
    p.position = positionOfFlag(r.value(0, u"FLAG"_s));
    p.arrivalId = intOf(r, u"ID_PRIVOZ"_s);
    p.fromYoungGroup = !r.value(0, u"YOUNG_ROW"_s).isNull();
    return p;
}

Result<PassportKey> readPassportKey(const DataModule &dm, int id)
{
    const Result<RowSet> rows =
        dm.select(u"select pol, id_privoz from pasporta where id = ?"_s, {id});
    if (!rows)
        return rows.status();
    if (rows->isEmpty())
        return Status::failure(u"Животного нет в стаде: возможно, оно списано или удалено."_s);
    PassportKey key;
    // The same null-to-2 rule as in readPassport, since intOf is not used here.
    key.sex = rows->value(0, 0).isNull() ? 2 : rows->value(0, 0).toInt();
    key.arrivalId = rows->value(0, 1).toInt();
    return key;
}

Result<int> startCageHistory(DataModule &dm, int id, int cageId, const QDate &date)
{
    WriteTransaction tx(dm.writeConnection());
    // The count is the animal's own history rows plus the rows of other animals that share a young
    // group with one of its rows.
    const Result<QVariant> count = tx.selectValue(
        u"select count(id)+(select count(t2.id)  from trans_history t, trans_history t2  "
        "where t.id_pasp = ? and t.id_molod is not NULL and  t.id_molod = t2.id_molod and "
        "t.id <> t2.id) cnt from TRANS_HISTORY where ID_PASP = ?"_s,
        {id, id});
    if (!count)
        return count.status();
    // The count found is returned and nothing is written, so the insert runs only for an animal
    // with no history at all.
    if (count->toInt() > 0)
        return count->toInt();
    (void)tx.exec(u"insert into TRANS_HISTORY (DT, ID_KLETKA, ID_PASP) values(?, ?, ?)"_s,
                  {date, cageId, id});
    if (Status done = tx.commit(); !done)
        return done;
    // 0 tells the caller that the history was just started with this row.
    return 0;
}

Result<QString> arrivalCaption(const DataModule &dm, int arrivalId)
{
    // 0 means born on the farm, which has no caption; no query is made.
    if (arrivalId == 0)
        return QString();
    const Result<RowSet> rows =
        dm.select(u"select privoz.dt, zony.zona from privoz join zony on zony.id = privoz.id_zona "
                  "where privoz.id = ?"_s,
                  {arrivalId});
    if (!rows)
        return rows.status();
    // The inner join also gives no row when the arrival's zone is missing, and that reads as an
    // empty caption too.
    if (rows->isEmpty())
        return QString();
    return QString(rows->value(0, 0).toDate().toString(u"dd.MM.yyyy"_s) + u", "_s +
                   rows->value(0, 1).toString().trimmed());
}

Result<RowSet> readBreedChoices(const DataModule &dm)
{
    return dm.select(u"select ID, PORODA, SOCR, CVET from porody order by PORODA"_s);
}

Result<ParentChoices> readParentChoices(const DataModule &dm, int animalId, bool boughtInOnly,
                                        const QList<int> &currentParents)
{
    QSet<int> excluded;
    // A new animal (id 0) has no descendants, so nothing is excluded. Otherwise the animal and
    // everything below it are kept out, so no parent choice can close a loop in the pedigree.
    if (animalId != 0) {
        Result<QSet<int>> descendants = descendantsOf(dm, animalId);
        if (!descendants)
            return descendants.status();
        excluded = std::move(descendants.value());
        excluded.insert(animalId);
    }
    QVariantList kept;
    for (const int id : currentParents) {
        // Only positive ids are kept; 0 stands for an unrecorded parent.
        if (id > 0)
            kept.append(id);
    }
    QString keptCondition;
    if (!kept.isEmpty()) {
        // One "?" for each kept id, bound from `kept`; two recorded parents give "(?, ?)". These
        // rows bypass the written-off and bought-in tests but must still be a buck or a doe.
        QStringList marks(kept.size(), u"?"_s);
        keptCondition = u" or (p.pol in (0, 1) and p.id in ("_s + marks.join(u", "_s) + u"))"_s;
    }
    const Result<RowSet> read = dm.select(
        u"select p.ID, p.POL, case when p.code is null then p.IMYA else p.imya||' ('||p.code||')' "
        "end IMYACODE, porody.PORODA, p.DR "
        "from pasporta p left join porody on porody.id = p.id_poroda "
        "where (p.dt_spis is null and p.pol in (0, 1)"_s +
            (boughtInOnly ? u" and p.id_privoz > 0"_s : QString()) + u")"_s + keptCondition +
            u" order by p.imya, p.id"_s,
        kept);
    if (!read)
        return read.status();
    // The SQL order is only a starting point; the rows are reordered by the displayed name with
    // its code.
    const RowSet sorted = sortedNaturally(*read, u"IMYACODE"_s);
    const RowSet *rows = &sorted;
    ParentChoices choices;
    choices.mothers.setFields(rows->fields());
    choices.fathers.setFields(rows->fields());
    for (int i = 0; i < rows->size(); ++i) {
        // The exclusion runs after the read, so a recorded parent that is also a descendant is
        // dropped too.
        if (excluded.contains(rows->value(i, 0).toInt()))
            continue;
        (rows->value(i, 1).toInt() == 1 ? choices.mothers : choices.fathers)
            .appendRow(rows->row(i));
    }
    return choices;
}

ParentChoices parentsBornBy(const ParentChoices &all, const QDate &born, const QList<int> &kept)
{
    // An invalid date returns both lists untouched.
    if (!born.isValid())
        return all;
    auto filtered = [&](const RowSet &rows) {
        QList<int> shown;
        // The columns are looked up once by name. A missing DR column gives -1, and then every row
        // stays.
        const int id = rows.column(u"ID"_s), dr = rows.column(u"DR"_s);
        for (int r = 0; r < rows.size(); ++r) {
            const QDate parentBorn = dr < 0 ? QDate() : rows.value(r, dr).toDate();
            // The test uses <=, so a parent born the same day as the young is still shown.
            if (!parentBorn.isValid() || parentBorn <= born || kept.contains(rows.value(r, id).toInt()))
                shown.append(r);
        }
        return rows.pick(shown);
    };
    return {filtered(all.mothers), filtered(all.fathers)};
}

BreedSuggestion suggestBreed(const RowSet &breeds, int fatherBreedId, int motherBreedId)
{
    BreedSuggestion suggestion;
    // Equal breeds: when both are 0, nothing is set and `allowed` stays empty, so every breed may
    // be picked. When both are equal and non-zero, that breed is set.
    if (fatherBreedId == motherBreedId) {
        if (fatherBreedId != 0)
            suggestion.breedId = fatherBreedId;
        return suggestion;
    }
    // Different breeds: for example, father 3 and mother 0 allow breed 3 plus every breed whose
    // name starts with "Гибрид". Id 0 matches no breed row.
    for (int i = 0; i < breeds.size(); ++i) {
        const int id = breeds.value(i, u"ID"_s).toInt();
        if (id == fatherBreedId || id == motherBreedId ||
            breeds.value(i, u"PORODA"_s).toString().startsWith(u"Гибрид"_s))
            suggestion.allowed.append(id);
    }
    return suggestion;
}

namespace {

/** Matings or litters of the animal, and passports naming it as a parent, in one row. */
const QString kSexTies = QStringLiteral(
    "select (select count(*) from (select first 1 id from oper where id_m = ? or id_f = ?)) M, "
    "(select count(*) from (select first 1 id from pasporta where id_m = ? or id_f = ?)) P "
    "from rdb$database");

Status sexTiesRefusal(const Result<RowSet> &ties)
{
    // A failed read is returned as the refusal, so the sex is never treated as free when the check
    // could not run.
    if (!ties)
        return ties.status();
    // Each count is 0 or 1, because of "first 1". Matings and litters are tested first, so
    // kSexLocked wins when both ties exist.
    if (ties->value(0, u"M"_s).toInt() > 0)
        return Status::failure(kSexLocked);
    if (ties->value(0, u"P"_s).toInt() > 0)
        return Status::failure(kSexLockedParent);
    return {};
}

/** The parent's sex and birth; refused when it is the wrong animal for the role. */
Status checkParent(WriteTransaction &tx, int parentId, int sex, const PassportInput &input)
{
    // 0 means no parent was given, so there is nothing to check.
    if (parentId == 0)
        return {};
    // This is refused before any read. A new animal has id 0, which never equals a non-zero
    // parentId.
    if (parentId == input.id)
        return Status::failure(kOwnParentText);
    const Result<RowSet> parent =
        tx.select(u"select POL, DR from PASPORTA where ID = ?"_s, {parentId});
    if (!parent)
        return parent.status();
    // sex 1 is the mother's role; the message adds the feminine ending for it.
    const QString role = sex == 1 ? u"Мать"_s : u"Отец"_s;
    // A missing row, a null sex or the other sex all get the same refusal, which asks the farmer
    // to pick from the list.
    if (parent->isEmpty() || parent->value(0, u"POL"_s).isNull() ||
        parent->value(0, u"POL"_s).toInt() != sex)
        return Status::failure(
            u"%1 не найден%2 в стаде: выберите %3 из списка."_s.arg(
                role, sex == 1 ? u"а"_s : QString(), sex == 1 ? u"мать"_s : u"отца"_s));
    const QDate born = parent->value(0, u"DR"_s).toDate();
    // Birth dates are compared only when both are valid, and equal dates pass.
    if (born.isValid() && input.born.isValid() && born > input.born)
        return Status::failure(sex == 1 ? kMotherYoungerText : kFatherYoungerText);
    return {};
}

} // namespace

Status checkSexChange(const DataModule &dm, int id)
{
    // The four placeholders of kSexTies all take the same animal id.
    return sexTiesRefusal(dm.select(kSexTies, {id, id, id, id}));
}

// --- saving -------------------------------------------------------------------

Status checkPassport(const PassportInput &input)
{
    // Either a name or an ear code is enough, but a breed and a cage are both required.
    if ((input.name.trimmed().isEmpty() && input.code.trimmed().isEmpty()) || input.breedId == 0 ||
        input.cageId == 0)
        return Status::failure(kPassportIncomplete);
    if (!input.born.isValid())
        return Status::failure(u"Укажите дату рождения!"_s);
    if (Status past = checkNotFuture(input.born); !past)
        return past;
    // Name and code are measured after trimming, as they are stored; notes are checked as typed.
    if (Status s = checkText(input.name.trimmed(), kPassportNameLength, u"Имя"_s); !s)
        return s;
    if (Status s = checkText(input.code.trimmed(), kPassportCodeLength, u"Ушной код"_s); !s)
        return s;
    if (Status s = checkText(input.notes, kNotesLength, u"Заметки"_s); !s)
        return s;
    // The move date is required even when the cage does not change.
    if (!input.moveDate.isValid())
        return Status::failure(u"Укажите дату пересадки в клетку!"_s);
    return {};
}

Result<int> savePassport(WriteTransaction &tx, const PassportInput &input)
{
    // Every check runs before the passport row is written.
    if (Status checked = checkPassport(input); !checked)
        return checked;
    const QString name = input.name.trimmed();
    const QString code = input.code.trimmed();

    int storedCage = 0;
    if (input.id != 0) {
        const Result<RowSet> stored =
            tx.select(u"select pol, id_kletki from pasporta where id = ?"_s, {input.id});
        if (!stored)
            return stored.status();
        if (stored->isEmpty())
            return Status::failure(u"Животного нет в базе: возможно, оно удалено."_s);
        // The ties check runs only when the sex really changes. A stored null sex counts as 2, as
        // on reading.
        const int storedSex = stored->value(0, 0).isNull() ? 2 : stored->value(0, 0).toInt();
        // storedCage stays 0 for a new animal, so its required cage always gets a history row.
        storedCage = stored->value(0, 1).toInt();
        if (storedSex != input.sex) {
            if (Status tied = sexTiesRefusal(
                    tx.select(kSexTies, {input.id, input.id, input.id, input.id}));
                !tied)
                return tied;
        }
    }
    // The father must be a buck (0) and the mother a doe (1), each checked inside this
    // transaction.
    if (Status s = checkParent(tx, input.fatherId, 0, input); !s)
        return s;
    if (Status s = checkParent(tx, input.motherId, 1, input); !s)
        return s;
    if (Status s = checkKeyExists(tx, u"PORODY"_s, input.breedId,
                               u"Порода не найдена: возможно, её удалили."_s);
        !s)
        return s;
    if (Status s = checkKeyExists(tx, u"STATUSY"_s, input.statusId,
                               u"Статус не найден: возможно, его удалили."_s);
        !s)
        return s;
    if (Status s = checkCageExists(tx, input.cageId); !s)
        return s;

    int nameId = input.nameId;
    const QString base = baseName(name);
    // A longer text cannot be in the names list, and the database refuses to compare it there.
    if (input.issuesName && nameId == 0 && !base.isEmpty() && base.size() <= kBaseNameLength) {
        const Result<RowSet> found =
            tx.select(u"select * from imena where UPPER(imya) = ?"_s, {base.toUpper()});
        if (!found)
            return found.status();
        if (!found->isEmpty())
            nameId = found->value(0, u"ID"_s).toInt();
    }
    // No list entry was found, so the whole name will be inserted into the names list. A
    // 28-character name passes the passport's limit of 30 but is refused here.
    if (input.issuesName && nameId == 0 && !name.isEmpty()) {
        // The whole name joins the names list, and that column is shorter than the passport's.
        if (Status fits = checkText(name, kBaseNameLength, u"Имя"_s); !fits)
            return fits;
    }

    int id = input.id;
    if (id == 0) {
        // A new animal's id is drawn from the generator before the insert. The arrival is written
        // only here, never on update.
        const Result<int> drawn =
            drawId(tx, u"GEN_PASPORTA_ID"_s);
        if (!drawn)
            return drawn.status();
        id = *drawn;
        (void)tx.exec(u"insert into PASPORTA(ID,IMYA,POL,DR, ID_F, ID_M, ID_PORODA,ID_STATUS,"
                      "BONITIROVKA,ZAMETKI,ID_PRIVOZ, ID_KLETKI, FLAG, CODE) "
                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                      {id, name, input.sex, input.born, idOrNull(input.fatherId),
                       idOrNull(input.motherId), input.breedId, idOrNull(input.statusId),
                       input.grading.text(), input.notes, input.arrivalId, input.cageId,
                       flagOfPosition(input.position), textOrNull(code)});
    } else {
        (void)tx.exec(u"update PASPORTA set IMYA = ?, POL = ?, DR = ?, ID_F = ?, ID_M = ?, "
                      "ID_PORODA = ?, ID_STATUS = ?, BONITIROVKA = ?, ZAMETKI = ?, ID_KLETKI = ?, "
                      "FLAG = ?, CODE = ? where ID = ?"_s,
                      {name, input.sex, input.born, idOrNull(input.fatherId),
                       idOrNull(input.motherId), input.breedId, idOrNull(input.statusId),
                       input.grading.text(), input.notes, input.cageId,
                       flagOfPosition(input.position), textOrNull(code), id});
    }

    // With a known name, its running number goes up by one. A new name is inserted with the
    // animal's sex and running number 1.
    if (!input.issuesName) {
        // The name stays, and so does its running number.
    } else if (nameId != 0) {
        (void)tx.exec(u"update imena set TEK_IND = TEK_IND+1 where ID = ?"_s, {nameId});
    } else if (!name.isEmpty()) {
        const Result<int> newName =
            drawId(tx, u"GEN_DICT_ID"_s);
        if (!newName)
            return newName.status();
        (void)tx.exec(u"insert into imena values(?, ?, ?, 1)"_s, {*newName, name, input.sex});
    }

    // The cage differs from the stored one, so the move is recorded dated `moveDate` under the
    // final id.
    if (input.cageId != storedCage)
        (void)tx.exec(u"insert into TRANS_HISTORY (DT, ID_KLETKA, ID_PASP) values(?, ?, ?)"_s,
                      {input.moveDate, input.cageId, id});
    // The results of the writes above are not checked one by one; a failure among them is reported
    // through the transaction's state, checked once here.
    if (!tx.ok())
        return tx.status();
    return id;
}

Result<int> savePassport(DataModule &dm, const PassportInput &input)
{
    WriteTransaction tx(dm.writeConnection());
    const Result<int> id = savePassport(tx, input);
    if (!id)
        return id;
    if (Status done = tx.commit(); !done)
        return done;
    // The herd-changed flag is set only after a successful commit.
    dm.setHerdChanged(true);
    return id;
}

} // namespace hutch
