program p;
type color = (red, green, blue);
procedure q;
const
  lim = 10; neg = -lim; ch = 'z'; quote = '''';
  str = 'it''s'; pad = 'ab  '; long = 'abcdefghijkl';
  big = maxint; small = -maxint;
  r = 2.5; nr = -r; pr = +r; nnr = -nr;
  lit = -1.5e3; pi = 3.14159265358979;
  yes = true; fav = green;
begin {$t+}
end;
{$t-}
begin
end.
