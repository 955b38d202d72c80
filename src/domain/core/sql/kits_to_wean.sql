-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
with op_self as
( select first 1 oper.ID, oper.DT2, 'Свои' N,
  oper.deti - coalesce(oper.dead, 0)-coalesce(oper.prop, 0)
  - coalesce((select sum(kol) from podkid where id_oper_ot = oper.id), 0)
  - coalesce((select sum(kol) from molodye where id_oper = oper.id and flag=1 and self=1), 0) kol,
  datediff(day, oper.dt2, current_date) voz
from oper
where oper.dt2 is not null and oper.deti > 0 and oper.id_m = :idm
order by DT2 desc)
select * from op_self
union all
select o_Ot.id, o_ot.dt2, pasporta.imya,
  sum(p.kol) -
  coalesce((select sum(kol) from molodye where o_ot.id = id_oper and flag=1 and self = 0 and id_pasp_ot = :idm), 0) kol,
  datediff(day, o_ot.dt2, current_date) voz
from podkid p join oper o on o.id = p.id_oper_k join op_self on op_self.id = o.id join
     oper o_Ot on o_Ot.id = p.id_oper_ot join pasporta on pasporta.id = o_ot.id_m
where o.dt2 is not null and o.deti > 0
group by o_Ot.id, o_ot.dt2, o_ot.id_m, pasporta.imya,voz
order by 2 desc
