program p;
const Lim = 10;
procedure q;
const s = 'abc'; t = s; m = -Lim;
type Small = -5..5; Neg = m..-1; Hues = (Red, Green, Blue); Top = set of Green..Blue;
     Recs = file of record a: char end; Bad = array [Hues] of Undefined;
var MyVar, ANOTHER: Small; lost: Nothing; after: char;
begin {$t+}
end;
{$t-}
begin
end.
