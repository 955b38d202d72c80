-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
INSERT INTO tbl_link (id_vakc, id_molod) select id, id_molod from vakcinacii v
where v.id_molod is not null and exists (select * from molodye where id=v.id_molod)
