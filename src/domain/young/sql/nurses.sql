-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
with opr as (
select b.id , t.f1, t.f2
from ( select a.id_m, max(a.dt2)
from oper a
where a.id_m <> :idm
group by 1
) t (f1, f2)
inner join oper b on b.id_m=t.f1 and b.dt2=t.f2
)
select oper.*,
case when p.code is null then p.IMYA else p.imya||' ('||p.code||')' end IMYA,
oper.deti - coalesce(oper.dead, 0)-coalesce(oper.prop, 0) self,
datediff(day, oper.dt2, current_date) self_voz,
(select sum(kol) from podkid where id_oper_ot = oper.id) otsad,
(select datediff(day, o.dt2, current_date) from podkid, oper o
where podkid.id_oper_ot = o.id and o.id = oper.id order by o.dt2 desc rows 1) otsad_voz,
(select sum(kol) from podkid where id_oper_k = oper.id) podk,
(select datediff(day, o.dt2, current_date) from podkid, oper o
where podkid.id_oper_ot = o.id and podkid.id_oper_k = oper.id order by o.dt2 desc rows 1) podk_voz,
(select ostatok from sp_deti_ostatok_by_oper(oper.id)),
(select kletki.nomer||case when kletki.id_vid is not null then
' ('||(select vid from vid_kletok where id = kletki.id_vid)||')' else '' end
from kletki where kletki.id = p.id_kletki) kletka
from oper join opr on opr.id = oper.id join pasporta p on p.id = oper.id_m
where oper.dt2 is not null and oper.deti > 0 and
datediff(day, oper.dt2, current_date) < :lactday
and p.dt_spis is null
order by p.imya
