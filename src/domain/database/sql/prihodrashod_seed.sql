-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
execute block as begin
  insert into PRIHODRASHOD (KIND, EDIZM, FLAG) values('Продажа мяса', 'кг', 1);
  insert into PRIHODRASHOD (KIND, EDIZM, FLAG) values('Племенная продажа','шт', 1);
  insert into PRIHODRASHOD (KIND, EDIZM, FLAG) values('Расход воды','кбм', 0);
  insert into PRIHODRASHOD (KIND, EDIZM, FLAG) values('Расход э/энергии','квт/час', 0);
  insert into PRIHODRASHOD (KIND, EDIZM, FLAG) values('Остаток денежных средств','руб', 1);
  update sales set KIND = 2 where KIND = 1;
  update sales set KIND = 1 where KIND = 0;
end
