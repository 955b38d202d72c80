-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
ALTER VIEW v_glavny AS
SELECT p.ID, p.IMYA, p.POL, p.DR, p.ID_F, p.ID_M, p.id_poroda, p.id_status, p.code,
  case when p.code is null then p.IMYA else p.imya||' ('||p.code||')' end IMYACODE,
  p.id_privoz, p.bonitirovka, p.zametki, p.dt_spis, p.id_pr_spis, p.id_kletki, p.flag,
  porody.poroda, statusy.status,
  CASE WHEN p.pol=0 THEN 'Самец' WHEN p.pol=1 THEN 'Самка' else '---' end as strPol,
  case when p.pol=1 then (select str from sp_sluch_okrol(p.id,0))
       else null end as sluch_okrol,
  case when p.pol=1 then (select str from sp_sluch_okrol(p.id,1))
       else null end as s_o_p,
  case when p.pol=1 then (select first 1 ID from OPER where id_m=p.id order by DT_SLUCH desc)
       else null end as IDSluch,
  (select ostatok from sp_deti_ostatok(p.id)) as cntPodsos,
  (select sage from sp_age(p.dr, current_date)) as vozrast,
  (select sname from sp_parent_name(p.id, 0)) as O,
  (select sname from sp_parent_name(p.id, 1)) as M,
  (select id_poroda from pasporta where id = p.id_f) id_por_f,
  (select id_poroda from pasporta where id = p.id_m) id_por_m,
  (select first 1 ves from vesa where id_pasp = p.id order by dt DESC) AS lastves,
  (select DT from vakcinacii where id_pasp = p.id order by dt desc rows 1) as lastvakcDT,
  (select vakciny.vakcina from vakcinacii join vakciny on vakciny.id = vakcinacii.id_vakcina
   where id_pasp = p.id order by dt desc rows 1) as lastvakc,
  (select first 1 DTNEXT from vakcinacii where id_pasp = p.id and dtnext > current_date order by dtnext) AS nextvakc,
  (select kletki.nomer||
   case when kletki.id_vid is not null then ' ('||(select vid from vid_kletok where id = kletki.id_vid)||')' else '' end
   from kletki where kletki.id = p.id_kletki) kletka
FROM pasporta p LEFT JOIN porody ON p.id_poroda = porody.id
     LEFT JOIN statusy ON p.id_status = statusy.id
     left join kletki on kletki.id = p.id_kletki
where p.dt_spis is null
