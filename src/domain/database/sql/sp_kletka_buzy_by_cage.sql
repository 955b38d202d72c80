-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
-- Every occupant is a row of its own (union all): two animals of one name
-- without codes, or two equal groups of one litter, are two occupants.  The
-- order is the one the duplicate-removing union gave.
create or alter procedure SP_KLETKA_BUZY (ID_KL integer)
returns (CNT integer, IMYA varchar(63), OPER integer)
as
begin
  for select 1 S,
        case when p.id_pr_spis is null then
         case when p.code is null then p.IMYA else p.imya||' ('||p.code||')' end
        else null end imya, null op
      from kletki join pasporta p on p.id_kletki = kletki.id
      where kletki.id = :id_kl and p.id_pr_spis is null
      union all
      select (select sum(kol) from molodye where own = ml.own) S,
         'Молодняк - ' imya, ml.id_oper op
      from kletki join molodye ml on ml.id_kletki = kletki.id
      where kletki.id = :id_kl and ml.flag = 1
           and (select sum(kol) from molodye where own = ml.own)>0
      order by 1, 2, 3
      into :cnt, :imya, :oper
  do begin
    suspend;
  end
end
