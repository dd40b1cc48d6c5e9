program p(output);
procedure q; forward;
procedure r;
  procedure s; forward;
  procedure t; forward;
  procedure t;
  begin end;
begin t end;
begin q; r end.
