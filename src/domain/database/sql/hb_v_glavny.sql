-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
-- The herd as V_GLAVNY gives it, column for column and value for value, with
-- the per-row procedures unfolded so that every "latest row" is one step down
-- a descending index (HB_IDX_*_D) instead of a sort:
--   LO             the doe's latest mating (SP_SLUCH_OKROL, IDSLUCH);
--   CNTPODSOS      SP_DETI_OSTATOK: her latest litter with kits; the sum of
--                  fostered kits weaned from her is looked for only when
--                  kits were fostered to that litter at all;
--   VOZRAST        SP_AGE's code for ages it writes as months-days-days; any
--                  other age is still asked of SP_AGE, which stays the rule;
--   O, M           SP_PARENT_NAME, both branches, its lookups as written.
-- Where rows tie on the latest date the one with the highest ID is taken;
-- the view leaves that choice to the engine.
create or alter view HB_V_GLAVNY as
select p.ID, p.IMYA, p.POL, p.DR, p.ID_F, p.ID_M, p.ID_PORODA, p.ID_STATUS, p.CODE,
  case when p.code is null then p.imya else p.imya || ' (' || p.code || ')' end IMYACODE,
  p.ID_PRIVOZ, p.BONITIROVKA, p.ZAMETKI, p.DT_SPIS, p.ID_PR_SPIS, p.ID_KLETKI, p.FLAG,
  porody.PORODA, statusy.STATUS,
  case when p.pol = 0 then 'Самец' when p.pol = 1 then 'Самка' else '---' end STRPOL,
  case
    when lo.dt2 is null then
      iif(lo.dt_sluch is null, null,
          substring(cast(lo.dt_sluch as varchar(10)) from 3 for 2) ||
          substring(cast(lo.dt_sluch as varchar(10)) from 6 for 2) ||
          right(cast(lo.dt_sluch as varchar(10)), 2) || 'Вязка-' ||
          right(cast(lo.dt_sluch as varchar(10)), 2) || '.' ||
          substring(cast(lo.dt_sluch as varchar(10)) from 6 for 2) || '.' ||
          substring(cast(lo.dt_sluch as varchar(10)) from 3 for 2))
    when lo.losslact is not null then
      substring(cast(lo.losslact as varchar(10)) from 3 for 2) ||
      substring(cast(lo.losslact as varchar(10)) from 6 for 2) ||
      right(cast(lo.losslact as varchar(10)), 2) || 'Нет лакт.-' ||
      right(cast(lo.losslact as varchar(10)), 2) || '.' ||
      substring(cast(lo.losslact as varchar(10)) from 6 for 2) || '.' ||
      substring(cast(lo.losslact as varchar(10)) from 3 for 2)
    when lo.notkuk is not null then
      substring(cast(lo.notkuk as varchar(10)) from 3 for 2) ||
      substring(cast(lo.notkuk as varchar(10)) from 6 for 2) ||
      right(cast(lo.notkuk as varchar(10)), 2) || 'Не кук.-' ||
      right(cast(lo.notkuk as varchar(10)), 2) || '.' ||
      substring(cast(lo.notkuk as varchar(10)) from 6 for 2) || '.' ||
      substring(cast(lo.notkuk as varchar(10)) from 3 for 2)
    else
      substring(cast(lo.dt2 as varchar(10)) from 3 for 2) ||
      substring(cast(lo.dt2 as varchar(10)) from 6 for 2) ||
      right(cast(lo.dt2 as varchar(10)), 2) || iif(lo.deti = 0, 'Прохл-', 'Окрол-') ||
      right(cast(lo.dt2 as varchar(10)), 2) || '.' ||
      substring(cast(lo.dt2 as varchar(10)) from 6 for 2) || '.' ||
      substring(cast(lo.dt2 as varchar(10)) from 3 for 2)
  end SLUCH_OKROL,
  cast(case
    when lo.dt2 is null then iif(lo.dt_sluch is null, null, '1')
    when lo.losslact is not null then '5'
    when lo.notkuk is not null then '4'
    when lo.deti = 0 then '3'
    else '2'
  end as varchar(30)) S_O_P,
  lo.ID IDSLUCH,
  coalesce((select first 1 cast(o.deti - coalesce(o.dead, 0) - coalesce(o.prop, 0)
      - coalesce((select sum(kol) from podkid where id_oper_ot = o.id), 0)
      - coalesce((select sum(kol) from molodye where id_oper = o.id and flag = 1 and self = 1), 0)
      + coalesce((select sum(kol) from podkid where id_oper_k = o.id), 0)
      - iif(not exists(select * from podkid where id_oper_k = o.id), 0,
          coalesce((select sum(ml.kol) from molodye ml
            where ml.id_pasp_ot = p.id
              and exists (select * from podkid pk where ml.id_oper = pk.id_oper_ot and pk.id_oper_k = o.id)
              and ml.flag = 1 and ml.self = 0), 0)) as integer)
    from oper o
    where o.id_m = p.id and o.dt2 is not null and o.deti > 0
    order by o.id_m desc, o.dt_sluch desc, o.id desc), 0) CNTPODSOS,
  case
    when p.dr is null then null
    when p.dr > current_date or dateadd(100 month to p.dr) <= current_date then
      (select sage from sp_age(p.dr, current_date))
    else
      lpad(datediff(month, p.dr, current_date)
           - iif(dateadd(datediff(month, p.dr, current_date) month to p.dr) > current_date, 1, 0), 2, '0') ||
      lpad(datediff(day, dateadd(datediff(month, p.dr, current_date)
           - iif(dateadd(datediff(month, p.dr, current_date) month to p.dr) > current_date, 1, 0) month to p.dr),
           current_date), 2, '0') ||
      iif(datediff(day, p.dr, current_date) < 1000, lpad(datediff(day, p.dr, current_date), 3, '0'),
          cast(datediff(day, p.dr, current_date) as varchar(12)))
  end VOZRAST,
  case
    when p.id_privoz > 0 and (p.id_f = 0 or p.id_f is null) then
      (select right(cast(pv.dt as varchar(10)), 2) || '.' || substring(cast(pv.dt as varchar(10)) from 6 for 2) ||
              '.' || substring(cast(pv.dt as varchar(10)) from 1 for 4)
       from privoz pv where pv.id = p.id_privoz)
    when p.id_privoz > 0 then
      iif(pof.socr is null, pf.imya || '/', pf.imya || ' (' || pof.socr || ')/') ||
      (select z.zona from privoz pr join zony z on z.id = pr.id_zona
       where pr.id = iif(exists(select * from pasporta x where x.id = p.id_privoz),
                         (select x.id_privoz from pasporta x where x.id = p.id_privoz), p.id_privoz))
    else iif(pof.socr is null, pf.imya, pf.imya || ' (' || pof.socr || ')')
  end O,
  case
    when p.id_privoz > 0 and (p.id_m = 0 or p.id_m is null) then
      (select zv.zona from privoz pv join zony zv on zv.id = pv.id_zona where pv.id = p.id_privoz)
    when p.id_privoz > 0 then
      iif(pom.socr is null, pm.imya || '/', pm.imya || ' (' || pom.socr || ')/') ||
      (select z.zona from privoz pr join zony z on z.id = pr.id_zona
       where pr.id = iif(exists(select * from pasporta x where x.id = p.id_privoz),
                         (select x.id_privoz from pasporta x where x.id = p.id_privoz), p.id_privoz))
    else iif(pom.socr is null, pm.imya, pm.imya || ' (' || pom.socr || ')')
  end M,
  pf.ID_PORODA ID_POR_F,
  pm.ID_PORODA ID_POR_M,
  (select first 1 ves from vesa where id_pasp = p.id order by id_pasp desc, dt desc, id desc) LASTVES,
  (select first 1 dt from vakcinacii where id_pasp = p.id order by id_pasp desc, dt desc, id desc) LASTVAKCDT,
  (select first 1 (select vakcina from vakciny where id = vi.id_vakcina) from vakcinacii vi
   where vi.id_pasp = p.id and exists (select * from vakciny where id = vi.id_vakcina)
   order by vi.id_pasp desc, vi.dt desc, vi.id desc) LASTVAKC,
  (select first 1 dtnext from vakcinacii where id_pasp = p.id and dtnext > current_date
   order by id_pasp, dtnext) NEXTVAKC,
  kletki.nomer || iif(kletki.id_vid is null, '', ' (' || vk.vid || ')') KLETKA
from (select pasporta.*,
        iif(pasporta.pol = 1,
            (select first 1 o.id from oper o where o.id_m = pasporta.id
             order by o.id_m desc, o.dt_sluch desc, o.id desc), null) LO_ID
      from pasporta where pasporta.dt_spis is null) p
  left join porody on porody.id = p.id_poroda
  left join statusy on statusy.id = p.id_status
  left join kletki on kletki.id = p.id_kletki
  left join vid_kletok vk on vk.id = kletki.id_vid
  left join pasporta pf on pf.id = p.id_f
  left join porody pof on pof.id = pf.id_poroda
  left join pasporta pm on pm.id = p.id_m
  left join porody pom on pom.id = pm.id_poroda
  left join oper lo on lo.id = p.LO_ID
