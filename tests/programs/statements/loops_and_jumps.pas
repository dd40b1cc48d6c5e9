program loops(output);
label 9;
var i, n: integer; b: boolean;
procedure leave;
begin
  goto 9
end;
begin
  i := 3;
  while i > 0 do
  begin
    i := i - 1;
    if b then n := n + 1 else b := true
  end;
  repeat n := n - 1 until n = 0;
  leave;
9:
end.
