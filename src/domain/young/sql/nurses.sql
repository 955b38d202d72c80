-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
-- The does that can nurse another doe's kits: each doe's latest kindling, when
-- it gave kits less than :lactday days ago, written-off does left out.  "Latest"
-- is asked of the doe's own litters through her index instead of grouping every
-- litter of the farm first, which kept a big farm's window waiting.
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
from oper join pasporta p on p.id = oper.id_m
where oper.id_m <> :idm and oper.dt2 is not null and oper.deti > 0 and
datediff(day, oper.dt2, current_date) < :lactday
and not exists (select * from oper later where later.id_m = oper.id_m and later.dt2 > oper.dt2)
and p.dt_spis is null
order by p.imya
