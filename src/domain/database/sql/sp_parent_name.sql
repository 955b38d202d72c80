-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
create or alter procedure SP_PARENT_NAME (ID integer, O integer)
returns (SNAME varchar(50)) as
declare variable ID_M integer;
declare variable ID_F integer;
declare variable ID_PARENT integer;
declare variable ID_PRIVOZ integer;
declare variable ID_PORODA integer;
declare variable IMYA varchar(30);
declare variable S varchar(15);
declare variable D date;
begin
  sname = NULL;
  select id_m, id_f, id_privoz from pasporta pas where ID = :id
    into :id_m, id_f, :id_privoz;
  if (:O = 0) then id_parent = :id_f; else id_parent = id_m;
  if (:id_privoz > 0) then begin
    if (:id_parent = 0 or :id_parent is null) then begin --привозных родителей нет
      if (:o = 0) then begin
        select dt from privoz where id = :id_privoz into :D;
        s = cast(:d as varchar(12));
        sname = RIGHT(s, 2)||'.'||SUBSTRING(s FROM 6 FOR 2)||'.'||SUBSTRING(s FROM 1 FOR 4);
      end else begin
        select zony.zona from privoz join zony on zony.id = privoz.id_zona
        where privoz.id = :id_privoz into :sname;
      end
    end else begin
      select id_privoz from pasporta pas where ID = :id_privoz into :id_privoz;
      select zony.zona from privoz join zony on zony.id = privoz.id_zona
      where privoz.id = :id_privoz into :sname;
      select imya, id_poroda from pasporta where id = :id_parent into :imya, :id_poroda;
      if (:id_poroda is null) then
        sname = imya||'/'||sname;
      else begin
        select socr from porody where id = :id_poroda into :S;
        if (:S is null) then
          sname = imya||'/'||sname;
        else
          sname = imya||' ('||S||')/'||sname;
      end
    end
  end else begin
    select imya, id_poroda from pasporta where id = :id_parent into :imya, :id_poroda;
    if (:id_poroda is null) then
      sname = imya;
    else begin
      select socr from porody where id = :id_poroda into :S;
      if (:S is null) then
        sname = imya;
      else
        sname = imya||' ('||S||')';
    end
  end
  suspend;
end
