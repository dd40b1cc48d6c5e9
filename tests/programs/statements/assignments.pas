program assign(output);
type rec = record x, y, z: integer end;
var r: real; s: 1..10; p: ^integer; a: array [1..5] of integer;
  w: packed array [1..5] of char; r1, r2: rec; k: integer;
function f: integer;
  procedure inner;
  begin
    f := 4
  end;
begin
  f := 3
end;
procedure q(var v: integer);
begin
  v := 5
end;
begin
  r := k;
  s := k;
  p := nil;
  a[k] := 0;
  w := 'hello';
  r1 := r2;
  k := f;
  q(k)
end.
