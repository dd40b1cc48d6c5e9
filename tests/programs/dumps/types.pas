program p;
type cell = record v: integer end;
procedure q;
type
  color = (red, green, blue);
  hue = green..blue;
  digit = '0'..'9';
  grid = array [1..2, boolean] of char;
  row = packed array [hue] of digit;
  chars = set of char;
  colors = packed set of color;
  numbers = file of integer;
  link = ^node;
  node = record next: link; val: integer end;
  orphan = ^cell;
var f: text; g: numbers; m: array [color] of array ['a'..'c'] of real;
begin {$t+}
end;
{$t-}
begin
end.
