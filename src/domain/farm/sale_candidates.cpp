// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "sale_candidates.h"

#include "core/data_module.h"

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// saleMarkText() and saleHighlight() compare the whole FLAG value with these numbers, while the
// statement's filters test single bits.
constexpr int kSlaughter = 1;
constexpr int kBreedingSale = 2;

// bin_and tests one bit, so an animal with FLAG 3 passes each of the three filters. Any value
// outside the switch falls through to the All condition.
QString filterCondition(SaleFilter filter)
{
    switch (filter) {
    case SaleFilter::Slaughter:
        return u"bin_and(p.FLAG,1)=1"_s;
    case SaleFilter::BreedingSale:
        return u"bin_and(p.FLAG,2)=2"_s;
    case SaleFilter::All:
        break;
    }
    return u"(bin_and(p.FLAG,1)=1 or bin_and(p.FLAG,2)=2)"_s;
}

} // namespace

// Only animals without a write-off date are read. The filter text follows "and", which is why each
// condition is a single term or sits in brackets. "order by 2" sorts by IMYACODE, the name with
// the code in brackets when there is one. VOZRAST comes from the sp_age procedure, run from the
// birth date to the server's current date.
Result<RowSet> readSaleCandidates(const DataModule &dm, SaleFilter filter)
{
    // The texts are built as the herd list builds them, without its per-animal look-ups.
    return dm.select(
        u"select p.ID,\n"
        "  case when p.code is null then p.IMYA else p.imya||' ('||p.code||')' end IMYACODE,\n"
        "  porody.PORODA, (select sage from sp_age(p.dr, current_date)) VOZRAST,\n"
        "  kletki.nomer||case when kletki.id_vid is not null then ' ('||vid_kletok.vid||')'\n"
        "    else '' end KLETKA,\n"
        "  statusy.STATUS,\n"
        "  CASE WHEN p.pol=0 THEN 'Самец' WHEN p.pol=1 THEN 'Самка' else '---' end STRPOL,\n"
        "  p.FLAG\n"
        "from pasporta p\n"
        "  left join porody on porody.id = p.id_poroda\n"
        "  left join statusy on statusy.id = p.id_status\n"
        "  left join kletki on kletki.id = p.id_kletki\n"
        "  left join vid_kletok on vid_kletok.id = kletki.id_vid\n"
        "where p.dt_spis is null and "_s +
        filterCondition(filter) + u"\norder by 2"_s);
}

QString saleMarkText(const QVariant &flag)
{
    // FLAG 3 and FLAG 0 also give an empty text, because the whole value is compared and not its
    // bits.
    if (flag.isNull())
        return {};
    switch (flag.toInt()) {
    case kSlaughter:
        return u"На убой"_s;
    case kBreedingSale:
        return u"Плем.продажа"_s;
    default:
        return {};
    }
}

SaleHighlight saleHighlight(const QString &ageCode, const QVariant &flag)
{
    if (flag.isNull())
        return SaleHighlight::None;
    // The comparison is between texts, so it holds only for zero-padded two-digit months. Example:
    // a code starting "04" with FLAG 2 gives BreedingSale; with FLAG 1 it gives None, since "04"
    // sorts before "05".
    const QString months = ageCode.left(2);
    if (flag.toInt() == kSlaughter && months >= u"05"_s)
        return SaleHighlight::Slaughter;
    if (flag.toInt() == kBreedingSale && months >= u"03"_s)
        return SaleHighlight::BreedingSale;
    return SaleHighlight::None;
}

} // namespace hutch
