-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
create or alter procedure SP_DETI_OSTATOK (ID_SAMKI integer)
returns (OSTATOK integer)
as begin
  select oper.deti - coalesce(oper.dead, 0) - coalesce(oper.prop, 0)
    - coalesce((select sum(kol) from podkid where id_oper_ot = oper.id), 0)
    - coalesce((select sum(kol) from molodye where id_oper = oper.id and flag=1 and self = 1), 0)
    + coalesce((select sum(kol) from podkid where id_oper_k = oper.id), 0)
  - coalesce((select sum(molodye.kol)
      from molodye
      where molodye.id_pasp_ot = :id_samki
        and exists
           (select * from podkid where molodye.id_oper = podkid.id_oper_ot
            and podkid.id_oper_k = oper.id)
        and molodye.flag=1 and molodye.self=0), 0)
    ostatok
  from oper
  where oper.id_m = :id_samki and oper.dt2 is not null and
        oper.deti is not null and oper.deti > 0
  order by oper.dt_sluch desc rows 1
  into :ostatok;
  if (:ostatok is null) then ostatok = 0;
  suspend;
end
