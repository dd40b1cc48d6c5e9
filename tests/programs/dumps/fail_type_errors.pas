program p;
procedure q;
type
  down = 10..1;
  mixed = 1..'z';
  rs = 1.5..2.5;
  ai = array [integer] of char;
  ar = array [1..2, real] of char;
  si = set of integer;
  big = set of 0..300;
  sr = set of real;
  ft = file of text;
  dangling = ^nowhere;
var a, b, c: down; verylongname: mixed;
begin {$t+}
end;
{$t-}
begin
end.
