program cong(output);
var g: integer;
procedure setit(var n: integer);
begin n := 12345 end;
procedure a(procedure r(n: integer));
begin r(40) end;
procedure q(procedure p(procedure r(var n: integer)));
begin p(setit); p end;
begin g := 1; q(a); writeln(g) end.
