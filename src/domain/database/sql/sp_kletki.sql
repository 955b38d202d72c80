-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
create or alter procedure SP_KLETKI
returns (ID integer, NOMER varchar(10), VID varchar(40), IMYA varchar(60),
    ID_EQ integer, ID_UN integer)
as
declare variable F integer;
declare variable II integer;
declare variable CNT integer;
declare variable CNTR integer;
declare variable SM integer;
declare variable OP integer;
begin
  F = 0;
  for select kletki.id, kletki.nomer, vid_kletok.vid
      from kletki left join vid_kletok on vid_kletok.id = kletki.id_vid
      order by kletki.nomer
      into :id, :nomer, :vid
  do begin
    F = :F + 1;
    id_un = :F;  --уникальный номер в выборке (ID kletki в выборке может повторяться)
    II = :id_un; --запомнили
    id_eq = 0;
    sm = null; imya = null; op = null;
    select count(imya) from sp_kletka_buzy (:id) into cntr; --кол-во записей
    if (cntr > 1) then begin
         select sum(cnt) from sp_kletka_buzy (:id) into cnt;
      imya = 'Кроликов в клетке - '||CAST(cnt as varchar(4));
      suspend;
    end
    if (:cntr > 0) then
      for select cnt, imya, oper from sp_kletka_buzy (:id)
          into :sm, :imya, :op
      do begin
        if (op is not null) then
          imya = 'Молодняк ('||CAST(:sm as varchar(4))||'), возр. - '||
              CAST((select datediff(day, dt2, current_date) from oper where id=:op) as varchar(4));
        id_eq = :II;
        F = :F + 1;
        id_un = :F;
        if (cntr > 1) then begin
          nomer = ''; vid = '';
        end else
          id_eq = 0;
        suspend;
        cnt = 0;
      end
    else suspend;
  end
end
