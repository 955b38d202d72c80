-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
CREATE OR ALTER TRIGGER TRANS_HISTORY_BI FOR TRANS_HISTORY ACTIVE BEFORE INSERT POSITION 0
as begin
  if (new.id is null) then
    new.id = gen_id(gen_trans_history_id,1);
end
