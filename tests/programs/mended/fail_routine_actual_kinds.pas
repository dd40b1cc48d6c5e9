program p(output);
var g: integer;
procedure setvar(var n: integer);
begin n := 12345 end;
procedure show(n: integer);
begin writeln(n) end;
procedure call(procedure q(n: integer));
begin q(40) end;
procedure callproc(procedure q(procedure r));
begin end;
begin
  call(setvar);
  call(show);
  callproc(show)
end.
