// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "farm_builder.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace hutch::test {

namespace {

QVariant textOrNull(const QString &text)
{
    // An empty string is stored as SQL NULL, so callers pass QString() for a missing text.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant dateOrNull(const QDate &date)
{
    // An invalid date, such as a default-constructed QDate, is stored as NULL.
    return date.isValid() ? QVariant(date) : QVariant();
}

int drawId(TestFarm &farm, const QString &generator)
{
    const Result<int> id = farm.dm().nextId(generator);
    // A failed draw stops the whole test run with qFatal instead of going on with a bad id.
    if (!id)
        qFatal("Cannot draw an id from %s: %s", qPrintable(generator), qPrintable(id.error()));
    return *id;
}

} // namespace

// Breeds, statuses, cage types, young groups, vaccines, weighings and arrivals all draw their ids
// from this one generator.
int FarmBuilder::nextDictId()
{
    return drawId(m_farm, u"GEN_DICT_ID"_s);
}

int FarmBuilder::breed(const QString &name)
{
    const int id = nextDictId();
    m_farm.exec(u"insert into PORODY (ID, PORODA) values (?, ?)"_s, {id, name});
    return id;
}

int FarmBuilder::status(const QString &name, int sex)
{
    const int id = nextDictId();
    m_farm.exec(u"insert into STATUSY (ID, STATUS, POL) values (?, ?, ?)"_s, {id, name, sex});
    return id;
}

int FarmBuilder::cageType(const QString &name)
{
    const int id = nextDictId();
    m_farm.exec(u"insert into VID_KLETOK (ID, VID) values (?, ?)"_s, {id, name});
    return id;
}

int FarmBuilder::cage(const QString &number, std::optional<int> typeId)
{
    m_farm.exec(u"insert into KLETKI (NOMER, ID_VID) values (?, ?)"_s, {number, opt(typeId)});
    // KLETKI ids come from the database, so the new cage is read back by its number; with
    // duplicate numbers, the highest id is the one returned.
    return m_farm
        .value(u"select ID from KLETKI where NOMER = ? order by ID desc rows 1"_s, {number})
        .toInt();
}

int FarmBuilder::animal(const AnimalSpec &s)
{
    const int id = drawId(m_farm, u"GEN_PASPORTA_ID"_s);
    m_farm.exec(u"insert into PASPORTA (ID, IMYA, POL, DR, ID_M, ID_F, ID_PORODA, ID_STATUS, "
                "ID_KLETKI, FLAG, CODE, ZAMETKI, DT_SPIS, ID_PR_SPIS) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {id, s.name, s.sex, dateOrNull(s.born), opt(s.motherId), opt(s.fatherId),
                 opt(s.breedId), opt(s.statusId), opt(s.cageId), opt(s.flag), textOrNull(s.code),
                 textOrNull(s.notes), dateOrNull(s.writtenOff), opt(s.writeOffReason)});
    return id;
}

int FarmBuilder::mating(int doeId, int buckId, const QDate &date, const QDate &resultDate, int born,
                        int dead)
{
    // Unlike the dictionary rows, matings draw their ids from their own generator.
    const int id = drawId(m_farm, u"gen_oper_id"_s);
    // When resultDate is invalid, the mating has no result yet, and born, dead and PROP are all
    // stored as NULL.
    const bool result = resultDate.isValid();
    m_farm.exec(u"insert into OPER (ID, ID_M, ID_F, DT_SLUCH, DT2, DETI, DEAD, PROP) "
                "values (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {id, doeId, buckId, date, dateOrNull(resultDate),
                 result ? QVariant(born) : QVariant(), result ? QVariant(dead) : QVariant(),
                 result ? QVariant(0) : QVariant()});
    return id;
}

int FarmBuilder::youngGroup(int matingId, int nurseId, const QDate &date, int count,
                            std::optional<int> cageId)
{
    const int id = nextDictId();
    // The group's OWN column is set to the group's own id, SELF and FLAG are fixed at 1, and the
    // nurse goes in ID_PASP_OT.
    m_farm.exec(
        u"insert into MOLODYE (ID, DT, ID_OPER, KOL, OWN, ID_KLETKI, SELF, ID_PASP_OT, FLAG) "
        "values (?, ?, ?, ?, ?, ?, 1, ?, 1)"_s,
        {id, date, matingId, count, id, opt(cageId), nurseId});
    return id;
}

int FarmBuilder::vaccine(const QString &name, std::optional<int> days)
{
    const int id = nextDictId();
    m_farm.exec(u"insert into VAKCINY (ID, VAKCINA, DNEY) values (?, ?, ?)"_s,
                {id, name, opt(days)});
    return id;
}

int FarmBuilder::vaccination(int vaccineId, const QDate &date, const QDate &next,
                             std::optional<int> animalId, std::optional<int> groupId)
{
    const int id = drawId(m_farm, u"GEN_VAKCINACII_ID"_s);
    m_farm.exec(u"insert into VAKCINACII (ID, ID_PASP, ID_VAKCINA, DT, DTNEXT, ID_MOLOD) "
                "values (?, ?, ?, ?, ?, ?)"_s,
                {id, opt(animalId), vaccineId, date, dateOrNull(next), opt(groupId)});
    // A group vaccination is also linked through TBL_LINK.
    if (groupId)
        m_farm.exec(u"insert into TBL_LINK (ID_VAKC, ID_MOLOD) values (?, ?)"_s, {id, *groupId});
    return id;
}

int FarmBuilder::weighing(int animalId, const QDate &date, int grams)
{
    const int id = nextDictId();
    m_farm.exec(u"insert into VESA (ID, ID_PASP, DT, VES) values (?, ?, ?, ?)"_s,
                {id, animalId, date, grams});
    return id;
}

int FarmBuilder::work(int workType, const QDate &date, int addressId, const QString &note,
                      bool done)
{
    m_farm.exec(u"insert into JOURNAL (DT, ID_WORK, ID_PASP, NOTE, DONE) values (?, ?, ?, ?, ?)"_s,
                {date, workType, addressId, textOrNull(note), done ? QVariant(1) : QVariant()});
    // JOURNAL ids come from the database and are read back as max(ID), which assumes the new row
    // has the highest one.
    return m_farm.value(u"select max(ID) from JOURNAL"_s).toInt();
}

int FarmBuilder::move(const QDate &date, std::optional<int> cageId, std::optional<int> animalId,
                      std::optional<int> groupId)
{
    m_farm.exec(
        u"insert into TRANS_HISTORY (DT, ID_KLETKA, ID_PASP, ID_MOLOD) values (?, ?, ?, ?)"_s,
        {date, opt(cageId), opt(animalId), opt(groupId)});
    return m_farm.value(u"select max(ID) from TRANS_HISTORY"_s).toInt();
}

int FarmBuilder::arrival(const QDate &date, int originId, const QString &document)
{
    const int id = nextDictId();
    m_farm.exec(u"insert into PRIVOZ (ID, DT, ID_ZONA, NOMER_DOK) values (?, ?, ?, ?)"_s,
                {id, dateOrNull(date), originId, textOrNull(document)});
    return id;
}

int FarmBuilder::anyOrigin()
{
    // Returns the lowest ZONY id, for tests that need an origin but do not care which one.
    return m_farm.value(u"select min(ID) from ZONY"_s).toInt();
}

int FarmBuilder::kitVaccination(int vaccineId, const QDate &date, const QDate &next, int doeId,
                                int litterId)
{
    const int id = drawId(m_farm, u"GEN_VAKCINACII_ID"_s);
    // A kit vaccination is tied to the doe and her litter through ID_OPER, with no young group.
    m_farm.exec(u"insert into VAKCINACII (ID, ID_PASP, ID_OPER, ID_VAKCINA, DT, DTNEXT) "
                "values (?, ?, ?, ?, ?, ?)"_s,
                {id, doeId, litterId, vaccineId, date, dateOrNull(next)});
    return id;
}

int FarmBuilder::reminder(int vaccinationId, const QDate &date, int addressId, const QString &note)
{
    // The work type and F are fixed for reminders; F is 1 here and 0 in matingWork.
    m_farm.exec(u"insert into JOURNAL (DT, ID_WORK, ID_PASP, NOTE, ID_OPER, F) "
                "values (?, 321, ?, ?, ?, 1)"_s,
                {date, addressId, textOrNull(note), vaccinationId});
    return m_farm.value(u"select max(ID) from JOURNAL"_s).toInt();
}

int FarmBuilder::fostering(int fromLitterId, int toLitterId, int count, const QDate &date)
{
    const int id = drawId(m_farm, u"GEN_PODKID_ID"_s);
    m_farm.exec(u"insert into PODKID (ID, ID_OPER_OT, ID_OPER_K, KOL, DT) values (?, ?, ?, ?, ?)"_s,
                {id, fromLitterId, toLitterId, count, date});
    return id;
}

int FarmBuilder::matingWork(int workType, const QDate &date, int doeId, int matingId, bool done)
{
    m_farm.exec(u"insert into JOURNAL (DT, ID_WORK, ID_PASP, DONE, ID_OPER, F) "
                "values (?, ?, ?, ?, ?, 0)"_s,
                {date, workType == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(workType),
                 doeId, done ? QVariant(1) : QVariant(), matingId});
    return m_farm.value(u"select max(ID) from JOURNAL"_s).toInt();
}

void FarmBuilder::failWrites(const QString &table)
{
    static const QRegularExpression plainName(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    // The table name is pasted into DDL, so only a plain identifier is accepted.
    QVERIFY(plainName.match(table).hasMatch());
    const QString exception = u"HB_FAIL_"_s + table;
    m_farm.exec(u"create exception "_s + exception + u" 'Сбой записи для проверки'"_s);
    // The before-insert-or-update trigger raises the new exception, so every later write to that
    // table fails with the message "Сбой записи для проверки".
    m_farm.exec(u"create trigger "_s + exception + u"_BI for "_s + table +
                u" active before insert or update position 99 as begin exception "_s + exception +
                u"; end"_s);
}

} // namespace hutch::test
