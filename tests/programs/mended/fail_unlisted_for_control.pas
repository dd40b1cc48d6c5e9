program p(output);
var g: integer;
procedure q(i: integer); forward;
procedure q(j: integer; var k: integer);
begin
  for j := 1 to 2 do g := j
end;
begin q(3) end.
