program mistakes(output);
label 5;
var n, total: integer;
function sum(k: integer): integer; forward;
procedure count(var c: integer; step: integer);
begin c := c + step end;
function sum(k: integer): integer;
  procedure add;
  begin total := total + k; goto 5 end;
begin
  if k > 0 then add;
  sum := total
end;
function half(x: real): real;
begin half := x / 2 end;
procedure visit(function f(v: integer): integer; n: integer);
begin f := n; total := f(n) end;
begin
  count(n + 1, 2);
  count(n);
  visit(half, 3);
  sum := 0;
  repeat n := n + 1 total := total + n until n > 5;
  if n > 0 then begin 5: visit(sum, n) end
end.
