-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
create or alter procedure SP_SLUCH_OKROL (ID_SAMKI integer, STAT integer)
returns (STR varchar(30)) as
declare variable DT_SL date; declare variable DT_OKR date;
declare variable STDT varchar(30); declare variable PROH smallint;
declare variable STATUS varchar(30); declare variable S1 varchar(30);
declare variable S varchar(30); declare variable NKUK date;
declare variable LOSSL date;
begin
  select DT_SLUCH, DT2, DETI, NOTKUK, LOSSLACT from oper where id_m=:id_samki
  order by DT_SLUCH desc ROWS 1
    into :dt_sl, :dt_okr, :proh, :nkuk, :lossl;
    stdt = NULL;
    status = NULL;
  if (dt_sl is not null and dt_okr is null) then begin
    stdt = cast(:dt_sl as varchar(30));
    stdt = SUBSTRING(stdt FROM 3 FOR 2)||SUBSTRING(stdt FROM 6 FOR 2)||RIGHT(stdt, 2)||
           'Вязка-'||RIGHT(stdt, 2)||'.'||SUBSTRING(stdt FROM 6 FOR 2)||'.'||SUBSTRING(stdt FROM 3 FOR 2);
    status = '1';
  end
  if (dt_okr is not null) then begin
    if (nkuk is not null or lossl is not null) then begin
      if (nkuk is not null) then begin
        s = cast(:nkuk as varchar(30));
        stdt = SUBSTRING(s FROM 3 FOR 2)||SUBSTRING(s FROM 6 FOR 2)||RIGHT(s, 2)||
               'Не кук.-'||RIGHT(s, 2)||'.'||SUBSTRING(s FROM 6 FOR 2)||'.'||SUBSTRING(s FROM 3 FOR 2);
        status = '4';
      end
      if (lossl is not null) then begin
        s = cast(:lossl as varchar(30));
        stdt = SUBSTRING(s FROM 3 FOR 2)||SUBSTRING(s FROM 6 FOR 2)||RIGHT(s, 2)||
               'Нет лакт.-'||RIGHT(s, 2)||'.'||SUBSTRING(s FROM 6 FOR 2)||'.'||SUBSTRING(s FROM 3 FOR 2);
        status = '5';
      end
    end else begin
      s = cast(:dt_okr as varchar(30));
      s1 = SUBSTRING(s FROM 3 FOR 2)||SUBSTRING(s FROM 6 FOR 2)||RIGHT(s, 2);
      s = RIGHT(s, 2)||'.'||SUBSTRING(s FROM 6 FOR 2)||'.'||SUBSTRING(s FROM 3 FOR 2);
      if (proh = 0) then begin
        stdt = s1||'Прохл-'||:s;
        status = '3';
      end else begin
          stdt = s1||'Окрол-'||:s;
          status = '2';
      end
    end
  end
  if (stat = 0) then
    str = stdt;
  else
    str = status;
  suspend;
end
