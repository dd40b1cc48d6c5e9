program p(output);
var s: set of char; c: char; i: integer; t: set of 0..255;
begin
  t := [1..'z'];
  s := [c..i];
  t := [3, 1..'z']
end.
