// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "distribution.h"

#include "core/age_format.h"
#include "core/data_module.h"
#include "core/record_checks.h"
#include "core/work_types.h"
#include "core/young_stock.h"
#include "reference/text_rules.h"
#include "database/write_transaction.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

/** Longest name PASPORTA.IMYA holds. */
constexpr int kPassportNameLength = 30;

// Maps ids that are zero or negative to a NULL parameter, so an unset breed, status or cage is
// stored as NULL instead of 0.
QVariant zeroAsNull(int value)
{
    return value > 0 ? QVariant(value) : QVariant();
}

// Maps an empty code to a NULL parameter. The caller trims the code first, so a code made only of
// spaces also becomes NULL.
QVariant emptyAsNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Accepts only the ASCII digits 0 to 9. An empty string is rejected, so an empty carried name
// never counts on.
bool isDigitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Decides which cells fillColumn copies from and fills. Sex uses -1 for unset, Position uses
// NotSet, and the id columns use 0.
bool isEmptyCell(const DistributionRow &row, DistributionColumn column)
{
    switch (column) {
    case DistributionColumn::Breed:
        return row.breedId == 0;
    case DistributionColumn::Sex:
        return row.sex < 0;
    case DistributionColumn::Name:
        return row.name.isEmpty();
    case DistributionColumn::Status:
        return row.statusId == 0;
    case DistributionColumn::Position:
        return row.position == Position::NotSet;
    case DistributionColumn::Cage:
        return row.cageId == 0;
    }
    // Any column value outside the switch counts as empty, so fillColumn finds no source and does
    // nothing.
    return true;
}

// Compares only the id or value that isEmptyCell tests. Display texts are not compared.
bool sameCell(const DistributionRow &a, const DistributionRow &b, DistributionColumn column)
{
    switch (column) {
    case DistributionColumn::Breed:
        return a.breedId == b.breedId;
    case DistributionColumn::Sex:
        return a.sex == b.sex;
    case DistributionColumn::Name:
        return a.name == b.name;
    case DistributionColumn::Status:
        return a.statusId == b.statusId;
    case DistributionColumn::Position:
        return a.position == b.position;
    case DistributionColumn::Cage:
        return a.cageId == b.cageId;
    }
    return false;
}

// Copies one column's value together with its display text. Sex goes through setRowSex, so a
// status of the other sex in the target row is cleared.
void copyCell(DistributionRow &to, const DistributionRow &from, DistributionColumn column)
{
    switch (column) {
    case DistributionColumn::Breed:
        to.breedId = from.breedId;
        to.breed = from.breed;
        break;
    case DistributionColumn::Sex:
        setRowSex(to, from.sex);
        break;
    case DistributionColumn::Name:
        to.name = from.name;
        // A copied or counted-on name no longer comes from the name book, so its book entry and
        // number are reset.
        to.nameId = 0;
        to.nameNumber = 0;
        break;
    case DistributionColumn::Status:
        to.statusId = from.statusId;
        to.status = from.status;
        to.statusSex = from.statusSex;
        break;
    case DistributionColumn::Position:
        to.position = from.position;
        break;
    case DistributionColumn::Cage:
        to.cageId = from.cageId;
        to.cage = from.cage;
        break;
    }
}

} // namespace

// --- reading -----------------------------------------------------------------------

Result<DistributionGroup> readDistributionGroup(const DataModule &dm, int groupId)
{
    // OST sums KOL over every molodye row that shares OWN. distributeGroup adds a -1 row for each
    // passport and one -n row for write-offs, so the sum is the count still in the group. For
    // example, an opening 8 with two passports and three write-offs gives 8-1-1-3 = 3.
    const Result<RowSet> rows =
        dm.select(u"select first 1 molodye.*, oper.id_m, oper.id_f, oper.dt2,"
                  "(select sum(kol) from molodye M where M.own = molodye.own) ost,"
                  "(select sage from sp_age(oper.dt2, current_date)) vozr,"
                  "(select id_poroda from pasporta where id = oper.id_m) id_por_m,"
                  "(select id_poroda from pasporta where id = oper.id_f) id_por_f,"
                  "(select porody.poroda from pasporta join porody on porody.id=pasporta.id_poroda "
                  "where pasporta.id = oper.id_m) por_m,"
                  "(select porody.poroda from pasporta join porody on porody.id=pasporta.id_poroda "
                  "where pasporta.id = oper.id_f) por_f,"
                  "(select imya from pasporta where id = oper.id_m) m,"
                  "(select imya from pasporta where id = oper.id_f) o "
                  "from molodye join oper on oper.id=molodye.id_oper where molodye.ID = ?"_s,
                  {groupId});
    if (!rows)
        return rows.status();
    // A failed query passes its status on. An id with no row becomes a failure with a message
    // instead of an empty group.
    if (rows->isEmpty())
        return Status::failure(u"Группа молодняка не найдена."_s);
    const auto text = [&rows](const QString &field) {
        return rows->value(0, field).toString().trimmed();
    };
    DistributionGroup g;
    g.id = groupId;
    g.litterId = rows->value(0, u"ID_OPER"_s).toInt();
    g.groupKey = rows->value(0, u"OWN"_s).toInt();
    // A NULL cage leaves cageId unset rather than 0.
    if (const QVariant cage = rows->value(0, u"ID_KLETKI"_s); !cage.isNull())
        g.cageId = cage.toInt();
    g.code = text(u"CODE"_s);
    // Only 0 or 1 becomes the group's sex. NULL or any other value leaves it unset, and
    // initialRows then uses -1.
    if (const QVariant sex = rows->value(0, u"POL"_s);
        !sex.isNull() && (sex.toInt() == 0 || sex.toInt() == 1))
        g.sex = sex.toInt();
    g.motherId = rows->value(0, u"ID_M"_s).toInt();
    g.sireId = rows->value(0, u"ID_F"_s).toInt();
    g.motherBreedId = rows->value(0, u"ID_POR_M"_s).toInt();
    g.sireBreedId = rows->value(0, u"ID_POR_F"_s).toInt();
    g.motherBreed = text(u"POR_M"_s);
    g.sireBreed = text(u"POR_F"_s);
    g.motherName = text(u"M"_s);
    g.sireName = text(u"O"_s);
    g.born = rows->value(0, u"DT2"_s).toDate();
    // The size comes from the OST sum, not from the opening row's own count.
    g.size = rows->value(0, u"OST"_s).toInt();
    g.ageText = formatAge(text(u"VOZR"_s));
    return g;
}

QString parentsLine(const DistributionGroup &group)
{
    QString line = group.motherName;
    if (!group.motherBreed.isEmpty())
        line += u" ("_s + group.motherBreed + u')';
    line += u" - "_s + group.sireName;
    if (!group.sireBreed.isEmpty())
        line += u" ("_s + group.sireBreed + u')';
    return line;
}

Result<BreedOffer> readBreedOffer(const DataModule &dm, const DistributionGroup &group)
{
    // With either parent's breed unknown (0), every breed is offered and nothing is fixed.
    const bool bothKnown = group.motherBreedId > 0 && group.sireBreedId > 0;
    const Result<RowSet> rows =
        bothKnown ? dm.select(u"select ID, PORODA, CVET from porody "
                              "where ID = ? or ID = ? or PORODA LIKE 'Гибрид%' order by PORODA"_s,
                              {group.motherBreedId, group.sireBreedId})
                  : dm.select(u"select ID, PORODA, CVET from porody order by PORODA"_s);
    if (!rows)
        return rows.status();
    QList<BreedEntry> all;
    for (int row = 0; row < rows->size(); ++row)
        all.append({rows->value(row, 0).toInt(), rows->value(row, 1).toString().trimmed(),
                    rows->value(row, 2).toString().trimmed()});
    BreedOffer offer;
    if (!bothKnown) {
        offer.entries = all;
        return offer;
    }
    // Moves the breed with this id from the query result to the end of the offer. An id the query
    // did not return adds nothing.
    const auto take = [&all, &offer](int id) {
        for (const BreedEntry &e : all) {
            if (e.id == id) {
                offer.entries.append(e);
                return;
            }
        }
    };
    take(group.motherBreedId);
    // Parents of one breed: only that breed is offered, fixed, and the hybrid breeds the query
    // also returned are dropped.
    if (group.motherBreedId == group.sireBreedId) {
        offer.fixed = true;
        return offer;
    }
    take(group.sireBreedId);
    // The remaining breeds, mostly the hybrids, follow the two parent breeds in name order. For
    // example, mother 3 and sire 5 give [3, 5, hybrids...].
    for (const BreedEntry &e : all) {
        if (e.id != group.motherBreedId && e.id != group.sireBreedId)
            offer.entries.append(e);
    }
    return offer;
}

// --- the rows ----------------------------------------------------------------------

QList<DistributionRow> initialRows(const DistributionGroup &group, const BreedOffer &offer)
{
    DistributionRow row;
    // All rows are copies of this one template, so they all start with the group's sex and the
    // fixed breed.
    row.sex = group.sex.value_or(-1);
    if (offer.fixed && !offer.entries.isEmpty()) {
        row.breedId = offer.entries.first().id;
        row.breed = offer.entries.first().name;
    }
    // A negative group size gives no rows instead of a negative list size.
    return QList<DistributionRow>(std::max(group.size, 0), row);
}

void setRowSex(DistributionRow &row, int sex)
{
    row.sex = sex;
    // The status is cleared only when both the new sex and the status's sex are set and they
    // differ. Clearing the sex (-1), or a statusSex other than 0 or 1, keeps the status.
    if (row.statusId != 0 && sex >= 0 && (row.statusSex == 0 || row.statusSex == 1) &&
        row.statusSex != sex) {
        row.statusId = 0;
        row.status.clear();
        row.statusSex = -1;
    }
}

void setRowStatus(DistributionRow &row, int statusId, const QString &status, int statusSex)
{
    row.statusId = statusId;
    row.status = status;
    row.statusSex = statusSex;
    // Only an unset sex is filled from the status. A sex already chosen is never overwritten here.
    if (row.sex < 0 && (statusSex == 0 || statusSex == 1))
        row.sex = statusSex;
}

void markAllForWriteOff(QList<DistributionRow> &rows)
{
    for (DistributionRow &row : rows) {
        // Resetting the whole row clears every choice, so a marked row can never also be complete.
        row = DistributionRow();
        row.writeOff = true;
    }
}

void fillColumn(QList<DistributionRow> &rows, DistributionColumn column)
{
    int source = -1;
    // Finds the first row with a value. Empty rows above it stay empty, because nothing above them
    // can be carried down.
    for (int i = 0; i < rows.size() && source < 0; ++i) {
        if (!isEmptyCell(rows.at(i), column))
            source = i;
    }
    if (source < 0)
        return;
    DistributionRow carried = rows.at(source);
    for (DistributionRow &row : rows) {
        // This stops the whole fill, not just the one row. Rows below the first row whose sex
        // differs from the carried status's row keep their empty status.
        if (column == DistributionColumn::Status && row.sex != carried.sex)
            return;
        if (!isEmptyCell(row, column)) {
            // A different value further down takes over, and is carried from then on. For example,
            // Breed A, empty, B, empty gives A, A, B, B.
            if (!sameCell(row, carried, column))
                carried = row;
            continue;
        }
        if (column == DistributionColumn::Name) {
            // Only a number can count on; a word would give every animal the same name.
            if (!isDigitsOnly(carried.name))
                continue;
            // The counter moves on before each copy, so "7" fills the empty rows below it with
            // "8", "9" and so on. A typed number further down restarts the count from that number.
            carried.name = QString::number(carried.name.toLongLong() + 1);
        }
        copyCell(row, carried, column);
    }
}

void clearColumn(QList<DistributionRow> &rows, DistributionColumn column)
{
    // A default row holds the empty value of every column. Sex and Name are cleared by hand, so
    // clearing sex does not also drop the status through setRowSex.
    const DistributionRow empty;
    for (DistributionRow &row : rows) {
        switch (column) {
        case DistributionColumn::Sex:
            row.sex = -1;
            break;
        case DistributionColumn::Name:
            row.name.clear();
            row.nameId = 0;
            row.nameNumber = 0;
            break;
        default:
            copyCell(row, empty, column);
            break;
        }
    }
}

QString NameNumbers::issue(int entryId, const QString &baseName, int bookNumber, int *number)
{
    const auto known = m_numbers.constFind(entryId);
    // The book's number is used only for an entry's first pick in this window. Later picks count
    // on from the last one given out. For example, book number 4 gives "Base-4", then "Base-5",
    // whatever bookNumber is passed the second time.
    const int next = known != m_numbers.cend() ? *known + 1 : bookNumber;
    m_numbers[entryId] = next;
    if (number)
        *number = next;
    return baseName + u'-' + QString::number(next);
}

bool isComplete(const DistributionRow &row)
{
    // A name made only of spaces counts as no name. Status and position are not required for a
    // passport.
    return !row.writeOff && row.breedId > 0 && !row.name.trimmed().isEmpty() && row.cageId > 0 &&
           row.sex >= 0;
}

DistributionCounts countDistribution(const QList<DistributionRow> &rows)
{
    DistributionCounts counts;
    for (const DistributionRow &row : rows) {
        if (row.writeOff)
            ++counts.writtenOff;
        else if (isComplete(row))
            ++counts.passports;
    }
    // Rows neither marked nor complete stay in the group. The counts never go negative, because
    // each row falls into exactly one of the three.
    counts.staying = int(rows.size()) - counts.writtenOff - counts.passports;
    return counts;
}

// --- writing -----------------------------------------------------------------------

Result<int> insertGroupPassport(WriteTransaction &tr, const GroupPassport &p)
{
    // The new passport id is taken from the database generator before the insert, so it can be
    // returned and linked to other rows.
    const Result<int> id = drawId(tr, u"GEN_PASPORTA_ID"_s);
    if (!id)
        return id;
    // The position is stored as a FLAG value that flagOfPosition derives from it.
    const QVariant flag = flagOfPosition(p.position);
    (void)tr.exec(u"insert into PASPORTA(ID,IMYA,POL,DR,ID_F,ID_M,ID_PORODA,ID_STATUS,ID_KLETKI,"
                  "FLAG,CODE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {*id, p.name, p.sex, p.born.isValid() ? QVariant(p.born) : QVariant(), p.sireId,
                   p.motherId, zeroAsNull(p.breedId), zeroAsNull(p.statusId), zeroAsNull(p.cageId),
                   flag, emptyAsNull(p.code.trimmed())});
    // The exec result is discarded and the transaction's state is checked instead, so a failed
    // insert reaches the caller as a failure rather than as an id.
    if (!tr.ok())
        return tr.status();
    return id;
}

Result<DistributionOutcome> distributeGroup(WriteTransaction &tr,
                                            const DistributionRequest &request)
{
    const DistributionCounts counts = countDistribution(request.rows);
    // An empty request returns an all-zero outcome without touching the database.
    if (request.rows.isEmpty())
        return DistributionOutcome();
    // Every refusal below comes before the first write, so a refused request leaves the
    // transaction unchanged.
    if (counts.writtenOff > 0 && !request.writeOffReason)
        return Status::failure(kNoWriteOffReason);
    if (counts.writtenOff + counts.passports == 0)
        return Status::failure(kNothingToDistributeMessage);
    // Only rows that will get a passport are checked. The message names the row as it is numbered
    // on screen, starting at 1.
    for (int i = 0; i < request.rows.size(); ++i) {
        const DistributionRow &row = request.rows.at(i);
        if (!isComplete(row))
            continue;
        if (Status fits = checkText(row.name.trimmed(), kPassportNameLength, u"Имя"_s); !fits)
            return Status::failure(u"Строка %1: "_s.arg(i + 1) + fits.error());
        if (Status cage = checkCageExists(tr, row.cageId); !cage)
            return Status::failure(u"Строка %1: "_s.arg(i + 1) + cage.error());
    }

    // The group is read again inside the transaction, because the rows were built from an earlier
    // read.
    const Result<RowSet> groups = tr.select(
        u"select molodye.ID_OPER, molodye.OWN, molodye.ID_KLETKI, molodye.CODE, oper.ID_M, "
        "oper.ID_F, oper.DT2, (select sum(kol) from molodye M where M.own = molodye.own) OST "
        "from molodye join oper on oper.id = molodye.id_oper where molodye.ID = ?"_s,
        {request.groupId});
    if (!groups)
        return groups.status();
    if (groups->isEmpty())
        return Status::failure(u"Группа молодняка не найдена."_s);
    const QVariant litter = groups->value(0, u"ID_OPER"_s);
    const QVariant groupKey = groups->value(0, u"OWN"_s);
    const QVariant groupCage = groups->value(0, u"ID_KLETKI"_s);
    const int size = groups->value(0, u"OST"_s).toInt();
    // The rows must not take more animals than the group holds now. For example, 5 rows against an
    // OST of 4 is refused.
    if (counts.writtenOff + counts.passports > size)
        return Status::failure(u"В группе сейчас животных: %1. Закройте окно и откройте его "
                               "снова."_s.arg(size));

    // The group's vaccinations are read once, and each new animal gets its own copy of every one
    // of them.
    const Result<RowSet> vaccinations =
        tr.select(u"select vi.id, vi.dt, vi.id_vakcina, vi.dtnext, v.vakcina from tbl_link l "
                  "join vakcinacii vi on vi.id=l.id_vakc join vakciny v on v.id=vi.id_vakcina "
                  "where l.id_molod = ? order by vi.id"_s,
                  {request.groupId});
    if (!vaccinations)
        return vaccinations.status();

    DistributionOutcome outcome;
    GroupPassport passport;
    passport.born = groups->value(0, u"DT2"_s).toDate();
    passport.motherId = groups->value(0, u"ID_M"_s).toInt();
    passport.sireId = groups->value(0, u"ID_F"_s).toInt();
    passport.code = groups->value(0, u"CODE"_s).toString().trimmed();
    // The template holds the group-wide fields, and only the per-animal fields change in each
    // pass.
    for (const DistributionRow &row : request.rows) {
        if (!isComplete(row))
            continue;
        passport.name = row.name.trimmed();
        passport.sex = row.sex;
        passport.breedId = row.breedId;
        passport.statusId = row.statusId;
        passport.cageId = row.cageId;
        passport.position = row.position;
        const Result<int> animal = insertGroupPassport(tr, passport);
        if (!animal)
            return animal.status();
        // Each animal leaves the group through a molodye row with KOL -1 that links its passport
        // and shares the group's OWN. This is what lowers OST.
        const Result<int> rowId = drawId(tr, u"GEN_DICT_ID"_s);
        if (!rowId)
            return rowId.status();
        (void)tr.exec(u"insert into molodye(id, dt, id_oper, id_pasp, own, id_kletki, kol, flag) "
                      "values(?, ?, ?, ?, ?, ?, -1, 2)"_s,
                      {*rowId, request.date, litter, *animal, groupKey, groupCage});
        // Each copy gets its own id, and a reminder, when one is written, points to that copy.
        for (int v = 0; v < vaccinations->size(); ++v) {
            const Result<int> copy = drawId(tr, u"GEN_VAKCINACII_ID"_s);
            if (!copy)
                return copy.status();
            const QVariant next = vaccinations->value(v, u"DTNEXT"_s);
            (void)tr.exec(u"insert into VAKCINACII(ID, ID_PASP,ID_VAKCINA,DT,DTNEXT) "
                          "values (?, ?, ?, ?, ?)"_s,
                          {*copy, *animal, vaccinations->value(v, u"ID_VAKCINA"_s),
                           vaccinations->value(v, u"DT"_s), next});
            // A reminder needs a date to be due on, and the farmer may not want reminders.
            if (request.remindNextVaccination && !next.isNull())
                (void)tr.exec(u"insert into journal(ID_WORK, DT, ID_PASP, ID_OPER,NOTE,F) "
                              "values (?, ?, ?, ?, ?, 1)"_s,
                              {worktype::kNextVaccination, next, *animal, *copy,
                               vaccinations->value(v, u"VAKCINA"_s)});
        }
        (void)tr.exec(u"insert into TRANS_HISTORY (DT, ID_KLETKA, ID_PASP, ID_MOLOD) "
                      "values(?, ?, ?, ?)"_s,
                      {request.date, row.cageId, *animal, request.groupId});
        if (!tr.ok())
            return tr.status();
        outcome.passportIds.append(*animal);
    }

    // All marked rows leave through a single molodye row whose KOL is minus their count, written
    // with the chosen reason.
    if (counts.writtenOff > 0) {
        const Result<int> rowId = drawId(tr, u"GEN_DICT_ID"_s);
        if (!rowId)
            return rowId.status();
        (void)tr.exec(u"insert into molodye(id, dt, id_oper, kol, own, id_kletki, ID_PR_SPIS, "
                      "flag) values(?, ?, ?, ?, ?, ?, ?, 3)"_s,
                      {*rowId, request.date, litter, -counts.writtenOff, groupKey, groupCage,
                       *request.writeOffReason});
        outcome.writtenOff = counts.writtenOff;
    }
    // Each entry's TEK_IND becomes the last number given out plus one, so the next pick in the
    // name book continues the run.
    for (auto it = request.nameNumbers.cbegin(); it != request.nameNumbers.cend(); ++it)
        (void)tr.exec(u"update imena set TEK_IND = ? where ID = ?"_s, {it.value() + 1, it.key()});
    outcome.staying = size - counts.writtenOff - counts.passports;
    // When the group is emptied, its open reminders are marked done. Journal rows for a group are
    // addressed by the group id plus kGroupAddressBase.
    if (outcome.staying == 0)
        (void)tr.exec(u"update journal set DONE = 1 where F=1 and id_pasp = ?"_s,
                      {qint64(request.groupId) + kGroupAddressBase});
    if (!tr.ok())
        return tr.status();
    return outcome;
}

Result<DistributionOutcome> saveDistribution(DataModule &dm, DistributionRequest request)
{
    // Any reminder flag already in the request is replaced by the stored option. The request is
    // taken by value, so the caller's copy is unchanged.
    request.remindNextVaccination = dm.options().remNextVakc;
    return runInTransaction(dm.writeConnection(), [&request](WriteTransaction &tr) {
        return distributeGroup(tr, request);
    });
}

} // namespace hutch
