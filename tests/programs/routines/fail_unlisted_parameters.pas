program u;
procedure p(m; z, a: integer); forward;
procedure p(y: char); var b: integer; begin end;
procedure (f: text); procedure (g); begin end; begin end;
begin end.
