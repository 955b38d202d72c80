-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
CREATE OR ALTER TRIGGER TBL_LINK_BI FOR TBL_LINK ACTIVE BEFORE INSERT POSITION 0 as
begin
  if (new.id is null) then
    new.id = gen_id(gen_vakcinacii_id,1);
end
