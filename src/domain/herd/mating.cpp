// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "mating.h"

#include "core/data_module.h"
#include "core/date_rules.h"
#include "core/ini_file.h"
#include "core/number_format.h"
#include "core/options.h"
#include "core/work_types.h"
#include "database/db_error.h"
#include "database/write_transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// LAST_MATING is null for a doe never mated and reads as an invalid QDate, which checkMatingDate()
// treats as no limit.
const QString kDoe =
    u"select case when p.CODE is null then p.IMYA else p.IMYA || ' (' || p.CODE || ')' end "
    "  as IMYACODE, p.ID_PORODA, PORODY.PORODA, "
    "  (select max(DT_SLUCH) from OPER where ID_M = p.ID) as LAST_MATING "
    "from PASPORTA p left join PORODY on PORODY.ID = p.ID_PORODA "
    "where p.ID = ?"_s;

// Only what the list's columns need, straight from the tables: the herd view
// would compute a dozen procedures per buck for nothing.
const QString kBucks =
    u"select p.ID, case when p.CODE is null then p.IMYA else p.IMYA || ' (' || p.CODE || ')' end "
    "  as IMYACODE, p.ID_PORODA, PORODY.PORODA, p.ID_STATUS, STATUSY.STATUS, p.DR, "
    "  (select SAGE from SP_AGE(p.DR, current_date)) as VOZRAST, "
    "  (select count(ID) from OPER where ID_F = p.ID) as KOLSLUCH, "
    "  (select sum(DETI) from OPER where ID_F = p.ID) as DETI "
    "from PASPORTA p "
    "  left join PORODY on PORODY.ID = p.ID_PORODA "
    "  left join STATUSY on STATUSY.ID = p.ID_STATUS "
    "where p.POL = 0 and p.DT_SPIS is null and p.DR <= ? "
    "order by 2"_s;

// Keeps a database null apart from 0. Two absent ids compare equal as optionals, which is why
// filtered() tests the doe's breed for absence before comparing.
std::optional<int> optionalInt(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

} // namespace

// --- the candidates ------------------------------------------------------------------

Result<Pedigree> readPedigree(const DataModule &dm)
{
    // Read straight off the cursor: ten thousand passports are most of the
    // window's opening time, and a row set of variants would add a third to it.
    QSqlQuery query(dm.readConnection());
    // Each row is copied once into entries, so the query never needs to scroll back.
    query.setForwardOnly(true);
    if (!query.exec(u"select ID, ID_M, ID_F from PASPORTA"_s))
        return databaseFailure(dm.readConnection(), query.lastError());
    std::vector<PedigreeEntry> entries;
    while (query.next())
        entries.push_back({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()});
    // A fetch error ends next() just as the last row does, so the error is checked after the loop
    // to avoid returning a truncated pedigree.
    if (query.lastError().isValid())
        return databaseFailure(dm.readConnection(), query.lastError());
    return Pedigree(entries);
}

// Each buck gets his generation from the doe's pedigree test and his kinship coefficient.
// doeInbreeding may be null when the caller does not need her own coefficient.
void MatingCandidates::testKinship(const Pedigree &pedigree, int doeId, int level,
                                   QList<MatingCandidate> &bucks, double *doeInbreeding)
{
    KinshipTest test(pedigree, doeId, level);
    const DoeKinship coefficients(pedigree, doeId);
    for (MatingCandidate &buck : bucks) {
        buck.generation = test.generation(buck.id);
        buck.kinship = coefficients.kinship(buck.id);
    }
    if (doeInbreeding)
        *doeInbreeding = coefficients.doeInbreeding();
}

Status MatingCandidates::load(const DataModule &dm, int doeId)
{
    // The state is reset first, so a failed load leaves no doe and no bucks rather than the
    // previous doe's list. m_doe and m_all are filled only at the end, after every read has
    // succeeded.
    m_doe = MatingDoe();
    m_all.clear();
    m_level = dm.options().levelInbriding;

    const Result<RowSet> doe = dm.select(kDoe, {doeId});
    if (!doe)
        return doe.status();
    if (doe->isEmpty())
        return Status::failure(u"Самка не найдена в базе данных."_s);
    MatingDoe d;
    d.id = doeId;
    d.name = doe->value(0, u"IMYACODE"_s).toString();
    d.breedId = optionalInt(doe->value(0, u"ID_PORODA"_s));
    d.breed = doe->value(0, u"PORODA"_s).toString();
    d.lastMating = doe->value(0, u"LAST_MATING"_s).toDate();

    const Result<Pedigree> pedigree = readPedigree(dm);
    if (!pedigree)
        return pedigree.status();
    // Only present males born on or before buckAgeLimitDate() are listed, ordered by the displayed
    // name.
    const Result<RowSet> rows = dm.select(kBucks, {dm.buckAgeLimitDate()});
    if (!rows)
        return rows.status();

    QList<MatingCandidate> bucks;
    bucks.reserve(rows->size());
    for (int i = 0; i < rows->size(); ++i) {
        MatingCandidate c;
        c.id = rows->value(i, u"ID"_s).toInt();
        c.name = rows->value(i, u"IMYACODE"_s).toString();
        c.breedId = optionalInt(rows->value(i, u"ID_PORODA"_s));
        c.breed = rows->value(i, u"PORODA"_s).toString();
        c.statusId = optionalInt(rows->value(i, u"ID_STATUS"_s));
        c.status = rows->value(i, u"STATUS"_s).toString();
        c.born = rows->value(i, u"DR"_s).toDate();
        c.ageCode = rows->value(i, u"VOZRAST"_s).toString();
        c.matings = rows->value(i, u"KOLSLUCH"_s).toInt();
        // A buck with no matings gets matings 0 but no kits, because sum over no rows is null.
        c.kits = optionalInt(rows->value(i, u"DETI"_s));
        bucks.append(c);
    }
    testKinship(*pedigree, doeId, m_level, bucks, &d.inbreeding);
    m_doe = d;
    m_all = std::move(bucks);
    return {};
}

// A buck is shown only when he passes all three tests. Example: at level 3, a buck of generation 2
// is hidden unless relatives is on; a generation of 0 never hides a buck.
QList<MatingCandidate> MatingCandidates::filtered(const CandidateFilter &filter) const
{
    QList<MatingCandidate> shown;
    for (const MatingCandidate &c : m_all) {
        // Her breed compares as the database would: a doe without one matches no buck.
        if (!filter.allBreeds && (!m_doe.breedId || c.breedId != m_doe.breedId))
            continue;
        if (!filter.relatives && c.generation > 0 && c.generation <= m_level)
            continue;
        // An empty status list admits every buck, even one without a status. Otherwise a buck
        // without a status is hidden.
        if (!filter.statusIds.isEmpty() && (!c.statusId || !filter.statusIds.contains(*c.statusId)))
            continue;
        shown.append(c);
    }
    return shown;
}

// 2 gives "2-е поколение"; 0 or less gives "-".
QString generationText(int generation)
{
    return generation > 0 ? QString::number(generation) + u"-е поколение"_s : u"-"_s;
}

QString coefficientText(double fraction)
{
    // The fraction is rounded to whole thousandths (0.1254 becomes 125) before formatScaled();
    // zero or less gives empty text.
    return fraction > 0 ? formatScaled(std::llround(1000.0 * fraction), 1) : QString();
}

// --- the statuses admitted -----------------------------------------------------------

Result<QList<BuckStatus>> buckStatuses(const DataModule &dm)
{
    const Result<RowSet> rows =
        dm.select(u"select ID, STATUS from STATUSY where POL = 0 order by STATUS"_s);
    if (!rows)
        return rows.status();
    QList<BuckStatus> statuses;
    for (int i = 0; i < rows->size(); ++i)
        statuses.append({rows->value(i, 0).toInt(), rows->value(i, 1).toString().trimmed()});
    return statuses;
}

// Empty and non-numeric parts are skipped, and a duplicate keeps its first position: "3, x,5,3"
// gives [3, 5], and empty text gives an empty list.
QList<int> parseStatusIds(const QString &text)
{
    QList<int> ids;
    for (const QString &part : text.split(u',')) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

QList<int> readAdmittedStatuses(const QString &iniPath)
{
    // With no ini file there is no saved filter, so the empty list admits every status in
    // filtered().
    if (iniPath.isEmpty())
        return {};
    return parseStatusIds(IniFile(iniPath).readString(ini::options, u"StatFlt"_s));
}

Status writeAdmittedStatuses(const QString &iniPath, const QList<int> &ids)
{
    // With no ini path, nothing is written and success is reported.
    if (iniPath.isEmpty())
        return {};
    IniFile ini(iniPath);
    // An empty selection removes StatFlt instead of writing an empty value. [2, 7] is written as
    // "2,7", which parseStatusIds() reads back unchanged.
    if (ids.isEmpty()) {
        ini.removeKey(ini::options, u"StatFlt"_s);
    } else {
        QStringList texts;
        for (const int id : ids)
            texts.append(QString::number(id));
        ini.writeString(ini::options, u"StatFlt"_s, texts.join(u','));
    }
    return ini.save();
}

// --- saving --------------------------------------------------------------------------

Status checkMatingDate(const QDate &date, const QDate &lastMating)
{
    // The new date must be strictly later: a second mating on the same day as the last is refused,
    // and with no earlier mating any date passes.
    if (lastMating.isValid() && date <= lastMating)
        return Status::failure(kMatingNotLaterText);
    return {};
}

Result<int> recordMating(WriteTransaction &tx, const MatingEntry &entry, int waitOkrol)
{
    // The window offers only a present doe that is not waiting for a kindling, and present
    // bucks; a direct call (an import, a second workstation) is held to the same.
    const Result<RowSet> doe = tx.select(
        u"select DR, (select count(*) from OPER o where o.ID_M = p.ID and o.DT2 is null) WAITING "
        "from PASPORTA p where p.ID = ? and p.POL = 1 and p.DT_SPIS is null"_s,
        {entry.doeId});
    if (!doe)
        return doe.status();
    if (doe->isEmpty())
        return Status::failure(kNoSuchDoeText);
    // WAITING counts her matings with no result date; any open one refuses a new mating.
    if (doe->value(0, u"WAITING"_s).toInt() > 0)
        return Status::failure(kDoeAwaitsKindlingText);
    if (Status born = checkNotBeforeBirth(tx, entry.doeId, entry.date); !born)
        return born;
    // A sire of 0 is an artificial insemination.
    if (entry.buckId != 0) {
        // The sire must be a present male, and not born after the mating date.
        const Result<QVariant> buck = tx.selectValue(
            u"select ID from PASPORTA where ID = ? and POL = 0 and DT_SPIS is null"_s,
            {entry.buckId});
        if (!buck)
            return buck.status();
        if (buck->isNull())
            return Status::failure(kNoSuchBuckText);
        if (Status born = checkNotBeforeBirth(tx, entry.buckId, entry.date); !born)
            return born;
    }
    // max over no matings is null and converts to an invalid date, so the check below lets it
    // pass.
    const Result<QVariant> last =
        tx.selectValue(u"select max(DT_SLUCH) from OPER where ID_M = ?"_s, {entry.doeId});
    if (!last)
        return last.status();
    if (Status allowed = checkMatingDate(entry.date, last->toDate()); !allowed)
        return allowed;
    // The id is drawn before the insert so the kindling-due reminder can point at the new mating.
    const Result<int> id = drawId(tx, u"GEN_OPER_ID"_s);
    if (!id)
        return id.status();
    // Example: a mating on 1 March with waitOkrol 31 puts the kindling-due reminder on 1 April.
    const int matingId = *id;
    (void)tx.exec(u"insert into OPER (ID, DT_SLUCH, ID_M, ID_F) values (?, ?, ?, ?)"_s,
                  {matingId, entry.date, entry.doeId, entry.buckId});
    (void)tx.exec(
        u"insert into JOURNAL (ID_WORK, DT, ID_PASP, ID_OPER, F) values (?, ?, ?, ?, 0)"_s,
        {worktype::kKindlingDue, entry.date.addDays(waitOkrol), entry.doeId, matingId});
    // Errors from either insert are reported here instead of an id.
    if (!tx.ok())
        return tx.status();
    return matingId;
}

// The id is returned only after a successful commit; a failed commit returns its status instead.
Result<int> saveMating(DataModule &dm, const MatingEntry &entry)
{
    WriteTransaction tx(dm.writeConnection());
    const Result<int> id = recordMating(tx, entry, dm.options().waitOkrol);
    if (!id)
        return id;
    if (Status committed = tx.commit(); !committed)
        return committed;
    return id;
}

// The breed hint is given only when the breed filter is on and the doe has a breed name. A doe
// without one falls through to the relatives or statuses hint.
QString emptyBuckListText(const QString &doeBreed, const CandidateFilter &filter)
{
    if (!filter.allBreeds && !doeBreed.trimmed().isEmpty())
        return u"Нет самцов породы «%1». Отметьте «Гетерозис», чтобы выбрать самцов других "
               "пород."_s.arg(doeBreed.trimmed());
    if (!filter.relatives)
        return u"Нет подходящих самцов. Отметьте другие статусы или «Инбридинг», чтобы "
               "показать и родственников самки."_s;
    return u"Нет подходящих самцов. Отметьте другие статусы."_s;
}

} // namespace hutch
