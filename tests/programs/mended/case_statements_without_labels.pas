program cases(output);
var i: integer; c: char;
begin
  i := 0;
  while i < 3 do
  begin
    case i of end;
    case c of ; end;
    i := i + 1
  end
end.
