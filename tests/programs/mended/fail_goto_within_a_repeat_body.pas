program g(output);
label 1, 2;
var i: integer;
begin
  i := 0;
  repeat
    1: i := i + 1;
    if i < 3 then goto 1
  until true;
  repeat 2: i := i - 1 until i = 0;
  begin goto 2 end;
  writeln(i)
end.
