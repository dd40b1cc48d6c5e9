program later;
var total: integer;
procedure add(a: integer; step; b: integer); forward;
procedure add;
begin step := a; total := total + b end;
begin add(1, 2) end.
