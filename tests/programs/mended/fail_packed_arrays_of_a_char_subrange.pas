program chars(output);
type lc = 'a'..'z';
  word = packed array [1..3] of lc;
var s, t: word;
  u: packed array [1..3] of char;
begin
  t := s;
  s := 'abcdefghijkl';
  u := 'abc';
  if s = t then writeln(s);
  writeln(u)
end.
