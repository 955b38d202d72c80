-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
execute block
RETURNS (rab varchar(200))
as
declare variable id Int;
declare variable w Int;
declare variable n varchar(150);
declare variable dl Int;
declare variable dtj date;
begin
  rab = '';
  select id from journal where dt = current_date and ((done is null) or (done = 0))
  rows 1 into id;
  if (id is null) then begin
    for select id, id_work, note, dt from journal
        where dt < current_date and ((done is null) or (done = 0))
        order by dt desc rows 10 into id, w, n, dtj
    do begin
      dl = iif (w is null, 5, (select delay from vid_rabot where id = :w));
      if (:dtj >= dateadd(day, -dl, current_date)) then begin
        if (w is not null) then
          rab = (select rabota from vid_rabot where id = :w)||': '||
                   iif(n is null, '', n);
        else
          rab = iif(n is null, '', n);
          rab = 'ПРОСРОЧЕНО: '||rab;
        leave;
      end
    end
  end else begin
    select case when journal.id_work is not null then
      (select rabota from vid_rabot where id = journal.id_work)||': '||
        iif(journal.note is null, '', journal.note)
      else iif(journal.note is null, '', journal.note) end st
    from journal where dt = current_date and ((done is null) or (done = 0))
    rows 1 into rab;
  end
  suspend;
end
