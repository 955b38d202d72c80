-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
execute block as declare idm int; declare idpor int; begin for select ml.id, pm.id_poroda from pasporta pm inner join oper on (pm.id = oper.id_m)     inner join molodye ml on (oper.id = ml.id_oper)     inner join pasporta pf on (oper.id_f = pf.id) where ml.flag=1 and (select sum(kol) from molodye where own = ml.own) > 0 and ml.id_poroda is null and pm.id_poroda = pf.id_poroda into :idm, :idpor do update molodye set id_poroda = :idpor where id = :idm; end
