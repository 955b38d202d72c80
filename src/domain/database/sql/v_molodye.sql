-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
ALTER VIEW V_MOLODYE AS
select ml.id, ml.dt, ml.id_oper,ml.code, (select sum(kol) from molodye where own = ml.own) kol,
  ml.own, ml.id_kletki, ml.flag, ml.pol,
  CASE WHEN ml.pol=0 THEN 'Самцы' WHEN ml.pol=1 THEN 'Самки' else NULL end as strPol,
  ml.id_poroda, pm.id_poroda AS ID_PORODA_M,
  (select pf.id_poroda from pasporta pf where pf.id = oper.id_f) AS ID_PORODA_F,
  iif(ml.id_poroda is NULL, NULL, (select poroda from porody where id = ml.id_poroda)) as strPoroda,
  'Отсадка от кормилицы ('||(select imya from pasporta where ID = ml.id_pasp_ot)||')' strFlag,
  case when pm.id_poroda is null then pm.imya
  else pm.imya||' ('||(select poroda from porody where id = pm.id_poroda)||')' end M,
  (select case when pf.id_poroda is null then pf.imya
   else pf.imya||' ('||(select poroda from porody where id = pf.id_poroda)||')' end
   from pasporta pf where pf.id = oper.id_f) F,
  oper.dt2 DR, oper.id_m, oper.id_f,
  (select sage from sp_age(oper.dt2, current_date)) vozr_curr,
  (select sage from sp_age(oper.dt2, ml.dt)) vozr_oper,
  (select kletki.nomer||
   case when kletki.id_vid is not null then
         ' ('||(select vid from vid_kletok where id = kletki.id_vid)||')' else '' end
   from kletki where kletki.id = ml.id_kletki) kletka,
  (select count(id) from tbl_link where id_molod = ml.id) cntvakc,
  (select id_vakc from tbl_link where id_molod = ml.id order by id rows 1) idvakc,
  (select vi.dt from tbl_link l join vakcinacii vi on vi.id = l.id_vakc
     where l.id_molod = ml.id order by dt desc rows 1) dtvakc,
  (select v.vakcina from tbl_link l join vakcinacii vi on vi.id = l.id_vakc
     join vakciny v on vi.id_vakcina=v.id
     where l.id_molod = ml.id order by dt desc rows 1) vakc
from pasporta pm inner join oper on (pm.id = oper.id_m)
    inner join molodye ml on (oper.id = ml.id_oper)
where ml.flag=1 and (select sum(kol) from molodye where own = ml.own) > 0
order by ml.dt desc
