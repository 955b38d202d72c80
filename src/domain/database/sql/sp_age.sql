-- SPDX-FileCopyrightText: 2026 Hutchbook developers
-- SPDX-License-Identifier: MIT
-- The age code: two characters of whole months, two of remaining days, then
-- the total days.  From 100 months on the months' tens become a letter (A0 is
-- 100, B3 is 113), so the code keeps its width and still sorts by age.  A
-- birth date after the reference date, or more than 9999 days before it,
-- cannot be right and gives a code with a minus sign.
create or alter procedure SP_AGE (DR date, DT date)
returns (SAGE varchar(20))
as
declare variable M integer;
declare variable D integer;
declare variable T integer;
begin
  sage = null;
  if (dr is not null and dt is not null) then
  begin
    t = datediff(day, dr, dt);
    if (t < 0) then
      sage = '--' || cast(t as varchar(12));
    else
    begin
      m = datediff(month, dr, dt);
      if (dateadd(m month to dr) > dt) then m = m - 1;
      d = datediff(day, dateadd(m month to dr), dt);
      if (t > 9999) then
        sage = '-' || cast(m as varchar(12));
      else
        sage = iif(m < 100, lpad(m, 2, '0'), ascii_char(55 + m / 10) || mod(m, 10))
               || lpad(d, 2, '0') || iif(t < 1000, lpad(t, 3, '0'), cast(t as varchar(12)));
    end
  end
  suspend;
end
