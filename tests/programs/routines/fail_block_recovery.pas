program re;
procedure p; begin end;
var x: integer;
begin end;
procedure q; begin
procedure r; begin end;
begin end.
