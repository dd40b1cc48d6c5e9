program cells;
type rec = record a, b, c: integer end;
  bits = set of 0..7; colour = (red, green, blue); small = 1..9; ptr = ^rec;
  row = array [1..3] of char;
procedure p(a, b: integer; var c: real; d: char; procedure q(x: integer); r: rec);
begin end;
function f(s: bits; k: colour; z: small; t: ptr; w: row; function g: real; var v: row): colour;
begin end;
begin end.
