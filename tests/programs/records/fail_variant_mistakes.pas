program broken(output);
type
  color = (red, green);
  cell = record
    val: integer;
    case c: color of
      red: (x: integer);
      green, red: (x: char);
      3: (y: real)
  end;
  plain = record a, b: integer end;
  ptr = ^cell;
var
  p: ptr; q: ^plain; r: plain; u: cell; n: integer;
function first(v: plain): plain;
begin end;
procedure bump(var w: plain);
begin w.a := w.a + 1 end;
begin
  new(p, green, red);
  new(q, 1);
  new(n);
  new(p, 2.5);
  with n do u.val := 0;
  r.c := 1;
  n^ := 3;
  if r = r then bump(u);
  if p < nil then r := u;
  bump(r.a)
end.
