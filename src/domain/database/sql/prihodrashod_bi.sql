-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
create trigger prihodrashod_bi for prihodrashod active before insert position 0
as begin
  if (new.id is null) then
     new.id = gen_id(gen_prihodrashod_id,1);
end
