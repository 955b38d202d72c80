-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
create or alter procedure SP_KLETKI_2
returns (ID integer, NOMER varchar(10), VID varchar(40), IMYA varchar(60)) as
declare variable F integer; declare variable CNT integer;
declare variable CNTR integer; declare variable SM integer;
declare variable OP integer; begin
  F = 0;
  for select kletki.id, kletki.nomer, vid_kletok.vid
      from kletki left join vid_kletok on vid_kletok.id = kletki.id_vid
      order by kletki.nomer into :id, :nomer, :vid
  do begin
    sm = null; imya = null; op = null;
    select count(imya), sum(cnt) from sp_kletka_buzy (:id) into cntr, cnt;
    if (cntr > 1) then begin
      imya = 'Кроликов в клетке - '||CAST(cnt as varchar(4));
      F = 1;
      suspend;
    end
    if (F = 0) then begin
      if (cntr > 0) then
        for select cnt, imya, oper from sp_kletka_buzy (:id)
            into :sm, :imya, :op
        do begin
          suspend;
          break;
          cnt = 0;
        end
      else suspend;
    end else F = 0;
 end
end
